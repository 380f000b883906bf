// The fast big-number text must say exactly what the divide-by-ten loop says:
// a player's amount never changes its letters or its last decimal because
// the conversion got quicker.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "state/Converter.h"
#include "state/NumberText.h"
#include "ConvertReference.h"

namespace tb {
namespace {

/// A seeded million: log-uniform amounts from 10^-3 to 10^300 with both
/// signs, every power of ten and band edge one ulp either side, and the
/// hundredths ties x.xx5 at every power.
std::vector<double> Cases() {
  std::vector<double> v;
  v.reserve(1'100'000);
  std::mt19937_64 rng(20261223);
  std::uniform_real_distribution<double> exponent(-3, 300);
  for (int n = 0; n < 900'000; ++n) {
    const double x = std::pow(10.0, exponent(rng));
    v.push_back(n % 10 == 0 ? -x : x);
  }
  auto aroundOf = [&](double x) {
    v.push_back(x);
    v.push_back(std::nextafter(x, 0.0));
    v.push_back(std::nextafter(x, std::numeric_limits<double>::infinity()));
  };
  for (int k = -3; k <= 308; ++k) {
    const double p = std::pow(10.0, k);
    aroundOf(p);
    aroundOf(std::stod("1e" + std::to_string(k)));
    aroundOf(9.995 * p);   // rounds up to the next power's "10"
    aroundOf(9.99499 * p);
  }
  std::uniform_int_distribution<int> hundredths(100, 999);
  std::uniform_int_distribution<int> power(-2, 307);
  for (int n = 0; n < 150'000; ++n) {
    const double tie = (hundredths(rng) + 0.5) / 100;  // x.xx5
    aroundOf(tie * std::pow(10.0, power(rng)));
  }
  v.push_back(std::numeric_limits<double>::max());
  v.push_back(std::numeric_limits<double>::denorm_min());
  v.push_back(-0.0);
  return v;
}

TEST(ConverterEquivalenceTest, FastTextEqualsTheDivideByTenLoopOnAMillionValues) {
  Converter::BuildSuffixes();
  const std::vector<double> cases = Cases();
  ASSERT_GT(cases.size(), 1'000'000u);
  std::string out;
  for (bool exponentForm : {false, true}) {
    Converter::scienceNotation = exponentForm;
    int mismatches = 0;
    for (double x : cases) {
      Converter::Convert(x, out);
      const std::string expected = ReferenceConvert(x, exponentForm);
      if (out != expected && ++mismatches <= 10)
        ADD_FAILURE() << "x=" << NumberText::Shortest(x) << " fast=" << out << " loop=" << expected;
    }
    EXPECT_EQ(mismatches, 0) << (exponentForm ? "exponent form" : "letter pairs");
  }
  Converter::scienceNotation = false;
}

}  // namespace
}  // namespace tb
