#include "battle/CameraShake.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

Instance<CameraShake> CameraShake::cameraShake{"CameraShake"};

CameraShake::CameraShake() = default;

CameraShake::~CameraShake() = default;

void CameraShake::Awake() {
  scene().RegisterField("CameraShake.shakes", [this] { return NumberText::Shortest(shakes); });
  scene().RegisterField("CameraShake.isShaking", [this] { return std::string(isShaking ? "1" : "0"); });
}

void CameraShake::Start() {
  isShaking = false;
  OriginalPos = gameObject()->localPosition;
}

void CameraShake::ShakeCamera(float Shaking) {
  shakeAmount = DataCtrl::dataCtrl->isCritical == 1 ? kCriticalRadius : kOrdinaryRadius;
  // A hit during a shake must not take the displaced position as the new rest.
  if (!isShaking) OriginalPos = gameObject()->localPosition;
  shakes = Shaking;  // a new hit restarts the time left rather than adding to it
  isShaking = true;
}

void CameraShake::Update() {
  if (!isShaking) return;
  SceneObject& obj = *gameObject();
  if (shakes > 0) {
    float x = 0, y = 0;
    Svc().random->InsideUnitCircle(x, y);
    const float r = shakeAmount * kScreenUnitsPerWorldUnit;
    obj.localPosition = {OriginalPos.x + x * r, OriginalPos.y + y * r};
    shakes -= decreaseShake * scene().deltaTime();
  } else {
    isShaking = false;
    shakes = 0;
    obj.localPosition = OriginalPos;
  }
}

TB_SCENE_BEHAVIOUR("Main", 350, CameraShake, "ShakingEnemy", cameraShake)

}  // namespace tb
