#include "battle/SwingPose.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"

namespace tb {

namespace {

// Where the sword is held, in the hero's local units (the hand of the hero
// picture), and how far the grip sits below the sword picture's centre.
constexpr Vec2 kHand{72.f, -38.f};
constexpr float kGripBelowCentre = 95.f;

using Key = SwingPose::Key;
constexpr float R = SwingPose::kRestDegrees;

// The light slash: a short wind-up, a fast chop down through the monster, back to rest.
constexpr std::array<Key, 5> kSlash{{{0.f, R, {0, 0}}, {0.25f, 45.f, {-6, 4}}, {0.43f, -125.f, {18, -4}},
                                     {0.7f, -110.f, {12, -2}}, {1.f, R, {0, 0}}}};
// The sweep: a longer wind-up over the shoulder, a lunge and a wide horizontal cut.
constexpr std::array<Key, 5> kSweep{{{0.f, R, {0, 0}}, {0.3f, 80.f, {-14, 0}}, {0.5f, -160.f, {46, 0}},
                                     {0.75f, -140.f, {30, 0}}, {1.f, R, {0, 0}}}};
// The spin: a hop with the blade turning a full circle, landing on the hit.
constexpr std::array<Key, 5> kSpin{{{0.f, R, {0, 0}}, {0.2f, R + 40.f, {0, 10}}, {0.5f, R - 330.f, {24, 46}},
                                    {0.75f, R - 360.f, {12, 8}}, {1.f, R - 360.f, {0, 0}}}};

template <std::size_t N>
Key Interpolate(const std::array<Key, N>& keys, float t) {
  if (t <= keys.front().t) return keys.front();
  for (std::size_t i = 1; i < N; ++i) {
    if (t > keys[i].t) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float u = (t - a.t) / (b.t - a.t);
    u = u * u * (3.f - 2.f * u);  // ease in and out between poses
    return {t, a.swordDegrees + (b.swordDegrees - a.swordDegrees) * u,
            {a.heroOffset.x + (b.heroOffset.x - a.heroOffset.x) * u, a.heroOffset.y + (b.heroOffset.y - a.heroOffset.y) * u}};
  }
  return keys.back();
}

}  // namespace

SwingPose::Key SwingPose::PoseAt(const std::string& clip, float t) {
  if (clip == "Attack01") return Interpolate(kSlash, t);
  if (clip == "Attack02") return Interpolate(kSweep, t);
  if (clip == "Attack03") return Interpolate(kSpin, t);
  return {t, kRestDegrees, {0, 0}};
}

void SwingPose::Awake() {
  player_ = scene().Find("Player");
  sword_ = scene().Find("Sword");
  hero_ = &scene().AnimatorOf("Player");
  if (player_) playerHome_ = player_->localPosition;
  // The pose is read off the animator's clip and time, so a frame nobody draws need not set it.
  SetPresentationOnly();
  Place(kRestDegrees, {0, 0});
}

void SwingPose::Update() {
  const Animator& animator = *hero_;
  Key k = PoseAt(animator.current(), animator.normalizedTime());
  Place(k.swordDegrees, k.heroOffset);
}

void SwingPose::Place(float swordDegrees, Vec2 heroOffset) {
  if (!player_ || !sword_) return;
  player_->localPosition = {playerHome_.x + heroOffset.x, playerHome_.y + heroOffset.y};
  // The picture turns about its centre: put the centre where turning about the grip would.
  float a = swordDegrees * 3.14159265f / 180.f;
  sword_->rotationZ = swordDegrees;
  sword_->localPosition = {kHand.x - std::sin(a) * kGripBelowCentre, kHand.y + std::cos(a) * kGripBelowCentre};
}

TB_SCENE_CONTROLLER("Main", 330, SwingPose)

}  // namespace tb
