#pragma once
#include "engine/Color.h"
#include "engine/Controller.h"

namespace tb {

/// Shakes the monsters' object on every hit: a random offset inside a small
/// circle around its rest position until the shake time runs out.
class CameraShake : public Controller {
public:
  static CameraShake* cameraShake;  ///< The shake on the monsters (the hit event's target).

  CameraShake();
  ~CameraShake() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  float shakes = 0;           ///< Seconds of shaking left.
  float shakeAmount = 0.1f;   ///< Radius of the shake.
  float decreaseShake = 1;    ///< How fast `shakes` runs down per second.
  Vec2 OriginalPos;           ///< The rest position.
  bool isShaking = false;

  /// Starts, or restarts, a shake lasting `Shaking` seconds.
  void ShakeCamera(float Shaking);
};

}  // namespace tb
