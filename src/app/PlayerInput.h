#pragma once
#include <string>
#include <string_view>

#include "app/FrameResult.h"
#include "engine/TapInput.h"
#include "engine/TextEntry.h"

namespace tb {

class Game;
class Recorder;

/// What a player's hands give the game between frames: pointers pressed and
/// released at points of the screen, text typed into the field last tapped,
/// the back key and the window's close. The window, the scenario runner and
/// a replay all feed the game through here, so a recorded play meets the same
/// hit test and text entry when it is played again; with a recorder set,
/// every event is written down with the frame it reaches.
class PlayerInput {
public:
  explicit PlayerInput(Game& game) : game_(game) {}

  /// A press of `pointer` (TapInput::kMouse, a finger's id, TapInput::kScript) at a layout point.
  void Press(long long pointer, Vec2 layout);
  void Release(long long pointer, Vec2 layout);
  void Tap(long long pointer, Vec2 layout) {
    Press(pointer, layout);
    Release(pointer, layout);
  }
  /// Typed UTF-8 text and the backspace key, for the focused text field (ignored without one).
  void Type(std::string_view utf8);
  void Backspace();
  /// The back key (Esc).
  void Back();
  /// The player closes the window: the game's exit path, within one frame.
  FrameResult Close();
  /// The scene was rebuilt: a held pointer and the focused text field are
  /// gone with it (a new scene may even be built where the old one lay).
  void Reset() {
    taps_.Reset();
    typing_ = TextEntry{};
  }

  /// Writes every later event down (null: none).
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  Recorder* recorder() const { return recorder_; }

  /// A layout point as a recording writes it: through screen pixels, so that
  /// the point the game meets is the one a replay reads back.
  static Vec2 Quantised(Vec2 layout);

private:
  void Pointer(bool down, long long pointer, Vec2 layout);

  Game& game_;
  TapInput taps_;
  TextEntry typing_;
  Recorder* recorder_ = nullptr;
};

}  // namespace tb
