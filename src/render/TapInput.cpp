/*
 * Pairs each pointer's press with its release through held_, which stores the button's operation
 * rather than the object, so nothing here points into the scene tree.
 */
#include "render/TapInput.h"

#include <algorithm>

#include "render/HitTest.h"

namespace tb {

void TapInput::Press(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue) {
  std::erase_if(held_, [&](const Held& h) { return h.pointer == pointer; });  // a lost release
  SceneObject* hit = HitTest(root, point);
  if (!hit || TapOperation(*hit->button).empty()) {
    queue.Push({InputEvent::Kind::TapAt, {}, point});
    return;
  }
  const std::string& op = TapOperation(*hit->button);
  held_.push_back({pointer, op});
  queue.Push({InputEvent::Kind::PointerDown, op, point});
}

void TapInput::Release(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer; });
  // A press that went out as a tap, or was forgotten by Reset, ends without an event.
  if (it == held_.end()) return;
  std::string op = std::move(it->operation);
  held_.erase(it);
  queue.Push({InputEvent::Kind::PointerUp, op, point});
  SceneObject* hit = HitTest(root, point);
  // Operations are compared, not objects, so another button with the same operation also completes
  // the click.
  if (hit && TapOperation(*hit->button) == op) queue.Push({InputEvent::Kind::Click, op, point});
}

}  // namespace tb
