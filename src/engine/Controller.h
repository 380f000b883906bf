#pragma once
#include <string>
#include <type_traits>

namespace tb {

class Scene;
class SceneObject;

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

  /// The object a behaviour sits on (a floating text, the shaking monster);
  /// a behaviour goes with its object when the object is destroyed. Null for
  /// the scene's own controllers.
  SceneObject* gameObject() const { return gameObject_; }
  void BindTo(SceneObject* obj) { gameObject_ = obj; }

  /// True once the scene has begun this controller's Awake.
  bool awakened() const { return awakened_; }
  /// Called by the scene right before Awake.
  void MarkAwakened() { awakened_ = true; }

  /// False for a controller whose class keeps the empty Update: the frame
  /// loop then skips it (set by Scene::Add from the class itself).
  bool updates() const { return updates_; }
  void SetUpdates(bool updates) { updates_ = updates; }
  /// A controller whose Update is presentation alone (a pose, a pulse, a
  /// label read off the state) says so here: the frame loop then calls it
  /// only on presented frames (Scene::presenting).
  void SetPresentationOnly(bool only = true) { presentationOnly_ = only; }
  bool presentationOnly() const { return presentationOnly_; }

  /// Whether class T has an Update of its own (or of a base between it and Controller).
  template <class T>
  static constexpr bool kOwnUpdate = !std::is_same_v<decltype(&T::Update), void (Controller::*)()>;

private:
  Scene* scene_ = nullptr;
  SceneObject* gameObject_ = nullptr;
  bool awakened_ = false;
  bool updates_ = true;
  bool presentationOnly_ = false;
};

}  // namespace tb

/// Registers a controller's button operation under "Class.Operation".
#define TB_OPERATION(Class, Op) scene().Register(#Class "." #Op, [this] { Op(); })
