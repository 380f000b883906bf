#pragma once
#include "engine/Screen.h"

namespace tb {

/// Where the 1080 × 1920 logical screen sits in a window: scaled to fit with
/// its aspect kept and centred, the rest of the window letterboxed.
///
/// Two coordinate spaces meet here. The layout's: origin at the screen's
/// centre, y up, in logical units. The window's: origin at the top-left
/// corner, y down, in pixels.
struct Viewport {
  static constexpr float kLogicalWidth = Screen::kWidth;
  static constexpr float kLogicalHeight = Screen::kHeight;

  float scale = 1.f;    ///< Window pixels per logical unit.
  float offsetX = 0.f;  ///< Window x of the logical screen's left edge (the left bar's width).
  float offsetY = 0.f;  ///< Window y of the logical screen's top edge (the top bar's height).

  /// The largest fit of the logical screen into a window of `width` × `height` pixels.
  static Viewport Fit(int width, int height);

  /// A layout point in window pixels.
  Vec2 ToWindow(Vec2 layout) const {
    return {offsetX + (layout.x + kLogicalWidth / 2) * scale, offsetY + (kLogicalHeight / 2 - layout.y) * scale};
  }
  /// A window pixel as a layout point (outside the logical screen in the bars).
  Vec2 ToLayout(Vec2 window) const {
    return {(window.x - offsetX) / scale - kLogicalWidth / 2, kLogicalHeight / 2 - (window.y - offsetY) / scale};
  }
  /// True when a layout point lies on the logical screen (not in a bar).
  static bool OnScreen(Vec2 layout) { return Screen::Holds(layout); }
};

}  // namespace tb
