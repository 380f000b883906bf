#include "progression/GoldSwordManager.h"

namespace tb {

GoldSwordManager* GoldSwordManager::goldSwordManager = nullptr;

GoldSwordManager::GoldSwordManager() = default;

GoldSwordManager::~GoldSwordManager() {
  if (goldSwordManager == this) goldSwordManager = nullptr;
}

void GoldSwordManager::Awake() { goldSwordManager = this; }

void GoldSwordManager::Start() {}

}  // namespace tb
