// The shop's first three pages: the one-time items the player owns, the ways
// to free diamonds, and what the exchange rate is made of.
#include <string>

#include "battle/MonsterData.h"
#include "economy/ShopManager.h"
#include "engine/SceneObject.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {


std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

/// The one-time items by their stored flags, in the page's order.
constexpr Stored<int> DataCtrl::* kOneTimeItems[ShopManager::kOneTimeItemCount] = {
    &DataCtrl::autoTouchItem, &DataCtrl::attack5BuffItem, &DataCtrl::gold5BuffItem, &DataCtrl::RemoveAdsItem,
    &DataCtrl::AllInOneItem};
// Same order as kOneTimeItems: one index picks both the stored flag and the name, so an item must
// be added or moved in both tables.
constexpr const char* kOneTimeItemKeys[ShopManager::kOneTimeItemCount] = {
    "shopItem.autoTouchItem", "shopItem.attack5BuffItem", "shopItem.gold5BuffItem", "shopItem.RemoveAdsItem",
    "shopItem.AllInOneItem"};
constexpr const char* kFreeKeys[2] = {"shopFree.Attendance", "shopFree.Ads"};

}  // namespace

// Fills only the page that is showing, since the others are hidden. The exchange page, index 3,
// matches no branch: its texts come from UpdateGemToGoldTextUpdate and its neighbours.
void ShopManager::UpdatePageTexts() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  if (ShopNum == 0) {
    for (int i = 0; i < kOneTimeItemCount; ++i) {
      const bool owned = (d.*kOneTimeItems[i]) == 1;
      itemNameText_[i].Set(itemNameText[i], [i] { return Loc(kOneTimeItemKeys[i]); });
      itemStateText_[i].Set(itemStateText[i], owned, [owned] { return Loc(owned ? "shopItem.Owned" : "shopItem.NotOwned"); });
      // Set on each pass because the memo covers only the wording, not the colour.
      if (itemStateText[i]->text) itemStateText[i]->text->color = owned ? Color{0.4f, 1, 0.4f, 1} : Color{0.6f, 0.62f, 0.7f, 1};
    }
    itemInfoText_.Set(itemInfoText, [] { return Loc("shopItem.Info"); });
  } else if (ShopNum == 1) {
    for (int i = 0; i < 2; ++i) {
      freeText_[i].Set(freeText[i], [i] { return Loc(kFreeKeys[i]); });
      freeBtnText_[i].Set(freeBtnText[i], [] { return Loc("shopFree.Open"); });
    }
  } else if (ShopNum == 2) {
    const ItemData& items = *ItemData::itemData;
    const int stage = d.stageLv;
    // Same clamp as CurrentRate, so the reward listed here is the one the rate was computed from;
    // a stage of 0 gives slot 0 and is shown as stage 1.
    const int slot = stage < 1 ? 0 : stage > MonsterData::MonsterTotalCount ? MonsterData::MonsterTotalCount - 1 : stage - 1;
    const int costume = items.currentCostume;
    // An index outside the costume table, such as -1, falls back to entry 0 so the name lookup
    // stays in bounds.
    const int grade = costume >= 0 && costume < ItemData::ItemTotalCount ? costume : 0;
    const bool notation = Converter::scienceNotation;
    const double reward = MonsterData::monsterData->bossReward[slot];
    // Besides the language, the text depends on slot, reward and notation, so all three form the
    // key; leaving one out could keep a stale line on screen.
    rateStageText_.Set(rateStageText, slot, reward, notation,
                       [&] { return Loc("shopRate.Stage", {std::to_string(slot + 1), Converter::Convert(reward)}); });
    const std::string& costumeName = items.costumeName[grade];
    const int factor = items.CostumeGemToGoldFactor();
    rateCostumeText_.Set(rateCostumeText, costumeName, factor,
                         [&] { return Loc("shopRate.Costume", {costumeName, std::to_string(factor)}); });
    // Already refreshed earlier in the same Update, so this matches the figures on the exchange
    // page.
    const double rate = gemToGoldReward;
    rateRateText_.Set(rateRateText, rate, notation, [&] { return Loc("shopRate.Rate", {Converter::Convert(rate)}); });
  }
}

}  // namespace tb
