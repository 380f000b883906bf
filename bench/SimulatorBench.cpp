// The balance simulator's speed: game seconds per wall second of the real
// game played headless by the auto and full players. Start-up is left out:
// the time is the frame loop's own (what the report's speed line prints).
//
// Figures (docs/PERFORMANCE.md "Headless play"; 15 game minutes, game seconds
// per wall second, on this shared 15-core machine at load 12): auto
// 16,988–32,718, full 12,311–15,452, tap 16,590–16,770. The target is 20,000
// for auto and full.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Simulator.h"

namespace {

void BM_Simulator(benchmark::State& state, const char* strategy) {
  tb::SimOptions options;
  options.strategy = strategy;
  options.hours = 0.25;  // 15 game minutes: past the first bosses for the full player
  options.seed = 1;
  options.progress = false;
  double gameSeconds = 0;
  for (auto _ : state) {
    tb::Simulator sim;
    tb::SimResult result;
    std::ostringstream progress;
    std::string error;
    if (!sim.Run(options, result, progress, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(result.wallSeconds);
    gameSeconds += result.gameSeconds;
  }
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Simulator, auto, "auto")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Simulator, full, "full")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Simulator, tap, "tap")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
