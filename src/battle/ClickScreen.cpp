#include "battle/ClickScreen.h"

namespace tb {

ClickScreen* ClickScreen::clickScreen = nullptr;

ClickScreen::ClickScreen() = default;

ClickScreen::~ClickScreen() {
  if (clickScreen == this) clickScreen = nullptr;
}

void ClickScreen::Awake() { clickScreen = this; }

void ClickScreen::Start() {}

void ClickScreen::Update() {}

}  // namespace tb
