#include "state/Converter.h"

#include <charconv>
#include <cmath>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "state/NumberText.h"

namespace tb {

Instance<Converter> Converter::converter{"Converter"};
std::array<std::string, 676> Converter::suffixes;
bool Converter::scienceNotation = false;

namespace {

constexpr std::string_view kNotationKey = "Notation";

/// Nearest integer, an exact tie going to the even one, whatever the FPU's
/// rounding mode. v − floor(v) is exact for every double.
double RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double frac = v - f;
  if (frac > 0.5) return f + 1;
  if (frac < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

/// Hundredths below this print from integer digits: r / 100 then has at most
/// 15 significant digits, so its 15-digit general text is exactly the decimal
/// r / 100 (what a double keeps of any 15-digit decimal), and it never reaches
/// the exponent form.
constexpr double kIntegerHundredthsLimit = 1e15;

/// Appends the decimal text of r / 100 for an integer |r| < 10^15: the
/// integer part, then one or two decimals without trailing zeros.
void AppendHundredths(std::string& out, double r) {
  long long n = static_cast<long long>(r);
  if (n < 0) {
    out += '-';
    n = -n;
  }
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, n / 100);
  out.append(buf, res.ptr);
  const int cents = static_cast<int>(n % 100);
  if (cents == 0) return;
  out += '.';
  out += static_cast<char>('0' + cents / 10);
  if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
}

/// Appends N(R(v × 100) / 100): at most two decimals.
void AppendTwoDecimals(std::string& out, double v) {
  const double r = RoundHalfEven(v * 100);
  if (std::fabs(r) < kIntegerHundredthsLimit)
    AppendHundredths(out, r);
  else
    NumberText::AppendGeneral(out, r / 100);
}

/// The bands below 10^15: upper limit, divisor, suffix.
struct Band {
  double limit;
  double divisor;
  const char* suffix;
};
constexpr Band kBands[] = {
    {1e6, 1e3, "K"},
    {1e9, 1e6, "M"},
    {1e12, 1e9, "G"},
    {1e15, 1e12, "T"},
};

/// The letter-pair mantissa as the game has always made it: divide by ten
/// while the amount is at least ten. Each division rounds, so near a rounding
/// tie or a power of ten its result decides the text.
double DivideDownByTens(double x, int& i) {
  i = 0;
  while (x >= 10) {
    x /= 10;
    ++i;
  }
  return x;
}

/// 10^0 … 10^308, each the double nearest the power (read from its text).
const std::array<double, 309>& PowersOfTen() {
  static const std::array<double, 309> table = [] {
    std::array<double, 309> t{};
    for (int k = 0; k < 309; ++k) {
      char text[8] = {'1', 'e'};
      auto res = std::to_chars(text + 2, text + sizeof text, k);
      std::from_chars(text, res.ptr, t[k]);
    }
    return t;
  }();
  return table;
}

/// The mantissa and power of ten of x ≥ 10^15 (finite), equal to what the
/// divide-by-ten loop gives. One division by the power from the table lands
/// within a few hundred ulps of the loop's result (at most 308 roundings);
/// only where that distance could move the rounding of the hundredths or the
/// choice of the power does the loop run.
double SplitPowerOfTen(double x, int& i) {
  const auto& pow10 = PowersOfTen();
  int exp2 = 0;
  std::frexp(x, &exp2);
  // log10(2) × (exp2 − 1) is within one of the decimal exponent.
  int k = static_cast<int>((exp2 - 1) * 0.30102999566398120);
  if (k < 308 && x >= pow10[k + 1]) ++k;
  if (x < pow10[k]) --k;
  const double y = x / pow10[k];
  // 1e-11 relative covers the loop's accumulated rounding many times over.
  constexpr double kEdge = 1e-11;
  const double h = y * 100;
  const double tieDistance = std::fabs(h - std::floor(h) - 0.5);
  if (y < 1 + kEdge || y > 10 - 10 * kEdge || tieDistance < 1000 * kEdge) return DivideDownByTens(x, i);
  i = k;
  return y;
}

}  // namespace

Converter::Converter() = default;

Converter::~Converter() = default;

void Converter::Awake() {
  BuildSuffixes();
  SettingsStore& store = *Svc().store;
  if (!store.HasKey(kNotationKey)) {
    store.SetInt(kNotationKey, 0);
    store.Save();
  }
  scienceNotation = store.GetInt(kNotationKey) == 1;
}

void Converter::BuildSuffixes() {
  if (!suffixes[0].empty()) return;
  for (int a = 0; a < 26; ++a)
    for (int b = 0; b < 26; ++b) suffixes[26 * a + b] = {char('A' + a), char('A' + b)};
}

std::string Converter::Convert(double x) {
  std::string out;
  Convert(x, out);
  return out;
}

void Converter::Convert(double x, std::string& out) {
  out.clear();
  if (std::isnan(x)) {  // fails every band test below
    NumberText::AppendGeneral(out, x);
    return;
  }
  if (x < 1000) {  // every negative amount, -inf included
    AppendTwoDecimals(out, x);
    return;
  }
  for (const Band& band : kBands) {
    if (x < band.limit) {
      AppendTwoDecimals(out, x / band.divisor);
      out += band.suffix;
      return;
    }
  }
  if (std::isinf(x)) {  // would never come below 10 by dividing
    NumberText::AppendGeneral(out, x);
    return;
  }
  // From 10^15 on every power of ten takes the next letter pair.
  int i = 0;
  x = SplitPowerOfTen(x, i);
  AppendTwoDecimals(out, x);
  if (scienceNotation) {
    char buf[8];
    auto res = std::to_chars(buf, buf + sizeof buf, i);
    out += 'e';
    out.append(buf, res.ptr);
  } else {
    // Built on first use too, so a conversion made before the Converter of
    // the scene exists still shows its letters.
    if (suffixes[0].empty()) BuildSuffixes();
    out += suffixes[i - 15];  // i ≤ 308 for a finite double: within the 676 pairs
  }
}

CurrencyConverter& CurrencyConverter::Instance() {
  static CurrencyConverter instance;
  return instance;
}

CurrencyConverter::CurrencyConverter() {
  if (const Localization* loc = Svc().localization) {
    CurrencyCoin[0] = loc->Get("Currency.Gold");
    CurrencyCoin[1] = loc->Get("Currency.Diamond");
  }
}

std::string CurrencyConverter::GetCurrencyToString_Custom(double value, eCoinType /*type*/) const {
  return Converter::Convert(value);
}

TB_SCENE_CONTROLLER("Main", 120, Converter, converter)

}  // namespace tb
