/*
 * Turns the state of the drawn swords and costumes into button presses that combine, equip and
 * level them. Each public step picks a list and grade from the game's data, builds the operation's
 * name and hands it to Reach, which makes the next press on the way there. No progress is stored
 * between calls: the caller calls again and the choice is made afresh from the current state.
 * `pressed` tells the final press from the navigation before it, and only the final one is
 * tallied. The game's singletons must exist before the first tapping call.
 */
#include "app/SimItems.h"

#include <array>

#include "items/ItemManager.h"
#include "items/ItemRules.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {

/// The grade letters the slot operations are named with ("ItemManager.EquipSwordAA").
constexpr std::array<const char*, items::kGradeCount> kLetters = {"",  "D",  "C",  "B",   "A", "AA", "AAA",
                                                                  "S", "SS", "SSS", "L", "LL", "LLL", "M"};
// Indexed by the list value, so the order must match ItemManager::kSword and kCostume.
constexpr std::array<const char*, 2> kListNames = {"Sword", "Costume"};

double Copies(int list, int grade) {
  const ItemData& d = *ItemData::itemData;
  return list == ItemManager::kSword ? d.swordSum[grade] : d.costumeSum[grade];
}
// Worn also calls this with grade 0, when nothing is worn.
int LevelOf(int list, int grade) {
  const ItemData& d = *ItemData::itemData;
  return list == ItemManager::kSword ? d.SwordLevel(grade) : d.CostumeLevel(grade);
}
// A grade outside the table becomes 0, which callers treat as nothing worn; this also keeps later
// array lookups in range.
int WornGrade(int list) {
  const ItemData& d = *ItemData::itemData;
  const int g = list == ItemManager::kSword ? d.currentSword : d.currentCostume;
  return g >= 0 && g < items::kGradeCount ? g : 0;
}
// Verb "Equip", the sword list and grade 5 give ItemManager.EquipSwordAA; an empty verb, costume
// grade 2 and "LvUp" give ItemManager.CostumeCLvUp.
std::string Op(const char* verb, int list, int grade, const char* suffix = "") {
  return std::string("ItemManager.") + verb + kListNames[list] + kLetters[grade] + suffix;
}

}  // namespace

bool SimItems::Reach(SimContext& ctx, int list, int grade, const std::string& operation, bool& pressed) {
  SimPlayer& p = ctx.player;
  pressed = false;
  // If the toggle cannot be pressed, closing whatever panel is open clears the way for a later
  // call.
  if (!p.Shown("ItemPanel"))
    return p.Press("PanelOnOffManager.ItemPanelOnOff") || p.Press("PanelOnOffManager.CloseBtn");
  const ItemManager& m = *ItemManager::itemManager;
  const int tab = m.ShownTab();
  if (tab != list) return p.Press("ItemManager.NextItemPanelBtn");
  const int page = grade / ItemManager::kSlotsPerPage;
  if (m.page[tab] != page) return p.Press(page > m.page[tab] ? "ItemManager.NextSlotPageBtn" : "ItemManager.PreSlotPageBtn");
  // When the button refuses the press this returns false, so the caller moves on to its next
  // candidate instead of waiting on this one.
  pressed = p.Press(operation);
  return pressed;
}

bool SimItems::Tidy(SimContext& ctx) {
  bool pressed = false;
  for (int list : {ItemManager::kSword, ItemManager::kCostume}) {
    // The copies are read once a look (a tap lands only on the next frame).
    std::array<double, items::kGradeCount> copies{};
    for (int g = 1; g < items::kGradeCount; ++g) copies[g] = Copies(list, g);
    // Copies enough for the next grade are worth more combined (every grade doubles or so).
    for (int g = 1; g < items::kTopGrade; ++g) {
      // Lower grades go first, and the loop stops before the top grade, which has no next one to
      // combine into.
      if (copies[g] < items::kCombineCount[g]) continue;
      const bool tapped = Reach(ctx, list, g, Op("RefineAll", list, g), pressed);
      if (pressed) ++ctx.tally.combines;
      if (tapped) return true;
    }
    int best = 0;
    for (int g = 1; g < items::kGradeCount; ++g)
      if (copies[g] > 0) best = g;
    // Any difference counts, so a lower grade is put on when the worn one has no copies left.
    if (best > 0 && WornGrade(list) != best) {
      const bool tapped = Reach(ctx, list, best, Op("Equip", list, best), pressed);
      if (pressed) ++ctx.tally.equips;
      if (tapped) return true;
    }
  }
  return false;
}

bool SimItems::LevelWithGems(SimContext& ctx, int drawPrice) {
  for (int list : {ItemManager::kSword, ItemManager::kCostume}) {
    const int g = WornGrade(list);
    if (g < 1 || !items::BelowMaxLevel(LevelOf(list, g))) continue;
    const int price = items::GemLevelUpPrice(LevelOf(list, g));
    // Dearer than a draw means the gems are better kept for drawing.
    if (price > drawPrice || DataCtrl::dataCtrl->gem < price) continue;
    bool pressed = false;
    const bool tapped = Reach(ctx, list, g, Op("", list, g, "LvUpGem"), pressed);
    if (pressed) {
      ++ctx.tally.itemLevels;
      // Booked for one second only, so later gem changes are not put down to this press.
      ctx.BookGems("item levels", 1);
    }
    if (tapped) return true;
  }
  return false;
}

// `list` is written only when a cost is found, so check for a result above 0 before using it.
double SimItems::GoldLevelCost(int& list) const {
  double best = 0;
  for (int l : {ItemManager::kSword, ItemManager::kCostume}) {
    const int g = WornGrade(l);
    if (g < 1 || !items::BelowMaxLevel(LevelOf(l, g))) continue;
    const int chance = items::GoldChancePercent(LevelOf(l, g));
    if (chance <= 0) continue;
    // A price of 300 at a 25 percent chance takes four tries on average, so it counts as 1200.
    const double cost = ItemManager::itemManager->LevelUpGoldPrice(l, g) * 100 / chance;
    if (best == 0 || cost < best) {
      best = cost;
      list = l;
    }
  }
  return best;
}

// Neither gold nor the level cap is checked here; the caller settles both through GoldLevelCost.
// The tally counts tries, whether or not the level is gained.
bool SimItems::LevelWithGold(SimContext& ctx, int list) {
  const int g = WornGrade(list);
  if (g < 1) return false;
  bool pressed = false;
  const bool tapped = Reach(ctx, list, g, Op("", list, g, "LvUp"), pressed);
  if (pressed) ++ctx.tally.itemLevels;
  return tapped;
}

std::string SimItems::Worn() {
  std::string text;
  for (int list : {ItemManager::kSword, ItemManager::kCostume}) {
    const int g = WornGrade(list);
    // N stands for nothing worn.
    text += std::string(text.empty() ? "" : " ") + (list == ItemManager::kSword ? "sword=" : "costume=") +
            (g < 1 ? std::string("N") : std::string(kLetters[g])) + "+" + std::to_string(LevelOf(list, g));
  }
  return text;
}

}  // namespace tb
