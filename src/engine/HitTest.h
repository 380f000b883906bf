#pragma once
#include <string>

#include "engine/SceneObject.h"

namespace tb {

/// The button a tap at `point` (layout space) lands on: the top-most drawn
/// object (the reverse of the draw order: later siblings and children above
/// their parents) that is shown in hierarchy, has a button, and whose
/// rectangle (centre ± size × scale / 2, rotation ignored) holds the point.
/// Null when the tap lands on no button.
///
/// A button that is not interactable still takes the tap (it lies on top);
/// the scene then ignores its events.
SceneObject* HitTest(SceneObject& root, Vec2 point);

/// The operation a tap on `button` is sent under: its first non-empty one of
/// click, pointer-down, pointer-up (the scene finds the button by any of them).
const std::string& TapOperation(const ButtonView& button);

}  // namespace tb
