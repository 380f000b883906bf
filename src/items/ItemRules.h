#pragma once
// The rules of the items screen as plain functions over numbers: level-up
// prices and draws, combining, refining and the farming roll. The screen's
// controller and the tap screen call these; the tests check them directly.
#include <array>

#include "state/GameShape.h"

namespace tb::items {

inline constexpr int kGradeCount = shape::kGradeCount;  ///< Grade indices: 0 the basic item, 1 D … 13 M.
inline constexpr int kTopGrade = kGradeCount - 1;       ///< M: nothing to combine into.
inline constexpr int kMaxLevel = shape::kAccessoryLevelMax;  ///< Swords, costumes and accessories stop here.
inline constexpr int kHoldGrades = 6;    ///< D to AAA combine while their button is held.

/// Copies of a grade that make one of the next; for M the count at which its
/// buttons light up (M never combines). Grade 0 is never combined.
inline constexpr std::array<int, kGradeCount> kCombineCount = {0, 5, 5, 5, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3};

// ---- Levelling swords and costumes.

/// The stage whose kill reward prices grade g's next level: D stage 2, C stage 5 … M stage 38.
constexpr int PriceStage(int grade) { return 3 * grade - 1; }
/// Gold for the next level: the stage's kill reward × the grade factor (the
/// costume gold factor of the grade below) × the level factor of the current level.
constexpr double LevelUpPrice(double stageReward, float gradeFactor, int levelFactor) {
  return stageReward * static_cast<double>(gradeFactor) * static_cast<double>(levelFactor);
}
/// A gold attempt at `level` with a draw of 1 to 10 gains a level when the level is below the draw.
constexpr bool GoldAttemptSucceeds(int level, int draw) { return level < draw; }
/// The chance in percent a gold attempt shows at `level`.
constexpr int GoldChancePercent(int level) { return 100 - 10 * level; }
/// Gems for the next level at `level`; always succeeds.
constexpr int GemLevelUpPrice(int level) { return 100 * level; }
/// A level that can still rise.
constexpr bool BelowMaxLevel(int level) { return level <= kMaxLevel - 1; }

// ---- Combining.

/// What combining every possible step of a grade leaves: the copies left and the new copies of the next grade.
struct CombineAll {
  double left;
  double made;
};
/// Combine-all of `count` copies, `need` at a time: floor(count / need) made, count mod need left.
CombineAll CombineEverything(double count, int need);

// ---- Accessories.

/// A refine at `level` with a draw of 1 to 20 gains a level when the draw is at least level + 10.
constexpr bool RefineSucceeds(int level, int draw) { return draw >= level + 10; }
/// The chance in percent a refine button shows at `level` 1 to 9.
constexpr int RefineChancePercent(int level) { return 55 - 5 * level; }
/// A kind can be refined with a spare copy (one more than the one in use) below the top level.
constexpr bool CanRefine(int copies, int level) { return copies >= 2 && level <= kMaxLevel - 1; }

// ---- Item farming after an ordinary kill.

inline constexpr int kFarmingRollMax = 2000;  ///< The roll runs 1 to 2000.

/// The grade a roll `r` finds on `stage` with the farming accessory at `farmingLevel`:
/// 0 nothing, 1 D, 2 C, 3 B. Later stages add C, then B, and lift their thresholds.
int FarmingGrade(int stage, int farmingLevel, int r);

/// The farming summary's six entries, in their fixed order.
enum FarmingEntry { kNoEntry = 0, kCostumeD = 1, kSwordD, kCostumeC, kSwordC, kCostumeB, kSwordB };
inline constexpr int kFarmingLines = 6;
/// The entry of a find: kind 1 sword / 2 costume, grade 1 D … 3 B.
constexpr int FarmingEntryOf(int kind, int grade) { return 2 * grade - (kind == 1 ? 0 : 1); }

/// Which entry each of the first `lines` summary lines shows, from the counts
/// farmed per entry (index entry − 1): the entries with a count, in order, one
/// per line; a line with nothing left to show gets kNoEntry, and so do the
/// lines after it.
std::array<int, kFarmingLines> FarmingSummaryEntries(const std::array<int, kFarmingLines>& counts, int lines);

}  // namespace tb::items
