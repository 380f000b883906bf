#pragma once
// The draws' rules as plain functions: prices, the grade table, the first
// eleven items, which accessory kinds can still come out. GachaManager rolls
// with them and the odds panel shows the same table.
#include <array>

#include "state/GameShape.h"

namespace tb::gacha {

/// What a draw buys; also `GachaManager::itemKind`.
enum Kind { kSword = 1, kCostume = 2, kAccessory = 3 };
inline constexpr int kKindCount = 3;

inline constexpr int kSingleCount = 1;   ///< Items of a single draw.
inline constexpr int kElevenCount = 11;  ///< Items of an eleven-item draw.

/// Gem price of a draw of `count` (1 or 11) items of `kind`.
constexpr int Price(int kind, int count) {
  const int single = kind == kAccessory ? 100 : 10;
  return count == kElevenCount ? single * 10 : single;
}

inline constexpr int kRollMax = 10000;  ///< A grade roll is 1 to 10000 inclusive.
/// While fewer items than this have ever been drawn (counting the draw under
/// way), only D, C and B come out.
inline constexpr double kFullTableFrom = 12;

/// One band of a grade table: rolls up to `upTo` (inclusive) give `grade`.
struct Band {
  int upTo;
  int grade;  ///< Grade index: 1 D … 10 L.
};
/// The table for a new player's first eleven items.
inline constexpr std::array<Band, 3> kFirstElevenTable{{{6000, 1}, {9000, 2}, {10000, 3}}};
/// The table for every later item.
inline constexpr std::array<Band, 10> kFullTable{{{6000, 1},
                                                  {8500, 2},
                                                  {9400, 3},
                                                  {9800, 4},
                                                  {9900, 5},
                                                  {9950, 6},
                                                  {9980, 7},
                                                  {9994, 8},
                                                  {9999, 9},
                                                  {10000, 10}}};

/// The grade a roll `r` (1 to 10000) gives when `gachaSum` items have been
/// drawn, this draw's included.
int GradeFor(int r, double gachaSum);

/// The chance of each grade index (1 to 10) on `table`, in hundredths of a percent.
template <std::size_t N>
constexpr std::array<int, 11> ChancesOf(const std::array<Band, N>& table) {
  std::array<int, 11> chances{};
  int from = 0;
  for (const Band& b : table) {
    chances[b.grade] += b.upTo - from;
    from = b.upTo;
  }
  return chances;
}

/// The colour-table entry a grade's frame and grade text take: D, C, B share
/// entry 1; A, AA, AAA entry 4; S, SS, SSS entry 7; L entry 10.
int ColorEntryFor(int grade);

inline constexpr int kAccessoryKinds = shape::kAccessoryKinds;  ///< Kinds 1 Attack … 8 Farming.
inline constexpr int kSuperCriticalKind = 3;      ///< Not drawn until critical chance is capped.
inline constexpr int kFarmingKind = 8;            ///< Its first copy refreshes the hunting panel.
inline constexpr int kAccessoryMaxLevel = shape::kAccessoryLevelMax;

/// Whether accessory `kind` can still come out of a draw: below its top
/// level, and SuperCritical only once critical chance has reached its cap.
bool AccessoryOpen(int kind, int level, double criticalProbability, int maxCriticalNum);
/// Whether any kind is open, given the eight levels by kind − 1.
bool AnyAccessoryOpen(const std::array<int, kAccessoryKinds>& levels, double criticalProbability, int maxCriticalNum);

}  // namespace tb::gacha
