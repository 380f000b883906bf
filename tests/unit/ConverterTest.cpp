/*
 * Checks how an amount becomes a short display text: two decimals at most, K to T from a thousand
 * up, then letter pairs or exponents from 1e15. The notation flag, the suffix table and the
 * published converter are statics shared by all callers, so the fixture resets the flag and the
 * pointer around each test and puts its own store in the services. Some tests set the flag
 * directly and look at the text alone. Others run Awake, which takes the flag from the stored
 * Notation value and writes that value when it is missing.
 */
#include "state/Converter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/Scene.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"

namespace tb {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

/// A memory store that counts forced saves.
class CountingStore : public MemorySettingsStore {
public:
  // Counts the call and does not pass it on to the base class.
  void Save() override { ++saves; }
  int saves = 0;  ///< Save() calls so far.
};

/// Puts a fresh store in the services and resets the converter's statics.
class ConverterTest : public ::testing::Test {
protected:
  // The suffix table is not reset here, so a test that depends on its state has to build or clear
  // it itself.
  void SetUp() override {
    savedStore_ = Svc().store;
    Svc().store = &store;
    Converter::scienceNotation = false;
    Converter::converter = nullptr;
  }
  void TearDown() override {
    // The fixture's store ends with the test, so the services must get their earlier pointer back
    // or they would point at a destroyed object.
    Svc().store = savedStore_;
    Converter::scienceNotation = false;
    Converter::converter = nullptr;
  }

  CountingStore store;

private:
  SettingsStore* savedStore_ = nullptr;
};

struct ConvertCase {
  double value;
  const char* text;
};

TEST_F(ConverterTest, LetterSuffixTable) {
  // From 1e15 the pair is the power of ten less 15, written in base 26. 1e41 gives 26, one full
  // row, so BA; DBL_MAX has power 308, so 293 = 11 × 26 + 7, which is LH. The power is settled
  // before rounding, as the bands are, so 9.999e15 shows 10AA and not 1AB.
  const ConvertCase cases[] = {
      {0, "0"},
      {12.345, "12.34"},  // 12.345 × 100 is just below the tie
      {0.125, "0.12"},    // exact ties go to even
      {0.375, "0.38"},
      {0.5, "0.5"},
      {0.004, "0"},
      {999.99, "999.99"},
      {999.996, "1000"},  // the band is chosen before rounding
      {1000, "1K"},
      {1234, "1.23K"},
      {1235, "1.24K"},
      {1125, "1.12K"},  // 1.125 × 100 is an exact tie
      {1375, "1.38K"},
      {1500, "1.5K"},
      {999999, "1000K"},
      {1e6, "1M"},
      {999999999, "1000M"},
      {2.5e9, "2.5G"},
      {1e12, "1T"},
      {7.777e12, "7.78T"},
      {1e15, "1AA"},
      {9.999e15, "10AA"},
      {1e16, "1AB"},  // one pair per power of ten from here on
      {1.5e16, "1.5AB"},
      {2e17, "2AC"},
      {1e40, "1AZ"},
      {1e41, "1BA"},
      {DBL_MAX, "1.8LH"},
  };
  for (const auto& c : cases) EXPECT_EQ(Converter::Convert(c.value), c.text) << c.text;
}

TEST_F(ConverterTest, NegativeAmountsStayInTheFirstBand) {
  // A negative amount is below 1000 whatever its size, so it gets no letter; a very large one
  // falls back to the general format's own exponent.
  const ConvertCase cases[] = {
      {-5, "-5"},
      {-0.125, "-0.12"},
      {-0.001, "0"},  // rounds to -0, which shows as 0
      {-1234.567, "-1234.57"},
      {-1e20, "-1E+20"},
      {-kInf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(Converter::Convert(c.value), c.text) << c.text;
}

TEST_F(ConverterTest, ValuesOffTheNumberLineEnd) {
  EXPECT_EQ(Converter::Convert(kInf), "Infinity");
  EXPECT_EQ(Converter::Convert(std::nan("")), "NaN");
  Converter::scienceNotation = true;
  EXPECT_EQ(Converter::Convert(kInf), "Infinity");
  // The sign of a NaN must not reach the text.
  EXPECT_EQ(Converter::Convert(-std::nan("")), "NaN");
}

TEST_F(ConverterTest, ExponentFormAboveTheLetterBands) {
  Converter::scienceNotation = true;
  // The flag changes the text from 1e15 up; K, M, G and T stay as they are below that.
  const ConvertCase cases[] = {
      {1e15, "1e15"}, {1.5e16, "1.5e16"}, {9.999e15, "10e15"}, {1e20, "1e20"},
      {DBL_MAX, "1.8e308"}, {1500, "1.5K"}, {7.777e12, "7.78T"}, {999.996, "1000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Converter::Convert(c.value), c.text) << c.text;
}

TEST_F(ConverterTest, SuffixTableRunsAAToZZ) {
  Converter::BuildSuffixes();
  EXPECT_EQ(Converter::suffixes[0], "AA");
  EXPECT_EQ(Converter::suffixes[1], "AB");
  EXPECT_EQ(Converter::suffixes[25], "AZ");
  EXPECT_EQ(Converter::suffixes[26], "BA");
  EXPECT_EQ(Converter::suffixes[26 * 11 + 7], "LH");
  EXPECT_EQ(Converter::suffixes[675], "ZZ");
}

TEST_F(ConverterTest, ConvertBeforeAnyConverterStillShowsLetters) {
  // Empties the table as if no converter had ever been built. Convert then has to fill it itself,
  // or 1e15 would show as a bare 1.
  for (auto& s : Converter::suffixes) s.clear();
  EXPECT_EQ(Converter::Convert(1e15), "1AA");
  EXPECT_EQ(Converter::Convert(2e17), "2AC");
}

TEST_F(ConverterTest, ConvertIntoReusesTheText) {
  // The text starts longer than any result here, so leftover characters would show, and its buffer
  // is large enough that writing into it needs no new one.
  std::string out(64, 'x');
  const char* storage = out.data();
  Converter::Convert(1500, out);
  EXPECT_EQ(out, "1.5K");
  EXPECT_EQ(out.data(), storage);
  Converter::Convert(1e15, out);
  EXPECT_EQ(out, "1AA");
  Converter::Convert(-2, out);
  EXPECT_EQ(out, "-2");
}

TEST_F(ConverterTest, NotationOneInTheStoreGivesExponents) {
  store.SetInt("Notation", 1);
  Converter c;
  c.Awake();
  EXPECT_TRUE(Converter::scienceNotation);
  EXPECT_EQ(Converter::Convert(1e20), "1e20");
  EXPECT_EQ(Converter::Convert(1500), "1.5K");
  EXPECT_EQ(store.GetInt("Notation"), 1);
  EXPECT_EQ(store.saves, 0);
}

TEST_F(ConverterTest, MissingNotationIsWrittenAsZeroAndSaved) {
  Converter::scienceNotation = true;  // whatever came before, the store decides
  Converter c;
  c.Awake();
  ASSERT_TRUE(store.HasKey("Notation"));
  StoredKind kind{};
  ASSERT_TRUE(store.KindOf("Notation", kind));
  EXPECT_EQ(kind, StoredKind::Int);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("Notation", -1), 0);
  EXPECT_EQ(store.saves, 1);
  EXPECT_FALSE(Converter::scienceNotation);
  // Power 20 less 15 is 5, the sixth letter, so AF.
  EXPECT_EQ(Converter::Convert(1e20), "1AF");
}

TEST_F(ConverterTest, OnlyNotationOneMeansExponents) {
  for (int stored : {0, 2, -1}) {
    store.SetInt("Notation", stored);
    Converter c;
    c.Awake();
    EXPECT_FALSE(Converter::scienceNotation) << stored;
    // An unknown value reads as letters but is left in the store as it was.
    EXPECT_EQ(store.GetInt("Notation"), stored);
  }
  EXPECT_EQ(store.saves, 0);
}

TEST_F(ConverterTest, TheSceneThatBuildsItPublishesItAndUnpublishesIt) {
  {
    Scene s("Converters");
    Converter& c = s.Add<Converter>();
    s.SetInstance(Converter::converter, c);
    EXPECT_EQ(Converter::converter, &c);  // before its Awake
    {
      // Its destructor runs at the closing brace and must clear the published pointer only if that
      // points at itself.
      Converter other;  // not in a scene: its end leaves the live one published
    }
    EXPECT_EQ(Converter::converter, &c);
  }
  EXPECT_EQ(Converter::converter, nullptr);
}

TEST_F(ConverterTest, CurrencyConverterShowsTheBigNumberTextForEveryType) {
  CurrencyConverter& cc = CurrencyConverter::Instance();
  EXPECT_EQ(&cc, &CurrencyConverter::Instance());
  using T = CurrencyConverter::eCoinType;
  // The coin type has no effect on the text.
  for (T type : {T::Unknown, T::GOLD_TYPE, T::DIAMOND_TYPE, T::REALCASH_TYPE}) {
    EXPECT_EQ(cc.GetCurrencyToString_Custom(1500, type), "1.5K");
    EXPECT_EQ(cc.GetCurrencyToString_Custom(1e16, type), "1AB");
  }
}

}  // namespace
}  // namespace tb
