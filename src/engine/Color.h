#pragma once

namespace tb {

/// A colour with float channels in 0..1, as the scenes store them.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

/// A 2D vector in the 1080 × 1920 logical screen's units.
struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

}  // namespace tb
