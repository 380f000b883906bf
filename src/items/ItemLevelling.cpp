// Levelling swords and costumes: a gold gamble whose odds fall with the
// level, or a sure step for 100 gems a level. The level belongs to the grade,
// so a grade ever obtained can be levelled even with no copy left.
#include "battle/MonsterData.h"
#include "items/ItemLists.h"
#include "items/ItemManager.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

using namespace items;

namespace {

// Both toasts also ask for a silent cloud save of the attempt.
constexpr int kLevelGained = toast::kLevelUpSucceeded;
constexpr int kLevelFailed = toast::kLevelUpFailed;

StoredNumber& LevelOf(int list, int grade) { return (ItemData::itemData->*kLists[list].lv)[grade]; }

/// The gold price of grade g's next level at its current level.
double PriceOf(int list, int grade) {
  const ItemData& d = *ItemData::itemData;
  const int level = Level(list, grade);
  const int levelFactor = d.LvUpCostPow[level < 0 ? 0 : level > kMaxLevel ? kMaxLevel : level];
  return LevelUpPrice(MonsterData::monsterData->reward[PriceStage(grade) - 1], d.costumeBuff[grade - 1], levelFactor);
}

bool Refuse() {
  AudioManager::audioManager->BtnNo02EffectPlay();
  return false;
}

}  // namespace

void ItemManager::LvUpGold(int list, int grade) {
  DataCtrl& data = *DataCtrl::dataCtrl;
  const int level = Level(list, grade);
  // The price the slot shows; worked out afresh so a press never pays a stale or unset one.
  const double price = LvUpCost[list][grade] = PriceOf(list, grade);
  if (!(data.gold >= price) || !BelowMaxLevel(level) || !Owned(list, grade)) {
    Refuse();
    return;
  }
  data.gold = data.gold - price;
  const int draw = Svc().random->Range(1, 11);
  if (GoldAttemptSucceeds(level, draw)) {
    LevelOf(list, grade) = level + 1;
    MessageManager::Show(kLevelGained);
  } else {
    MessageManager::Show(kLevelFailed);  // the gold stays spent
  }
}

double ItemManager::LevelUpGoldPrice(int list, int grade) const { return PriceOf(list, grade); }

void ItemManager::LvUpGem(int list, int grade) {
  DataCtrl& data = *DataCtrl::dataCtrl;
  const int level = Level(list, grade);
  const int price = GemLevelUpPrice(level);
  if (data.gem < price || !BelowMaxLevel(level) || !Owned(list, grade)) {
    Refuse();
    return;
  }
  data.gem = data.gem - price;
  LevelOf(list, grade) = level + 1;
  MessageManager::Show(kLevelGained);
}

void ItemManager::UpdateLvText(int list) {
  const ItemData& d = *ItemData::itemData;
  const DataCtrl& data = *DataCtrl::dataCtrl;
  const double gold = data.gold;
  const int gem = data.gem;
  for (int g = 1; g < ItemTotalCount; ++g) LvUpCost[list][g] = PriceOf(list, g);

  auto& slots = gradeSlots[list];
  auto& texts = gradeTexts_[list];
  // Slot 0 (nothing graded) offers no level: both buttons read "maximum".
  for (GradeSlot& s : slots) {
    SetShown(s.LvUpGemImage, false);
    SetShown(s.LvUpGemNoImage, false);
  }
  const bool notation = Converter::scienceNotation;
  for (int g = 0; g < ItemTotalCount; ++g) {
    GradeSlot& s = slots[g];
    GradeSlotTexts& t = texts[g];
    t.lvUpGemNoActive.Set(s.LvUpGemBtnNoActiveText, [] { return Loc("CostumeLvUpGemBtnText"); });
    const int level = g == 0 ? 0 : Level(list, g);
    const bool owned = g != 0 && Owned(list, g);
    const bool onOffer = g != 0 && BelowMaxLevel(level);
    t.lvUpGoldBtn.Set(s.LvUpGoldBtnText, onOffer ? 1 : 0,
                      [&] { return Loc(onOffer ? "CostumeLvUpGoldBtnText" : "RefineMaximum2"); });
    const int gemState = !onOffer ? 0 : owned ? 1 : 2;
    t.lvUpGemBtn.Set(s.LvUpGemBtnText, gemState, gemState == 1 ? level : 0, [&] {
      return gemState == 0   ? Loc("RefineMaximum2")
             : gemState == 1 ? Loc("CostumeLvUpGemRefine", {std::to_string(GemLevelUpPrice(level))})
                             : Loc("CostumeLvUpGemBtnText");
    });
    if (g == 0) continue;
    t.lv.Set(s.LvText, level, [level] { return "+ " + std::to_string(level); });

    const double cost = owned ? LvUpCost[list][g] : 0;
    t.lvUpCost.Set(s.LvUpCostText, owned, level, cost, notation, [&] {
      if (!owned) return Loc("SwordLvUpCostText");
      return level < kMaxLevel ? Loc("CostumeLvUpCostText", {std::to_string(GoldChancePercent(level)), Converter::Convert(cost)})
                               : Loc("RefineMaximum1");
    });
    if (owned) {
      SetTextColor(s.LvUpCostText, kPriceLine);
      SetTextColor(s.LvText, d.gradeTextColor[g]);
    } else {
      SetTextColor(s.LvUpCostText, kGrey);
      SetTextColor(s.LvText, kGrey);
    }

    if (!onOffer)
      SetShown(s.LvUpGemNoImage, true);
    else if (owned)
      SetShown(s.LvUpGemImage, true);
    else
      SetShown(s.LvUpGemNoImage, true);

    // Red says "not yet": an owned grade below the top level that only lacks the money.
    const Color lacking = level != kMaxLevel && owned ? kRed : kGrey;
    const bool open = BelowMaxLevel(level) && owned;
    SetButtonLook(s.LvUpGoldImage, s.LvUpGoldBtnText, open && gold >= LvUpCost[list][g], lacking);
    const bool gemOk = open && gem >= GemLevelUpPrice(level);
    SetButtonLook(s.LvUpGemItemImage, s.LvUpGemBtnText, gemOk, lacking);
    SetTextColor(s.LvUpGemBtnNoActiveText, gemOk ? kWhite : lacking);
  }
}

}  // namespace tb
