#include "shell/PanelOnOffManager.h"

#include "engine/Scene.h"
#include "progression/DeongeonManager.h"
#include "progression/UpgradeManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "state/DataCtrl.h"

namespace tb {

PanelOnOffManager* PanelOnOffManager::panelOnOffManager = nullptr;

PanelOnOffManager::PanelOnOffManager() = default;

PanelOnOffManager::~PanelOnOffManager() {
  if (panelOnOffManager == this) panelOnOffManager = nullptr;
}

void PanelOnOffManager::Awake() {
  panelOnOffManager = this;
  for (int p = 0; p < kPanelCount; ++p) panels[p] = scene().Find(kPanelNames[p]);
  MonsterPanel = scene().Find("MonsterPanel");
  GrayImage = scene().Find("GrayImage");
  TB_OPERATION(PanelOnOffManager, MonsterPanelOnOff);
  TB_OPERATION(PanelOnOffManager, CloseBtn);
  TB_OPERATION(PanelOnOffManager, AllPanelOff);
}

void PanelOnOffManager::Start() { AllPanelOff(); }

void PanelOnOffManager::MonsterPanelOnOff() {
  // No panel opens over a boss fight.
  if (DataCtrl::dataCtrl->isBoss != 0) {
    MessageManager::Show(4);
    return;
  }
  if (MonsterPanel && MonsterPanel->shown()) {
    AllPanelOff();
  } else {
    AllPanelOff();
    if (MonsterPanel) MonsterPanel->SetShown(true);
    if (GrayImage) GrayImage->SetShown(true);
    DeongeonManager::deongeonManager->Setting();
  }
  // The open sound also when the toggle closed it.
  AudioManager::audioManager->PanelOnEffectPlay();
}

void PanelOnOffManager::CloseBtn() {
  AllPanelOff();
  AudioManager::audioManager->PanelOffEffectPlay();
}

void PanelOnOffManager::AllPanelOff() {
  for (SceneObject* p : panels)
    if (p) p->SetShown(false);
  if (GrayImage) GrayImage->SetShown(false);
  UpgradeManager::upgradeManager->UpgradeContinueCancle();
}

}  // namespace tb
