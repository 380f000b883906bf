#include "progression/DeongeonManager.h"

namespace tb {

DeongeonManager* DeongeonManager::deongeonManager = nullptr;
DragonManager* DragonManager::dragonManager = nullptr;

DeongeonManager::DeongeonManager() = default;

DeongeonManager::~DeongeonManager() {
  if (deongeonManager == this) deongeonManager = nullptr;
}

void DeongeonManager::Awake() { deongeonManager = this; }

DragonManager::DragonManager() = default;

DragonManager::~DragonManager() {
  if (dragonManager == this) dragonManager = nullptr;
}

void DragonManager::Awake() { dragonManager = this; }

void DeongeonManager::Start() {}

void DragonManager::Start() {}

}  // namespace tb
