#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace tb {

/// Turns presses and releases of the mouse and of fingers (each its own
/// pointer) into the scene's input events. A press on a button sends
/// pointer-down; its release sends pointer-up (always, so a held button
/// stops repeating) and a click when it ends over the same button. A press
/// on no button is a tap at that point.
class TapInput {
public:
  static constexpr long long kMouse = -1;  ///< The mouse's pointer id; fingers use theirs.

  /// A press of `pointer` at `point` (layout space) over the tree under `root`.
  void Press(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue);
  /// The release of `pointer` at `point`.
  void Release(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue);
  /// Forgets every held pointer (the scene was rebuilt).
  void Reset() { held_.clear(); }
  bool holding() const { return !held_.empty(); }

private:
  struct Held {
    long long pointer;
    std::string operation;  ///< What the pressed button's events are sent under.
  };
  std::vector<Held> held_;
};

}  // namespace tb
