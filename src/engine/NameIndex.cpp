#include "engine/NameIndex.h"

namespace tb {

namespace {

bool Under(const SceneObject* o, const SceneObject& within) {
  for (; o; o = o->parent())
    if (o == &within) return true;
  return false;
}

}  // namespace

bool NameIndex::InTree(const SceneObject& o) const {
  const SceneObject* top = &o;
  while (top->parent()) top = top->parent();
  return top == root_;
}

void NameIndex::Build() {
  byName_.clear();
  std::vector<SceneObject*> stack{root_};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    byName_[o->name()].push_back(o);
    // Pushed last child first, so the first child comes off next: depth-first order.
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  edits_ = SceneObject::TreeEdits();
  built_ = true;
}

SceneObject* NameIndex::Find(SceneObject& within, std::string_view name) {
  if (!root_ || !InTree(within)) return within.Find(name);
  if (!built_ || edits_ != SceneObject::TreeEdits()) Build();
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  // Depth-first order over the tree is depth-first order over every subtree of it.
  for (SceneObject* o : it->second)
    if (Under(o, within)) return o;
  return nullptr;
}

}  // namespace tb
