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

void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

/// The one-time items by their stored flags, in the page's order.
constexpr Stored<int> DataCtrl::* kOneTimeItems[ShopManager::kOneTimeItemCount] = {
    &DataCtrl::autoTouchItem, &DataCtrl::attack5BuffItem, &DataCtrl::gold5BuffItem, &DataCtrl::RemoveAdsItem,
    &DataCtrl::AllInOneItem};
constexpr const char* kOneTimeItemKeys[ShopManager::kOneTimeItemCount] = {
    "shopItem.autoTouchItem", "shopItem.attack5BuffItem", "shopItem.gold5BuffItem", "shopItem.RemoveAdsItem",
    "shopItem.AllInOneItem"};
constexpr const char* kFreeKeys[2] = {"shopFree.Attendance", "shopFree.Ads"};

}  // namespace

void ShopManager::UpdatePageTexts() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  if (ShopNum == 0) {
    for (int i = 0; i < kOneTimeItemCount; ++i) {
      const bool owned = (d.*kOneTimeItems[i]) == 1;
      SetText(itemNameText[i], Loc(kOneTimeItemKeys[i]));
      SetText(itemStateText[i], Loc(owned ? "shopItem.Owned" : "shopItem.NotOwned"));
      if (itemStateText[i]->text) itemStateText[i]->text->color = owned ? Color{0.4f, 1, 0.4f, 1} : Color{0.6f, 0.62f, 0.7f, 1};
    }
    SetText(itemInfoText, Loc("shopItem.Info"));
  } else if (ShopNum == 1) {
    for (int i = 0; i < 2; ++i) {
      SetText(freeText[i], Loc(kFreeKeys[i]));
      SetText(freeBtnText[i], Loc("shopFree.Open"));
    }
  } else if (ShopNum == 2) {
    const ItemData& items = *ItemData::itemData;
    const int stage = d.stageLv;
    const int slot = stage < 1 ? 0 : stage > MonsterData::MonsterTotalCount ? MonsterData::MonsterTotalCount - 1 : stage - 1;
    const int costume = items.currentCostume;
    const int grade = costume >= 0 && costume < ItemData::ItemTotalCount ? costume : 0;
    SetText(rateStageText, Loc("shopRate.Stage", {std::to_string(slot + 1), Converter::Convert(MonsterData::monsterData->bossReward[slot])}));
    SetText(rateCostumeText, Loc("shopRate.Costume", {items.costumeName[grade], std::to_string(items.CostumeGemToGoldFactor())}));
    SetText(rateRateText, Loc("shopRate.Rate", {Converter::Convert(gemToGoldReward)}));
  }
}

}  // namespace tb
