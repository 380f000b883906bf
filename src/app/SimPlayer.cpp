#include "app/SimPlayer.h"

#include <cmath>
#include <ostream>

#include "state/NumberText.h"

namespace tb {

namespace {

void CollectBound(SceneObject& o, std::string_view operation, std::vector<SceneObject*>& out) {
  if (TapInput::BoundTo(o, operation)) out.push_back(&o);
  for (auto& c : o.children()) CollectBound(*c, operation, out);
}

}  // namespace

void SimPlayer::Forget(Scene* scene) {
  if (scene == foundIn_) return;
  found_.clear();
  bound_.clear();
  foundIn_ = scene;
}

bool SimPlayer::Press(std::string_view operation) {
  Scene* scene = game_.scene();
  if (!scene) return false;
  Forget(scene);
  // The buttons an operation is bound to are the layout's own, which live as
  // long as the scene: they are found once (a walk of the whole tree), and a
  // press looks only at those of them that are shown now, in tree order, as
  // a walk of the shown tree would find them. Most presses find none shown.
  auto it = bound_.find(operation);
  if (it == bound_.end()) {
    it = bound_.emplace(std::string(operation), std::vector<SceneObject*>{}).first;
    CollectBound(scene->root(), operation, it->second);
  }
  shown_.clear();
  for (SceneObject* b : it->second)
    if (TapInput::BoundTo(*b, operation) && b->ShownInHierarchy()) shown_.push_back(b);
  if (shown_.empty()) return false;
  TapInput::Aim aim = TapInput::AimAmong(scene->root(), shown_);
  if (!aim.button || !aim.onScreen || !aim.reached()) return false;
  taps_.Tap(TapInput::kScript, aim, scene->input());  // the aim has hit-tested its point
  if (trace_) *trace_ << NumberText::Shortest(std::round(scene->time() * 100) / 100) << " press " << operation << "\n";
  return true;
}

bool SimPlayer::Shown(std::string_view name) {
  Scene* scene = game_.scene();
  if (!scene) return false;
  // The names asked for are the layout's own panels, which live as long as
  // the scene: each is found once (a walk of the whole tree) until Reset.
  Forget(scene);
  auto it = found_.find(name);
  if (it == found_.end()) it = found_.emplace(std::string(name), scene->Find(name)).first;
  SceneObject* o = it->second;
  return o && o->ShownInHierarchy();
}

}  // namespace tb
