// One drawn frame on SDL's software renderer into memory (no display): the
// real battle scene as it stands after a second of play, beside an empty
// scene (the cost of clearing the 1080 × 1920 screen), and the battle while
// it is being tapped (numbers change, so some texts are rasterised anew).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "BattleGame.h"
#include "render/Screenshot.h"

namespace {

tb::OffscreenFrame& Frame() {
  static tb::OffscreenFrame frame;  // the pictures load once for every benchmark here
  return frame;
}

void BM_RenderEmptyFrame(benchmark::State& state) {
  tb::Scene scene("Empty");
  Frame().Invalidate();
  for (auto _ : state) {
    Frame().Invalidate();  // a clear of the whole screen each time: the floor of a whole frame
    Frame().Render(scene.root());
  }
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderBattleFrame(benchmark::State& state) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  Frame().Render(scene.root());  // texts rasterised before the clock starts
  long long before = Frame().textsRasterised();
  for (auto _ : state) Frame().Render(scene.root());
  state.counters["rasterised/frame"] =
      benchmark::Counter(static_cast<double>(Frame().textsRasterised() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMicrosecond);

/// The battle frame drawn whole every time (as after a scene change): what the
/// renderer costs before redrawing only what changed.
void BM_RenderBattleFrameWhole(benchmark::State& state) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  Frame().Render(scene.root());
  for (auto _ : state) {
    Frame().Invalidate();
    Frame().Render(scene.root());
  }
}
BENCHMARK(BM_RenderBattleFrameWhole)->Unit(benchmark::kMicrosecond);

/// The battle with the upgrade panel open over it, drawn whole every time.
void BM_RenderUpgradePanelWhole(benchmark::State& state) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  scene.input().Push({tb::InputEvent::Kind::Click, "PanelOnOffManager.UpgradePanelOnOff", {}});
  for (int i = 0; i < 30; ++i) battle.game.RunFrame();
  Frame().Render(scene.root());
  for (auto _ : state) {
    Frame().Invalidate();
    Frame().Render(scene.root());
  }
}
BENCHMARK(BM_RenderUpgradePanelWhole)->Unit(benchmark::kMicrosecond);

/// The upgrade panel open while the battle goes on under it (auto touch): game frame and drawing.
void BM_RenderUpgradePanelPlaying(benchmark::State& state) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  scene.input().Push({tb::InputEvent::Kind::Click, "PanelOnOffManager.UpgradePanelOnOff", {}});
  for (int i = 0; i < 30; ++i) battle.game.RunFrame();
  long long pixels = 0;
  for (auto _ : state) {
    battle.game.RunFrame();
    Frame().Render(scene.root());
    pixels += Frame().lastRedrawnPixels();
  }
  state.counters["redrawn share"] = benchmark::Counter(static_cast<double>(pixels) / (1080.0 * 1920.0),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderUpgradePanelPlaying)->Unit(benchmark::kMicrosecond);

/// A game frame and its drawing, with a tap every sixth frame: damage and gold texts change.
void BM_RenderBattleFrameTapping(benchmark::State& state) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  long long before = Frame().textsRasterised(), n = 0, pixels = 0;
  for (auto _ : state) {
    if (n++ % 6 == 0 && scene.ShownButtonFor("ClickScreen.ScreenClick"))
      scene.input().Push({tb::InputEvent::Kind::Click, "ClickScreen.ScreenClick", {}});
    battle.game.RunFrame();
    Frame().Render(scene.root());
    pixels += Frame().lastRedrawnPixels();
  }
  state.counters["redrawn share"] = benchmark::Counter(static_cast<double>(pixels) / (1080.0 * 1920.0),
                                                       benchmark::Counter::kAvgIterations);
  state.counters["rasterised/frame"] =
      benchmark::Counter(static_cast<double>(Frame().textsRasterised() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderBattleFrameTapping)->Unit(benchmark::kMicrosecond);

}  // namespace
