#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/AudioService.h"

struct Mix_Chunk;

namespace tb {

/// The game's sounds through SDL_mixer. Every effect source
/// (assets/sounds/<source>.wav or .ogg) and every music track
/// (assets/music/<track>.ogg or .wav) is loaded at open and has a channel of
/// its own: an effect restarts only itself, and a paused track (the main
/// music while the boss music plays) resumes where it stopped. One-shot
/// clips share a pool of channels and overlap. A name with no file is
/// logged once and stays silent.
///
/// When no sound device opens, the service stays silent (one log line) and
/// the game goes on.
class MixerAudio : public AudioService {
public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Opens the sound device and loads the files under `assetsDir`; false when there is no device.
  bool Open(const std::string& assetsDir);
  bool open() const { return open_; }

  void PlayEffect(const std::string& source) override;
  void PlayOneShot(const std::string& source, const std::string& clip, float volume) override;
  void PlayMusic(const std::string& track) override;
  void StopMusic(const std::string& track) override;
  void PauseMusic(const std::string& track) override;
  void UnpauseMusic(const std::string& track) override;
  /// Silences every track (the scene was rebuilt and starts its music anew).
  void StopAllMusic();

  /// What a track or effect is doing now.
  enum class State { Silent, Playing, Paused };
  State EffectState(std::string_view source) const;
  State MusicState(std::string_view track) const;
  std::size_t effectCount() const { return effects_.size(); }
  std::size_t trackCount() const { return music_.size(); }

  static constexpr int kPoolChannels = 8;  ///< Channels shared by one-shot clips.
  static constexpr int kPoolGroup = 1;     ///< Their group tag.
  static constexpr float kMusicVolume = 0.6f;  ///< Music sits under the effects.

private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    std::string path;  ///< A music track's file while it waits to be decoded (at its first play).
  };
  using Clips = std::map<std::string, Clip, std::less<>>;
  /// Finds every .wav/.ogg in `dir` for `into`, by file name without extension;
  /// decodes them now when `decodeNow`, else when each first plays. A music
  /// track is seconds of sound decoded into memory: the start decodes none.
  static void LoadDir(const std::string& dir, Clips& into, bool decodeNow);
  /// The clip named `name`, or null (logged once per name).
  const Clip* Lookup(const Clips& clips, std::string_view name, const char* what);
  State StateOf(const Clips& clips, std::string_view name) const;
  void Close();

  Clips effects_, music_;
  std::set<std::string, std::less<>> missing_;
  std::string assetsDir_;
  bool open_ = false;
  bool startedAudio_ = false;  ///< We started SDL's audio subsystem (and stop it).
};

}  // namespace tb
