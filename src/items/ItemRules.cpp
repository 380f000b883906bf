#include "items/ItemRules.h"

#include <cmath>

namespace tb::items {

CombineAll CombineEverything(double count, int need) {
  if (need <= 0 || count < need) return {count, 0};
  // The same as combining step by step, without a loop as long as a farmed heap.
  const double made = std::floor(count / need);
  return {count - made * need, made};
}

namespace {

/// One band of stages: where the C and B thresholds start above the stage
/// (no C or B in the band when negative).
struct FarmingBand {
  int lastStage;
  int cBase, bBase;
};

constexpr FarmingBand kBands[] = {
    {10, -1, -1},
    {20, 10, -1},
    {30, 20, 30},
    {50, 30, 50},
};

}  // namespace

int FarmingGrade(int stage, int farmingLevel, int r) {
  const int s = stage;
  const int f = farmingLevel;
  const FarmingBand* band = &kBands[3];
  for (const FarmingBand& b : kBands)
    if (s <= b.lastStage) {
      band = &b;
      break;
    }
  if (r <= s + 2 * f) return 1;
  if (band->cBase >= 0 && r <= s + 4 * f + band->cBase) return 2;
  if (band->bBase >= 0 && r <= s + 6 * f + band->bBase) return 3;
  return 0;
}

std::array<int, kFarmingLines> FarmingSummaryEntries(const std::array<int, kFarmingLines>& counts, int lines) {
  std::array<int, kFarmingLines> shown{};
  int previous = kNoEntry;
  bool exhausted = false;
  for (int line = 0; line < lines && line < kFarmingLines; ++line) {
    int entry = kNoEntry;
    if (!exhausted)
      for (int e = previous + 1; e <= kFarmingLines; ++e)
        if (counts[e - 1] >= 1) {
          entry = e;
          break;
        }
    // Once the entries run out the remaining lines stay empty, rather than
    // starting the list over and showing an entry twice.
    if (entry == kNoEntry) exhausted = true;
    shown[line] = entry;
    previous = entry;
  }
  return shown;
}

}  // namespace tb::items
