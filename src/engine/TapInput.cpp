/*
 * Turns pointer presses and releases into queued events by hit-testing the point and reading the
 * operation of the button found. A press on a bound button is remembered in held_ under its
 * pointer, and the release looks that entry up to know which operation to end and whether to add a
 * click. The static helpers keep no state: they find buttons by operation and test whether a
 * pointer would reach them.
 */
#include "engine/TapInput.h"

#include <algorithm>

#include "engine/HitTest.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace tb {

namespace {

void CollectShown(SceneObject& o, std::string_view op, std::vector<SceneObject*>& out) {
  // A hidden object cuts off its whole subtree, so children with their own switch on are skipped
  // too.
  if (!o.shown()) return;
  if (TapInput::BoundTo(o, op)) out.push_back(&o);
  for (auto& c : o.children()) CollectShown(*c, op, out);
}

}  // namespace

void TapInput::Press(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue) {
  PressOn(pointer, point, HitTest(root, point), queue);
}

void TapInput::Release(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue) {
  ReleaseOn(pointer, point, [&] { return HitTest(root, point); }, queue);
}

void TapInput::Tap(long long pointer, Vec2 point, SceneObject& root, InputQueue& queue) {
  TapOn(pointer, point, HitTest(root, point), queue);
}

void TapInput::TapOn(long long pointer, Vec2 point, SceneObject* hit, InputQueue& queue) {
  PressOn(pointer, point, hit, queue);
  ReleaseOn(pointer, point, [hit] { return hit; }, queue);
}

void TapInput::PressOn(long long pointer, Vec2 point, SceneObject* hit, InputQueue& queue) {
  std::erase_if(held_, [&](const Held& h) { return h.pointer == pointer; });  // a lost release
  if (!hit || TapOperation(*hit->button).empty()) {
    queue.Push({InputEvent::Kind::TapAt, {}, point});
    return;
  }
  const std::string& op = TapOperation(*hit->button);
  // The operation is stored by value, so the release can still be sent if the button's object is
  // gone by then.
  held_.push_back({pointer, op});
  queue.Push({InputEvent::Kind::PointerDown, op, point});
}

template <class HitFn>
void TapInput::ReleaseOn(long long pointer, Vec2 point, HitFn&& hitTest, InputQueue& queue) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer; });
  if (it == held_.end()) return;
  std::string op = std::move(it->operation);
  held_.erase(it);
  queue.Push({InputEvent::Kind::PointerUp, op, point});
  SceneObject* hit = hitTest();
  // Compares operations, not objects, so a release over a different button bound to the same
  // operation still counts as a click.
  if (hit && TapOperation(*hit->button) == op) queue.Push({InputEvent::Kind::Click, op, point});
}

bool TapInput::Aim::reached() const {
  if (!button || !top || !onScreen) return false;
  // Another button bound to the same operation on top does what this one does.
  return top == button || TapOperation(*top->button) == TapOperation(*button->button);
}

bool TapInput::BoundTo(const SceneObject& o, std::string_view op) {
  // An unbound slot is an empty string, so an empty op would otherwise match buttons with a slot
  // unset.
  return o.button && !op.empty() && (o.button->onClick == op || o.button->onDown == op || o.button->onUp == op);
}

TapInput::Aim TapInput::AimAt(SceneObject& root, std::string_view operation) {
  std::vector<SceneObject*> shown;
  CollectShown(root, operation, shown);
  return AimAmong(root, shown);
}

TapInput::Aim TapInput::AimAmong(SceneObject& root, const std::vector<SceneObject*>& shown) {
  Aim first;
  for (SceneObject* b : shown) {
    Aim a;
    a.button = b;
    a.point = WorldTransform::Of(*b).position;
    a.onScreen = Screen::Holds(a.point);
    a.top = HitTest(root, a.point);
    if (a.reached()) return a;
    // Kept for when no candidate is reached, so the caller can see what covers it or that it is
    // off screen.
    if (!first.button) first = a;
  }
  return first;
}

void TapInput::SendAt(InputEvent::Kind kind, Vec2 point, SceneObject& root, InputQueue& queue) {
  SceneObject* hit = HitTest(root, point);
  if (!hit || TapOperation(*hit->button).empty()) {
    queue.Push({InputEvent::Kind::TapAt, {}, point});
    return;
  }
  queue.Push({kind, TapOperation(*hit->button), point});
}

}  // namespace tb
