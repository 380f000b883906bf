// One frame of the battle scene while the items screen is open: its shown tab
// is rebuilt in full from the item record every frame (14 slots of a dozen
// views each, with their number texts), beside the same scene with the
// screen closed. The record is that of a player some way in.
#include <benchmark/benchmark.h>

#include "BattleGame.h"
#include "engine/Scene.h"
#include "state/ItemData.h"

namespace {

void Equip(tb::ItemData& d) {
  for (int g = 1; g <= 6; ++g) {
    d.swordSum[g] = 12 - g;
    d.swordCheck[g] = 1;
    d.costumeSum[g] = 9 - g;
    d.costumeCheck[g] = 1;
    d.swordLv[g] = g;
  }
  for (int k = 0; k < tb::ItemData::ItemAccCount; ++k) {
    d.accessorySum[k] = k + 1;
    d.accessoryLv[k] = k;
  }
}

/// Runs frames with the items screen on `tab` (0 swords, 1 costumes, 2 accessories), or closed for −1.
void RunItemsFrames(benchmark::State& state, int tab) {
  BattleGame battle;
  tb::Scene& scene = *battle.game.scene();
  Equip(*tb::ItemData::itemData);
  if (tab >= 0) {
    scene.Call("PanelOnOffManager.ItemPanelOnOff");
    for (int t = 0; t < tab; ++t) scene.Call("ItemManager.NextItemPanelBtn");
  }
  for (int i = 0; i < 10; ++i) battle.game.RunFrame();
  for (auto _ : state) battle.game.RunFrame();
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameItemsClosed(benchmark::State& state) { RunItemsFrames(state, -1); }
BENCHMARK(BM_FrameItemsClosed)->Unit(benchmark::kMicrosecond);

void BM_FrameItemsSwordTab(benchmark::State& state) { RunItemsFrames(state, 0); }
BENCHMARK(BM_FrameItemsSwordTab)->Unit(benchmark::kMicrosecond);

void BM_FrameItemsCostumeTab(benchmark::State& state) { RunItemsFrames(state, 1); }
BENCHMARK(BM_FrameItemsCostumeTab)->Unit(benchmark::kMicrosecond);

void BM_FrameItemsAccessoryTab(benchmark::State& state) { RunItemsFrames(state, 2); }
BENCHMARK(BM_FrameItemsAccessoryTab)->Unit(benchmark::kMicrosecond);

}  // namespace
