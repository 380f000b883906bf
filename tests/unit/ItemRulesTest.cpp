// The items screen's rules as plain functions: level-up prices and draws,
// combining, refining, the farming roll and its summary.
#include <gtest/gtest.h>

#include "items/ItemRules.h"

namespace tb::items {
namespace {

TEST(ItemRulesTest, LevelPricesRestOnEveryThirdStageFromStageTwo) {
  EXPECT_EQ(PriceStage(1), 2);    // D
  EXPECT_EQ(PriceStage(2), 5);    // C
  EXPECT_EQ(PriceStage(3), 8);    // B
  EXPECT_EQ(PriceStage(13), 38);  // M
  // Reward × the grade factor (widened from single precision) × the level factor.
  EXPECT_DOUBLE_EQ(LevelUpPrice(1000, 1.5f, 20), 30000);
  EXPECT_DOUBLE_EQ(LevelUpPrice(7, 0.1f, 3), 7 * static_cast<double>(0.1f) * 3);
}

TEST(ItemRulesTest, GoldAttemptSucceedsOnlyWhenTheDrawIsAboveTheLevel) {
  struct Case {
    int level;
    int successes;  // out of the ten draws 1 … 10
  } cases[] = {{1, 9}, {5, 5}, {9, 1}};
  for (const Case& c : cases) {
    int successes = 0;
    for (int draw = 1; draw <= 10; ++draw) successes += GoldAttemptSucceeds(c.level, draw) ? 1 : 0;
    EXPECT_EQ(successes, c.successes) << "level " << c.level;
    EXPECT_EQ(GoldChancePercent(c.level), c.successes * 10) << "the shown chance matches the draws at level " << c.level;
  }
  EXPECT_FALSE(GoldAttemptSucceeds(9, 9));
  EXPECT_TRUE(GoldAttemptSucceeds(9, 10));
}

TEST(ItemRulesTest, GemLevelsFromOneToTenCost4500) {
  int total = 0;
  for (int level = 1; BelowMaxLevel(level); ++level) total += GemLevelUpPrice(level);
  EXPECT_EQ(total, 4500);
  EXPECT_TRUE(BelowMaxLevel(9));
  EXPECT_FALSE(BelowMaxLevel(10));
}

TEST(ItemRulesTest, CombineAllMakesTheQuotientAndLeavesTheRemainder) {
  struct Case {
    double count;
    int need;
    double left, made;
  } cases[] = {
      {12, 5, 2, 2},      // 12 D swords
      {4, 4, 0, 1},       // A to AA
      {2, 3, 2, 0},       // too few: nothing happens
      {5e9, 5, 0, 1e9},   // a farmed heap beyond the int range
      {1e9 + 3, 4, 3, 250000000},
  };
  for (const Case& c : cases) {
    const CombineAll r = CombineEverything(c.count, c.need);
    EXPECT_DOUBLE_EQ(r.left, c.left) << c.count;
    EXPECT_DOUBLE_EQ(r.made, c.made) << c.count;
  }
  // The combine counts fall from 5 to 4 to 3 as grades rise.
  EXPECT_EQ(kCombineCount[1], 5);
  EXPECT_EQ(kCombineCount[4], 4);
  EXPECT_EQ(kCombineCount[7], 3);
  EXPECT_EQ(kCombineCount[kTopGrade], 3);
}

TEST(ItemRulesTest, RefineChanceFallsByFivePercentAPerLevel) {
  for (int level = 1; level <= 9; ++level) {
    int successes = 0;
    for (int draw = 1; draw <= 20; ++draw) successes += RefineSucceeds(level, draw) ? 1 : 0;
    EXPECT_EQ(successes * 5, RefineChancePercent(level)) << "level " << level;
  }
  EXPECT_EQ(RefineChancePercent(1), 50);
  EXPECT_EQ(RefineChancePercent(9), 10);
  // A spare copy beyond the one in use, below the top level.
  EXPECT_FALSE(CanRefine(1, 1));
  EXPECT_TRUE(CanRefine(2, 1));
  EXPECT_TRUE(CanRefine(5, 9));
  EXPECT_FALSE(CanRefine(5, 10));
}

TEST(ItemRulesTest, FarmingThresholdsByStageBandAndFarmingLevel) {
  struct Case {
    int stage, level, r, grade;
  } cases[] = {
      {1, 0, 1, 1}, {1, 0, 2, 0},                                    // one kill in 2000 at the start
      {10, 0, 10, 1}, {10, 0, 11, 0},                                // no C before stage 11
      {20, 0, 20, 1}, {20, 0, 21, 2}, {20, 0, 30, 2}, {20, 0, 31, 0},  // no B before stage 21
      {21, 0, 51, 3}, {21, 0, 52, 0},
      {35, 2, 39, 1}, {35, 2, 40, 2}, {35, 2, 73, 2}, {35, 2, 74, 3}, {35, 2, 97, 3}, {35, 2, 98, 0},
      {50, 10, 2000, 0}, {50, 10, 70, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FarmingGrade(c.stage, c.level, c.r), c.grade) << "stage " << c.stage << " level " << c.level << " r " << c.r;
}

TEST(ItemRulesTest, FarmingSummaryListsTheFindsInTheirFixedOrder) {
  // Counts by entry − 1: costume D, sword D, costume C, sword C, costume B, sword B.
  struct Case {
    std::array<int, kFarmingLines> counts;
    int lines;
    std::array<int, kFarmingLines> shown;
  } cases[] = {
      // Two D swords and one C costume: the sword first, then the costume.
      {{0, 2, 1, 0, 0, 0}, 2, {kSwordD, kCostumeC, 0, 0, 0, 0}},
      {{1, 1, 1, 1, 1, 1}, 6, {1, 2, 3, 4, 5, 6}},
      // Finds right after a reset, while the old flags still stand: never an entry twice.
      {{0, 0, 0, 1, 0, 0}, 4, {kSwordC, 0, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(FarmingSummaryEntries(c.counts, c.lines), c.shown);
  EXPECT_EQ(FarmingEntryOf(1, 1), kSwordD);
  EXPECT_EQ(FarmingEntryOf(2, 2), kCostumeC);
  EXPECT_EQ(FarmingEntryOf(2, 3), kCostumeB);
}

}  // namespace
}  // namespace tb::items
