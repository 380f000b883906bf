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
  SceneObject* o = scene ? scene->Find(name) : nullptr;
  return o && o->ShownInHierarchy();
}

}  // namespace tb
