#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/SceneObject.h"

namespace tb {

/// Finds objects of one tree by name without walking it: while a scene is
/// built, its controllers bind hundreds of views by name, and each walk of
/// the few thousand objects cost more than the rest of the build. The index
/// answers exactly what SceneObject::Find would (the first object of that
/// name, depth first, under the object asked), and is made again after any
/// change to any tree (SceneObject::TreeEdits).
class NameIndex {
public:
  /// Turns the index on for `root`'s tree (made at the first look-up) or off (look-ups walk the tree).
  void Use(SceneObject* root) {
    root_ = root;
    built_ = false;
    byName_.clear();
  }
  /// The first object named `name` under `within` (depth first, `within` included).
  SceneObject* Find(SceneObject& within, std::string_view name);

private:
  void Build();
  bool InTree(const SceneObject& o) const;

  SceneObject* root_ = nullptr;
  bool built_ = false;
  std::uint64_t edits_ = 0;  ///< SceneObject::TreeEdits() when built.
  /// Every object of each name, in depth-first order.
  std::unordered_map<std::string_view, std::vector<SceneObject*>> byName_;
};

}  // namespace tb
