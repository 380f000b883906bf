/*
 * Finds the button under a point by walking the object tree from front to back, carrying each
 * object's world transform down to its children, and picks the operation name for a tap.
 */
#include "engine/HitTest.h"

#include "engine/Transform.h"

namespace tb {

namespace {

SceneObject* HitBelow(SceneObject& o, const WorldTransform& t, Vec2 p) {
  if (!o.shown()) return nullptr;  // a hidden object hides everything under it
  const auto& children = o.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (SceneObject* hit = HitBelow(**it, t.Child(**it), p)) return hit;
  if (!o.button) return nullptr;
  Vec2 half = t.Extent(o);
  half.x /= 2;
  half.y /= 2;
  // An extent of 100 by 40 centred on (500, 300) takes x 450 to 550 and y 280 to 320, edges
  // included.
  bool inside = p.x >= t.position.x - half.x && p.x <= t.position.x + half.x && p.y >= t.position.y - half.y &&
                p.y <= t.position.y + half.y;
  return inside ? &o : nullptr;
}

}  // namespace

SceneObject* HitTest(SceneObject& root, Vec2 point) {
  // The root's own transform counts like any object's.
  WorldTransform t{root.localPosition, root.scale, root.rotationZ};
  return HitBelow(root, t, point);
}

const std::string& TapOperation(const ButtonView& button) {
  if (!button.onClick.empty()) return button.onClick;
  if (!button.onDown.empty()) return button.onDown;
  return button.onUp;
}

}  // namespace tb
