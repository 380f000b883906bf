#include "shell/OptionManager.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "shell/AudioManager.h"
#include "shell/PanelOnOffManager.h"

namespace tb {

namespace {

void Click() { AudioManager::audioManager->ArrowEffectPlay(); }

void SetText(SceneObject* label, const char* key) {
  if (label->text) label->text->text = Svc().localization->Get(key);
}

/// Leaving the dialog either way also closes whatever panel was open under it.
void CloseAllPanels() {
  if (PanelOnOffManager* p = PanelOnOffManager::panelOnOffManager) p->AllPanelOff();
}

}  // namespace

OptionManager* OptionManager::optionManager = nullptr;

OptionManager::OptionManager() = default;

OptionManager::~OptionManager() {
  if (optionManager == this) optionManager = nullptr;
}

void OptionManager::Awake() {
  optionManager = this;
  ExitPanel = &scene().Get("ExitPanel");
  ExitInfoText = &scene().Get("ExitInfoText");
  NoText = &scene().Get("NoText");
  OkText = &scene().Get("OkText");
  TB_OPERATION(OptionManager, ExitBtn);
  TB_OPERATION(OptionManager, ExitOKBtn);
  TB_OPERATION(OptionManager, ExitCancleBtn);
}

void OptionManager::Update() {
  if (ExitPanel->ShownInHierarchy()) {
    SetText(ExitInfoText, "ExitInfoText");
    SetText(NoText, "ExitNoText");
    SetText(OkText, "ExitOkText");
  }
}

void OptionManager::ExitBtn() {
  Click();
  ExitPanel->SetShown(true);
}

void OptionManager::ExitOKBtn() {
  Click();
  ExitPanel->SetShown(false);
  CloseAllPanels();
  // Every value is already in the store; this forces it onto the disk before the app goes.
  Svc().store->Save();
  Svc().device->Quit();
}

void OptionManager::ExitCancleBtn() {
  Click();
  ExitPanel->SetShown(false);
  CloseAllPanels();
}

TB_SCENE_CONTROLLER("Main", 710, OptionManager)

}  // namespace tb
