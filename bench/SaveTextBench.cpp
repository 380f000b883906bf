// The cloud save text: built on every silent save (each gacha draw and item
// level-up attempt), read and applied on every load. Measured on a memory
// store so the figures are the text work alone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "sync/SaveRecord.h"
#include "sync/SaveText.h"

namespace {

struct MemoryStore {
  MemoryStore() { tb::Svc().store = &store; }
  ~MemoryStore() { tb::Svc().store = nullptr; }
  tb::MemorySettingsStore store;
};

void BM_SaveTextBuild(benchmark::State& state) {
  MemoryStore m;
  for (auto _ : state) benchmark::DoNotOptimize(tb::SaveText::Build());
}
BENCHMARK(BM_SaveTextBuild);

void BM_SaveTextParse(benchmark::State& state) {
  MemoryStore m;
  const std::string text = tb::SaveText::Build();
  tb::SaveText::Values values{};
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(tb::SaveText::Parse(text, values, error));
}
BENCHMARK(BM_SaveTextParse);

void BM_SaveTextParseAndApply(benchmark::State& state) {
  MemoryStore m;
  const std::string text = tb::SaveText::Build();
  tb::SaveText::Values values{};
  std::string error;
  for (auto _ : state) {
    tb::SaveText::Parse(text, values, error);
    tb::SaveText::Apply(values, tb::SaveText::GemRule::Cap);
  }
}
BENCHMARK(BM_SaveTextParseAndApply);

void BM_SaveRecordJson(benchmark::State& state) {
  MemoryStore m;
  for (auto _ : state) benchmark::DoNotOptimize(tb::SaveRecord::ToJson(tb::SaveText::Current(), 1).dump());
}
BENCHMARK(BM_SaveRecordJson);

}  // namespace
