#include "progression/UpgradeManager.h"

namespace tb {

UpgradeManager* UpgradeManager::upgradeManager = nullptr;

UpgradeManager::UpgradeManager() = default;

UpgradeManager::~UpgradeManager() {
  if (upgradeManager == this) upgradeManager = nullptr;
}

void UpgradeManager::Awake() { upgradeManager = this; }

}  // namespace tb
