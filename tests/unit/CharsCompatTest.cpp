// The browser build's floating-point number texts (web/compat/CharsCompat.h,
// which stands in for libc++ 13's missing conversions) against the desktop's
// std::to_chars / std::from_chars: a stored number must be written and read
// alike by both builds.
#include "web/compat/CharsCompat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tb {
namespace {

/// A seeded spread of doubles: random bit patterns (every exponent, the
/// subnormals, ±0, inf and nan), whole numbers, decimal fractions of a few
/// digits, and the edges of the 15-digit and shortest forms.
std::vector<double> SpreadOfDoubles() {
  // Hand-picked edges come first. 9007199254740993 is 2^53 + 1, which no double holds, so the
  // literal is already rounded to a neighbour.
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 1e15, 1e16, 1e21, 1e22, 1e23,
                                999999999999999.9, 123456789012345680000.0, 9007199254740993.0,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), 5e-324, 1e-5, 1e-4, 0.000123, 1.5e16};
  // The fixed seed makes the raw bit patterns the same on each run and platform. The standard
  // leaves the two distributions' algorithms open, so their values may differ between libraries.
  std::mt19937_64 rng(20261223);
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(rng()));
  std::uniform_int_distribution<long long> whole(-(1LL << 60), 1LL << 60);
  std::uniform_int_distribution<int> digits(0, 999999), exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    // Dividing by a power of two adds no rounding, so this gives whole numbers when i % 61 is 0
    // and ever finer binary fractions after it. The remainder stops at 60, which keeps the shift
    // inside a long long.
    values.push_back(static_cast<double>(whole(rng)) / (1LL << (i % 61)));
    values.push_back(digits(rng) * std::pow(10.0, exponent(rng)));
  }
  return values;
}

// std::to_chars writes no terminating zero, so the text ends at the returned pointer.
std::string Std(double v) {
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
// Needs its own overload because the shortest text depends on the type: 0.1f gives 0.1 as a float,
// but 0.10000000149011612 once widened to double.
std::string Std(float v) {
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
std::string Std(double v, std::chars_format f, int precision) {
  // Large enough for the longest text asked for: the negated largest double in fixed form with two
  // decimals takes 313 characters.
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, f, precision).ptr);
}
// Forwards either a bare value, for the shortest form, or a value with format and precision, so
// one helper mirrors all the Std overloads.
template <typename... A>
std::string Compat(A... a) {
  char buf[400];
  const auto r = compat::ToChars(buf, buf + sizeof buf, a...);
  EXPECT_EQ(r.ec, std::errc());
  // The string's range constructor needs both pointers to have one type, hence the cast of buf to
  // match r.ptr.
  return std::string(static_cast<const char*>(buf), r.ptr);
}

TEST(CharsCompat, WritesTheDesktopsTextsOnASeededSpread) {
  int compared = 0;
  for (double v : SpreadOfDoubles()) {
    // ASSERT stops at the first mismatch rather than reporting thousands. The message gives enough
    // digits to identify the exact double.
    ASSERT_EQ(Compat(v), Std(v)) << "shortest of " << Std(v, std::chars_format::scientific, 17);
    const float f = static_cast<float>(v);
    ASSERT_EQ(Compat(f), Std(f)) << "shortest float of " << Std(v, std::chars_format::scientific, 17);
    // The stored number's form and the number text's digits.
    ASSERT_EQ(Compat(v, compat::Format::general, 15), Std(v, std::chars_format::general, 15));
    // Precision counts differently here: 14 digits after the point plus the one before it make the
    // same 15 significant digits as the general form above.
    ASSERT_EQ(Compat(v, compat::Format::scientific, 14), Std(v, std::chars_format::scientific, 14));
    ASSERT_EQ(Compat(v, compat::Format::fixed, 2), Std(v, std::chars_format::fixed, 2));
    ++compared;
  }
  // Guards against a spread that shrinks unnoticed: 20000 bit patterns, 40000 drawn numbers and
  // the hand-picked values come to just over 60000.
  EXPECT_GT(compared, 60000);
}

TEST(CharsCompat, ReadsEveryWrittenTextBackAsTheDesktopDoes) {
  for (double v : SpreadOfDoubles()) {
    // The 15-digit text need not read back as v, so the yardstick is the desktop's reading of the
    // same text. The largest double even rounds up to 1.79769313486232e+308, which is out of
    // range.
    for (const std::string& text : {Std(v), Std(v, std::chars_format::general, 15)}) {
      // A failed std::from_chars leaves its output untouched, so starting both at -7 also checks
      // that the compat reader writes nothing on failure.
      double mine = -7, theirs = -7;
      const auto a = compat::FromChars(text.data(), text.data() + text.size(), mine);
      const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
      ASSERT_EQ(a.ptr, b.ptr) << text;
      ASSERT_EQ(a.ec, b.ec) << text;
      if (!std::isnan(theirs)) {
        // Compares bits because == treats 0.0 and -0.0 as equal and would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs)) << text;
      }
    }
  }
}

TEST(CharsCompat, ReadsOddTextsAsTheDesktopDoes) {
  // What stops a read, what is no number at all, and what lies out of range.
  const char* texts[] = {"", "-", ".", "-.", "+1", " 1", "1e", "1e+", "1E-05x", "0x10", "1.5.5", "..5", ".5",
                         "5.", "inf", "-Infinity", "infinit", "nan", "NaN(123)", "nan(", "1e400", "-1e400",
                         "1e-400", "4.9e-324", "2.2250738585072011e-308", "1.79769313486232E+308",
                         "00012", "-0", "123456789012345678901234567890", "1,5"};
  for (const char* t : texts) {
    const std::string text = t;
    const char* first = text.data();
    const char* last = first + text.size();
    double mine = -7, theirs = -7;
    const auto a = compat::FromChars(first, last, mine);
    const auto b = std::from_chars(first, last, theirs);
    // Where the read stops matters as much as the value: 1.5.5 gives 1.5 and stops at offset 3,
    // and 1e+ gives 1 and stops before the e. A leading plus or space is no number at all.
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    if (!std::isnan(theirs)) {
      EXPECT_EQ(mine, theirs) << '"' << text << '"';
    }
    // Long double may reach further than double, so 1e400 can be in range here and out of range
    // above. Each width is therefore compared with the desktop's result for that same width.
    long double wideMine = -7, wideTheirs = -7;
    const auto c = compat::FromChars(first, last, wideMine);
    const auto d = std::from_chars(first, last, wideTheirs);
    EXPECT_EQ(c.ec, d.ec) << "long double \"" << text << '"';
    if (!std::isnan(wideTheirs)) {
      EXPECT_EQ(wideMine, wideTheirs) << "long double \"" << text << '"';
    }
  }
}

// The shortest text of 123456.0 is the six characters 123456. Four bytes must fail as
// std::to_chars does, with value_too_large and the pointer at the buffer's end.
TEST(CharsCompat, ReportsABufferTooSmall) {
  char buf[4];
  const auto r = compat::ToChars(buf, buf + sizeof buf, 123456.0);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
  // An exact fit must succeed, which it would not if the writer wanted room for a terminating
  // zero.
  char enough[6];
  EXPECT_EQ(compat::ToChars(enough, enough + sizeof enough, 123456.0).ec, std::errc());
}

}  // namespace
}  // namespace tb
