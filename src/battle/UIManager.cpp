#include "battle/UIManager.h"

namespace tb {

UIManager* UIManager::uiManager = nullptr;

UIManager::UIManager() = default;

UIManager::~UIManager() {
  if (uiManager == this) uiManager = nullptr;
}

void UIManager::Awake() { uiManager = this; }

void UIManager::Start() {}

void UIManager::Update() {}

}  // namespace tb
