#include "battle/CameraShake.h"

namespace tb {

CameraShake* CameraShake::cameraShake = nullptr;

CameraShake::CameraShake() = default;

CameraShake::~CameraShake() {
  if (cameraShake == this) cameraShake = nullptr;
}

void CameraShake::Awake() { cameraShake = this; }

void CameraShake::Start() {}

void CameraShake::Update() {}

}  // namespace tb
