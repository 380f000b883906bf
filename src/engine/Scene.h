#pragma once
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Animator.h"
#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Input.h"
#include "engine/NameIndex.h"
#include "engine/Scheduler.h"
#include "engine/SceneObject.h"

namespace tb {

/// A scene: the view tree, the controllers, their scheduler and animators,
/// the input queue, and the registry of operations that buttons bind to.
///
/// One frame is a fixed step of 1/60 s: input is delivered, the platform's
/// asynchronous services deliver their completions, every controller updates, due delayed calls and routines run, animators advance and raise
/// their events, objects due for destruction go, and the store commits.
class Scene {
public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr double kFrameStep = 1.0 / kFramesPerSecond;

  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  SceneObject& root() { return root_; }
  /// The first object named `name` (depth first); nullptr if none.
  SceneObject* Find(std::string_view name) { return names_.Find(root_, name); }
  /// Like Find, but a missing object is a layout fault: a build error of the
  /// scene (with the name and the layout), logged, and a detached placeholder returned.
  SceneObject& Get(std::string_view name);
  /// The same, looking only under `within` (a panel's own views).
  SceneObject& GetUnder(SceneObject& within, std::string_view name);

  /// Adds a controller; it is awoken by Begin (or at once if the scene has begun).
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->SetUpdates(Controller::kOwnUpdate<T>);
    T& ref = *c;
    AddController(std::move(c));
    return ref;
  }

  /// Sets `field` (a controller's static instance field) to `c` now, and
  /// clears it when `c` is destroyed with the scene or its object.
  template <class T>
  void SetInstance(Instance<T>& field, T& c) {
    field = &c;
    instanceClears_.push_back({&c, [&field, &c] {
                                 if (field.get() == &c) field = nullptr;
                               }});
  }

  /// Awake for every controller in the order added, then Start for each.
  void Begin();
  bool begun() const { return begun_; }
  /// Runs one frame.
  void RunFrame();
  /// Runs frames until `seconds` of frame time have passed (rounded to whole frames).
  void Advance(double seconds);

  /// Whether this frame runs its presentation-only work: the texts, icons,
  /// button looks and cosmetic motion nobody reads on a frame that is never
  /// drawn. Decided at the start of each frame; true outside frames. Only
  /// work whose result is a pure function of the state may wait for it:
  /// what it sets on the next presented frame must be what it would have
  /// set had it run on every frame.
  bool presenting() const { return presenting_; }
  /// Every frame presents unless a runner opts out (the window draws every
  /// frame; tests and tools that do not opt out see no difference).
  void SetPresentEveryFrame(bool every) { presentEveryFrame_ = every; }
  bool presentEveryFrame() const { return presentEveryFrame_; }
  /// The next frame presents: a runner that opted out asks for it on the
  /// frame before anything looks (a reading, an input, a player's look).
  void PresentNextFrame() { presentNext_ = true; }

  long long frame() const { return frame_; }
  double time() const { return static_cast<double>(frame_) / kFramesPerSecond; }
  float deltaTime() const { return static_cast<float>(kFrameStep); }

  Scheduler& scheduler() { return scheduler_; }
  InputQueue& input() { return input_; }
  /// True during the frame in which the back key arrived.
  bool backPressed() const { return backPressed_; }
  /// Where the pointer of the input being delivered is (layout space): a
  /// button's operation may ask where it was pressed.
  Vec2 pointer() const { return pointer_; }
  /// True during the frame in which the player closed the window.
  bool closeRequested() const { return closeRequested_; }

  /// An animator on the scene object `objectName`; made on first use.
  Animator& AnimatorOf(const std::string& objectName);

  /// Adds a behaviour on `obj`: awoken and started at once if the scene has
  /// begun, destroyed with the object.
  template <class T, class... Args>
  T& AddBehaviour(SceneObject& obj, Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->SetUpdates(Controller::kOwnUpdate<T>);
    c->BindTo(&obj);
    T& ref = *c;
    AddController(std::move(c));
    return ref;
  }

  /// Every controller and behaviour of type T, in the order they were added.
  template <class T>
  std::vector<T*> ControllersOf() const {
    std::vector<T*> out;
    for (const auto& c : controllers_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }

  /// Destroys `obj` (its children and their behaviours) after `delay` seconds.
  void DestroyAfter(SceneObject* obj, double delay);
  /// Destroys `obj` now (not while its own behaviour is updating: use DestroyAfter(obj, 0) there).
  void Destroy(SceneObject* obj);
  /// Destroys every object of `objects` as Destroy does, in one pass over the
  /// behaviours, the pending destructions and each parent's children.
  void DestroyAll(const std::vector<SceneObject*>& objects);

  // Operations: what buttons and the scenario runner call by name.
  void Register(std::string operation, std::function<void()> fn);
  /// An operation with an int argument, bound as "Name:12" (a stage's select button).
  void RegisterInt(std::string operation, std::function<void(int)> fn);
  bool HasOperation(std::string_view operation) const;
  /// Calls an operation; false if none is registered under that name.
  bool Call(std::string_view operation);
  std::vector<std::string> Operations() const;

  // Fields: transient controller values a test may inspect ("MonsterData.monsterCurrentHp").
  void RegisterField(std::string name, std::function<std::string()> read);
  /// An array field inspected as "Name[i]".
  void RegisterArrayField(std::string name, int size, std::function<std::string(int)> read);
  /// The text of a field; false if none is registered under that name (or the index is out of range).
  bool ReadField(std::string_view name, std::string& out) const;

  /// Finds the shown button bound to `operation` (click, down or up); nullptr if none is shown.
  SceneObject* ShownButtonFor(std::string_view operation);
  /// Every button bound to `operation`, shown or not.
  std::vector<SceneObject*> ButtonsFor(std::string_view operation);

  /// Called at the end of every frame (the store commits there).
  void SetEndOfFrame(std::function<void()> fn) { endOfFrame_ = std::move(fn); }
  /// Called at the start of every frame (the store opens the frame's group there).
  void SetStartOfFrame(std::function<void()> fn) { startOfFrame_ = std::move(fn); }

  /// One object of type T per scene, made on first use: a registry that
  /// several controllers fill in their Awake (the panels, the held buttons),
  /// whichever of them wakes first. It lives as long as the scene.
  template <class T>
  T& Shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  /// A fault in how the scene's data and code fit together (a view a
  /// controller binds that the layout lacks): the scene build fails with it.
  void ReportBuildError(std::string message) { buildErrors_.push_back(std::move(message)); }
  const std::vector<std::string>& buildErrors() const { return buildErrors_; }

private:
  void AddController(std::unique_ptr<Controller> c);
  void Deliver(const InputEvent& e);
  /// ShownButtonFor while the frame's input is delivered: a tap is three
  /// events under one operation, and only an operation called between them can
  /// change the tree, so the button found is kept until a Call or the end of the delivery.
  SceneObject* DeliveryButtonFor(std::string_view operation);
  /// Clears the instance fields set to `c` (it is about to be destroyed).
  void ClearInstances(const Controller* c);
  void Wake(Controller& c);

  std::string name_;
  SceneObject root_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  Scheduler scheduler_;
  InputQueue input_;
  std::map<std::string, std::unique_ptr<Animator>, std::less<>> animators_;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
  std::map<std::string, std::function<void(int)>, std::less<>> intOperations_;
  struct Field {
    int size = -1;  ///< -1 for a plain field.
    std::function<std::string()> read;
    std::function<std::string(int)> readAt;
  };
  std::map<std::string, Field, std::less<>> fields_;
  struct PendingDestroy {
    SceneObject* obj;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  /// No pending destruction is due before this (it may be earlier than the true next one).
  double nextDestroyDue_ = std::numeric_limits<double>::infinity();
  std::unique_ptr<SceneObject> placeholder_;
  std::function<void()> endOfFrame_;
  std::map<std::type_index, std::shared_ptr<void>> shared_;
  std::vector<std::string> buildErrors_;
  struct InstanceClear {
    const Controller* controller;
    std::function<void()> clear;
  };
  std::vector<InstanceClear> instanceClears_;
  std::function<void()> startOfFrame_;
  NameIndex names_;  ///< In use while Begin binds the views; look-ups walk the tree otherwise.
  long long frame_ = 0;
  bool begun_ = false;
  enum class BeginStage { Awaking, Starting, Done };
  BeginStage beginStage_ = BeginStage::Awaking;  ///< Where Begin is, for controllers made meanwhile.
  bool backPressed_ = false;
  bool presenting_ = true;
  struct FoundButton {
    std::string operation;
    SceneObject* button = nullptr;
    bool valid = false;
  };
  FoundButton delivered_;  ///< The last button DeliveryButtonFor found (valid only while delivering).
  bool presentEveryFrame_ = true;
  bool presentNext_ = false;
  Vec2 pointer_;
  bool closeRequested_ = false;
};

}  // namespace tb
