// The window's pass (input, one game frame, drawing, presenting) in a real
// window, on each of SDL's renderers the window can run on: "opengl" (Mesa's
// llvmpipe under Xvfb) and "software". Needs a display: run under Xvfb,
//   Xvfb :81 -screen 0 1080x1920x24 & DISPLAY=:81 build/bench/tapblade_bench --benchmark_filter=Window
// The window is the size the game opens at on that display (0.9 of its height).
// The anchor is a pass that clears and presents only. Vsync is off: what is
// timed is the work of a pass, not the wait for the display.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "BattleGame.h"
#include "render/WindowLoop.h"

namespace {

const char* const kDrivers[] = {"opengl", "software"};

/// A window on one renderer, the battle playing in it.
struct WindowRig {
  explicit WindowRig(const char* driver) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SDL_GetError();
      return;
    }
    video = true;
    const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (current != "x11" && current != "wayland") {
      error = "needs a display (the video driver is " + current + ")";
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    window = SDL_CreateWindow("tapblade bench", 0, 0, 972, 1728, 0);
    sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;  // no vsync: the pass itself is timed
    SDL_RendererInfo info;
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) != driver) {
      error = std::string("no ") + driver + " renderer: " + SDL_GetError();
      return;
    }
    loop = std::make_unique<tb::WindowLoop>(battle.game, window, sdl, tb::WindowOptions{});
  }
  ~WindowRig() {
    loop.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool ok(benchmark::State& state) {
    if (error.empty()) return true;
    state.SkipWithError(error.c_str());
    return false;
  }
  tb::Scene& scene() { return *battle.game.scene(); }
  void Click(const char* op) { scene().input().Push({tb::InputEvent::Kind::Click, op, {}}); }
  bool Pass() { return loop->Step(tb::FixedStep::kStep); }
  /// Runs `pass` for each iteration, counting the share of the screen the frames redrew.
  template <class Fn>
  void Measure(benchmark::State& state, Fn pass) {
    state.SetLabel(SDL_GetHint(SDL_HINT_RENDER_DRIVER));
    long long pixels = 0;
    for (auto _ : state) {
      pass();
      pixels += loop->renderer().lastRedrawnPixels();
    }
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    state.counters["redrawn share"] = benchmark::Counter(static_cast<double>(pixels) / (static_cast<double>(w) * h),
                                                         benchmark::Counter::kAvgIterations);
  }

  bool video = false;
  std::string error;
  BattleGame battle;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<tb::WindowLoop> loop;
};

/// The floor: the window cleared and presented, nothing drawn.
void BM_WindowClearPresent(benchmark::State& state) {
  WindowRig rig(kDrivers[state.range(0)]);
  if (!rig.ok(state)) return;
  state.SetLabel(kDrivers[state.range(0)]);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(rig.sdl, 0, 0, 0, 255);
    SDL_RenderClear(rig.sdl);
    SDL_RenderPresent(rig.sdl);
  }
}
BENCHMARK(BM_WindowClearPresent)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

/// The battle with a tap every sixth frame: damage numbers, gold and the monster's bar change.
void BM_WindowBattle(benchmark::State& state) {
  WindowRig rig(kDrivers[state.range(0)]);
  if (!rig.ok(state)) return;
  for (int i = 0; i < 30; ++i) rig.Pass();
  long long n = 0;
  rig.Measure(state, [&] {
    if (n++ % 6 == 0 && rig.scene().ShownButtonFor("ClickScreen.ScreenClick")) rig.Click("ClickScreen.ScreenClick");
    rig.Pass();
  });
}
BENCHMARK(BM_WindowBattle)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

/// The upgrade panel open over the battle going on under it.
void BM_WindowUpgradePanel(benchmark::State& state) {
  WindowRig rig(kDrivers[state.range(0)]);
  if (!rig.ok(state)) return;
  rig.Click("PanelOnOffManager.UpgradePanelOnOff");
  for (int i = 0; i < 30; ++i) rig.Pass();
  rig.Measure(state, [&] { rig.Pass(); });
}

/// The battle frame drawn again with nothing changed: what a pass costs beyond drawing changes.
void BM_WindowUnchanged(benchmark::State& state) {
  WindowRig rig(kDrivers[state.range(0)]);
  if (!rig.ok(state)) return;
  for (int i = 0; i < 30; ++i) rig.Pass();
  rig.Measure(state, [&] { rig.loop->Step(0); });
}
BENCHMARK(BM_WindowUnchanged)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowUpgradePanel)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
