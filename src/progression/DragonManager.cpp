/*
 * Switches the dragon hunt on and off through one flag, isdragon: DragonHunt sets it, EndHunt
 * clears it, and both change the flag before asking UIManager to lay out the stage and player
 * again.
 */
#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "progression/DeongeonManager.h"

namespace tb {

Instance<DragonManager> DragonManager::dragonManager{"DragonManager"};

DragonManager::DragonManager() = default;

DragonManager::~DragonManager() = default;

void DragonManager::Awake() {
  // The view may be absent, so later uses check Dragon for null.
  Dragon = scene().Find("Dragon");
  TB_OPERATION(DragonManager, DragonHunt);
  scene().RegisterField("DragonManager.isdragon", [this] { return std::to_string(isdragon); });
}

void DragonManager::Start() {
  // A dragon hunt never survives a restart.
  isdragon = 0;
  if (Dragon) Dragon->SetShown(false);
}

void DragonManager::DragonHunt() {
  if (isdragon == 1) return;
  isdragon = 1;
  UIManager::uiManager->PlayerPosScaleSetting();
  UIManager::uiManager->StageUISetting();
}

void DragonManager::EndHunt() {
  // Without this guard, a call outside the hunt would still reach StageMonsterSetting and disturb
  // the ordinary fight.
  if (isdragon != 1) return;
  isdragon = 0;
  if (Dragon) Dragon->SetShown(false);
  MonsterData::monsterData->StageMonsterSetting();
  UIManager* ui = UIManager::uiManager;
  ui->StageUISetting();
  ui->PlayerPosScaleSetting();
}

TB_SCENE_CONTROLLER("Main", 610, DragonManager, dragonManager)

}  // namespace tb
