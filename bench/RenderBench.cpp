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

#include "app/Game.h"
#include "render/Screenshot.h"

namespace {

/// A battle scene on a fresh store in a scratch directory.
struct BattleGame {
  BattleGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tapblade-render-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    tb::GameOptions o;
    o.dataDir = dir;
    o.seeded = true;
    o.seed = 1;
    o.echoLog = false;
    o.systemLanguage = "Korean";
    std::string error;
    if (!game.Start(o, error)) throw std::runtime_error(error);
    for (int i = 0; i < 60; ++i) game.RunFrame();
  }
  ~BattleGame() {
    game.Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  tb::Game game;
};

tb::OffscreenFrame& Frame() {
  static tb::OffscreenFrame frame;  // the pictures load once for every benchmark here
  return frame;
}

void BM_RenderEmptyFrame(benchmark::State& state) {
  tb::Scene scene("Empty");
  for (auto _ : state) Frame().Render(scene.root());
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

/// A game frame and its drawing, with a tap every sixth frame: damage and gold texts change.
void BM_RenderBattleFrameTapping(benchmark::State& state) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  long long before = Frame().textsRasterised(), n = 0;
  for (auto _ : state) {
    if (n++ % 6 == 0 && scene.ShownButtonFor("ClickScreen.ScreenClick"))
      scene.input().Push({tb::InputEvent::Kind::Click, "ClickScreen.ScreenClick", {}});
    battle.game.RunFrame();
    Frame().Render(scene.root());
  }
  state.counters["rasterised/frame"] =
      benchmark::Counter(static_cast<double>(Frame().textsRasterised() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderBattleFrameTapping)->Unit(benchmark::kMicrosecond);

}  // namespace
