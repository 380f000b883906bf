#pragma once
#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

/// Shakes the monsters' object on every hit: a random offset inside a small
/// circle around its rest position until the shake time runs out.
///
/// The radius is kept in the game's world units (0.08 for an ordinary hit,
/// 0.2 for a critical one); the offset is drawn in screen units at
/// kScreenUnitsPerWorldUnit, so 8 and 20 units on the 1080-wide screen.
class CameraShake : public Controller {
public:
  static Instance<CameraShake> cameraShake;  ///< The shake on the monsters (the hit event's target).

  /// Screen units (1080 × 1920 layout) per world unit of shake radius.
  static constexpr float kScreenUnitsPerWorldUnit = 100;
  static constexpr float kOrdinaryRadius = 0.08f;  ///< Shake radius of an ordinary hit.
  static constexpr float kCriticalRadius = 0.2f;   ///< Shake radius of a critical or super-critical hit.

  CameraShake();
  ~CameraShake() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  float shakes = 0;           ///< Seconds of shaking left.
  float shakeAmount = 0.1f;   ///< Radius of the shake, in world units.
  float decreaseShake = 1;    ///< How fast `shakes` runs down per second.
  Vec2 OriginalPos;           ///< The rest position.
  bool isShaking = false;     ///< A shake is running.

  /// Starts, or restarts, a shake lasting `Shaking` seconds; a running shake keeps its rest position.
  void ShakeCamera(float Shaking);
};

}  // namespace tb
