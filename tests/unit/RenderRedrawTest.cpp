// Redrawing only what changed must leave the same picture as drawing the
// whole frame: the offscreen frame keeps its pixels between frames, so a
// missed change would stay on screen as a ghost.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "GameFixture.h"
#include "render/AssetsDir.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

namespace tb {
namespace {

/// A frame drawn the way an OpenGL window is: into a canvas texture kept
/// between frames, copied out to an output that keeps nothing of its own
/// (cleared to magenta before each frame, so a frame that relied on it shows).
struct CanvasFrame {
  CanvasFrame() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl) renderer = std::make_unique<Renderer>(sdl, FindAssetsDir());
  }
  ~CanvasFrame() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  void Render(const SceneObject& root) {
    SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
    SDL_RenderClear(sdl);
    renderer->Draw(root, Viewport{});
    SDL_RenderFlush(sdl);
  }
  unsigned Pixel(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
};

class RenderRedraw : public test::GameFixture {
protected:
  using PixelAt = std::function<unsigned(int, int)>;
  /// Pixels that differ between the two frames, and the largest channel difference.
  static void Compare(const PixelAt& a, const PixelAt& b, long long& differing, unsigned& worst) {
    differing = 0;
    worst = 0;
    for (int y = 0; y < 1920; ++y)
      for (int x = 0; x < 1080; ++x) {
        const unsigned pa = a(x, y), pb = b(x, y);
        if (pa == pb) continue;
        ++differing;
        for (int shift : {0, 8, 16}) {
          const int d = static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF);
          worst = std::max(worst, static_cast<unsigned>(d < 0 ? -d : d));
        }
      }
  }
};

TEST_F(RenderRedraw, ChangedRectanglesLeaveTheSamePictureAsAWholeFrame) {
  OffscreenFrame changed, whole;
  std::string error;
  ASSERT_TRUE(changed.ok(error)) << error;
  // A battle in play: taps, hits, floating numbers, a kill and a respawn,
  // then a panel opened over it and closed again.
  const char* steps[] = {"ClickScreen.ScreenClick", "ClickScreen.ScreenClick", "PanelOnOffManager.UpgradePanelOnOff",
                         "PanelOnOffManager.CloseBtn", "ClickScreen.ScreenClick"};
  changed.Render(scene().root());
  for (const char* op : steps) {
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 0 && scene().ShownButtonFor(op)) scene().input().Push({InputEvent::Kind::Click, op, {}});
      Frames(1);
      changed.Render(scene().root());
    }
    EXPECT_LT(changed.lastRedrawnPixels(), 1080LL * 1920) << "after " << op << ": only changes are redrawn";
    whole.Invalidate();
    whole.Render(scene().root());
    long long differing = 0;
    unsigned worst = 0;
    Compare([&](int x, int y) { return changed.Pixel(x, y); }, [&](int x, int y) { return whole.Pixel(x, y); },
            differing, worst);
    // Stretched pictures cut at a rectangle's edge may round one pixel's
    // filtering differently; a missed change differs over a whole object.
    EXPECT_LE(differing, 200) << "after " << op;
    EXPECT_LE(worst, 24u) << "after " << op;
  }
}

TEST_F(RenderRedraw, ACanvasKeptBetweenFramesLeavesTheSamePictureAsAWholeFrame) {
  CanvasFrame canvas;
  ASSERT_TRUE(canvas.renderer) << SDL_GetError();
  ASSERT_TRUE(canvas.renderer->UseCanvas());
  OffscreenFrame whole;
  std::string error;
  ASSERT_TRUE(whole.ok(error)) << error;
  // Taps and a kill, the upgrade panel opened over the battle, then closed.
  const char* steps[] = {"ClickScreen.ScreenClick", "PanelOnOffManager.UpgradePanelOnOff", "PanelOnOffManager.CloseBtn",
                         "ClickScreen.ScreenClick"};
  canvas.Render(scene().root());
  for (const char* op : steps) {
    for (int frame = 0; frame < 30; ++frame) {
      if (frame == 0 && scene().ShownButtonFor(op)) scene().input().Push({InputEvent::Kind::Click, op, {}});
      Frames(1);
      canvas.Render(scene().root());
    }
    EXPECT_LT(canvas.renderer->lastRedrawnPixels(), 1080LL * 1920) << "after " << op << ": only changes are redrawn";
    whole.Invalidate();
    whole.Render(scene().root());
    long long differing = 0;
    unsigned worst = 0;
    Compare([&](int x, int y) { return canvas.Pixel(x, y); }, [&](int x, int y) { return whole.Pixel(x, y); },
            differing, worst);
    EXPECT_LE(differing, 200) << "after " << op;
    EXPECT_LE(worst, 24u) << "after " << op;
  }
}

}  // namespace
}  // namespace tb
