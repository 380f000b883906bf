#include "state/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tb::NumberText {
namespace {

// Texts for values that are not numbers on the number line. Parse reads them
// back, so an infinite amount survives a write and a read.
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegInfinity = "-Infinity";
constexpr std::string_view kNaN = "NaN";

/// Appends the word for a non-finite value; false when `v` is finite.
bool AppendNonFinite(std::string& out, double v) {
  if (std::isnan(v)) {
    out += kNaN;
  } else if (std::isinf(v)) {
    out += v < 0 ? kNegInfinity : kInfinity;
  } else {
    return false;
  }
  return true;
}

/// A double taken to 15 significant digits: digits[0] is the leading digit,
/// standing for 10^exponent; no trailing zeros (count ≥ 1).
struct Digits15 {
  char digits[16];  ///< '0'…'9'; unused tail undefined.
  int count = 0;    ///< Significant digits kept (1 … 15).
  int exponent = 0; ///< Decimal exponent of digits[0].
};

/// The 15 significant digits of |v| (v finite, non-zero).
Digits15 TakeDigits(double v) {
  char buf[32];
  // "d.dddddddddddddde±XXX": scientific with 14 decimals is 15 significant digits.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  Digits15 d;
  const char* p = buf;
  d.digits[d.count++] = *p++;
  if (*p == '.') ++p;
  while (*p != 'e') d.digits[d.count++] = *p++;
  ++p;  // 'e'
  bool negExp = *p == '-';
  ++p;
  int e = 0;
  std::from_chars(p, res.ptr, e);
  d.exponent = negExp ? -e : e;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

/// A custom number pattern, read once per call.
struct PatternShape {
  int minInt = 0;     ///< '0's before the point: integer digits always shown.
  bool group = false; ///< A ',' in the integer part: thousands grouped by 3.
  int minFrac = 0;    ///< '0's after the point: decimals always shown.
  int maxFrac = 0;    ///< '0's and '#'s after the point: decimals at most.
};

PatternShape ReadPattern(std::string_view pattern) {
  if (pattern.size() >= 4 && pattern.substr(0, 3) == "{0:" && pattern.back() == '}')
    pattern = pattern.substr(3, pattern.size() - 4);
  PatternShape s;
  bool inFraction = false;
  char prev = 0;
  for (char c : pattern) {
    switch (c) {
      case '0':
        if (inFraction) {
          // A '0' after a '#' still fixes every decimal up to it.
          s.minFrac = ++s.maxFrac;
        } else {
          ++s.minInt;
        }
        break;
      case '#':
        if (inFraction) ++s.maxFrac;
        break;
      case ',':
        if (!inFraction) s.group = true;
        break;
      case '.':
        // A ',' right before the point would scale by 1000, which no text uses.
        if (prev == ',') throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
        if (inFraction) throw std::invalid_argument("number pattern with two points: " + std::string(pattern));
        inFraction = true;
        break;
      default:
        throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
    }
    prev = c;
  }
  if (!inFraction && prev == ',') throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
  return s;
}

}  // namespace

void AppendGeneral(std::string& out, double v) {
  if (AppendNonFinite(out, v)) return;
  if (v == 0) {  // -0 shows as 0: a stored amount never carries a sign for nothing.
    out += '0';
    return;
  }
  // The general format with 15 significant digits chooses the exponent form
  // from the exponent after rounding (999999999999999.9 → 1e+15), drops
  // trailing zeros and writes at least two exponent digits; only the letter
  // differs from the stored form.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  for (char* p = buf; p != res.ptr; ++p)
    if (*p == 'e') *p = 'E';
  out.append(buf, res.ptr);
}

std::string General(double v) {
  std::string s;
  AppendGeneral(s, v);
  return s;
}

bool Parse(std::string_view text, double& out) {
  // A leading '+' is read as the platform's parser does; a second sign is not.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return false;
  }
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  double v = 0;
  auto res = std::from_chars(first, last, v, std::chars_format::general);
  if (res.ptr != last) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // The 15-digit text of a double near the largest one reads above it
    // ("1.79769313486232E+308"): it still stands for a finite amount, so it
    // reads as the largest double of its sign rather than losing the value.
    // A text below the smallest double reads as zero of its sign.
    long double wide = 0;
    auto wres = std::from_chars(first, last, wide, std::chars_format::general);
    if (wres.ec != std::errc() || wres.ptr != last) return false;
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (std::fabs(wide) > kMax)
      v = wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    else
      v = static_cast<double>(wide);
  } else if (res.ec != std::errc()) {
    return false;
  }
  out = v;
  return true;
}

std::string Pattern(double v, std::string_view pattern) {
  const PatternShape shape = ReadPattern(pattern);
  std::string out;
  if (AppendNonFinite(out, v)) return out;

  // Integer and fraction digits after rounding: position p (10^p) holds
  // digits[exponent - p] when that index is within count, else '0'.
  Digits15 d;
  bool zero = v == 0;
  if (!zero) {
    d = TakeDigits(v);
    // Round half away from zero on the 15 decimal digits at 10^-maxFrac.
    const int keep = d.exponent + 1 + shape.maxFrac;  // digits left of the cut
    if (keep < d.count) {
      const bool up = keep >= 0 && d.digits[keep] >= '5';
      d.count = keep > 0 ? keep : 0;
      if (up) {
        int i = d.count - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        if (i < 0) {
          // Every kept digit carried (or none was kept): a single 1 one place up.
          d.digits[0] = '1';
          d.count = 1;
          d.exponent += 1;
          if (keep <= 0) d.exponent = -shape.maxFrac;
        } else {
          ++d.digits[i];
          d.count = i + 1;
        }
      }
      while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
      if (d.count == 0) zero = true;
    }
  }
  if (zero) {
    d.count = 0;
    d.exponent = 0;
  }
  auto digitAt = [&](int p) {
    const int idx = d.exponent - p;
    return idx >= 0 && idx < d.count ? d.digits[idx] : '0';
  };

  // A value that rounds to zero shows no minus.
  if (!zero && v < 0) out += '-';

  const int intDigits = std::max(zero ? 0 : d.exponent + 1, shape.minInt);
  for (int p = intDigits - 1; p >= 0; --p) {
    out += digitAt(p);
    if (shape.group && p > 0 && p % 3 == 0) out += ',';
  }

  int fracDigits = shape.maxFrac;
  while (fracDigits > shape.minFrac && digitAt(-fracDigits) == '0') --fracDigits;
  if (fracDigits > 0) {
    out += '.';
    for (int p = -1; p >= -fracDigits; --p) out += digitAt(p);
  }
  return out;
}

std::string Shortest(double v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string Shortest(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace tb::NumberText
