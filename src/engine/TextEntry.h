#pragma once
#include <cstddef>
#include <string_view>

#include "engine/SceneObject.h"

namespace tb {

class Scene;

/// The top-most shown text field under `point` (layout space), or null.
SceneObject* InputFieldAt(SceneObject& root, Vec2 point);

/// What the keyboard types into: the text field last tapped, while its scene
/// is in play and the field is shown. A tap anywhere else lets go of it.
class TextEntry {
public:
  /// Longest text kept; support codes are short.
  static constexpr std::size_t kMaxBytes = 64;

  /// A pointer went down at `point`: the field there (if any) takes the keyboard.
  void Tap(Scene* scene, Vec2 point);
  /// Appends typed UTF-8 text to the focused field (nothing that would pass kMaxBytes).
  void Type(Scene* current, std::string_view utf8);
  /// Removes the last whole character.
  void Backspace(Scene* current);
  /// The focused field, if it still takes typing in `current`.
  SceneObject* Focused(Scene* current) const;

private:
  Scene* scene_ = nullptr;
  SceneObject* field_ = nullptr;
};

}  // namespace tb
