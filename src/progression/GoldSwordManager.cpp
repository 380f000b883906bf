#include "progression/GoldSwordManager.h"

namespace tb {

GoldSwordManager* GoldSwordManager::goldSwordManager = nullptr;

GoldSwordManager::GoldSwordManager() = default;

GoldSwordManager::~GoldSwordManager() {
  if (goldSwordManager == this) goldSwordManager = nullptr;
}

void GoldSwordManager::Awake() { goldSwordManager = this; }

void GoldSwordManager::Start() {
  // The bonus never survives a restart; the gauge points themselves are kept in the store.
  isGoldsword = 0;
  goldSwordTouchMax = 500;
}

}  // namespace tb
