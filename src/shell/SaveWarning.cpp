#include "shell/SaveWarning.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace tb {

void SaveWarning::Awake() {
  SaveWarningBanner = &scene().Get("SaveWarningBanner");
  SaveWarningText = &scene().Get("SaveWarningText");
}

void SaveWarning::Start() { Update(); }

void SaveWarning::Update() {
  const bool failing = Svc().store && Svc().store->SavingFails();
  SaveWarningBanner->SetShown(failing);
  // The text follows the language chosen in the options while it shows.
  if (failing && SaveWarningText->text) SaveWarningText->text->text = Svc().localization->Get("SaveWarning");
}

TB_SCENE_CONTROLLER("Main", 740, SaveWarning)

}  // namespace tb
