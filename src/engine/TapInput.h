#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace tb {

/// Turns presses and releases of pointers (the mouse, each finger, a
/// script's) at points of the screen into the scene's input events, through
/// the one hit test. A press on a button sends pointer-down; its release
/// sends pointer-up (always, so a held button stops repeating) and a click
/// when it ends over the same button. A press on no button, or on one bound
/// to nothing (a veil, a panel's back), is a tap at that point: it reaches
/// nothing below.
class TapInput {
public:
  static constexpr long long kMouse = -1;   ///< The mouse's pointer id; fingers use theirs.
  static constexpr long long kScript = -2;  ///< The scenario runner's pointer.

  /// A press of `pointer` at `point` (layout space) over the tree under `root`.
  void Press(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue);
  /// The release of `pointer` at `point`.
  void Release(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue);
  /// A press and its release at `point` (a quick tap within one frame).
  void Tap(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue);
  /// Forgets every held pointer (the scene was rebuilt).
  void Reset() { held_.clear(); }
  bool holding() const { return !held_.empty(); }

  /// Where a pointer aimed at the button bound to an operation lands.
  struct Aim {
    SceneObject* button = nullptr;  ///< The shown button aimed at; null when none bound to it is shown.
    Vec2 point;                     ///< Its centre (layout space).
    SceneObject* top = nullptr;     ///< The button the hit test finds there; null when none.
    bool onScreen = false;          ///< The centre lies on the 1080 × 1920 screen.
    /// The pointer reaches the button: nothing else lies on top of its centre.
    bool reached() const;
  };
  /// Aims at the centre of each shown button bound to `operation` (click,
  /// down or up) in tree order; the first one reached, else the first shown.
  static Aim AimAt(SceneObject& root, std::string_view operation);
  /// The same over buttons already found: `shown` holds the shown buttons
  /// bound to one operation, in tree order (what AimAt collects).
  static Aim AimAmong(SceneObject& root, const std::vector<SceneObject*>& shown);
  /// A tap at an aim's point: the aim has hit-tested it already (`top`).
  void Tap(long long pointer, const Aim& aim, InputQueue& queue) { TapOn(pointer, aim.point, aim.top, queue); }
  /// True when `o` has a button bound to `operation` (click, down or up).
  static bool BoundTo(const SceneObject& o, std::string_view operation);
  /// The single event of `kind` a pointer at `point` sends: to the button the
  /// hit test finds there (under its tap operation), or a tap at the point
  /// when there is none or it is bound to nothing.
  static void SendAt(InputEvent::Kind kind, Vec2 point, SceneObject& root, InputQueue& queue);

private:
  /// A press and a release at `point`, where the hit test found `hit`: the
  /// tree does not change between the two, so one test serves both.
  void TapOn(long long pointer, Vec2 point, SceneObject* hit, InputQueue& queue);
  void PressOn(long long pointer, Vec2 point, SceneObject* hit, InputQueue& queue);
  /// The release of `pointer`; `hit` is asked for only when it was held.
  template <class HitFn>
  void ReleaseOn(long long pointer, Vec2 point, HitFn&& hit, InputQueue& queue);

  struct Held {
    long long pointer;
    std::string operation;  ///< What the pressed button's events are sent under.
  };
  std::vector<Held> held_;
};

}  // namespace tb
