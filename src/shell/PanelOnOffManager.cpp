#include "shell/PanelOnOffManager.h"

#include <string>

#include "engine/Scene.h"
#include "economy/ShopManager.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "progression/UpgradeManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {

constexpr int kBossFightToast = 4;  ///< "Not during a boss fight."
constexpr int kRankingToast = 18;   ///< The ranking is not open yet.
static_assert(PanelOnOffManager::kGradeCount == ItemData::ItemTotalCount);

}  // namespace

PanelOnOffManager* PanelOnOffManager::panelOnOffManager = nullptr;

PanelOnOffManager::PanelOnOffManager() = default;

PanelOnOffManager::~PanelOnOffManager() {
  if (panelOnOffManager == this) panelOnOffManager = nullptr;
}

void PanelOnOffManager::Awake() {
  panelOnOffManager = this;
  Scene& s = scene();
  for (int p = 0; p < kPanelCount; ++p) {
    panels[p] = &s.Get(kPanelNames[p]);
    if (kTitleKeys[p]) titleTexts[p] = &s.Get(std::string(kPanelNames[p]) + "TitleText");
  }
  for (int i = 0; i < kSideLabelCount; ++i) sideLabels[i] = &s.Get(kSideLabels[i][0]);
  GrayImage = &s.Get("GrayImage");
  MoreOptionBtns = &s.Get("MoreOptionBtns");
  GachaProbabilityPanel = &s.Get("GachaProbabilityPanel");
  CallIconForUpgrade = &s.Get("CallIconForUpgrade");
  CallIconForItem = &s.Get("CallIconForItem");
  CallIconForDeongeon = &s.Get("CallIconForDeongeon");
  CallIconForGacha = &s.Get("CallIconForGacha");
  RegisterOperations();
  s.RegisterArrayField("PanelOnOffManager.isSwordGet", kGradeCount,
                       [this](int g) { return std::string(isSwordGet[g] ? "1" : "0"); });
  s.RegisterArrayField("PanelOnOffManager.isCostumeGet", kGradeCount,
                       [this](int g) { return std::string(isCostumeGet[g] ? "1" : "0"); });
}

void PanelOnOffManager::RegisterOperations() {
  TB_OPERATION(PanelOnOffManager, MyInfoPanelOnOff);
  TB_OPERATION(PanelOnOffManager, UpgradePanelOnOff);
  TB_OPERATION(PanelOnOffManager, ItemPanelOnOff);
  TB_OPERATION(PanelOnOffManager, MonsterPanelOnOff);
  TB_OPERATION(PanelOnOffManager, GachaPanelOnOff);
  TB_OPERATION(PanelOnOffManager, ShopPanelOnOff);
  TB_OPERATION(PanelOnOffManager, OptionPanelOnOff);
  TB_OPERATION(PanelOnOffManager, AdsPanelOnOff);
  TB_OPERATION(PanelOnOffManager, AchievePanelOnOff);
  TB_OPERATION(PanelOnOffManager, ShopGoldPanelOn);
  TB_OPERATION(PanelOnOffManager, CloseBtn);
  TB_OPERATION(PanelOnOffManager, AllPanelOff);
  TB_OPERATION(PanelOnOffManager, MoreOptionBtnsOnOff);
  TB_OPERATION(PanelOnOffManager, RankingBtn);
  TB_OPERATION(PanelOnOffManager, GachaProbabilityPanelOn);
  TB_OPERATION(PanelOnOffManager, GachaProbabilityPanelOff);
  TB_OPERATION(PanelOnOffManager, ItemCallIconCheck);
}

void PanelOnOffManager::Start() {
  AllPanelOff();
  MoreOptionBtns->SetShown(true);
  ItemCallIconCheck();
  UpdateLanguageText();
}

void PanelOnOffManager::Update() {
  UpdateCallIcons();
  UpdateLanguageText();
}

void PanelOnOffManager::PanelOnOff(int panel) {
  // No panel opens over a boss fight, and none closes either: the toast is all.
  if (DataCtrl::dataCtrl->isBoss != 0) {
    MessageManager::Show(kBossFightToast);
    return;
  }
  if (panels[panel]->shown())
    AllPanelOff();
  else
    OpenPanel(panel);
  // The open sound also when the toggle closed it.
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::OpenPanel(int panel) {
  AllPanelOff();
  // The shop button opens the first page; the gold shortcut then turns to the exchange.
  if (panel == kShop) ShopManager::shopManager->ShopNum = 0;
  panels[panel]->SetShown(true);
  GrayImage->SetShown(true);
  // The hunting grounds rebuild their pages from the reached stage each time they open.
  if (panel == kMonster) DeongeonManager::deongeonManager->Setting();
}

void PanelOnOffManager::ShopGoldPanelOn() {
  if (DataCtrl::dataCtrl->isBoss != 0) {
    MessageManager::Show(kBossFightToast);
    return;
  }
  OpenPanel(kShop);
  ShopManager::shopManager->ShopNum = ShopManager::kExchangePage;
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::CloseBtn() {
  AllPanelOff();
  AudioManager::audioManager->PanelOffEffectPlay();
}

void PanelOnOffManager::AllPanelOff() {
  for (SceneObject* p : panels) p->SetShown(false);
  GrayImage->SetShown(false);
  // A buy button held while its panel goes away must not go on buying.
  UpgradeManager::upgradeManager->UpgradeContinueCancle();
}

void PanelOnOffManager::MoreOptionBtnsOnOff() {
  MoreOptionBtns->SetShown(!MoreOptionBtns->shown());
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::RankingBtn() {
  if (DataCtrl::dataCtrl->isBoss != 0) {
    MessageManager::Show(kBossFightToast);
    return;
  }
  AllPanelOff();
  MessageManager::Show(kRankingToast);
}

void PanelOnOffManager::GachaProbabilityPanelOn() {
  GachaProbabilityPanel->SetShown(true);
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::GachaProbabilityPanelOff() {
  GachaProbabilityPanel->SetShown(false);
  AudioManager::audioManager->PanelOffEffectPlay();
}

void PanelOnOffManager::UpdateCallIcons() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  double gold = d.gold;
  int gem = d.gem;
  bool upgradeAffordable = gold >= d.attackUpgradeCost || gold >= d.criticalPowerUpgradeCost ||
                           gold >= d.criticalProbabilityUpgradeCost || gem >= kCallIconGems;
  CallIconForUpgrade->SetShown(upgradeAffordable);
  CallIconForDeongeon->SetShown(d.currentStage < d.stageLv);
  CallIconForGacha->SetShown(gem >= kCallIconGems);
}

void PanelOnOffManager::UpdateLanguageText() {
  const Localization& loc = *Svc().localization;
  for (int p = 0; p < kPanelCount; ++p) {
    SceneObject* title = titleTexts[p];
    if (title && title->text && panels[p]->shown()) title->text->text = loc.Get(kTitleKeys[p]);
  }
  for (int i = 0; i < kSideLabelCount; ++i)
    if (sideLabels[i]->text && sideLabels[i]->ShownInHierarchy()) sideLabels[i]->text->text = loc.Get(kSideLabels[i][1]);
}

std::optional<bool> PanelOnOffManager::BetterGradeOwned(int equipped, const std::array<bool, kGradeCount>& owned) {
  constexpr int last = kGradeCount - 1;
  // Nothing is better than the last grade; a worn grade outside the table counts from the bottom.
  if (equipped >= last) return std::nullopt;
  for (int g = equipped < 0 ? 0 : equipped + 1; g <= last; ++g)
    if (owned[g]) return true;
  return false;
}

void PanelOnOffManager::ItemCallIconCheck() {
  const ItemData& items = *ItemData::itemData;
  for (int g = 1; g < kGradeCount; ++g) {
    isSwordGet[g] = items.swordSum[g] > 0;
    isCostumeGet[g] = items.costumeSum[g] > 0;
  }
  // A better sword decides alone; only without one do the costumes have their say.
  if (std::optional<bool> sword = BetterGradeOwned(items.currentSword, isSwordGet)) CallIconForItem->SetShown(*sword);
  if (CallIconForItem->shown()) return;
  if (std::optional<bool> costume = BetterGradeOwned(items.currentCostume, isCostumeGet))
    CallIconForItem->SetShown(*costume);
}

}  // namespace tb
