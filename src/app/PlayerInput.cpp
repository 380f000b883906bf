/*
 * Turns what the player does between frames into calls on the scene's input, the tap tracker and
 * the text entry. With a recorder set, each event that is accepted is first written down under the
 * number of frames run so far, then handed to the game. Events that find no scene, or text with no
 * focused field, are dropped and leave no line.
 */
#include "app/PlayerInput.h"

#include "app/Game.h"
#include "app/Recording.h"
#include "engine/Screen.h"
#include "state/NumberText.h"

namespace tb {

Vec2 PlayerInput::Quantised(Vec2 layout) { return Screen::ToLayout(Screen::FromLayout(layout)); }

void PlayerInput::Pointer(bool down, long long pointer, Vec2 layout) {
  Scene* scene = game_.scene();
  if (!scene) return;
  // The point is rounded through pixels even when nothing records, so a play behaves the same with
  // and without a recorder.
  const Vec2 point = Quantised(layout);
  if (recorder_) {
    const Vec2 px = Screen::FromLayout(point);
    recorder_->Input(game_.frames(), std::string("pointer ") + (down ? "down " : "up ") + std::to_string(pointer) +
                                         " " + NumberText::Shortest(px.x) + " " + NumberText::Shortest(px.y));
  }
  if (down) {
    typing_.Tap(scene, point);  // a text field under the finger takes the keyboard
    taps_.Press(pointer, point, scene->root(), scene->input());
  } else {
    taps_.Release(pointer, point, scene->root(), scene->input());
  }
}

void PlayerInput::Press(long long pointer, Vec2 layout) { Pointer(true, pointer, layout); }

void PlayerInput::Release(long long pointer, Vec2 layout) { Pointer(false, pointer, layout); }

void PlayerInput::Type(std::string_view utf8) {
  // Typing with no field to take it changes nothing, and is not written down.
  if (utf8.empty() || !typing_.Focused(game_.scene())) return;
  if (recorder_) recorder_->Input(game_.frames(), "text " + Recorder::Escaped(utf8));
  typing_.Type(game_.scene(), utf8);
}

void PlayerInput::Backspace() {
  if (!typing_.Focused(game_.scene())) return;
  if (recorder_) recorder_->Input(game_.frames(), "key backspace");
  typing_.Backspace(game_.scene());
}

void PlayerInput::Back() {
  Scene* scene = game_.scene();
  if (!scene) return;
  if (recorder_) recorder_->Input(game_.frames(), "key back");
  scene->input().Push({InputEvent::Kind::Back, {}, {}});
}

FrameResult PlayerInput::Close() {
  // Written before the call because Game::Close may run a frame and raise the count: a close after
  // 300 frames has to stand under 300, not 301.
  if (recorder_) recorder_->Input(game_.frames(), "close");
  return game_.Close();
}

}  // namespace tb
