/*
 * Turns a roll and the running item total into a grade, a grade into a colour entry, and accessory
 * levels into whether a kind can be drawn, keeping no state of its own.
 */
#include "economy/GachaRules.h"

namespace tb::gacha {

namespace {

template <std::size_t N>
int Lookup(const std::array<Band, N>& table, int r) {
  // The first band that reaches the roll wins, so bands must be sorted by upTo: 9401 passes 9400
  // and gives grade 4.
  for (const Band& b : table)
    if (r <= b.upTo) return b.grade;
  // A roll past the top (never made by the game) keeps the table's top grade.
  return table.back().grade;
}

}  // namespace

int GradeFor(int r, double gachaSum) {
  return gachaSum < kFullTableFrom ? Lookup(kFirstElevenTable, r) : Lookup(kFullTable, r);
}

int ColorEntryFor(int grade) {
  if (grade <= 3) return 1;
  if (grade <= 6) return 4;
  if (grade <= 9) return 7;
  return 10;
}

bool AccessoryOpen(int kind, int level, double criticalProbability, int maxCriticalNum) {
  if (level >= kAccessoryMaxLevel) return false;
  return kind != kSuperCriticalKind || criticalProbability >= maxCriticalNum;
}

bool AnyAccessoryOpen(const std::array<int, kAccessoryKinds>& levels, double criticalProbability, int maxCriticalNum) {
  for (int kind = 1; kind <= kAccessoryKinds; ++kind)
    if (AccessoryOpen(kind, levels[kind - 1], criticalProbability, maxCriticalNum)) return true;
  return false;
}

}  // namespace tb::gacha
