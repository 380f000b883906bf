/*
 * Finds sound files, decodes them in the background and plays them through SDL_mixer. A clip goes
 * from FindDir to Queue, is decoded by Decode or by Await, and reaches playback once TakeIn
 * publishes its chunk. The mutex guards the queue, the unsettled count and each clip's job,
 * decoded chunk and error; settled, chunk and want belong to the thread that calls the public
 * methods. Effects wait for their decoding, while music records a wish that Pump carries out
 * later. Open must fill both maps before the decoder starts, because the queue holds pointers into
 * them.
 */
#include "render/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace tb {

namespace {
// Maps 0..1 to SDL_mixer's 0..128, rounded to nearest and clamped outside that range: 0.6 gives
// 76.8 + 0.5, cut to 77.
int Volume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

MixerAudio::~MixerAudio() { Close(); }

void MixerAudio::Close() {
  if (decoder_.joinable()) {
    {
      // Set under the lock, so the decoder cannot miss it between testing its condition and going
      // to sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    // Joined before any clip is freed: the decoder may still be writing to one. A decode in
    // progress is finished first.
    decoder_.join();
  }
  if (open_) {
    // Channels must stop before the chunks they play are freed.
    Mix_HaltChannel(-1);
    for (Clips* clips : {&effects_, &music_})
      for (auto& [name, clip] : *clips) {
        Mix_FreeChunk(clip.chunk);
        // The two pointers are equal once TakeIn has run, so this frees only a chunk that was
        // decoded but never taken in.
        if (clip.decoded != clip.chunk) Mix_FreeChunk(clip.decoded);
      }
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
  }
  effects_.clear();
  music_.clear();
  queue_.clear();
  unsettled_ = 0;
  // Reset for a later Open, whose new decoder would otherwise return at once.
  stopping_ = false;
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  startedAudio_ = false;
}

bool MixerAudio::Open(const std::string& assetsDir) {
  Close();
  assetsDir_ = assetsDir;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogLine(std::string("audio: no sound (SDL audio: ") + SDL_GetError() + "); the game plays silently");
      return false;
    }
    // Noted only when the subsystem was not already running, so Close leaves alone one that
    // somebody else started.
    startedAudio_ = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogLine(std::string("audio: no sound device (") + Mix_GetError() + "); the game plays silently");
    Mix_Quit();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
    return false;
  }
  open_ = true;
  FindDir(assetsDir + "/sounds", effects_, false);
  FindDir(assetsDir + "/music", music_, true);

  // Channels: one per effect, one per track (reserved: one-shots never take
  // them), then the one-shot pool.
  int own = static_cast<int>(effects_.size() + music_.size());
  // With 10 effects and 3 tracks, own is 13: effects get channels 0-9, tracks 10-12 and the pool
  // 13-20.
  Mix_AllocateChannels(own + kPoolChannels);
  Mix_ReserveChannels(own);
  Mix_GroupChannels(own, own + kPoolChannels - 1, kPoolGroup);
  int next = 0;
  for (auto& [name, clip] : effects_) clip.channel = next++;
  for (auto& [name, clip] : music_) {
    clip.channel = next++;
    // The volume belongs to the channel, not the play, so setting it once lasts for every later
    // start of the track.
    Mix_Volume(clip.channel, Volume(kMusicVolume));
  }
  LogLine("audio: " + std::to_string(effects_.size()) + " effects and " + std::to_string(music_.size()) +
          " music tracks from " + assetsDir);
#ifndef __EMSCRIPTEN__
  // SDL picks its sample converters on first use, unguarded: picked here, on
  // this thread, before the decoding thread and this one can both convert.
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
  decoder_ = std::thread([this] { Decode(); });
#endif
  // Music is seconds of sound decoded into memory: a track decodes when first asked for.
  for (auto& [name, clip] : effects_) Queue(clip, false);
  return true;
}

void MixerAudio::FindDir(const std::string& dir, Clips& into, bool music) {
  namespace fs = std::filesystem;
  // With an error code, a missing or unreadable directory gives an empty list instead of an
  // exception.
  std::error_code ec;
  std::vector<fs::path> files;
  if (fs::is_directory(dir, ec))
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::string ext = entry.path().extension().string();
      if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
    }
  // Directory order is unspecified; sorting makes the channel numbers and the choice between
  // same-named files repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string name = f.stem().string();
    if (into.count(name)) continue;  // x.ogg beside x.wav: the first is kept
    Clip& clip = into[name];
    clip.path = f.string();
    clip.music = music;
  }
}

void MixerAudio::Queue(Clip& clip, bool first) {
  // A clip is queued at most once, even after a failed load. A later call with first set does not
  // move it forward either.
  if (clip.settled || clip.asked) return;
  clip.asked = true;
#ifdef __EMSCRIPTEN__
  (void)first;
  clip.decoded = Mix_LoadWAV(clip.path.c_str());  // no threads: decoded here, as it is asked for
  if (!clip.decoded) clip.error = Mix_GetError();
  clip.job = Job::Done;
  // Settled before Queue returns, so a caller must set want beforehand for the track to start
  // here.
  TakeIn(clip);
#else
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clip.job = Job::Queued;
    if (first)
      queue_.push_front(&clip);
    else
      queue_.push_back(&clip);
    ++unsettled_;
  }
  changed_.notify_all();
#endif
}

void MixerAudio::Decode() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping wins over clips still in the queue; they are left undecoded.
    if (stopping_) return;
    Clip* clip = queue_.front();
    queue_.pop_front();
    if (clip->job != Job::Queued) continue;  // Await decoded it
    clip->job = Job::Decoding;
    const std::string path = clip->path;
    // Decoding runs unlocked so that the other thread can queue, pump or play meanwhile; the
    // Decoding state keeps Await from taking the same clip.
    lock.unlock();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // SDL keeps its error text per thread, so it is copied here for TakeIn to log from the other
    // one.
    const std::string error = chunk ? std::string() : Mix_GetError();
    lock.lock();
    clip->decoded = chunk;
    clip->error = error;
    clip->job = Job::Done;
    changed_.notify_all();
  }
}

void MixerAudio::Await(Clip& clip) {
  if (clip.settled) return;
  Queue(clip, true);
  // Without threads, Queue has already decoded the clip and taken it in.
  if (clip.settled) return;
  std::unique_lock<std::mutex> lock(mutex_);
  if (clip.job == Job::Queued) {  // not begun: decoded here rather than wait in line
    // Claims the clip. Its pointer stays in the queue, and Decode drops it on seeing the changed
    // state.
    clip.job = Job::Decoding;
    lock.unlock();
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
    const std::string error = chunk ? std::string() : Mix_GetError();
    lock.lock();
    clip.decoded = chunk;
    clip.error = error;
    clip.job = Job::Done;
  }
  // Passes at once if the clip was decoded above or earlier; otherwise sleeps until Decode
  // announces it.
  changed_.wait(lock, [&] { return clip.job == Job::Done; });
  --unsettled_;
  TakeIn(clip);
}

void MixerAudio::TakeIn(Clip& clip) {
  // Set on failure too, so a broken file is logged once and not tried again.
  clip.settled = true;
  clip.chunk = clip.decoded;
  if (!clip.chunk) {
    LogLine("audio: cannot load " + clip.path + ": " + clip.error + "; it stays silent");
    return;
  }
  if (clip.want == Want::None) return;
  Mix_PlayChannel(clip.channel, clip.chunk, -1);
  // Started and then paused, so the channel holds the track at its beginning for UnpauseMusic to
  // resume.
  if (clip.want == Want::Paused) Mix_Pause(clip.channel);
  clip.want = Want::None;
}

void MixerAudio::Pump() {
  if (!open_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Spares the walk over all clips on the many passes when nothing is pending.
  if (unsettled_ == 0) return;
  for (Clips* clips : {&effects_, &music_})
    for (auto& [name, clip] : *clips)
      if (!clip.settled && clip.job == Job::Done) {
        --unsettled_;
        TakeIn(clip);
      }
}

void MixerAudio::Settle() {
  if (!open_) return;
  for (Clips* clips : {&effects_, &music_})
    for (auto& [name, clip] : *clips)
      if (clip.asked) Await(clip);
}

MixerAudio::Clip* MixerAudio::Lookup(Clips& clips, std::string_view name, const char* what) {
  auto it = clips.find(name);
  // The pointer stays good until Close clears the map, as map nodes do not move.
  if (it != clips.end()) return &it->second;
  if (missing_.find(name) == missing_.end()) {
    missing_.emplace(name);
    LogLine("audio: no " + std::string(what) + " file for " + std::string(name) + " under " + assetsDir_ +
            "; it stays silent");
  }
  return nullptr;
}

void MixerAudio::PlayEffect(const std::string& source) {
  if (!open_) return;
  Clip* c = Lookup(effects_, source, "sound");
  if (!c) return;
  Await(*c);
  if (c->chunk) Mix_PlayChannel(c->channel, c->chunk, 0);  // its own channel: a replay restarts it
}

void MixerAudio::PlayOneShot(const std::string& /*source*/, const std::string& clip, float volume) {
  if (!open_) return;
  Clip* c = Lookup(effects_, clip, "sound");
  if (!c) return;
  Await(*c);
  if (!c->chunk) return;
  int channel = Mix_GroupAvailable(kPoolGroup);
  if (channel < 0) channel = Mix_GroupOldest(kPoolGroup);  // all busy: the oldest play gives way
  if (channel < 0) return;
  // Set on every play, since the channel keeps the volume of the last clip that used it.
  Mix_Volume(channel, Volume(volume));
  Mix_PlayChannel(channel, c->chunk, 0);
}

void MixerAudio::PlayMusic(const std::string& track) {
  if (!open_) return;
  Clip* c = Lookup(music_, track, "music");
  if (!c) return;
  if (!c->settled) {  // it starts when decoded
    // Set before Queue, which may take the clip in at once and reads this to decide whether to
    // start it.
    c->want = Want::Play;
    Queue(*c, true);
    return;
  }
  if (c->chunk) Mix_PlayChannel(c->channel, c->chunk, -1);
}

void MixerAudio::StopMusic(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it == music_.end()) return;
  // Withdraws a pending start, or Pump would begin the track after it was stopped.
  it->second.want = Want::None;
  Mix_HaltChannel(it->second.channel);
}

void MixerAudio::PauseMusic(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it == music_.end()) return;
  // Covers a track still decoding; one already started has no pending want and is paused by the
  // mixer call below.
  if (it->second.want == Want::Play) it->second.want = Want::Paused;
  Mix_Pause(it->second.channel);
}

void MixerAudio::UnpauseMusic(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it == music_.end()) return;
  if (it->second.want == Want::Paused) it->second.want = Want::Play;
  Mix_Resume(it->second.channel);
}

void MixerAudio::StopAllMusic() {
  if (!open_) return;
  for (auto& [name, clip] : music_) {
    clip.want = Want::None;
    Mix_HaltChannel(clip.channel);
  }
}

MixerAudio::State MixerAudio::StateOf(const Clips& clips, std::string_view name) const {
  auto it = clips.find(name);
  if (!open_ || it == clips.end()) return State::Silent;
  // A pending want outranks the mixer, whose channel is still idle while the track decodes.
  if (it->second.want != Want::None) return it->second.want == Want::Play ? State::Playing : State::Paused;
  if (!Mix_Playing(it->second.channel)) return State::Silent;
  // Mix_Playing also counts paused channels, so the pause is checked separately.
  return Mix_Paused(it->second.channel) ? State::Paused : State::Playing;
}

MixerAudio::State MixerAudio::EffectState(std::string_view source) const { return StateOf(effects_, source); }
MixerAudio::State MixerAudio::MusicState(std::string_view track) const { return StateOf(music_, track); }

}  // namespace tb
