#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "progression/DeongeonManager.h"

namespace tb {

DragonManager* DragonManager::dragonManager = nullptr;

DragonManager::DragonManager() = default;

DragonManager::~DragonManager() {
  if (dragonManager == this) dragonManager = nullptr;
}

void DragonManager::Awake() {
  dragonManager = this;
  Dragon = scene().Find("Dragon");
  TB_OPERATION(DragonManager, DragonHunt);
  scene().RegisterField("DragonManager.isdragon", [this] { return std::to_string(isdragon); });
}

void DragonManager::Start() {
  // The dragon hunt ends only with a restart.
  isdragon = 0;
  if (Dragon) Dragon->SetShown(false);
}

void DragonManager::DragonHunt() {
  if (isdragon == 1) return;
  isdragon = 1;
  UIManager::uiManager->PlayerPosScaleSetting();
  UIManager::uiManager->StageUISetting();
}

TB_SCENE_CONTROLLER("Main", 610, DragonManager)

}  // namespace tb
