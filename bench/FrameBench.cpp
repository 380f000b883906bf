// The cost of one frame of the engine itself, before any game logic: an empty
// scene, a battle-sized view tree with idle controllers, and the same with
// routines and delayed calls waiting. The headless simulator runs many
// thousand frames per second of play, so this is its floor.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Controller.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace {

/// A controller with nothing to do each frame.
class Idle : public tb::Controller {
public:
  void Update() override { benchmark::ClobberMemory(); }
};

/// About 200 objects: 10 panels of 19 labelled buttons with pictures, under one canvas.
void BuildViews(tb::Scene& scene, int panels = 10, int perPanel = 19) {
  tb::SceneObject& canvas = scene.root().AddChild("Canvas");
  for (int p = 0; p < panels; ++p) {
    tb::SceneObject& panel = canvas.AddChild("Panel" + std::to_string(p));
    panel.picture = tb::PictureView{"Panel", {}, 1.f};
    for (int i = 0; i < perPanel; ++i) {
      tb::SceneObject& o = panel.AddChild("Item" + std::to_string(p) + "_" + std::to_string(i));
      o.text = tb::TextView{"0", {}, 40, false, tb::TextView::Align::Center};
      o.picture = tb::PictureView{"Button", {}, 1.f};
      o.button = tb::ButtonView{"Idle.Op" + std::to_string(i), "", "", true};
    }
  }
}

tb::Routine WaitLong() { co_await tb::WaitSeconds{1e9}; }

/// The play-time clock: a second's wait, then start again.
tb::Routine EverySecond(tb::Scene* scene, const void* owner, long long* count) {
  co_await tb::WaitSeconds{1};
  ++*count;
  scene->scheduler().StartRoutine(owner, "Clock", EverySecond(scene, owner, count));
}

void RunFrames(benchmark::State& state, tb::Scene& scene) {
  scene.Begin();
  for (auto _ : state) scene.RunFrame();
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameEmptyScene(benchmark::State& state) {
  tb::Scene scene("Empty");
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameIdleScene(benchmark::State& state) {
  tb::Scene scene("Main");
  BuildViews(scene);
  for (int i = 0; i < 10; ++i) scene.Add<Idle>();
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameIdleScene);

void BM_FrameIdleSceneWithWaitingWork(benchmark::State& state) {
  tb::Scene scene("Main");
  BuildViews(scene);
  for (int i = 0; i < 10; ++i) scene.Add<Idle>();
  int owner = 0;
  for (int i = 0; i < 4; ++i) scene.scheduler().StartRoutine(&owner, "Wait" + std::to_string(i), WaitLong());
  for (int i = 0; i < 4; ++i) scene.scheduler().Invoke(&owner, "Later" + std::to_string(i), 1e9, [] {});
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameIdleSceneWithWaitingWork);

void BM_FrameIdleSceneWithSecondClocks(benchmark::State& state) {
  // Four clocks that restart themselves every second, as the play-time and advert timers do.
  tb::Scene scene("Main");
  BuildViews(scene);
  for (int i = 0; i < 10; ++i) scene.Add<Idle>();
  int owners[4] = {};
  long long ticks = 0;
  for (int& o : owners) scene.scheduler().StartRoutine(&o, "Clock", EverySecond(&scene, &o, &ticks));
  RunFrames(state, scene);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameIdleSceneWithSecondClocks);

}  // namespace

namespace {

/// A thousand floating numbers expiring on the same frame: the frame that removes them.
void BM_FrameThousandObjectsExpireTogether(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tb::Scene scene("Burst");
    scene.Begin();
    for (int i = 0; i < 1000; ++i) scene.DestroyAfter(&scene.root().AddChild("Number"), 0.0);
    state.ResumeTiming();
    scene.RunFrame();
    benchmark::DoNotOptimize(scene.root().children().size());
  }
}
BENCHMARK(BM_FrameThousandObjectsExpireTogether)->Unit(benchmark::kMicrosecond);

}  // namespace
