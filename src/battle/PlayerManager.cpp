#include "battle/PlayerManager.h"

#include "battle/SwingClips.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "state/ItemData.h"

namespace tb {

Instance<PlayerManager> PlayerManager::playerManager{"PlayerManager"};

PlayerManager::PlayerManager() = default;

PlayerManager::~PlayerManager() = default;

void PlayerManager::Awake() {
  // Each swing raises its own start event as it begins, then the hit and its
  // sound together when the blade lands.
  hero_ = &scene().AnimatorOf("Player");
  Animator& hero = *hero_;
  for (const SwingClip& s : kSwingClips)
    hero.AddClip({s.name, s.length, {{0.f, s.name}, {s.impact, "HitEvent"}, {s.impact, s.hitSound}}});
}

void PlayerManager::Start() { AttackSpeedUpdate(); }

void PlayerManager::Update() { AttackSpeedUpdate(); }

void PlayerManager::AttackSpeedUpdate() {
  hero_->SetFloat("AttackSpeed", ItemData::itemData->CostumeAttackSpeed());
}

TB_SCENE_CONTROLLER("Main", 320, PlayerManager, playerManager)

}  // namespace tb
