#include "engine/TapInput.h"

#include <algorithm>

#include "engine/HitTest.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace tb {

namespace {

bool BoundTo(const SceneObject& o, std::string_view op) {
  return o.button && !op.empty() && (o.button->onClick == op || o.button->onDown == op || o.button->onUp == op);
}

void CollectShown(SceneObject& o, std::string_view op, std::vector<SceneObject*>& out) {
  if (!o.shown()) return;
  if (BoundTo(o, op)) out.push_back(&o);
  for (auto& c : o.children()) CollectShown(*c, op, out);
}

}  // namespace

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
  if (it == held_.end()) return;
  std::string op = std::move(it->operation);
  held_.erase(it);
  queue.Push({InputEvent::Kind::PointerUp, op, point});
  SceneObject* hit = HitTest(root, point);
  if (hit && TapOperation(*hit->button) == op) queue.Push({InputEvent::Kind::Click, op, point});
}

bool TapInput::Aim::reached() const {
  if (!button || !top || !onScreen) return false;
  // Another button bound to the same operation on top does what this one does.
  return top == button || TapOperation(*top->button) == TapOperation(*button->button);
}

TapInput::Aim TapInput::AimAt(SceneObject& root, std::string_view operation) {
  std::vector<SceneObject*> shown;
  CollectShown(root, operation, shown);
  Aim first;
  for (SceneObject* b : shown) {
    Aim a;
    a.button = b;
    a.point = WorldTransform::Of(*b).position;
    a.onScreen = Screen::Holds(a.point);
    a.top = HitTest(root, a.point);
    if (a.reached()) return a;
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
