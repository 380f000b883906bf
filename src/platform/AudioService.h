#pragma once
#include <string>

namespace tb {

/// Plays the game's clips. The window front end plays them through its
/// mixer; headless runs keep the default, which plays nothing (what was
/// played is recorded by the audio controller in the sound log).
class AudioService {
public:
  virtual ~AudioService() = default;
  /// (Re)starts the effect source `source` ("hit01") from the beginning.
  virtual void PlayEffect(const std::string& /*source*/) {}
  /// Plays `clip` once on `source` without cutting earlier plays.
  virtual void PlayOneShot(const std::string& /*source*/, const std::string& /*clip*/, float /*volume*/) {}
  /// Music tracks "BGMMain", "BGMBoss", "BGMGoldSword".
  virtual void PlayMusic(const std::string& /*track*/) {}
  virtual void StopMusic(const std::string& /*track*/) {}
  virtual void PauseMusic(const std::string& /*track*/) {}
  virtual void UnpauseMusic(const std::string& /*track*/) {}
};

}  // namespace tb
