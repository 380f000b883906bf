#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tb {

class Controller;
class Scene;

/// A button that repeats while it is held (the upgrade lines; combining and
/// achievement claims later). Pressing it arms it kHoldDelay later; from then
/// on it steps once per frame while its view is shown. Releasing it, its view
/// going away, or CancelAll (the panels closing under the finger) disarms it
/// and cancels an arming still pending, so no line goes on buying behind a
/// closed panel.
///
///   hold.Bind(*this, "IsUpgradeAttackBtnDownTrue", [this] { Purchase(kAttack); });
///   button down → hold.Down();   button up → hold.Up();
///   every Update → hold.Tick(panel->ShownInHierarchy());
class HoldRepeat {
public:
  static constexpr double kHoldDelay = 0.2;  ///< Seconds a button must be held before it repeats.

  HoldRepeat() = default;
  ~HoldRepeat();
  HoldRepeat(const HoldRepeat&) = delete;
  HoldRepeat& operator=(const HoldRepeat&) = delete;

  /// Ties the button to `owner` (whose scene runs the arming, under `armingName`) and to what one step does.
  void Bind(Controller& owner, std::string armingName, std::function<void()> step);

  /// Pointer down: cancels a pending arming and schedules a new one.
  void Down();
  /// The delayed call: the button repeats from the next Tick.
  void Arm();
  /// Pointer up: disarms and cancels a pending arming. Closed panels let
  /// their buttons go every frame: one that holds nothing returns at once.
  void Up() {
    if (armed_ || armingPending_ || (pressed_ && !released_)) Release();
  }
  /// Once per frame: one step while armed and `shown`; a hidden button disarms.
  void Tick(bool shown);
  bool armed() const { return armed_; }

  /// Whether a refusal should be told now: always for a plain click, but only
  /// the first time within one press (pointer down to its release's click),
  /// so a held line that cannot be bought says so once, not every frame.
  bool TellRefusal();

  /// Disarms every held button of `scene`, pending armings included.
  static void CancelAll(Scene& scene);

private:
  Controller* owner_ = nullptr;
  std::string armingName_;
  std::function<void()> step_;
  void Release();

  bool armed_ = false;
  bool armingPending_ = false;   ///< Down scheduled an arming that has not run or been cancelled.
  bool pressed_ = false;         ///< A pointer went down on the button,
  bool released_ = false;        ///< and came up again,
  long long releaseFrame_ = -1;  ///< in this frame (its click arrives in the same one).
  bool refusalTold_ = false;     ///< This press has told its refusal.
};

}  // namespace tb
