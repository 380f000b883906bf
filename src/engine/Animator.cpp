#include "engine/Animator.h"

#include <algorithm>

namespace tb {

namespace {
// Frame steps are float sixtieths: summed over a swing they land a hair short of
// (or past) an event placed on a frame, which must still fire on that frame.
constexpr float kClipSlack = 1e-4f;
}  // namespace

void Animator::AddClip(AnimationClip clip) {
  clips_.push_back(std::move(clip));
  currentClip_ = nullptr;  // the vector may have moved
  for (const auto& c : clips_)
    if (c.name == current_) currentClip_ = &c;
}

void Animator::SetTrigger(std::string_view trigger) {
  // Set every frame by auto touch: a name already known is found without making a string of it.
  if (lastTrigger_.entry && lastTrigger_.entry->first == trigger) {
    lastTrigger_.entry->second = true;
    return;
  }
  auto it = triggers_.find(trigger);
  if (it != triggers_.end())
    it->second = true;
  else
    it = triggers_.emplace(std::string(trigger), true).first;
  lastTrigger_.entry = &*it;
}

void Animator::ResetTrigger(std::string_view trigger) {
  auto it = triggers_.find(trigger);
  if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  auto it = triggers_.find(trigger);
  return it != triggers_.end() && it->second;
}

std::pair<const std::string, float>* Animator::FindFloat(std::string_view name) const {
  if (lastFloat_.entry && lastFloat_.entry->first == name) return lastFloat_.entry;
  auto it = floats_.find(name);
  if (it == floats_.end()) return nullptr;
  // The map is this animator's own and only ever grows: the entry outlives the look-up.
  lastFloat_.entry = const_cast<std::pair<const std::string, float>*>(&*it);
  return lastFloat_.entry;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto* e = FindFloat(name)) {
    e->second = value;
    return;
  }
  floats_.emplace(std::string(name), value);
}

float Animator::GetFloat(std::string_view name, float fallback) const {
  const auto* e = FindFloat(name);
  return e ? e->second : fallback;
}

float Animator::Speed() const { return GetFloat(speedParameter_, 1.f); }

float Animator::normalizedTime() const {
  if (!currentClip_ || currentClip_->length <= 0) return 0;
  return clipTime_ / currentClip_->length;
}

bool Animator::StartTriggered() {
  for (const auto& clip : clips_) {
    auto it = triggers_.find(clip.name);
    if (it == triggers_.end() || !it->second) continue;
    it->second = false;  // a trigger is consumed by the transition it fires
    current_ = clip.name;
    currentClip_ = &clip;
    clipTime_ = 0;
    fresh_ = true;
    return true;
  }
  return false;
}

void Animator::Update(float dt) {
  float remaining = dt * Speed();
  if (remaining <= 0) return;
  // A long step may finish one swing and start the next; bounded so a zero-length clip cannot spin.
  for (int guard = 0; guard < 16; ++guard) {
    if (!currentClip_ && !StartTriggered()) return;
    const AnimationClip& clip = *currentClip_;
    const float from = clipTime_;
    float to = from + remaining;
    const bool ends = to + kClipSlack >= clip.length;
    if (ends) to = clip.length;
    // Events at 0 fire on the clip's first update, as they do at the start of a swing.
    for (const auto& e : clip.events)
      if ((fresh_ || e.time > from + kClipSlack) && e.time <= to + kClipSlack && sink_) sink_(e.name);
    fresh_ = false;
    if (!ends) {
      clipTime_ = to;
      return;
    }
    // The next waiting swing starts in this same update, with what is left of the step.
    remaining = std::max(0.f, remaining - (clip.length - from));
    current_.clear();
    currentClip_ = nullptr;
    clipTime_ = 0;
  }
}

}  // namespace tb
