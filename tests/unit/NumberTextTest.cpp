/*
 * Checks how numbers become text and how text becomes a number again, mostly through tables of
 * values and expected texts. General and Parse belong together: what one writes the other must
 * read, including infinities and the largest double. Pattern rounds from the same 15 significant
 * digits as General, so 0.35 shows as 0.4 although it is stored slightly lower. Shortest is
 * separate and keeps as many digits as a round trip needs.
 */
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tb {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Used in both directions: General turns the value into the text, Parse the text into the value.
struct GeneralCase {
  double value;
  const char* text;
};

TEST(NumberTextGeneral, FifteenSignificantDigitsTable) {
  // Plain digits are used from 0.0001 up to below 1E+15; outside that range an exponent with a
  // sign and at least two digits follows. The value is rounded to 15 digits first, and trailing
  // zeros are dropped. Negative zero loses its sign.
  const GeneralCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1500, "1500"},
      {0.01, "0.01"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.00001, "-1E-05"},
      {0.000123, "0.000123"},
      {1e15, "1E+15"},
      {999999999999999, "999999999999999"},
      {123456789012345.6, "123456789012346"},
      {999999999999999.9, "1E+15"},        // the exponent counts after rounding
      {0.00009999999999999999, "0.0001"},  // rounds up into the plain range
      {123456789012345678.0, "1.23456789012346E+17"},
      {1.23456789012346E+20, "1.23456789012346E+20"},
      {1.5e16, "1.5E+16"},
      {-1.5, "-1.5"},
      {12.34, "12.34"},
      {0.1 + 0.2, "0.3"},
      {1e100, "1E+100"},
      {1e-100, "1E-100"},
      {DBL_MAX, "1.79769313486232E+308"},
      {1e308, "1E+308"},
      {5e-324, "4.94065645841247E-324"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText::General(c.value), c.text) << c.text;
}

TEST(NumberTextGeneral, AppendKeepsWhatIsThere) {
  std::string s = "gold=";
  NumberText::AppendGeneral(s, 1.5e20);
  NumberText::AppendGeneral(s, 7);
  // The second number follows the first without a separator: "1.5E+20" and "7" run together as
  // "1.5E+207".
  EXPECT_EQ(s, "gold=1.5E+207");
}

TEST(NumberTextParse, AcceptsNumbers) {
  // Either case of the exponent letter, a leading plus and a missing digit on one side of the
  // point are accepted. A number too small for a double, such as 1E-400, becomes zero and is not
  // an error.
  const GeneralCase cases[] = {
      {0, "0"},
      {1500, "1500"},
      {-0.25, "-0.25"},
      {1e15, "1E+15"},
      {1e15, "1e+15"},
      {1e-5, "1E-05"},
      {1.23456789012346E+20, "1.23456789012346E+20"},
      {2, "+2"},
      {0.5, ".5"},
      {1, "1."},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      // The stored text of the largest double reads above it: it stays finite.
      {DBL_MAX, "1.79769313486232E+308"},
      {-DBL_MAX, "-1.79769313486232E+308"},
      {0, "1E-400"},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that reports success without writing is
    // noticed.
    double v = -123;
    ASSERT_TRUE(NumberText::Parse(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  double v = 0;
  // NaN is unequal to itself, so it cannot go through the table's equality check.
  ASSERT_TRUE(NumberText::Parse("NaN", v));
  EXPECT_TRUE(std::isnan(v));
}

TEST(NumberTextParse, RejectsWhatIsNotWhollyANumber) {
  // The whole text must be the number: spaces, a second sign, hex, group commas and an exponent
  // without digits are all refused. 1E+99999 is refused too, unlike the text of the largest
  // double, which is pulled back to a finite value.
  const char* cases[] = {"", "+", "-", "12abc", " 1", "1 ", "\t1", "1\n", "+-1", "++1", "--1",
                         "0x10", "1e", "1E+", "1,5", "abc", ".", "1E+99999"};
  for (const char* text : cases) {
    double v = 42;
    EXPECT_FALSE(NumberText::Parse(text, v)) << '"' << text << '"';
    EXPECT_EQ(v, 42) << "a refused text leaves the value alone: " << text;
  }
}

TEST(NumberTextParse, ReadsBackWhatGeneralWrites) {
  const double values[] = {0, 1, -1, 0.1, 1.0 / 3, 2.0 / 3 * 1e-7, 12345.678901234567, 1e15, 9.87654321e250,
                           DBL_MAX, -DBL_MAX, 5e-324, 1e-310, kInf, -kInf};
  for (double v : values) {
    const std::string text = NumberText::General(v);
    double back = 0;
    ASSERT_TRUE(NumberText::Parse(text, back)) << text;
    // A read-back value is the 15-digit value: writing it again gives the same text.
    EXPECT_EQ(NumberText::General(back), text);
    // Infinities are left out because their difference is NaN, which no tolerance accepts.
    if (std::isfinite(v)) {
      EXPECT_TRUE(std::isfinite(back)) << text;
      // Rounding to 15 digits moves a value by at most 5 parts in 1e15, which is within this
      // tolerance. For 5e-324 the tolerance itself underflows to zero, so that value must come
      // back exactly.
      EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << text;
    }
  }
}

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(NumberTextPattern, Table) {
  // The {0:…} wrapper is optional. A value is cut to 15 digits, then rounded half away from zero:
  // 1.2345678901234567e20 keeps 123456789012346 and is filled up with zeros. A 0 forces a digit,
  // so 5 under "00" is "05", while a # shows one only if needed, so 0.5 under "#,###.0" is ".5".
  // Infinities ignore the pattern.
  const PatternCase cases[] = {
      {0.125, "0.00", "0.13"},  // half away from zero, not to even
      {2.5, "#,###0", "3"},
      {-2.5, "#,###0", "-3"},
      {1234567.891, "#,###0", "1,234,568"},
      {1234, "{0:#,###0}", "1,234"},
      {999, "#,###0", "999"},
      {1000, "#,###0", "1,000"},
      {0, "#,###0", "0"},
      {0.4, "#,###0", "0"},
      {0.5, "#,###0", "1"},
      {-1234.5, "#,###0", "-1,235"},
      {1e20, "#,###0", "100,000,000,000,000,000,000"},
      {1.2345678901234567e20, "{0:#,###0}", "123,456,789,012,346,000,000"},
      {1234.56, "{0:#,###0.0}", "1,234.6"},
      {7, "#,###0.0", "7.0"},
      {999.95, "#,###0.0", "1,000.0"},
      {0.5, "#,###.0", ".5"},
      {0.05, "#,###.0", ".1"},
      {0, "#,###.0", ".0"},
      {1234.5, "#,###.0", "1,234.5"},
      {-0.5, "#,###.0", "-.5"},
      {2, "0.0", "2.0"},
      {123.456, "0.0", "123.5"},
      {9.96, "0.0", "10.0"},
      {0.35, "0.0", "0.4"},   // 0.35 is 0.34999…: its 15 digits are 0.350000000000000
      {-0.0, "0.0", "0.0"},
      {1.005, "0.00", "1.01"}, // same: 1.00499… is 1.00500000000000 to 15 digits
      {0.005, "0.00", "0.01"},
      {-0.005, "0.00", "-0.01"},
      {0.004, "0.00", "0.00"},
      {0.0004, "0.00", "0.00"},
      {-0.001, "0.00", "0.00"},  // rounds to zero: no minus
      {1e-20, "0.00", "0.00"},
      {0, "0.00", "0.00"},
      {5, "00", "05"},
      {12, "00", "12"},
      {1234567, "00", "1234567"},
      {0.5, "00", "01"},
      {59.4, "00", "59"},
      {1.25, "0.0#", "1.25"},
      {1.2, "0.0#", "1.2"},
      {1, "0.0#", "1.0"},
      {kInf, "#,###0", "Infinity"},
      {-kInf, "0.00", "-Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberText::Pattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(NumberTextPattern, UnsupportedPatternsAreRefused) {
  // Literal text, a second point, a misplaced comma, named formats and percent all throw, so a
  // mistyped pattern is noticed instead of printing a wrong number.
  for (const char* pattern : {"#,##0 G", "0.0.0", "#,##0,", "#,.0", "{0:N2}", "0%"})
    EXPECT_THROW(NumberText::Pattern(1, pattern), std::invalid_argument) << pattern;
}

TEST(NumberTextShortest, RoundTripTexts) {
  // Widening a float to double keeps the float's own error, so the double needs many digits.
  // Passed as a float, the same 0.1f needs one.
  EXPECT_EQ(NumberText::Shortest(static_cast<double>(0.01f)), "0.009999999776482582");
  EXPECT_EQ(NumberText::Shortest(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(NumberText::Shortest(0.1f), "0.1");
  EXPECT_EQ(NumberText::Shortest(1.05f), "1.05");
  EXPECT_EQ(NumberText::Shortest(0.1), "0.1");
  EXPECT_EQ(NumberText::Shortest(1500.0), "1500");
  // The exponent letter is small here, unlike the capital E that General writes.
  EXPECT_EQ(NumberText::Shortest(1e20), "1e+20");
}

}  // namespace
}  // namespace tb
