#include "render/WindowLoop.h"

#include <SDL_image.h>

#include <algorithm>

#include "app/Recording.h"
#include "platform/Log.h"
#include "render/AssetsDir.h"
#include "render/Screenshot.h"
#include "platform/StartTrace.h"

namespace tb {

namespace {

static_assert(FixedStep::kStep == Scene::kFrameStep, "the window's clock pays out the scene's frames");

/// Draws the whole logical screen at full size with the window's own
/// renderer into a texture and writes it as a PNG (the software renderer
/// when the window's cannot draw into textures).
bool WriteShot(SDL_Renderer* sdl, Renderer& renderer, Scene& scene, const std::string& file, std::string& error) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
    return RenderScreenshot(scene, file, error);
  const int w = static_cast<int>(Viewport::kLogicalWidth), h = static_cast<int>(Viewport::kLogicalHeight);
  SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = target && shot && SDL_SetRenderTarget(sdl, target) == 0;
  if (ok) {
    renderer.Draw(scene.root(), Viewport{});
    ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(sdl, nullptr);
  }
  if (!ok) error = std::string("cannot draw the frame: ") + SDL_GetError();
  if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    ok = false;
  }
  if (shot) SDL_FreeSurface(shot);
  if (target) SDL_DestroyTexture(target);
  return ok;
}

/// True for SDL's software renderer: it draws into the window's surface, which keeps its pixels between frames.
bool DrawsInSoftware(SDL_Renderer* sdl) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

/// Opens the links a frame asked for in the desktop's browser.
void OpenLinks(const FrameResult& r) {
  for (const std::string& url : r.openUrls)
    if (SDL_OpenURL(url.c_str()) != 0) LogLine("window: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace

WindowLoop::WindowLoop(Game& game, SDL_Window* window, SDL_Renderer* sdl, const WindowOptions& options)
    : game_(game), window_(window), sdl_(sdl), options_(options),
      assets_(options.assetsDir.empty() ? FindAssetsDir() : options.assetsDir),
      renderer_(std::make_unique<Renderer>(sdl, assets_, DrawsInSoftware(sdl), options.pictures)) {
#ifndef __EMSCRIPTEN__
  // An OpenGL back buffer is undefined after each present: the frame is kept in
  // a texture so only what changed is drawn (llvmpipe rasterises on the CPU).
  // A browser draws on the GPU, where a whole frame is cheap and the copy is not needed.
  if (!DrawsInSoftware(sdl)) renderer_->UseCanvas();
#endif
  StartMark("atlas made");
  // The music the scene started before the mixer was there starts on it now.
  if (mixer_.Open(assets_)) game_.SetAudio(&mixer_);
  StartMark("sound open");
  input_.SetRecorder(options.recorder);
  game_.SetClipboard(&clipboard_);
  if (options.recorder) options.recorder->WatchClipboard(game_, clipboard_);
}

WindowLoop::~WindowLoop() {
  game_.SetAudio(nullptr);  // the mixer goes with the loop
  game_.SetClipboard(nullptr);
}

void WindowLoop::ReadEvents() {
  int outW = 1, outH = 1, inW = 1, inH = 1;
  SDL_GetRendererOutputSize(sdl_, &outW, &outH);
  SDL_GetWindowSize(window_, &inW, &inH);
  const Viewport viewport = Viewport::Fit(outW, outH);
  // Window points to pixels (they differ on high-density displays), then to the layout.
  auto layoutAt = [&](float x, float y) {
    return viewport.ToLayout({x * static_cast<float>(outW) / static_cast<float>(std::max(1, inW)),
                              y * static_cast<float>(outH) / static_cast<float>(std::max(1, inH))});
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Scene* scene = game_.scene();
    switch (e.type) {
      case SDL_QUIT:
        closing_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:  // the kept frame's texture lost its pixels
      case SDL_RENDER_DEVICE_RESET:
        renderer_->Invalidate();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->Invalidate();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // A touch also arrives as its own finger event; its copy as a mouse click is dropped.
        if (!scene || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const Vec2 p = layoutAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input_.Press(TapInput::kMouse, p);
        else
          input_.Release(TapInput::kMouse, p);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        if (!scene) break;
        const Vec2 p = viewport.ToLayout({e.tfinger.x * static_cast<float>(outW), e.tfinger.y * static_cast<float>(outH)});
        if (e.type == SDL_FINGERDOWN)
          input_.Press(static_cast<long long>(e.tfinger.fingerId), p);
        else
          input_.Release(static_cast<long long>(e.tfinger.fingerId), p);
        break;
      }
      case SDL_TEXTINPUT:
        input_.Type(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) input_.Backspace();
        if (scene && !e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          input_.Back();
        break;
      default:
        break;
    }
  }
}

bool WindowLoop::Step(double realSeconds) {
  if (!game_.running()) return false;
  ReadEvents();
  if (closing_) {  // closing the window is leaving the game by its exit path
    OpenLinks(input_.Close());
    return false;
  }
  if (options_.recorder) options_.recorder->FollowWallClock(game_);
  mixer_.Pump();  // a track decoded since the last pass starts

  const int due = clock_.Due(realSeconds);
  for (int n = 0; n < due && game_.running(); ++n) {
    const FrameResult r = game_.RunFrame();
    ++framesRun_;
    OpenLinks(r);                       // the store page
    if (r.sceneChanged) {
      input_.Reset();  // a button held on the old scene is gone
      renderer_->DropDecodedAhead();
      firstOfScene_ = true;
    }
    if (r.quit) return false;
  }
  if (!game_.running()) return false;

  if (framesDrawn_ == 0) StartMark("first game frames run");
  if (firstOfScene_) {
    // The large pictures a scene's first frame shows decode side by side, not one by one as it is drawn.
    renderer_->DecodeAhead(game_.scene()->root());
    firstOfScene_ = false;
  }
  int outW = 1, outH = 1;
  SDL_GetRendererOutputSize(sdl_, &outW, &outH);
  renderer_->Draw(game_.scene()->root(), Viewport::Fit(outW, outH));
  if (framesDrawn_ == 0) StartMark("first frame drawn");
  SDL_RenderPresent(sdl_);
  if (framesDrawn_ == 0) StartMark("first frame presented");
  // The store's checkpoint, when one is due, in the pause after a frame is shown.
  game_.store().Idle();
  if (framesDrawn_++ == 0) LogLine("window: first frame shown");  // tools/window-start.sh times the start by it

  if (!options_.screenshotFile.empty() &&
      static_cast<double>(framesRun_) * Scene::kFrameStep + 1e-9 >= options_.screenshotAfter) {
    std::string error;
    if (WriteShot(sdl_, *renderer_, *game_.scene(), options_.screenshotFile, error)) {
      LogLine("window: screenshot written to " + options_.screenshotFile);
    } else {
      LogLine("window: screenshot failed: " + error);
      exitCode_ = 1;
    }
    return false;
  }
  return true;
}

}  // namespace tb
