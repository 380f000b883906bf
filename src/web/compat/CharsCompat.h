#pragma once
// Floating-point number texts for a standard library without the
// floating-point std::to_chars / std::from_chars (the browser build's libc++
// 13), written over snprintf and strtod so that every text is the one
// libstdc++ writes and reads on the desktop: a stored number must read the
// same and be written the same in both builds. Header-only, so the desktop's
// unit test compiles the very same code and compares it with std::to_chars.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tb::compat {

/// What a conversion did: like std::to_chars_result / std::from_chars_result.
struct CharsResult {
  const char* ptr;  ///< One past the last character written or read.
  std::errc ec;     ///< errc() on success.
};

/// The formats of std::chars_format, as bits with the same meaning.
enum class Format { scientific = 1, fixed = 2, hex = 4, general = 3 };

namespace detail {

/// Copies a formatted text into [first, last) or reports that it does not fit.
inline CharsResult Put(char* first, char* last, const char* text, int n) {
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, std::errc()};
}

/// "inf", "-inf", "nan", "-nan" as libstdc++ writes them; false for a finite value.
inline bool NonFinite(char*& first, char* last, double v, CharsResult& r) {
  if (std::isfinite(v)) return false;
  const char* text = std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan") : (v < 0 ? "-inf" : "inf");
  r = Put(first, last, text, static_cast<int>(std::strlen(text)));
  return true;
}

/// The shortest decimal digits that read back as `v` (finite, non-zero,
/// positive): digits without the point, and the decimal exponent of the first.
template <typename T>
void ShortestDigits(T v, char* digits, int& count, int& exponent) {
  constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;
  char buf[64];
  for (int p = 1; p <= kMaxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
    const bool back = sizeof(T) == 4 ? std::strtof(buf, nullptr) == static_cast<float>(v)
                                     : std::strtod(buf, nullptr) == static_cast<double>(v);
    if (back || p == kMaxDigits) break;
  }
  count = 0;
  const char* s = buf;
  for (; *s != 'e'; ++s)
    if (*s != '.') digits[count++] = *s;
  exponent = std::atoi(s + 1);
  while (count > 1 && digits[count - 1] == '0') --count;  // %.*e may pad the exact digits
}

/// The plain std::to_chars(first, last, v): the shortest text that reads
/// back as `v`, fixed or scientific whichever is shorter (fixed on a tie).
template <typename T>
CharsResult Shortest(char* first, char* last, T v) {
  CharsResult r{};
  if (NonFinite(first, last, static_cast<double>(v), r)) return r;
  char out[400];
  int n = 0;
  if (std::signbit(v)) out[n++] = '-';
  if (v == 0) {
    out[n++] = '0';
    return Put(first, last, out, n);
  }
  char digits[24] = {};
  int count = 0, e = 0;
  ShortestDigits(std::fabs(v), digits, count, e);
  const int expDigits = std::abs(e) >= 100 ? 3 : 2;
  const int sciLength = (count > 1 ? count + 1 : 1) + 2 + expDigits;
  const int fixedLength = e >= count - 1 ? e + 1 : e >= 0 ? count + 1 : count + 1 - e;
  if (fixedLength <= sciLength) {
    if (e >= count - 1) {
      // A whole number is written with all its digits, as printf's "%.0f" does.
      n += std::snprintf(out + n, sizeof out - static_cast<std::size_t>(n), "%.0f", std::fabs(static_cast<double>(v)));
    } else if (e >= 0) {
      std::memcpy(out + n, digits, static_cast<std::size_t>(e + 1));
      n += e + 1;
      out[n++] = '.';
      std::memcpy(out + n, digits + e + 1, static_cast<std::size_t>(count - e - 1));
      n += count - e - 1;
    } else {
      out[n++] = '0';
      out[n++] = '.';
      for (int z = 0; z < -e - 1; ++z) out[n++] = '0';
      std::memcpy(out + n, digits, static_cast<std::size_t>(count));
      n += count;
    }
  } else {
    out[n++] = digits[0];
    if (count > 1) {
      out[n++] = '.';
      std::memcpy(out + n, digits + 1, static_cast<std::size_t>(count - 1));
      n += count - 1;
    }
    n += std::snprintf(out + n, sizeof out - static_cast<std::size_t>(n), "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
  }
  return Put(first, last, out, n);
}

/// std::to_chars(first, last, v, format, precision): printf's %e, %f and %g.
inline CharsResult WithPrecision(char* first, char* last, double v, Format format, int precision) {
  CharsResult r{};
  if (NonFinite(first, last, v, r)) return r;
  const char* spec = format == Format::scientific ? "%.*e" : format == Format::fixed ? "%.*f" : "%.*g";
  char out[400];
  int n = std::snprintf(out, sizeof out, spec, precision < 0 ? 6 : precision, v);
  return Put(first, last, out, n);
}

/// The longest prefix of [first, last) that std::from_chars reads in the
/// general format: [-]digits[.digits][e[±]digits], "inf", "infinity", "nan"
/// or "nan(chars)" (no '+', no spaces, no hexadecimal). 0 when none.
inline std::size_t NumberPrefix(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  auto word = [&](const char* at, const char* w) {
    const char* q = at;
    for (; *w; ++w, ++q)
      if (q == last || lower(*q) != *w) return static_cast<const char*>(nullptr);
    return q;
  };
  if (const char* q = word(p, "inf")) {
    const char* longer = word(q, "inity");
    return static_cast<std::size_t>((longer ? longer : q) - first);
  }
  if (const char* q = word(p, "nan")) {
    if (q != last && *q == '(') {
      const char* c = q + 1;
      while (c != last && (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_')) ++c;
      if (c != last && *c == ')') return static_cast<std::size_t>(c + 1 - first);
    }
    return static_cast<std::size_t>(q - first);
  }
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const char* start = p;
  while (p != last && isDigit(*p)) ++p;
  bool any = p != start;
  if (p != last && *p == '.') {
    const char* frac = ++p;
    while (p != last && isDigit(*p)) ++p;
    any = any || p != frac;
  }
  if (!any) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* expStart = q;
    while (q != last && isDigit(*q)) ++q;
    if (q != expStart) p = q;  // "1e" reads as "1"
  }
  return static_cast<std::size_t>(p - first);
}

/// std::from_chars(first, last, value, general) over strtod / strtold: a
/// value too large reports result_out_of_range and keeps `value`, as does
/// one that rounds to zero from non-zero digits.
template <typename T>
CharsResult Parse(const char* first, const char* last, T& value) {
  const std::size_t n = NumberPrefix(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  char small[128];
  char* text = n < sizeof small ? small : static_cast<char*>(std::malloc(n + 1));
  if (!text) return {first, std::errc::not_enough_memory};
  std::memcpy(text, first, n);
  text[n] = '\0';
  errno = 0;
  T v;
  if constexpr (sizeof(T) == sizeof(float))
    v = std::strtof(text, nullptr);
  else if constexpr (sizeof(T) == sizeof(double))
    v = std::strtod(text, nullptr);
  else
    v = std::strtold(text, nullptr);
  const bool range = errno == ERANGE;
  if (text != small) std::free(text);
  // strtod also reports ERANGE for a subnormal result, which from_chars keeps.
  if (range && (std::isinf(v) || v == 0)) return {first + n, std::errc::result_out_of_range};
  value = v;
  return {first + n, std::errc()};
}

}  // namespace detail

inline CharsResult ToChars(char* first, char* last, double v) { return detail::Shortest(first, last, v); }
inline CharsResult ToChars(char* first, char* last, float v) { return detail::Shortest(first, last, v); }
inline CharsResult ToChars(char* first, char* last, double v, Format format, int precision) {
  return detail::WithPrecision(first, last, v, format, precision);
}
inline CharsResult FromChars(const char* first, const char* last, double& v) { return detail::Parse(first, last, v); }
inline CharsResult FromChars(const char* first, const char* last, float& v) { return detail::Parse(first, last, v); }
inline CharsResult FromChars(const char* first, const char* last, long double& v) {
  return detail::Parse(first, last, v);
}

}  // namespace tb::compat
