#include "shell/OptionManager.h"

namespace tb {

OptionManager* OptionManager::optionManager = nullptr;

OptionManager::OptionManager() = default;

OptionManager::~OptionManager() {
  if (optionManager == this) optionManager = nullptr;
}

void OptionManager::Awake() { optionManager = this; }

void OptionManager::Update() {}

}  // namespace tb
