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

Converter* Converter::converter = nullptr;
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

/// Appends N(R(v × 100) / 100): at most two decimals.
void AppendTwoDecimals(std::string& out, double v) {
  NumberText::AppendGeneral(out, RoundHalfEven(v * 100) / 100);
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

}  // namespace

Converter::Converter() = default;

Converter::~Converter() {
  if (converter == this) converter = nullptr;
}

void Converter::Awake() {
  converter = this;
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
  while (x >= 10) {
    x /= 10;
    ++i;
  }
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

TB_SCENE_CONTROLLER("Main", 120, Converter)

}  // namespace tb
