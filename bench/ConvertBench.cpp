// Big-number text speed: Convert runs for gold, gems and hit points every
// frame. The snprintf("%.15G") runs format the same values in the same run as
// the yardstick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "state/Converter.h"
#include "state/NumberText.h"
#include "../tests/unit/ConvertReference.h"

namespace {

/// `count` values log-uniform between 10^lo and 10^hi, fixed seed.
std::vector<double> Spread(double lo, double hi, int count = 1024) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(lo, hi);
  std::vector<double> v;
  v.reserve(count);
  // The exponent is drawn evenly, not the value, so each power of ten is equally likely: 4.5 gives
  // about 31,623. An even draw of the values themselves would fall almost wholly in the top
  // decade.
  for (int i = 0; i < count; ++i) v.push_back(std::pow(10.0, exponent(rng)));
  return v;
}

// Built on the first call and kept. The runners receive it as an argument, so the pow calls are
// done before their timed loops begin.
const std::vector<double>& Wide() {  // 1e-3 … 1e300
  static const std::vector<double> v = Spread(-3, 300);
  return v;
}
const std::vector<double>& Gold() {  // typical amounts, 1e3 … 1e30
  static const std::vector<double> v = Spread(3, 30);
  return v;
}

void RunConvert(benchmark::State& state, const std::vector<double>& values) {
  tb::Converter::BuildSuffixes();
  // One string serves every iteration, so its buffer can be reused; RunConvertReturned makes a new
  // string each time, and the gap between the two shows that cost.
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index, 1023 being followed by 0. It relies on Spread's default count of
    // 1024: a shorter vector would be read past its end, and another length needs another mask.
    tb::Converter::Convert(values[i++ & 1023], out);
    benchmark::DoNotOptimize(out.data());
  }
}

void RunConvertReturned(benchmark::State& state, const std::vector<double>& values) {
  tb::Converter::BuildSuffixes();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = tb::Converter::Convert(values[i++ & 1023]);
    benchmark::DoNotOptimize(s.data());
  }
}

void RunGeneral(benchmark::State& state, const std::vector<double>& values) {
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    // AppendGeneral adds to the text, so without this the string would grow with every iteration.
    // Clearing keeps the capacity in practice.
    out.clear();
    tb::NumberText::AppendGeneral(out, values[i++ & 1023]);
    benchmark::DoNotOptimize(out.data());
  }
}

void RunReference(benchmark::State& state, const std::vector<double>& values) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = tb::ReferenceConvert(values[i++ & 1023], false);
    benchmark::DoNotOptimize(s.data());
  }
}

void RunSnprintf(benchmark::State& state, const std::vector<double>& values) {
  // Ample for %.15G: 1.23456789012345E+300 takes 21 characters and the terminator.
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(buf, sizeof buf, "%.15G", values[i++ & 1023]);
    benchmark::DoNotOptimize(buf);
  }
}

void BM_Convert_Wide(benchmark::State& s) { RunConvert(s, Wide()); }
void BM_Convert_Gold(benchmark::State& s) { RunConvert(s, Gold()); }
void BM_Convert_ReturnedText_Gold(benchmark::State& s) { RunConvertReturned(s, Gold()); }
void BM_Convert_Exponent_Gold(benchmark::State& s) {
  // The flag is static and outlives this run, so it is put back afterwards; otherwise the Convert
  // benchmarks that follow would run with it set.
  tb::Converter::scienceNotation = true;
  RunConvert(s, Gold());
  tb::Converter::scienceNotation = false;
}
void BM_Convert_General_Wide(benchmark::State& s) { RunGeneral(s, Wide()); }
void BM_Convert_General_Gold(benchmark::State& s) { RunGeneral(s, Gold()); }
void BM_Convert_DivideByTenLoop_Wide(benchmark::State& s) { RunReference(s, Wide()); }
void BM_Convert_DivideByTenLoop_Gold(benchmark::State& s) { RunReference(s, Gold()); }
void BM_Convert_Snprintf15G_Wide(benchmark::State& s) { RunSnprintf(s, Wide()); }
void BM_Convert_Snprintf15G_Gold(benchmark::State& s) { RunSnprintf(s, Gold()); }

BENCHMARK(BM_Convert_Wide);
BENCHMARK(BM_Convert_Gold);
BENCHMARK(BM_Convert_ReturnedText_Gold);
BENCHMARK(BM_Convert_Exponent_Gold);
BENCHMARK(BM_Convert_General_Wide);
BENCHMARK(BM_Convert_General_Gold);
BENCHMARK(BM_Convert_DivideByTenLoop_Wide);
BENCHMARK(BM_Convert_DivideByTenLoop_Gold);
BENCHMARK(BM_Convert_Snprintf15G_Wide);
BENCHMARK(BM_Convert_Snprintf15G_Gold);

}  // namespace
