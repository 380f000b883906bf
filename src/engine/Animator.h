#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

/// A named moment inside a clip.
struct ClipEvent {
  float time;        ///< Seconds from the clip's start, at speed 1.
  std::string name;  ///< The handler the event calls ("IsCriticalEvent", "HitEvent").
};

/// An animation clip: a length and its events.
struct AnimationClip {
  std::string name;
  float length = 0;  ///< Seconds at speed 1.
  std::vector<ClipEvent> events;
};

/// A small animator for the hero's swings. It idles until a trigger that
/// names a clip is set; then it plays that clip once, raising its events as
/// their times are passed, and returns to idle. A swing is never cut short:
/// a trigger set during a swing stays set and starts the next swing when this
/// one ends, so taps faster than the swing queue up one swing per trigger name.
class Animator {
public:
  using EventSink = std::function<void(const std::string& eventName)>;

  /// Adds a clip started by the trigger of the same name.
  void AddClip(AnimationClip clip);
  void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  /// A float parameter; "AttackSpeed" scales the clips' playback speed.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0.f) const;
  void SetSpeedParameter(std::string name) { speedParameter_ = std::move(name); }

  /// Advances by `dt` seconds of frame time, raising the events passed.
  void Update(float dt);

  /// The clip playing, or empty when idle.
  const std::string& current() const { return current_; }
  /// Seconds into the current clip (at speed 1).
  float clipTime() const { return clipTime_; }
  /// 0..1 progress of the current clip, for drawing.
  float normalizedTime() const;

private:
  bool StartTriggered();
  float Speed() const;

  std::vector<AnimationClip> clips_;  ///< Checked in order: the first set trigger wins.
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, float, std::less<>> floats_;
  /// The entry of a map last found: the speed is set and read and a swing's
  /// trigger set every frame, and a map's entries stay put (none is ever
  /// removed). A copy finds its own.
  template <class V>
  struct LastEntry {
    std::pair<const std::string, V>* entry = nullptr;
    LastEntry() = default;
    LastEntry(const LastEntry&) {}
    LastEntry& operator=(const LastEntry&) {
      entry = nullptr;
      return *this;
    }
  };
  mutable LastEntry<float> lastFloat_;
  LastEntry<bool> lastTrigger_;
  /// The entry of `name` in floats_, or nullptr.
  std::pair<const std::string, float>* FindFloat(std::string_view name) const;
  std::string speedParameter_ = "AttackSpeed";
  std::string current_;
  const AnimationClip* currentClip_ = nullptr;
  float clipTime_ = 0;
  bool fresh_ = false;  ///< The current clip has not been advanced yet: its events at 0 are still to come.
  EventSink sink_;
};

}  // namespace tb
