#pragma once
#include <cstdint>

#include "engine/Controller.h"

namespace tb {

/// A short cosmetic animation on one object: its scale runs from `fromScale`
/// to `toScale` (times the scale it had when the tween began) and, unless
/// the alphas are left out, its picture's and text's alpha from `fromAlpha`
/// to `toAlpha`, over `seconds`, easing out. At the end the object is
/// removed, or left at the end values (a pop-in that can be played again).
/// It changes nothing but looks: no game state, no draw from the game's random.
class EffectTween : public Controller {
public:
  struct Spec {
    float seconds = 0.3f;
    float fromScale = 1, toScale = 1;
    float fromAlpha = -1, toAlpha = -1;  ///< Negative: the alpha is left alone.
    bool overshoot = false;              ///< Springs a little past the end scale before it settles.
    bool removeAtEnd = true;
    bool autoPlay = true;                ///< Plays on start; otherwise waits for Replay.
  };

  explicit EffectTween(Spec spec) : spec_(spec) {}
  void Start() override;
  void Update() override;
  /// Plays the tween again from its start (the object's scale now being the end scale's base).
  void Replay();
  bool playing() const { return playing_; }

private:
  void Apply(float t);
  Spec spec_;
  float baseX_ = 1, baseY_ = 1;
  double startTime_ = 0;
  bool playing_ = false;
};

/// Where cosmetic effects scatter: a small generator of its own, so sparks
/// and spreads never take a draw from the game's random (a scripted or
/// seeded run sees the same hits with or without them).
class CosmeticScatter {
public:
  /// A value between -reach and reach.
  float Spread(float reach);

private:
  std::uint32_t state_ = 0x9e3779b9u;
};

}  // namespace tb
