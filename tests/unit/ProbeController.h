#pragma once
#include <functional>

#include "engine/Controller.h"
#include "engine/Scene.h"

namespace tb::test {

/// A controller whose hooks are whatever the test plugs in.
class Probe : public Controller {
public:
  std::function<void()> onAwake;   ///< Runs in Awake.
  std::function<void()> onStart;   ///< Runs in Start.
  std::function<void()> onUpdate;  ///< Runs in every Update.

  void Awake() override {
    if (onAwake) onAwake();
  }
  void Start() override {
    if (onStart) onStart();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

/// Runs frames until the scene's frame counter reaches `frame`.
inline void RunToFrame(Scene& scene, long long frame) {
  while (scene.frame() < frame) scene.RunFrame();
}

}  // namespace tb::test
