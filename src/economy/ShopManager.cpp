/*
 * Runs the shop panel by keeping one page number and redrawing from it on each frame the panel is
 * shown. Awake looks up the scene objects and registers the button operations; the arrow
 * operations only change ShopNum, and the next shown Update switches page and title. The same
 * Update derives the gold for 10 gems from the battle and costume records into gemToGoldReward,
 * which the deal labels, the purchase and the rate page all read. UpdatePageTexts therefore has to
 * run after UpdateGemToGoldTextUpdate. Purchases write straight to the gem and gold of DataCtrl.
 */
#include "economy/ShopManager.h"

#include <string>

#include "battle/MonsterData.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelRegistry.h"
#include "shell/ToastKinds.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

namespace {

constexpr const char* kPageTitleKeys[ShopManager::kPageCount] = {"shop1", "shop2", "shop3", "shop4"};
// Both view tables are indexed like kDeals, so the third entries belong to the 1000-gem deal,
// whatever the number in their names.
constexpr const char* kAmountViews[3] = {"GemToGold10Text", "GemToGold100Text", "GemToGold500Text"};
constexpr const char* kButtonViews[3] = {"GemToGold10BtnText", "GemToGold100BtnText", "GemToGold500BtnText"};

std::string Loc(std::string_view key) { return Svc().localization->Get(key); }

}  // namespace

Instance<ShopManager> ShopManager::shopManager{"ShopManager"};

double ShopManager::GemToGoldRate(double bossReward, int costumeFactor) {
  // A boss reward of 50 with a costume factor of 2 gives 50 × 20 × 2 = 2000 gold.
  return bossReward * 20 * static_cast<double>(costumeFactor);
}

int ShopManager::TurnPage(int page, int step) {
  if (page < 0 || page >= kPageCount) return page;
  // Adding kPageCount keeps the sum from going negative, where % would yield a negative page: 0
  // with step -1 gives 3 % 4 = 3, and 3 with step +1 gives 8 % 4 = 0.
  return (page + step + kPageCount) % kPageCount;
}

ShopManager::ShopManager() = default;

ShopManager::~ShopManager() = default;

void ShopManager::Awake() {
  Scene& s = scene();
  Panel = &s.Get("ShopPanel");
  // The shop button opens the first page.
  PanelRegistry::Register(*this, {.name = "ShopPanel", .titleKey = "panelTitle.Shop", .onOpen = [this] { ShopNum = 0; }});
  for (int p = 0; p < kPageCount; ++p) ShopPanel[p] = &s.Get("ShopPage" + std::to_string(p));
  ShopNameText = &s.Get("ShopNameText");
  for (int i = 0; i < 3; ++i) {
    GemToGoldText[i] = &s.Get(kAmountViews[i]);
    GemToGoldBtnText[i] = &s.Get(kButtonViews[i]);
  }
  NameText = &s.Get("ShopExchangeNameText");
  InfoText = &s.Get("ShopExchangeInfoText");
  InfoText02 = &s.Get("ShopExchangeInfoText02");
  for (int i = 0; i < kOneTimeItemCount; ++i) {
    itemNameText[i] = &s.Get("ShopItemName" + std::to_string(i));
    itemStateText[i] = &s.Get("ShopItemState" + std::to_string(i));
  }
  itemInfoText = &s.Get("ShopItemInfo");
  for (int i = 0; i < 2; ++i) {
    freeText[i] = &s.Get("ShopFreeText" + std::to_string(i));
    freeBtnText[i] = &s.Get("ShopFreeBtnText" + std::to_string(i));
  }
  rateStageText = &s.Get("ShopRateStageText");
  rateCostumeText = &s.Get("ShopRateCostumeText");
  rateRateText = &s.Get("ShopRateRateText");
  // The macro builds the operation's name from the method's name, so renaming a method also
  // changes the name the scene knows it by.
  TB_OPERATION(ShopManager, PreShopBtn);
  TB_OPERATION(ShopManager, NextShopBtn);
  TB_OPERATION(ShopManager, GemToGold10);
  TB_OPERATION(ShopManager, GemToGold100);
  TB_OPERATION(ShopManager, GemToGold1000);
  TB_OPERATION(ShopManager, ShopPanelOn);
  TB_OPERATION(ShopManager, AllShopPanelOff);
  s.RegisterField("ShopManager.ShopNum", [this] { return std::to_string(ShopNum); });
  s.RegisterField("ShopManager.gemToGoldReward", [this] { return NumberText::Shortest(gemToGoldReward); });
}

void ShopManager::Start() {
  ShopNum = 0;
  UpdateLanguageText();
}

void ShopManager::Update() {
  // While the panel is hidden nothing is recomputed, and gemToGoldReward keeps the figure of the
  // last shown frame.
  if (!Panel->shown()) return;
  UpdateShopPanel();
  UpdateGemToGoldTextUpdate();
  UpdateGemToGoldBtnTextColor();
  UpdateLanguageText();
  UpdatePageTexts();
}

void ShopManager::PreShopBtn() {
  ShopNum = TurnPage(ShopNum, -1);
  AudioManager::audioManager->ArrowEffectPlay();
}

void ShopManager::NextShopBtn() {
  ShopNum = TurnPage(ShopNum, +1);
  AudioManager::audioManager->ArrowEffectPlay();
}

void ShopManager::ShopPanelOn() {
  AllShopPanelOff();
  if (ShopNum >= 0 && ShopNum < kPageCount) ShopPanel[ShopNum]->SetShown(true);
}

void ShopManager::AllShopPanelOff() {
  for (SceneObject* page : ShopPanel) page->SetShown(false);
}

void ShopManager::UpdateShopPanel() {
  // An out-of-range ShopNum hides all pages and leaves the last title standing.
  for (int p = 0; p < kPageCount; ++p) ShopPanel[p]->SetShown(p == ShopNum);
  const int page = ShopNum;
  if (page >= 0 && page < kPageCount) shopNameText_.Set(ShopNameText, page, [page] { return Loc(kPageTitleKeys[page]); });
}

double ShopManager::CurrentRate() const {
  const int stage = DataCtrl::dataCtrl->stageLv;
  // Stages count from 1 and the table from 0: stage 1 reads entry 0, anything lower is held at 0,
  // and anything beyond the table at its last entry.
  const int slot = stage < 1 ? 0 : stage > MonsterData::MonsterTotalCount ? MonsterData::MonsterTotalCount - 1 : stage - 1;
  return GemToGoldRate(MonsterData::monsterData->bossReward[slot], ItemData::itemData->CostumeGemToGoldFactor());
}

void ShopManager::UpdateGemToGoldTextUpdate() {
  gemToGoldReward = CurrentRate();
  const bool notation = Converter::scienceNotation;
  for (int i = 0; i < 3; ++i) {
    // At a rate of 2000 the deals show 2000, 30000 and 400000 gold.
    const double gold = gemToGoldReward * kDeals[i].multiple;
    gemToGoldText_[i].Set(GemToGoldText[i], gold, notation, [gold] { return Converter::Convert(gold); });
  }
}

void ShopManager::UpdateGemToGoldBtnTextColor() {
  const int gem = DataCtrl::dataCtrl->gem;
  for (int i = 0; i < 3; ++i) {
    SceneObject* label = GemToGoldBtnText[i];
    gemToGoldBtnText_[i].Set(label, [i] { return NumberText::Pattern(kDeals[i].gems, "{0:#,###0}"); });
    // The colour is set on each call, outside the memo, because the gem count can change while the
    // label's text stays the same.
    if (label->text) label->text->color = gem < kDeals[i].gems ? kTooFewGems : kAffordable;
  }
}

void ShopManager::GemToGold(int deal) {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const Deal& offer = kDeals[deal];
  if (d.gem < offer.gems) {
    MessageManager::Show(toast::kGemShort);
    return;
  }
  // The gold of the amount the shop shows now, so the paid figure is the one on screen.
  d.gem = d.gem - offer.gems;
  d.gold = d.gold + gemToGoldReward * offer.multiple;
  MessageManager::Show(toast::kGemsExchanged);
}

void ShopManager::UpdateLanguageText() {
  languageText_[0].Set(NameText, [] { return Loc("shop45"); });
  languageText_[1].Set(InfoText, [] { return Loc("shop44"); });
  languageText_[2].Set(InfoText02, [] { return Loc("shop43"); });
}

TB_SCENE_CONTROLLER("Main", 630, ShopManager, shopManager)

}  // namespace tb
