#include "battle/PlayerManager.h"

namespace tb {

PlayerManager* PlayerManager::playerManager = nullptr;

PlayerManager::PlayerManager() = default;

PlayerManager::~PlayerManager() {
  if (playerManager == this) playerManager = nullptr;
}

void PlayerManager::Awake() { playerManager = this; }

void PlayerManager::Start() {}

void PlayerManager::Update() {}

}  // namespace tb
