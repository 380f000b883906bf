#pragma once
#include "engine/Color.h"
#include "engine/Controller.h"

namespace tb {

struct TextView;

/// The floating numbers' shared motion. On its first frame (its start, right
/// after the battle screen has made and placed the copy) a number gets the
/// upward push, its text, and its removal 2 seconds later; every frame after
/// that it rises, easing off, and fades.
///
/// There is no physics body: the push becomes a starting speed that eases off
/// smoothly without gravity. At 1080 × 1920 the number climbs about 154 units
/// in its first second (when the damage number has faded out), about 190 by
/// 1.43 s (when the gold number has) and about 224 by its removal.
///
/// The newest number of each kind, as filled, is inspectable as the field
/// "DamageTextMove.last" / "RewardTextMove.last": "text=1.5K color=1,0,0,1 size=80".
class FloatingTextMove : public Controller {
public:
  /// The push every floating number gets, in the game's force units.
  static constexpr Vec2 kPush{0, 7};
  /// Starting speed per unit of push, in screen units per second (7 → 224 units/s).
  static constexpr float kSpeedPerPush = 32;
  /// How fast the rise eases off: the speed falls as e^(−0.8 t).
  static constexpr float kEasePerSecond = 0.8f;
  /// Seconds from the first frame to the number's removal.
  static constexpr double kLifetime = 2.0;

  void Start() override;
  void Update() override;

  Vec2 velocity;            ///< Screen units per second now; set by the push.
  float fadePerSecond = 1;  ///< Alpha lost per second of frame time.

protected:
  /// Fills the number's text, colour and size for what has just happened.
  virtual void Fill(TextView& text) = 0;
  /// The inspected field that shows the newest number of this kind ("DamageTextMove.last").
  virtual const char* LastField() const = 0;

private:
  /// One frame's rise and fade.
  void Step();

  long long movedTo_ = -1;  ///< The last frame whose step has been taken (at first the push's own).
};

/// The damage number of the swing just resolved: white, red (critical) or
/// green (super-critical), large while that kind of hit is still worth chasing.
class DamageTextMove : public FloatingTextMove {
public:
  DamageTextMove() { fadePerSecond = 1; }

protected:
  void Fill(TextView& text) override;
  const char* LastField() const override { return "DamageTextMove.last"; }
};

/// The gold number, in the template's own colour: "+" and the very amount
/// the event added to gold (the payer hands it over, so the two cannot differ).
class RewardTextMove : public FloatingTextMove {
public:
  explicit RewardTextMove(double paid = 0) : paid(paid) { fadePerSecond = 0.7f; }

  double paid;  ///< The gold added by the kill or the golden-sword hit.

protected:
  void Fill(TextView& text) override;
  const char* LastField() const override { return "RewardTextMove.last"; }
};

}  // namespace tb
