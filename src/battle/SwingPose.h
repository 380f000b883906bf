#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Controller.h"

namespace tb {

class Animator;
class SceneObject;

/// Draws the hero's swings: while a swing clip plays, the sword turns about
/// the hero's hand along that swing's arc (and the hero lunges or hops), so
/// the three swings look different and the blade lands when the hit does.
/// It only moves views; the clip's events do the fighting.
class SwingPose : public Controller {
public:
  void Awake() override;
  void Update() override;

  /// One pose of a swing: at `t` (0..1 of the clip) the sword's angle and the hero's offset.
  struct Key {
    float t;
    float swordDegrees;  ///< Counter-clockwise; the rest pose is kRestDegrees.
    Vec2 heroOffset;
  };
  static constexpr float kRestDegrees = -30.f;

  /// The pose of clip `clip` at progress `t` (the rest pose for an unknown clip).
  static Key PoseAt(const std::string& clip, float t);

private:
  void Place(float swordDegrees, Vec2 heroOffset);

  SceneObject* player_ = nullptr;
  SceneObject* sword_ = nullptr;
  const Animator* hero_ = nullptr;  ///< The hero's animator, found once: the pose follows it every frame.
  Vec2 playerHome_;
};

}  // namespace tb
