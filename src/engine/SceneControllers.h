#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Scene;

/// Which controllers a scene is built with. Each controller's own .cpp file
/// enters itself with TB_SCENE_CONTROLLER (or TB_SCENE_BEHAVIOUR for one that
/// sits on a layout object), so a new controller touches no shared list.
///
/// The order number decides the order of the Awakes (and then of the
/// Starts): the lower first. The numbers are spaced in hundreds by part of
/// the game, as docs/ARCHITECTURE.md lists them; two controllers of one
/// scene never share a number.
struct SceneControllerEntry {
  const char* scene;  ///< "Main", "Title".
  int order;
  const char* name;   ///< The class name, for messages.
  void (*make)(Scene&);
};

/// Enters a controller; called during static initialisation by the macros below.
bool RegisterSceneController(const char* scene, int order, const char* name, void (*make)(Scene&));

/// The entries of `scene`, in order.
std::vector<SceneControllerEntry> SceneControllers(std::string_view scene);

/// Adds every controller entered for `scene` in order; two entries with one
/// order number are a build error of the scene (reported on it).
void AddSceneControllers(Scene& scene);

}  // namespace tb

#define TB_SCENE_CONTROLLER_CAT2(a, b) a##b
#define TB_SCENE_CONTROLLER_CAT(a, b) TB_SCENE_CONTROLLER_CAT2(a, b)

/// Builds `Class` with the scene named `SceneName`, at `Order`; the optional
/// last argument names its static instance field, which the scene then sets
/// before any Awake and clears when the controller goes:
///   TB_SCENE_CONTROLLER("Main", 100, DataCtrl, dataCtrl)
#define TB_SCENE_CONTROLLER(SceneName, Order, Class, ...)                                                 \
  namespace {                                                                                             \
  [[maybe_unused]] const bool TB_SCENE_CONTROLLER_CAT(tbSceneController_, __LINE__) =                     \
      ::tb::RegisterSceneController(SceneName, Order, #Class, [](::tb::Scene& s) {                        \
        [[maybe_unused]] Class& c = s.Add<Class>();                                                       \
        __VA_OPT__(s.SetInstance(Class::__VA_ARGS__, c);)                                                 \
      });                                                                                                 \
  }

/// Builds `Class` as a behaviour of the layout object `ObjectName` (none if the layout lacks it).
#define TB_SCENE_BEHAVIOUR(SceneName, Order, Class, ObjectName, ...)                                      \
  namespace {                                                                                             \
  [[maybe_unused]] const bool TB_SCENE_CONTROLLER_CAT(tbSceneController_, __LINE__) =                     \
      ::tb::RegisterSceneController(SceneName, Order, #Class, [](::tb::Scene& s) {                        \
        if (::tb::SceneObject* o = s.Find(ObjectName)) {                                                  \
          [[maybe_unused]] Class& c = s.AddBehaviour<Class>(*o);                                          \
          __VA_OPT__(s.SetInstance(Class::__VA_ARGS__, c);)                                               \
        }                                                                                                 \
      });                                                                                                 \
  }
