#pragma once
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace tb {

/// The whole 1080 × 1920 logical screen drawn by SDL's software renderer
/// into memory: no display, no window, the same pixels on every machine
/// (the renderer to pin image comparisons to).
class OffscreenFrame {
public:
  /// Sets SDL_VIDEODRIVER to "dummy" when no video driver is chosen, and
  /// loads the pictures under `assetsDir` (empty: the game's assets/).
  explicit OffscreenFrame(const std::string& assetsDir = {});
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  /// False (with `error`) when SDL could not make the surface or the renderer.
  bool ok(std::string& error) const;
  /// Draws the tree under `root` as it stands (redrawing only what changed since the last Render).
  void Render(const SceneObject& root);
  /// The next Render redraws the whole frame.
  void Invalidate();
  /// Pixels the last Render redrew.
  long long lastRedrawnPixels() const;
  /// Writes the last frame as a PNG; false with `error` set on failure.
  bool SavePng(const std::string& file, std::string& error) const;
  /// The last frame's pixel at (x, y) from the top-left, as 0xAARRGGBB.
  unsigned Pixel(int x, int y) const;
  /// How many texts were rasterised so far (the text cache's misses).
  long long textsRasterised() const;
  /// How many texts the cache holds.
  std::size_t textsCached() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Renders the scene's current frame to `file` (PNG) with the software
/// renderer; false with `error` set on failure. The renderer and its
/// pictures are made on the first call and kept for the next ones.
bool RenderScreenshot(Scene& scene, const std::string& file, std::string& error);

}  // namespace tb
