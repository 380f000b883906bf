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
  Scheduler& s = owner_->scene().scheduler();
  s.CancelInvoke(owner_, armingName_);
  s.Invoke(owner_, armingName_, kHoldDelay, [this] { Arm(); });
}

void HoldRepeat::Arm() { armed_ = true; }

void HoldRepeat::Up() {
  armed_ = false;
  if (owner_) owner_->scene().scheduler().CancelInvoke(owner_, armingName_);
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
