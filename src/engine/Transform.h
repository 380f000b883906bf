#pragma once
#include <cmath>

#include "engine/SceneObject.h"

namespace tb {

/// An object's place on the screen in layout space (origin at the centre,
/// y up): its centre, its scale with every parent's folded in, and its
/// counter-clockwise rotation with every parent's added.
///
/// For parents without rotation this is SceneObject::WorldPosition; a
/// rotated parent also turns its children's offsets, so a sword on a
/// rotating pivot swings with it.
struct WorldTransform {
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;  ///< Degrees, counter-clockwise.

  /// The transform of `child`, whose parent has this transform.
  WorldTransform Child(const SceneObject& child) const {
    float ox = child.localPosition.x * scale.x, oy = child.localPosition.y * scale.y;
    if (rotation != 0) {
      float rad = rotation * 3.14159265358979f / 180.f;
      float c = std::cos(rad), s = std::sin(rad);
      float rx = ox * c - oy * s, ry = ox * s + oy * c;
      ox = rx;
      oy = ry;
    }
    return {{position.x + ox, position.y + oy}, {scale.x * child.scale.x, scale.y * child.scale.y}, rotation + child.rotationZ};
  }

  /// The drawn rectangle's width and height (the size with every scale applied; never negative).
  Vec2 Extent(const SceneObject& o) const { return {std::fabs(o.size.x * scale.x), std::fabs(o.size.y * scale.y)}; }

  /// The transform of `o` itself, every parent up to the root folded in.
  static WorldTransform Of(const SceneObject& o) {
    if (!o.parent()) return {o.localPosition, o.scale, o.rotationZ};
    return Of(*o.parent()).Child(o);
  }
};

}  // namespace tb
