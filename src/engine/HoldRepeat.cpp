#include "engine/HoldRepeat.h"

#include <algorithm>

#include "engine/Scene.h"

namespace tb {

namespace {

/// The held buttons of one scene, for CancelAll.
struct HeldButtons {
  std::vector<HoldRepeat*> all;
};

}  // namespace

HoldRepeat::~HoldRepeat() {
  if (!owner_) return;
  auto& all = owner_->scene().Shared<HeldButtons>().all;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void HoldRepeat::Bind(Controller& owner, std::string armingName, std::function<void()> step) {
  if (!owner_) owner.scene().Shared<HeldButtons>().all.push_back(this);
  owner_ = &owner;
  armingName_ = std::move(armingName);
  step_ = std::move(step);
}

void HoldRepeat::Down() {
  if (!owner_) return;
  pressed_ = true;
  released_ = false;
  refusalTold_ = false;
  Scheduler& s = owner_->scene().scheduler();
  s.CancelInvoke(owner_, armingName_);
  s.Invoke(owner_, armingName_, kHoldDelay, [this] { Arm(); });
  armingPending_ = true;
}

void HoldRepeat::Arm() {
  armed_ = true;
  armingPending_ = false;
}

void HoldRepeat::Release() {
  armed_ = false;
  if (!owner_) return;
  // Released buttons are let go every frame while their panel is closed: only
  // an arming still scheduled needs finding in the scheduler.
  if (armingPending_) owner_->scene().scheduler().CancelInvoke(owner_, armingName_);
  armingPending_ = false;
  if (pressed_ && !released_) {
    released_ = true;
    releaseFrame_ = owner_->scene().frame();
  }
}

bool HoldRepeat::TellRefusal() {
  // The press lasts from pointer down through the click of its release.
  const bool inPress = owner_ && pressed_ && (!released_ || owner_->scene().frame() == releaseFrame_);
  if (!inPress) return true;
  if (refusalTold_) return false;
  refusalTold_ = true;
  return true;
}

void HoldRepeat::Tick(bool shown) {
  if (!shown) {
    if (armed_) Up();
    return;
  }
  if (armed_ && step_) step_();
}

void HoldRepeat::CancelAll(Scene& scene) {
  for (HoldRepeat* h : std::vector<HoldRepeat*>(scene.Shared<HeldButtons>().all)) h->Up();
}

}  // namespace tb
