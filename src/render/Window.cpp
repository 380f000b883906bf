#include "render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Log.h"
#include "render/AssetsDir.h"
#include "render/FixedStep.h"
#include "render/MixerAudio.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/SdlClipboard.h"
#include "engine/TapInput.h"
#include "engine/TextEntry.h"

namespace tb {

namespace {

static_assert(FixedStep::kStep == Scene::kFrameStep, "the window's clock pays out the scene's frames");

/// SDL's video for as long as the window lives.
struct SdlVideo {
  SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool ok = false;
};

/// The window's size: `share` of the display's usable height, the screen's aspect.
void WindowSize(float share, int& w, int& h) {
  SDL_Rect usable{0, 0, 1080, 1920};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
  }
  h = std::max(320, static_cast<int>(std::lround(static_cast<float>(usable.h) * std::clamp(share, 0.1f, 1.f))));
  w = static_cast<int>(std::lround(static_cast<float>(h) * Viewport::kLogicalWidth / Viewport::kLogicalHeight));
}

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

/// Opens the links a frame asked for in the desktop's browser.
void OpenLinks(const FrameResult& r) {
  for (const std::string& url : r.openUrls)
    if (SDL_OpenURL(url.c_str()) != 0) LogLine("window: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace

int RunWindow(Game& game, const WindowOptions& options) {
  if (!game.running()) return 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");  // the game never lets the screen sleep
  SdlVideo video;
  if (!video.ok) {
    LogLine(std::string("window: cannot start SDL video: ") + SDL_GetError());
    return 2;
  }
  // With no display SDL falls back to drivers that show nothing: a game nobody
  // can see would run until killed. They serve a screenshot only.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy") && options.screenshotFile.empty()) {
    LogLine("window: no display to show the game on (SDL's video driver is " + driverName +
            "); play with 'tapblade console', or take a picture with --screenshot");
    return 2;
  }
  int winW = 0, winH = 0;
  WindowSize(options.heightShare, winW, winH);
  SDL_Window* window = SDL_CreateWindow("tapblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                        SDL_WINDOW_RESIZABLE);
  if (!window) {
    LogLine(std::string("window: cannot open a window: ") + SDL_GetError());
    return 2;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    LogLine(std::string("window: cannot make a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return 2;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) == 0)
    LogLine(std::string("window: ") + std::to_string(winW) + "x" + std::to_string(winH) + " on the " + info.name +
            " renderer" + (info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : ""));

  const std::string assets = FindAssetsDir();
  int exitCode = 0;
  {
    auto renderer = std::make_unique<Renderer>(sdl, assets);
    MixerAudio mixer;
    // The music the scene started before the mixer was there starts on it now.
    if (mixer.Open(assets)) game.SetAudio(&mixer);
    SdlClipboard clipboard;
    game.SetClipboard(&clipboard);
    TapInput taps;
    TextEntry typing;

    const double step = Scene::kFrameStep;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FixedStep clock;
    long long framesRun = 0;
    long long framesDrawn = 0;
    bool closing = false;

    bool quit = false;
    while (!closing && !quit && game.running()) {
      int outW = 1, outH = 1, inW = 1, inH = 1;
      SDL_GetRendererOutputSize(sdl, &outW, &outH);
      SDL_GetWindowSize(window, &inW, &inH);
      const Viewport viewport = Viewport::Fit(outW, outH);
      // Window points to pixels (they differ on high-density displays), then to the layout.
      auto layoutAt = [&](float x, float y) {
        return viewport.ToLayout({x * static_cast<float>(outW) / static_cast<float>(std::max(1, inW)),
                                  y * static_cast<float>(outH) / static_cast<float>(std::max(1, inH))});
      };

      Uint64 loopStart = SDL_GetPerformanceCounter();
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        Scene* scene = game.scene();
        switch (e.type) {
          case SDL_QUIT:
            closing = true;
            break;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP:
            // A touch also arrives as its own finger event; its copy as a mouse click is dropped.
            if (!scene || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) typing.Tap(scene, layoutAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN)
              taps.Press(TapInput::kMouse, layoutAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                         scene->root(), scene->input());
            else
              taps.Release(TapInput::kMouse, layoutAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                           scene->root(), scene->input());
            break;
          case SDL_FINGERDOWN:
          case SDL_FINGERUP: {
            if (!scene) break;
            Vec2 p = viewport.ToLayout({e.tfinger.x * static_cast<float>(outW), e.tfinger.y * static_cast<float>(outH)});
            if (e.type == SDL_FINGERDOWN) typing.Tap(scene, p);
            if (e.type == SDL_FINGERDOWN)
              taps.Press(static_cast<long long>(e.tfinger.fingerId), p, scene->root(), scene->input());
            else
              taps.Release(static_cast<long long>(e.tfinger.fingerId), p, scene->root(), scene->input());
            break;
          }
          case SDL_TEXTINPUT:
            typing.Type(scene, e.text.text);
            break;
          case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) typing.Backspace(scene);
            if (scene && !e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
              scene->input().Push({InputEvent::Kind::Back, {}, {}});
            break;
          default:
            break;
        }
      }
      if (closing) {  // closing the window is leaving the game by its exit path
        OpenLinks(game.Close());
        break;
      }

      Uint64 now = SDL_GetPerformanceCounter();
      const int due = clock.Due(static_cast<double>(now - last) / freq);
      last = now;
      for (int n = 0; n < due && !quit && game.running(); ++n) {
        const FrameResult r = game.RunFrame();
        ++framesRun;
        OpenLinks(r);                      // the store page
        if (r.sceneChanged) taps.Reset();  // a button held on the old scene is gone
        quit = r.quit;
      }
      if (quit || !game.running()) break;

      renderer->Draw(game.scene()->root(), viewport);
      SDL_RenderPresent(sdl);
      // The store's checkpoint, when one is due, in the pause after a frame is shown.
      game.store().Idle();
      if (framesDrawn++ == 0) LogLine("window: first frame shown");  // tools/window-start.sh times the start by it

      if (!options.screenshotFile.empty() &&
          static_cast<double>(framesRun) * step + 1e-9 >= options.screenshotAfter) {
        std::string error;
        if (WriteShot(sdl, *renderer, *game.scene(), options.screenshotFile, error)) {
          LogLine("window: screenshot written to " + options.screenshotFile);
        } else {
          LogLine("window: screenshot failed: " + error);
          exitCode = 1;
        }
        break;
      }

      // Without a working vsync the loop would spin: hold it to about 60 drawn frames a second.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - loopStart) / freq;
      if (spent < step - 0.002) SDL_Delay(static_cast<Uint32>((step - spent) * 1000));
    }
    game.SetAudio(nullptr);  // the mixer goes with this block
    game.SetClipboard(nullptr);
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  return exitCode;
}

}  // namespace tb
