#pragma once
// The big-number text written the slow, obvious way. The unit tests hold the
// fast Converter to it and the benchmarks run it as the yardstick.
#include <cmath>
#include <string>

#include "state/NumberText.h"

namespace tb {

/// The conversion written the slow, obvious way: band by band, then one
/// division by ten per power, the hundredths rounded half to even and printed
/// in the 15-digit general format.
inline std::string ReferenceConvert(double x, bool exponentForm) {
  auto roundHalfEven = [](double v) {
    const double f = std::floor(v);
    const double frac = v - f;
    if (frac > 0.5) return f + 1;
    if (frac < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
  };
  auto twoDecimals = [&](double v) { return NumberText::General(roundHalfEven(v * 100) / 100); };
  if (std::isnan(x)) return NumberText::General(x);
  if (x < 1000) return twoDecimals(x);
  if (x < 1e6) return twoDecimals(x / 1e3) + "K";
  if (x < 1e9) return twoDecimals(x / 1e6) + "M";
  if (x < 1e12) return twoDecimals(x / 1e9) + "G";
  if (x < 1e15) return twoDecimals(x / 1e12) + "T";
  if (std::isinf(x)) return NumberText::General(x);
  int i = 0;
  while (x >= 10) {
    x /= 10;
    ++i;
  }
  if (exponentForm) return twoDecimals(x) + "e" + std::to_string(i);
  const int pair = i - 15;
  return twoDecimals(x) + char('A' + pair / 26) + char('A' + pair % 26);
}

}  // namespace tb
