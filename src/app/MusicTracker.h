#pragma once
#include <string>
#include <vector>

#include "app/FrameResult.h"
#include "platform/AudioService.h"

namespace tb {

/// The audio service the game talks to: it passes every call on to the
/// backend in force (the window's mixer, or silence) and keeps what music
/// should be sounding, so a backend installed later, or a scene that goes,
/// can be brought in step without asking the scene.
class MusicTracker final : public AudioService {
public:
  explicit MusicTracker(AudioService* backend) : backend_(backend) {}

  void PlayEffect(const std::string& source) override { backend_->PlayEffect(source); }
  void PlayOneShot(const std::string& source, const std::string& clip, float volume) override {
    backend_->PlayOneShot(source, clip, volume);
  }
  void PlayMusic(const std::string& track) override;
  void StopMusic(const std::string& track) override;
  void PauseMusic(const std::string& track) override;
  void UnpauseMusic(const std::string& track) override;

  /// Replaces the backend and starts on it what should be sounding.
  void SetBackend(AudioService* backend);
  /// Stops every track still sounding (its scene has gone).
  void StopAll();
  const std::vector<MusicTrack>& sounding() const { return sounding_; }

private:
  MusicTrack* Find(const std::string& track);

  AudioService* backend_;
  std::vector<MusicTrack> sounding_;
};

}  // namespace tb
