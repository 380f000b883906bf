#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/AudioService.h"

struct Mix_Chunk;

namespace tb {

/// The game's sounds through SDL_mixer. Every effect source
/// (assets/sounds/<source>.wav or .ogg) and every music track
/// (assets/music/<track>.ogg or .wav) is found at open and has a channel of
/// its own: an effect restarts only itself, and a paused track (the main
/// music while the boss music plays) resumes where it stopped. One-shot
/// clips share a pool of channels and overlap. A name with no file is
/// logged once and stays silent.
///
/// The sounds decode on a helper thread, so opening costs the window's start
/// no decoding: the effects from the open on (an effect played before its
/// turn is decoded at once and plays), each track when first asked for. A
/// track asked for while it decodes counts as playing (or paused) and starts
/// so at the first Pump after its decoding, a few frames later.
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
  /// Starts the tracks whose decoding finished and that are wanted (the window calls it every pass).
  void Pump();
  /// Waits until every sound asked for so far is decoded, then pumps.
  void Settle();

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
  enum class Job { None, Queued, Decoding, Done };
  enum class Want { None, Play, Paused };
  struct Clip {
    Mix_Chunk* chunk = nullptr;  ///< Once settled: the decoded sound, or null when it did not load.
    int channel = -1;
    std::string path;
    bool music = false;
    bool asked = false;          ///< Handed to the decoding thread (this thread's own note of it).
    bool settled = false;        ///< Its decoding is over and taken in.
    Want want = Want::None;      ///< A track asked for while it decodes.
    // Shared with the decoding thread, under mutex_:
    Job job = Job::None;
    Mix_Chunk* decoded = nullptr;
    std::string error;
  };
  using Clips = std::map<std::string, Clip, std::less<>>;
  /// Finds every .wav/.ogg in `dir` for `into`, by file name without extension.
  static void FindDir(const std::string& dir, Clips& into, bool music);
  /// The clip named `name`, or null (logged once per name).
  Clip* Lookup(Clips& clips, std::string_view name, const char* what);
  State StateOf(const Clips& clips, std::string_view name) const;
  /// Hands `clip` to the decoding thread (first in line when `first`).
  void Queue(Clip& clip, bool first);
  /// Waits for `clip`'s decoding (or decodes it here when the thread has not begun it) and takes it in.
  void Await(Clip& clip);
  /// Takes in a decoded clip (lock held by the caller): logs a failure, starts a wanted track.
  void TakeIn(Clip& clip);
  void Decode();
  void Close();

  Clips effects_, music_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Clip*> queue_;
  std::size_t unsettled_ = 0;  ///< Clips queued and not yet taken in.
  bool stopping_ = false;
  std::thread decoder_;
  std::set<std::string, std::less<>> missing_;
  std::string assetsDir_;
  bool open_ = false;
  bool startedAudio_ = false;  ///< We started SDL's audio subsystem (and stop it).
};

}  // namespace tb
