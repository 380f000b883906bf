#include "engine/SceneControllers.h"

#include <algorithm>

#include "engine/Scene.h"

namespace tb {

namespace {

std::vector<SceneControllerEntry>& Entries() {
  // A function's static: filled during static initialisation, whatever the order of the files.
  static std::vector<SceneControllerEntry> entries;
  return entries;
}

}  // namespace

bool RegisterSceneController(const char* scene, int order, const char* name, void (*make)(Scene&)) {
  Entries().push_back({scene, order, name, make});
  return true;
}

std::vector<SceneControllerEntry> SceneControllers(std::string_view scene) {
  std::vector<SceneControllerEntry> out;
  for (const SceneControllerEntry& e : Entries())
    if (scene == e.scene) out.push_back(e);
  // Ties are a fault reported below; the name keeps even that order the same on every run.
  std::sort(out.begin(), out.end(), [](const SceneControllerEntry& a, const SceneControllerEntry& b) {
    return a.order != b.order ? a.order < b.order : std::string_view(a.name) < std::string_view(b.name);
  });
  return out;
}

void AddSceneControllers(Scene& scene) {
  const std::vector<SceneControllerEntry> entries = SceneControllers(scene.name());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i].order == entries[i - 1].order)
      scene.ReportBuildError("controllers " + std::string(entries[i - 1].name) + " and " + entries[i].name +
                             " share the order number " + std::to_string(entries[i].order) + " in scene " +
                             scene.name());
    entries[i].make(scene);
  }
}

}  // namespace tb
