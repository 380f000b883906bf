#include "engine/Animator.h"

namespace tb {

void Animator::AddClip(AnimationClip clip) {
  clips_.push_back(std::move(clip));
  currentClip_ = nullptr;  // the vector may have moved
  for (const auto& c : clips_)
    if (c.name == current_) currentClip_ = &c;
}

void Animator::SetTrigger(std::string_view trigger) { triggers_[std::string(trigger)] = true; }

void Animator::ResetTrigger(std::string_view trigger) {
  auto it = triggers_.find(trigger);
  if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  auto it = triggers_.find(trigger);
  return it != triggers_.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

float Animator::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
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
    float from = clipTime_;
    float to = from + remaining;
    bool ends = to >= clip.length;
    if (ends) to = clip.length;
    // An event at time 0 fires on the clip's first update, as it does at the start of a swing.
    for (const auto& e : clip.events)
      if ((e.time > from || (from == 0 && e.time == 0)) && e.time <= to && sink_) sink_(e.name);
    if (!ends) {
      clipTime_ = to;
      return;
    }
    remaining -= clip.length - from;
    current_.clear();
    currentClip_ = nullptr;
    clipTime_ = 0;
    if (remaining <= 0) {
      StartTriggered();  // the next swing starts at once when one is waiting
      return;
    }
  }
}

}  // namespace tb
