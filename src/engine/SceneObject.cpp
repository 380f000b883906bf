/*
 * Keeps a tree in which parents own their children and each child holds a plain pointer back.
 * Adding and removing keep both directions in step and raise one counter shared by all trees.
 * Searching and cloning walk down the children; visibility, position and layout file come from
 * walking up the parents.
 */
#include "engine/SceneObject.h"

#include <algorithm>

namespace tb {

bool SceneObject::ShownInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->shown_) return false;
  return true;
}

SceneObject& SceneObject::AddChild(std::string name) { return AddChild(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  ++treeEdits_;
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<SceneObject> SceneObject::RemoveChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  // The child was moved out above, so erasing the emptied slot does not destroy it.
  children_.erase(it);
  ++treeEdits_;
  out->parent_ = nullptr;
  return out;
}

void SceneObject::RemoveChildrenIf(const std::function<bool(const SceneObject&)>& doomed) {
  if (std::erase_if(children_, [&](const std::unique_ptr<SceneObject>& c) { return doomed(*c); }) > 0) ++treeEdits_;
}

std::unique_ptr<SceneObject> SceneObject::Clone() const {
  auto copy = std::make_unique<SceneObject>(name_);
  copy->shown_ = shown_;
  copy->localPosition = localPosition;
  copy->size = size;
  copy->scale = scale;
  copy->rotationZ = rotationZ;
  copy->text = text;
  copy->picture = picture;
  copy->slider = slider;
  copy->button = button;
  copy->input = input;
  copy->layoutFile = layoutFile;
  // Going through AddChild sets each copy's parent, and also counts as a tree edit although the
  // source tree is unchanged.
  for (const auto& c : children_) copy->AddChild(c->Clone());
  return copy;
}

SceneObject* SceneObject::Find(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (SceneObject* found = c->Find(name)) return found;
  return nullptr;
}

Vec2 SceneObject::WorldPosition() const {
  // Rotation of parents is not applied: the game only rotates leaves (the sword, particles).
  Vec2 p = localPosition;
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    // A local x of 10 under a parent at 100 with scale 2 gives 100 + 10 * 2 = 120.
    p.x = o->localPosition.x + p.x * o->scale.x;
    p.y = o->localPosition.y + p.y * o->scale.y;
  }
  return p;
}

const std::string& SceneObject::LayoutFileOf() const {
  const SceneObject* o = this;
  while (o->layoutFile.empty() && o->parent_) o = o->parent_;
  return o->layoutFile;
}

}  // namespace tb
