#include "battle/EffectTween.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace tb {

namespace {

/// Ease-out: fast at first, settling at 1.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

/// Ease-out that springs about 10 % past 1 before it settles.
float EaseOutBack(float t) {
  constexpr float c = 1.70158f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

void EffectTween::Start() {
  // Each frame's look is a function of the time since the start alone: a
  // frame nobody draws need not set it.
  SetPresentationOnly();
  const SceneObject& obj = *gameObject();
  baseX_ = obj.scale.x;
  baseY_ = obj.scale.y;
  if (!spec_.autoPlay) return;
  Replay();
  if (spec_.removeAtEnd) scene().DestroyAfter(gameObject(), spec_.seconds);
}

void EffectTween::Replay() {
  startTime_ = scene().time();
  playing_ = true;
  Apply(0);
}

void EffectTween::Update() {
  if (!playing_) return;
  const float t = std::clamp(static_cast<float>((scene().time() - startTime_) / spec_.seconds), 0.f, 1.f);
  Apply(t);
  if (t >= 1) playing_ = false;
}

void EffectTween::Apply(float t) {
  SceneObject& obj = *gameObject();
  const float k = spec_.overshoot ? EaseOutBack(t) : EaseOut(t);
  const float s = spec_.fromScale + (spec_.toScale - spec_.fromScale) * k;
  obj.scale = {baseX_ * s, baseY_ * s};
  if (spec_.fromAlpha < 0) return;
  const float a = std::clamp(spec_.fromAlpha + (spec_.toAlpha - spec_.fromAlpha) * EaseOut(t), 0.f, 1.f);
  if (obj.picture) obj.picture->color.a = a;
  if (obj.text) obj.text->color.a = a;
}

float CosmeticScatter::Spread(float reach) {
  // xorshift32: plenty for scattering sparks.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  const float unit = static_cast<float>(state_ % 20001u) / 10000.f - 1.f;  // -1 .. 1
  return unit * reach;
}

}  // namespace tb
