// The draws' rules as plain functions: the grade bands at their edges, the
// first eleven items, the colour entries, the open accessory kinds, prices.
#include <gtest/gtest.h>

#include "economy/GachaRules.h"

namespace tb::test {
namespace {

using namespace tb::gacha;

TEST(GachaRulesTest, TheFullTableAtEveryBandEdge) {
  struct Case {
    int r, grade;
  };
  // Both sides of every edge: D 1–6000, C –8500, B –9400, A –9800, AA –9900,
  // AAA –9950, S –9980, SS –9994, SSS –9999, L 10000.
  const Case cases[] = {{1, 1},    {6000, 1}, {6001, 2}, {8500, 2}, {8501, 3}, {9400, 3}, {9401, 4},
                        {9800, 4}, {9801, 5}, {9900, 5}, {9901, 6}, {9950, 6}, {9951, 7}, {9980, 7},
                        {9981, 8}, {9994, 8}, {9995, 9}, {9999, 9}, {10000, 10}};
  for (const Case& c : cases) EXPECT_EQ(GradeFor(c.r, 12), c.grade) << "roll " << c.r;
}

TEST(GachaRulesTest, TheFirstElevenItemsComeOnlyFromDCAndB) {
  struct Case {
    int r;
    double gachaSum;
    int grade;
  };
  const Case cases[] = {
      {6000, 11, 1}, {6001, 11, 2}, {9000, 11, 2}, {9001, 11, 3}, {10000, 11, 3},  // L's roll gives B
      {9401, 1, 3},                                                                // A's roll gives B
      {10000, 12, 10}, {9001, 12, 3},  // from the twelfth item on, the full table
      {10000, 11.5, 3},                // a total below 12 is still a first-eleven draw
  };
  for (const Case& c : cases) EXPECT_EQ(GradeFor(c.r, c.gachaSum), c.grade) << c.r << " at " << c.gachaSum;
}

TEST(GachaRulesTest, TheChancesAddUpAndMatchTheBands) {
  constexpr auto full = ChancesOf(kFullTable);
  constexpr auto first = ChancesOf(kFirstElevenTable);
  const std::array<int, 11> wantFull{0, 6000, 2500, 900, 400, 100, 50, 30, 14, 5, 1};
  const std::array<int, 11> wantFirst{0, 6000, 3000, 1000, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(full, wantFull);
  EXPECT_EQ(first, wantFirst);
}

TEST(GachaRulesTest, GradesShareColourEntriesInThrees) {
  const int want[] = {0, 1, 1, 1, 4, 4, 4, 7, 7, 7, 10};
  for (int g = 1; g <= 10; ++g) EXPECT_EQ(ColorEntryFor(g), want[g]) << "grade " << g;
}

TEST(GachaRulesTest, PricesOfTheSixBuys) {
  EXPECT_EQ(Price(kSword, 1), 10);
  EXPECT_EQ(Price(kSword, 11), 100);
  EXPECT_EQ(Price(kCostume, 1), 10);
  EXPECT_EQ(Price(kCostume, 11), 100);
  EXPECT_EQ(Price(kAccessory, 1), 100);
  EXPECT_EQ(Price(kAccessory, 11), 1000);
}

TEST(GachaRulesTest, SuperCriticalOpensOnlyAtTheCriticalCap) {
  EXPECT_FALSE(AccessoryOpen(kSuperCriticalKind, 0, 999, 1000));
  EXPECT_TRUE(AccessoryOpen(kSuperCriticalKind, 0, 1000, 1000));
  EXPECT_FALSE(AccessoryOpen(kSuperCriticalKind, 10, 1000, 1000));
  EXPECT_TRUE(AccessoryOpen(1, 9, 0, 1000));
  EXPECT_FALSE(AccessoryOpen(1, 10, 0, 1000));
}

TEST(GachaRulesTest, TheGuardIgnoresSuperCriticalBelowTheCap) {
  std::array<int, kAccessoryKinds> levels;
  levels.fill(10);
  levels[kSuperCriticalKind - 1] = 0;
  // Every kind but SuperCritical maxed: nothing can come out until the cap.
  EXPECT_FALSE(AnyAccessoryOpen(levels, 999, 1000));
  EXPECT_TRUE(AnyAccessoryOpen(levels, 1000, 1000));
  levels[kSuperCriticalKind - 1] = 10;
  EXPECT_FALSE(AnyAccessoryOpen(levels, 1000, 1000));
  levels[kFarmingKind - 1] = 9;
  EXPECT_TRUE(AnyAccessoryOpen(levels, 0, 1000));
}

}  // namespace
}  // namespace tb::test
