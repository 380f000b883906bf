#include "shell/PanelOnOffManager.h"

#include <string>

#include "engine/HoldRepeat.h"
#include "engine/Scene.h"
#include "economy/ShopManager.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelRegistry.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

Instance<PanelOnOffManager> PanelOnOffManager::panelOnOffManager{"PanelOnOffManager"};

PanelOnOffManager::PanelOnOffManager() = default;

PanelOnOffManager::~PanelOnOffManager() = default;

void PanelOnOffManager::Awake() {
  SetPresentationOnly();  // Update is the call icons and the labels alone (below)
  Scene& s = scene();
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
  // Presented frames only (SetPresentationOnly): both are read off the
  // records and the language, so a presented frame sets what every frame
  // would have (a panel's title is only set while it is open, and panels
  // open and close on input, after a presented frame).
  UpdateCallIcons();
  UpdateLanguageText();
}

bool PanelOnOffManager::RefusedInBossFight() const {
  if (DataCtrl::dataCtrl->isBoss == 0) return false;
  MessageManager::Show(toast::kBossFight);
  return true;
}

bool PanelOnOffManager::IsOpen(std::string_view name) const {
  const PanelRegistry::Entry* e = PanelRegistry::Of(scene()).Find(name);
  return e && e->view->shown();
}

void PanelOnOffManager::PanelOnOff(std::string_view panel) {
  // No panel opens over a boss fight, and none closes either: the toast is all.
  if (RefusedInBossFight()) return;
  if (IsOpen(panel))
    AllPanelOff();
  else
    OpenPanel(panel);
  // The open sound also when the toggle closed it.
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::OpenPanel(std::string_view panel) {
  AllPanelOff();
  const PanelRegistry::Entry* e = PanelRegistry::Of(scene()).Find(panel);
  if (!e) {
    if (Svc().log) Svc().log->Once("no-panel:" + std::string(panel), "there is no panel named " + std::string(panel));
    return;
  }
  e->view->SetShown(true);
  GrayImage->SetShown(e->info.modal);
  if (e->info.onOpen) e->info.onOpen();
}

void PanelOnOffManager::ShopGoldPanelOn() {
  if (RefusedInBossFight()) return;
  OpenPanel("ShopPanel");
  // Opened on its first page like any opening, then turned to the exchange.
  if (ShopManager* shop = ShopManager::shopManager) shop->ShopNum = ShopManager::kExchangePage;
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::CloseBtn() {
  AllPanelOff();
  AudioManager::audioManager->PanelOffEffectPlay();
}

void PanelOnOffManager::AllPanelOff() {
  for (const PanelRegistry::Entry& e : PanelRegistry::Of(scene()).panels()) {
    const bool wasShown = e.view->shown();
    e.view->SetShown(false);
    if (wasShown && e.info.onClose) e.info.onClose();
  }
  GrayImage->SetShown(false);
  // A button held while its panel goes away must not go on repeating.
  HoldRepeat::CancelAll(scene());
}

void PanelOnOffManager::MoreOptionBtnsOnOff() {
  MoreOptionBtns->SetShown(!MoreOptionBtns->shown());
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::RankingBtn() {
  if (RefusedInBossFight()) return;
  AllPanelOff();
  MessageManager::Show(toast::kRankingClosed);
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
  const std::vector<PanelRegistry::Entry>& panels = PanelRegistry::Of(scene()).panels();
  titleTexts_.resize(panels.size());
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const PanelRegistry::Entry& e = panels[i];
    if (e.title && e.view->shown()) titleTexts_[i].Set(e.title, [&] { return loc.Get(e.info.titleKey); });
  }
  for (int i = 0; i < kSideLabelCount; ++i)
    if (sideLabels[i]->ShownInHierarchy()) sideTexts_[i].Set(sideLabels[i], [&] { return loc.Get(kSideLabels[i][1]); });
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

TB_SCENE_CONTROLLER("Main", 700, PanelOnOffManager, panelOnOffManager)

}  // namespace tb
