#include "render/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace tb {

namespace {
int Volume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

MixerAudio::~MixerAudio() { Close(); }

void MixerAudio::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (Clips* clips : {&effects_, &music_})
      for (auto& [name, clip] : *clips) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
  }
  effects_.clear();
  music_.clear();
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
  LoadDir(assetsDir + "/sounds", effects_, true);
  LoadDir(assetsDir + "/music", music_, false);

  // Channels: one per effect, one per track (reserved: one-shots never take
  // them), then the one-shot pool.
  int own = static_cast<int>(effects_.size() + music_.size());
  Mix_AllocateChannels(own + kPoolChannels);
  Mix_ReserveChannels(own);
  Mix_GroupChannels(own, own + kPoolChannels - 1, kPoolGroup);
  int next = 0;
  for (auto& [name, clip] : effects_) clip.channel = next++;
  for (auto& [name, clip] : music_) {
    clip.channel = next++;
    Mix_Volume(clip.channel, Volume(kMusicVolume));
  }
  LogLine("audio: " + std::to_string(effects_.size()) + " effects and " + std::to_string(music_.size()) +
          " music tracks from " + assetsDir);
  return true;
}

void MixerAudio::LoadDir(const std::string& dir, Clips& into, bool decodeNow) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  if (fs::is_directory(dir, ec))
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::string ext = entry.path().extension().string();
      if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
    }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string name = f.stem().string();
    if (into.count(name)) continue;  // x.ogg beside x.wav: the first is kept
    if (!decodeNow) {
      into[name] = Clip{nullptr, -1, f.string()};
      continue;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(f.string().c_str());
    if (!chunk) {
      LogLine("audio: cannot load " + f.string() + ": " + Mix_GetError());
      continue;
    }
    into[name] = Clip{chunk, -1, {}};
  }
}

const MixerAudio::Clip* MixerAudio::Lookup(const Clips& clips, std::string_view name, const char* what) {
  auto it = clips.find(name);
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
  if (const Clip* c = Lookup(effects_, source, "sound"))
    Mix_PlayChannel(c->channel, c->chunk, 0);  // its own channel: a replay restarts it
}

void MixerAudio::PlayOneShot(const std::string& /*source*/, const std::string& clip, float volume) {
  if (!open_) return;
  const Clip* c = Lookup(effects_, clip, "sound");
  if (!c) return;
  int channel = Mix_GroupAvailable(kPoolGroup);
  if (channel < 0) channel = Mix_GroupOldest(kPoolGroup);  // all busy: the oldest play gives way
  if (channel < 0) return;
  Mix_Volume(channel, Volume(volume));
  Mix_PlayChannel(channel, c->chunk, 0);
}

void MixerAudio::PlayMusic(const std::string& track) {
  if (!open_) return;
  if (!Lookup(music_, track, "music")) return;
  Clip& c = music_.find(track)->second;
  if (!c.chunk && !c.path.empty()) {
    c.chunk = Mix_LoadWAV(c.path.c_str());
    if (!c.chunk) LogLine("audio: cannot load " + c.path + ": " + Mix_GetError() + "; it stays silent");
    c.path.clear();  // tried once
  }
  if (c.chunk) Mix_PlayChannel(c.channel, c.chunk, -1);
}

void MixerAudio::StopMusic(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it != music_.end()) Mix_HaltChannel(it->second.channel);
}

void MixerAudio::PauseMusic(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it != music_.end()) Mix_Pause(it->second.channel);
}

void MixerAudio::UnpauseMusic(const std::string& track) {
  if (!open_) return;
  auto it = music_.find(track);
  if (it != music_.end()) Mix_Resume(it->second.channel);
}

void MixerAudio::StopAllMusic() {
  if (!open_) return;
  for (auto& [name, clip] : music_) Mix_HaltChannel(clip.channel);
}

MixerAudio::State MixerAudio::StateOf(const Clips& clips, std::string_view name) const {
  auto it = clips.find(name);
  if (!open_ || it == clips.end() || !Mix_Playing(it->second.channel)) return State::Silent;
  return Mix_Paused(it->second.channel) ? State::Paused : State::Playing;
}

MixerAudio::State MixerAudio::EffectState(std::string_view source) const { return StateOf(effects_, source); }
MixerAudio::State MixerAudio::MusicState(std::string_view track) const { return StateOf(music_, track); }

}  // namespace tb
