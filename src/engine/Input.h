#pragma once
#include <deque>
#include <string>

#include "engine/Color.h"

namespace tb {

/// One input event, delivered at the start of the next frame.
struct InputEvent {
  enum class Kind {
    Click,        ///< A click on the button bound to `operation`.
    PointerDown,  ///< Pointer pressed on the button bound to `operation`.
    PointerUp,    ///< Pointer released from the button bound to `operation`.
    TapAt,        ///< A tap at `position` in screen space; the front end's hit test has found nothing to press.
    Back,         ///< The back key (Esc on the desktop).
    Close,        ///< The player closes the game's window: the scene takes its exit path.
  };
  Kind kind;
  std::string operation;  ///< Click, PointerDown, PointerUp: the bound operation ("UIManager.BossBtn").
  Vec2 position;          ///< TapAt: where.
};

/// The events that arrived since the last frame.
class InputQueue {
public:
  void Push(InputEvent e) { events_.push_back(std::move(e)); }
  bool Empty() const { return events_.empty(); }
  InputEvent Pop() {
    InputEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
  }
  void Clear() { events_.clear(); }

private:
  std::deque<InputEvent> events_;
};

}  // namespace tb
