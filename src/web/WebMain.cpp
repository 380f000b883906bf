// tapblade in a browser page: the window front end's loop (WindowLoop) handed
// to the browser one pass per animation frame, on a data directory that the
// page keeps in IndexedDB (page/pre.js loads it before main runs and writes
// it back after the writes to it).
#include <SDL.h>
#include <emscripten.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/Transform.h"
#include "platform/Log.h"
#include "render/Viewport.h"
#include "render/WindowLoop.h"
#include "state/NumberText.h"

namespace {

constexpr const char* kDataDir = "/save";             ///< IndexedDB's copy, mounted by page/pre.js.
constexpr const char* kGameDataDir = "/game/data";    ///< The page's preloaded data/.
constexpr const char* kAssetsDir = "/game/assets";    ///< The page's preloaded assets/.

/// Everything the page's main loop needs; lives until the page goes.
struct Page {
  tb::Game game;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<tb::WindowLoop> loop;
  double last = 0;
};
Page* page = nullptr;

void ShowError(const std::string& message) {
  tb::LogLine("page: " + message);
  EM_ASM({ Module.tapbladeShowError(UTF8ToString($0)); }, message.c_str());
}

/// Keeps the canvas the size of the browser window (SDL's own resize handler
/// follows only a canvas sized by the page's style sheet); the window loop
/// letterboxes the portrait screen in whatever size it gets.
void FollowBrowserWindow() {
  const int w = EM_ASM_INT({ return window.innerWidth; });
  const int h = EM_ASM_INT({ return window.innerHeight; });
  int shownW = 0, shownH = 0;
  SDL_GetWindowSize(page->window, &shownW, &shownH);
  if (w > 0 && h > 0 && (w != shownW || h != shownH)) SDL_SetWindowSize(page->window, w, h);
}

/// One animation frame of the page.
void Pass() {
  FollowBrowserWindow();
  const double now = emscripten_get_now() / 1000;
  const double elapsed = now - page->last;
  page->last = now;
  const bool going = page->loop->Step(elapsed);
  if (!going) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.tapbladeStorage.flushNow(); Module.tapbladeEnded(); });
  }
}

bool OpenWindow(Page& p, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The page's keys stay the page's: only the game's own reach SDL.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // A resizable window follows the browser window; the letterbox keeps the portrait screen.
  const int w = EM_ASM_INT({ return window.innerWidth; });
  const int h = EM_ASM_INT({ return window.innerHeight; });
  p.window = SDL_CreateWindow("tapblade", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p.window) {
    error = std::string("cannot open the canvas: ") + SDL_GetError();
    return false;
  }
  p.sdl = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!p.sdl) p.sdl = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);  // no WebGL
  if (!p.sdl) {
    error = std::string("cannot draw on the canvas: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(p.sdl, &info) == 0)
    tb::LogLine(std::string("page: ") + std::to_string(w) + "x" + std::to_string(h) + " on the " + info.name +
                " renderer");
  return true;
}

}  // namespace

// Read-only looks into the running game for the page's tests and a player's
// developer console.
extern "C" {

/// A stored key's value as text ("" when the key is not stored).
EMSCRIPTEN_KEEPALIVE const char* tapblade_stored(const char* key) {
  static std::string text;
  text.clear();
  if (!page || !page->game.running()) return text.c_str();
  tb::SettingsStore& store = page->game.store();
  tb::StoredKind kind;
  if (!store.KindOf(key, kind)) return text.c_str();
  switch (kind) {
    case tb::StoredKind::Int: text = std::to_string(store.GetInt(key)); break;
    case tb::StoredKind::Float: text = tb::NumberText::Shortest(store.GetFloat(key)); break;
    case tb::StoredKind::String: text = store.GetString(key); break;
  }
  return text.c_str();
}

/// Where the object `name` is on the canvas, in CSS pixels from its top-left
/// corner, and whether it is shown: "x y shown" ("" when the scene has none).
EMSCRIPTEN_KEEPALIVE const char* tapblade_point(const char* name) {
  static std::string text;
  text.clear();
  if (!page || !page->game.running()) return text.c_str();
  tb::SceneObject* o = page->game.scene()->Find(name);
  if (!o) return text.c_str();
  bool shown = true;
  for (const tb::SceneObject* a = o; a; a = a->parent()) shown = shown && a->shown();
  int outW = 1, outH = 1, inW = 1, inH = 1;
  SDL_GetRendererOutputSize(page->sdl, &outW, &outH);
  SDL_GetWindowSize(page->window, &inW, &inH);
  const tb::Vec2 at = tb::Viewport::Fit(outW, outH).ToWindow(tb::WorldTransform::Of(*o).position);
  const float x = at.x * static_cast<float>(inW) / static_cast<float>(outW);
  const float y = at.y * static_cast<float>(inH) / static_cast<float>(outH);
  text = std::to_string(x) + " " + std::to_string(y) + " " + (shown ? "1" : "0");
  return text.c_str();
}

/// The scene in play ("" before the first one).
EMSCRIPTEN_KEEPALIVE const char* tapblade_scene() {
  static std::string text;
  text = page ? page->game.sceneName() : "";
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  // The page's address passes these on (page/pre.js): ?scene=Main&dev&lang=English&seed=N.
  CLI::App app{"tapblade in a browser page"};
  tb::GameOptions options;
  std::string firstScene = "Title";
  app.add_option("--scene", firstScene)->check(CLI::IsMember({"Title", "Main"}));
  app.add_flag("--dev", options.dev);
  app.add_option("--system-language", options.systemLanguage)->check(CLI::IsMember({"Korean", "English"}));
  unsigned long long seed = 0;
  auto* seedOpt = app.add_option("--seed", seed);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    ShowError(std::string("the page's address has a bad setting: ") + e.what());
    return 2;
  }
  options.firstScene = firstScene;
  options.dataDir = kDataDir;
  options.gameDataDir = kGameDataDir;
  options.entropySeed = true;
  if (*seedOpt) {
    options.seed = seed;
    options.seeded = true;
  }

  page = new Page;
  std::string error;
  if (!page->game.Start(options, error) || !OpenWindow(*page, error)) {
    ShowError(error);
    return 2;
  }
  tb::WindowOptions window;
  window.assetsDir = kAssetsDir;
  page->loop = std::make_unique<tb::WindowLoop>(page->game, page->window, page->sdl, window);
  page->last = emscripten_get_now() / 1000;
  EM_ASM({ Module.tapbladeStarted(); });
  // One pass per animation frame; main returns and the page keeps running.
  emscripten_set_main_loop(Pass, 0, false);
  return 0;
}
