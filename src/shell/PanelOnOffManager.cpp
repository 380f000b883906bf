#include "shell/PanelOnOffManager.h"

namespace tb {

PanelOnOffManager* PanelOnOffManager::panelOnOffManager = nullptr;

PanelOnOffManager::PanelOnOffManager() = default;

PanelOnOffManager::~PanelOnOffManager() {
  if (panelOnOffManager == this) panelOnOffManager = nullptr;
}

void PanelOnOffManager::Awake() { panelOnOffManager = this; }

void PanelOnOffManager::Start() {}

}  // namespace tb
