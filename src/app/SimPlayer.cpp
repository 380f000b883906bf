#include "app/SimPlayer.h"

#include <cmath>
#include <ostream>

#include "state/NumberText.h"

namespace tb {

bool SimPlayer::Press(std::string_view operation) {
  Scene* scene = game_.scene();
  if (!scene) return false;
  TapInput::Aim aim = TapInput::AimAt(scene->root(), operation);
  if (!aim.button || !aim.onScreen || !aim.reached()) return false;
  taps_.Tap(TapInput::kScript, aim.point, scene->root(), scene->input());
  if (trace_) *trace_ << NumberText::Shortest(std::round(scene->time() * 100) / 100) << " press " << operation << "\n";
  return true;
}

bool SimPlayer::Shown(std::string_view name) {
  Scene* scene = game_.scene();
  if (!scene) return false;
  // The names asked for are the layout's own panels, which live as long as
  // the scene: each is found once (a walk of the whole tree) until Reset.
  if (scene != foundIn_) {
    found_.clear();
    foundIn_ = scene;
  }
  auto it = found_.find(name);
  if (it == found_.end()) it = found_.emplace(std::string(name), scene->Find(name)).first;
  SceneObject* o = it->second;
  return o && o->ShownInHierarchy();
}

}  // namespace tb
