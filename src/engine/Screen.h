#pragma once
#include "engine/Color.h"

namespace tb {

/// The logical screen every layout is drawn on: 1080 × 1920, portrait.
///
/// Two ways to name a point on it. Layout space: origin at the centre, y up
/// (what positions in data/scenes say). Screen space: origin at the top-left
/// corner, y down, one unit a pixel of a screenshot (what `tap X Y` takes).
struct Screen {
  static constexpr float kWidth = 1080.f;
  static constexpr float kHeight = 1920.f;

  static Vec2 ToLayout(Vec2 screen) { return {screen.x - kWidth / 2, kHeight / 2 - screen.y}; }
  static Vec2 FromLayout(Vec2 layout) { return {layout.x + kWidth / 2, kHeight / 2 - layout.y}; }
  /// True when a layout point lies on the screen (edges included).
  static bool Holds(Vec2 layout) {
    return layout.x >= -kWidth / 2 && layout.x <= kWidth / 2 && layout.y >= -kHeight / 2 && layout.y <= kHeight / 2;
  }
};

}  // namespace tb
