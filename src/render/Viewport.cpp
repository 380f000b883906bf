#include "render/Viewport.h"

#include <algorithm>

namespace tb {

Viewport Viewport::Fit(int width, int height) {
  Viewport v;
  if (width <= 0 || height <= 0) return v;  // a minimised window: nothing is seen, keep the maths finite
  v.scale = std::min(static_cast<float>(width) / kLogicalWidth, static_cast<float>(height) / kLogicalHeight);
  v.offsetX = (static_cast<float>(width) - kLogicalWidth * v.scale) / 2;
  v.offsetY = (static_cast<float>(height) - kLogicalHeight * v.scale) / 2;
  return v;
}

}  // namespace tb
