#pragma once
#include <string>

namespace tb {

class Scene;

/// A scene controller: one live instance each, built with its scene, with the
/// engine's hooks. Awake runs when the scene is built (before any Start),
/// Start once before the first frame's updates, Update every frame.
class Controller {
public:
  virtual ~Controller() = default;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}

  /// The scene this controller lives in (set before Awake).
  Scene& scene() const { return *scene_; }
  void AttachTo(Scene& s) { scene_ = &s; }

private:
  Scene* scene_ = nullptr;
};

}  // namespace tb
