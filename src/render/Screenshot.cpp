/*
 * Draws a scene tree into a surface in memory and hands the result out as a PNG or as single
 * pixels. The constructor builds the surface, the SDL renderer and the Renderer in that order and
 * stops at the first failure, keeping its message. A null Renderer therefore marks a frame that
 * cannot draw, which Render and SavePng check first. Saving and pixel reads take whatever the last
 * Render left in the surface, so Render has to come before them.
 */
#include "render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "render/AssetsDir.h"
#include "render/Renderer.h"

namespace tb {

struct OffscreenFrame::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::string error;

  ~Impl() {
    renderer.reset();  // its textures go before the renderer that made them
    if (sdl) SDL_DestroyRenderer(sdl);
    // The surface goes last because the SDL renderer draws into it until destroyed.
    if (surface) SDL_FreeSurface(surface);
  }
};

OffscreenFrame::OffscreenFrame(const std::string& assetsDir) : impl_(std::make_unique<Impl>()) {
  // The software renderer needs no display; the dummy driver keeps SDL from looking for one.
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Viewport::kLogicalWidth),
                                                  static_cast<int>(Viewport::kLogicalHeight), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl_->surface) {
    impl_->error = std::string("cannot make a frame surface: ") + SDL_GetError();
    return;
  }
  impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!impl_->sdl) {
    impl_->error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return;
  }
  impl_->renderer = std::make_unique<Renderer>(impl_->sdl, assetsDir.empty() ? FindAssetsDir() : assetsDir,
                                               /*keepsFrame=*/true);
}

OffscreenFrame::~OffscreenFrame() = default;

// `error` is overwritten on success too, with an empty string.
bool OffscreenFrame::ok(std::string& error) const {
  error = impl_->error;
  return impl_->renderer != nullptr;
}

void OffscreenFrame::Render(const SceneObject& root) {
  if (!impl_->renderer) return;
  impl_->renderer->Draw(root, Viewport{});
  SDL_RenderFlush(impl_->sdl);  // the software renderer draws into the surface here
}

bool OffscreenFrame::SavePng(const std::string& file, std::string& error) const {
  if (!impl_->renderer) {
    error = impl_->error;
    return false;
  }
  if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

unsigned OffscreenFrame::Pixel(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  // Pitch counts bytes and may include padding, so the row is found in bytes before the cast to
  // 32-bit pixels: (2, 3) lies 3 × pitch + 8 bytes in.
  const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  return reinterpret_cast<const Uint32*>(row)[x];
}

void OffscreenFrame::Invalidate() {
  if (impl_->renderer) impl_->renderer->Invalidate();
}

long long OffscreenFrame::lastRedrawnPixels() const { return impl_->renderer ? impl_->renderer->lastRedrawnPixels() : 0; }

long long OffscreenFrame::textsRasterised() const { return impl_->renderer ? impl_->renderer->texts().rasterised() : 0; }
std::size_t OffscreenFrame::textsCached() const { return impl_->renderer ? impl_->renderer->texts().size() : 0; }

bool RenderScreenshot(Scene& scene, const std::string& file, std::string& error) {
  // A failed set-up is kept as well, so later calls return false with the same error.
  static OffscreenFrame frame;  // made once: the pictures load on the first screenshot only
  if (!frame.ok(error)) return false;
  frame.Render(scene.root());
  return frame.SavePng(file, error);
}

}  // namespace tb
