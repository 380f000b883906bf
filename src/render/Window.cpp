#include "render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/StartTrace.h"
#include "render/AssetsDir.h"
#include "render/PictureLoader.h"
#include "render/RendererChoice.h"
#include "render/WindowLoop.h"

namespace tb {

namespace {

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

}  // namespace

/// SDL's video, the window and its renderer.
struct OpenedWindow {
  OpenedWindow() : videoUp(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  OpenedWindow(const OpenedWindow&) = delete;
  OpenedWindow& operator=(const OpenedWindow&) = delete;
  ~OpenedWindow() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool videoUp;  ///< SDL's video started (first made, last gone).
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  int w = 0, h = 0;
  /// Why it could not be opened (logged by RunWindow: the log is the game's, which may not be there yet).
  std::string failure;
};

namespace {

std::unique_ptr<OpenedWindow> Open(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");  // the game never lets the screen sleep
  // The software renderer draws into the window's own pixels, handed to the
  // display as they are: not through an OpenGL texture, which would cost the
  // OpenGL start and memory it is there to spare.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  StartMark("display opening");
  auto opened = std::make_unique<OpenedWindow>();
  StartMark("display open");
  if (!opened->videoUp) {
    opened->failure = std::string("window: cannot start SDL video: ") + SDL_GetError();
    return opened;
  }
  // With no display SDL falls back to drivers that show nothing: a game nobody
  // can see would run until killed. They serve a screenshot only.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy") && options.screenshotFile.empty()) {
    opened->failure = "window: no display to show the game on (SDL's video driver is " + driverName +
                      "); play with 'tapblade console', or take a picture with --screenshot";
    return opened;
  }
  WindowSize(options.heightShare, opened->w, opened->h);
  opened->window = SDL_CreateWindow("tapblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opened->w, opened->h,
                                    SDL_WINDOW_RESIZABLE);
  if (!opened->window) {
    opened->failure = std::string("window: cannot open a window: ") + SDL_GetError();
    return opened;
  }
  SDL_SetWindowMinimumSize(opened->window, 180, 320);
  StartMark("window made");
  // Measured under Xvfb (docs/PERFORMANCE.md): where OpenGL can only be
  // llvmpipe, SDL's software renderer starts faster, holds less and draws a
  // frame in play in less time.
  const std::string renderDriver = WindowRenderDriver(SDL_getenv("SDL_RENDER_DRIVER"), HasGraphicsDevice());
  if (!renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver.c_str());
  opened->sdl = SDL_CreateRenderer(opened->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!opened->sdl) opened->sdl = SDL_CreateRenderer(opened->window, -1, SDL_RENDERER_SOFTWARE);
  if (!opened->sdl) opened->failure = std::string("window: cannot make a renderer: ") + SDL_GetError();
  StartMark("renderer made");
  return opened;
}

}  // namespace

OpenedWindow* OpenWindow(const WindowOptions& options) { return Open(options).release(); }

void CloseWindow(OpenedWindow* opened) { delete opened; }

PictureLoader* StartPictures(const std::string& assetsDir) {
  return new PictureLoader(assetsDir.empty() ? FindAssetsDir() : assetsDir);
}

void StopPictures(PictureLoader* pictures) { delete pictures; }

int RunWindow(Game& game, const WindowOptions& given) {
  std::unique_ptr<OpenedWindow> opened(given.opened);  // ours now
  if (!game.running()) return 0;
  WindowOptions options = given;
  options.opened = nullptr;
  if (options.pictures)
    options.assetsDir = options.pictures->assetsDir();
  else if (options.assetsDir.empty())
    options.assetsDir = FindAssetsDir();
  // The pictures decode on helper threads while SDL opens the display.
  std::unique_ptr<PictureLoader> ownPictures;
  if (!options.pictures) {
    ownPictures = std::make_unique<PictureLoader>(options.assetsDir);
    options.pictures = ownPictures.get();
  }
  {  // the first scene's pictures among them
    std::vector<std::string> shown, hidden;
    Renderer::PicturesOf(game.scene()->root(), shown, hidden);
    options.pictures->AheadScene(shown, hidden);
  }
  if (!opened) opened = Open(options);
  if (!opened->failure.empty()) {
    LogLine(opened->failure);
    return 2;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(opened->sdl, &info) == 0)
    LogLine(std::string("window: ") + std::to_string(opened->w) + "x" + std::to_string(opened->h) + " on the " +
            info.name + " renderer" + (info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : ""));

  int exitCode = 0;
  {
    WindowLoop loop(game, opened->window, opened->sdl, options);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
      const Uint64 passStart = SDL_GetPerformanceCounter();
      const double elapsed = static_cast<double>(passStart - last) / freq;
      last = passStart;
      if (!loop.Step(elapsed)) break;
      // Without a working vsync the loop would spin: hold it to about 60 drawn frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - passStart) / freq;
      if (spent < Scene::kFrameStep - 0.002) SDL_Delay(static_cast<Uint32>((Scene::kFrameStep - spent) * 1000));
    }
    exitCode = loop.exitCode();
  }
  return exitCode;
}

}  // namespace tb
