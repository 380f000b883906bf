// The balance simulator's speed: game seconds per wall second of the real
// game played headless by the auto and full players. Start-up is left out:
// the time is the frame loop's own (what the report's speed line prints).
//
// Figures (docs/PERFORMANCE.md "Headless play"; 15 game minutes, game seconds
// per wall second, on this shared 15-core machine at load 12): auto
// 16,988–32,718, full 12,311–15,452, tap 16,590–16,770. The target is 20,000
// for auto and full. Ten game hours of the full player (full_10h): 12,473 to
// 23,465, as the virtual machine's core it runs on allows.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Simulator.h"

namespace {

void BM_Simulator(benchmark::State& state, const char* strategy, double hours) {
  tb::SimOptions options;
  options.strategy = strategy;
  options.hours = hours;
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
// 15 game minutes: past the first bosses for the full player.
BENCHMARK_CAPTURE(BM_Simulator, auto, "auto", 0.25)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Simulator, full, "full", 0.25)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Simulator, tap, "tap", 0.25)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// The balance runs of data/README.md: ten game hours, where the later stages'
// frames (more upgrades to weigh, more items) count as much as the first ones.
BENCHMARK_CAPTURE(BM_Simulator, auto_10h, "auto", 10.0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Simulator, full_10h, "full", 10.0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
