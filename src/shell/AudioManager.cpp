/*
 * Turns named sound operations into calls on the audio service, filtered by the player's switches
 * and noted in the sound log. The two macro lists drive the name table and the registration of
 * operations, and the effect list also generates the effect methods, so these cannot drift apart.
 * Effects keep no state here, while music_ remembers what each track is doing and decides whether
 * a pause, resume or stop counts as a change. Playing starts with the main track in Start.
 */
#include "shell/AudioManager.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AudioService.h"
#include "platform/Services.h"
#include "platform/SoundLog.h"
#include "state/DataCtrl.h"

// Every effect operation with the source it (re)starts. The gacha reveal is
// not here: it plays a clip on its own source instead of restarting one.
#define TB_AUDIO_EFFECTS(X)                        \
  X(Hit01Play, "hit01")                            \
  X(Hit02Play, "hit02")                            \
  X(Hit03Play, "hit03")                            \
  X(CriticalHitPlay, "hitCritical")                \
  X(SuperCriticalHitPlay, "hitSuperCritical")      \
  X(EffectCoinsPlay, "coinEffect")                 \
  X(CoinManyEffectPlay, "coinMany")                \
  X(GemReceivePlay, "gemReceive")                  \
  X(RefineEffectPlay, "refineEffect")              \
  X(GachaRareEffectPlay, "gachaRareEffect")        \
  X(GachaBtnEffectPlay, "gachaBtn")                \
  X(UpgradeEffectPlay, "upgradeEffect")            \
  X(EquipEffectPlay, "equipEffect")                \
  X(BtnNoEffectPlay, "BtnNo")                      \
  X(BtnNo02EffectPlay, "btnNo02")                  \
  X(PanelOnEffectPlay, "panelOn")                  \
  X(PanelOffEffectPlay, "PanelOff")                \
  X(ArrowEffectPlay, "arrowEffect")                \
  X(MonsterSelectEffectPlay, "monsterSelect")      \
  X(AutoTouchOnOffEffectPlay, "autoTouchOnOff")    \
  X(BossResultEffectPlay, "bossResultEffect")      \
  X(RunAwayEffectPlay, "runAwayEffect")            \
  X(BossGoEffectPlay, "bossGoEffect")

// The operations that are not a plain effect: the reveal and the music.
#define TB_AUDIO_OTHERS(X) \
  X(GachaOpenPlay)         \
  X(AudioMainPlay)         \
  X(AudioMainStop)         \
  X(AudioMainPause)        \
  X(AudioMainUnPause)      \
  X(AudioBossPlay)         \
  X(AudioBossStop)         \
  X(GoldSwordBGMPlay)      \
  X(GoldSwordBGMStop)

namespace tb {

namespace {

/// Music plays only while the player's music switch is on.
bool MusicOn() { return DataCtrl::dataCtrl->isBGM == 1; }
/// Effects play only while the live effect switch is on.
bool EffectsOn() { return DataCtrl::dataCtrl->isEffectSound == 1; }

// The log is optional: without one the sound still plays and nothing is noted.
void LogSound(const char* operation) {
  if (SoundLog* log = Svc().sounds) log->Played(operation);
}

// Pairs an operation's name with its method, so that PlayByName can call it from text.
struct Named {
  const char* name;
  void (AudioManager::*fn)();
};
#define TB_NAMED_EFFECT(op, source) {#op, &AudioManager::op},
#define TB_NAMED_OTHER(op) {#op, &AudioManager::op},
// A new effect needs a row in TB_AUDIO_EFFECTS and a declaration in the class. An operation in
// TB_AUDIO_OTHERS also needs its body written by hand.
constexpr Named kOperations[] = {TB_AUDIO_EFFECTS(TB_NAMED_EFFECT) TB_AUDIO_OTHERS(TB_NAMED_OTHER)};
#undef TB_NAMED_EFFECT
#undef TB_NAMED_OTHER

}  // namespace

Instance<AudioManager> AudioManager::audioManager{"AudioManager"};

const char* AudioManager::TrackSource(Track t) {
  switch (t) {
    case Track::Main: return "BGMMain";
    case Track::Boss: return "BGMBoss";
    case Track::GoldSword: return "BGMGoldSword";
  }
  // Reached only by a value outside the enum, as each track returns above.
  return "";
}

const char* AudioManager::StateName(MusicState s) {
  switch (s) {
    case MusicState::Stopped: return "stopped";
    case MusicState::Playing: return "playing";
    case MusicState::Paused: return "paused";
  }
  return "";
}

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
// The source is unused here, but the macro must take it because the effect list passes two
// arguments per row.
#define TB_REGISTER_EFFECT(op, source) TB_OPERATION(AudioManager, op);
#define TB_REGISTER_OTHER(op) TB_OPERATION(AudioManager, op);
  TB_AUDIO_EFFECTS(TB_REGISTER_EFFECT)
  TB_AUDIO_OTHERS(TB_REGISTER_OTHER)
#undef TB_REGISTER_EFFECT
#undef TB_REGISTER_OTHER
  for (Track t : {Track::Main, Track::Boss, Track::GoldSword})
    scene().RegisterField(std::string("AudioManager.") + TrackSource(t), [this, t] { return std::string(StateName(state(t))); });
}

// The extra reveal source needs no set-up here: the audio service makes a
// source the first time a clip is played on it.
void AudioManager::Start() { AudioMainPlay(); }

// The switch is tested first, so a muted effect reaches neither the service nor the log. With
// effects on, the operation is logged even when there is no audio service.
void AudioManager::Effect(const char* operation, const char* source) {
  if (!EffectsOn()) return;
  if (AudioService* audio = Svc().audio) audio->PlayEffect(source);
  LogSound(operation);
}

// The row X(Hit01Play, "hit01") becomes a method Hit01Play whose body is Effect("Hit01Play",
// "hit01"), so the logged name is the method's own name.
#define TB_DEFINE_EFFECT(op, source) \
  void AudioManager::op() { Effect(#op, source); }
TB_AUDIO_EFFECTS(TB_DEFINE_EFFECT)
#undef TB_DEFINE_EFFECT

void AudioManager::GachaOpenPlay() {
  // This body repeats the gate and the logging of Effect because it needs PlayOneShot with a clip
  // and a volume, which Effect does not offer.
  if (!EffectsOn()) return;
  // Several reveals in a row overlap rather than cut each other off.
  if (AudioService* audio = Svc().audio) audio->PlayOneShot(kGachaSource, kGachaClip, kGachaVolume);
  LogSound("GachaOpenPlay");
}

// The track's present state is not looked at: a playing or paused track is started again and
// logged again. Other tracks are left as they are, so a caller changing from main to boss music
// has to stop or pause the main track itself. With music off, music_ stays unchanged too.
void AudioManager::Play(Track t, const char* operation) {
  if (!MusicOn()) return;
  if (AudioService* audio = Svc().audio) audio->PlayMusic(TrackSource(t));
  // The enum value is the index, so Track must keep counting from 0 and music_ must have one entry
  // for each track.
  music_[static_cast<int>(t)] = MusicState::Playing;
  LogSound(operation);
}

// There is no test of the music switch, so a track can still be silenced after the player has
// turned music off.
void AudioManager::Stop(Track t, const char* operation) {
  // The service is told to stop even if music_ already says Stopped; only the state change and the
  // log entry are skipped in that case.
  if (AudioService* audio = Svc().audio) audio->StopMusic(TrackSource(t));
  MusicState& s = music_[static_cast<int>(t)];
  if (s == MusicState::Stopped) return;  // nothing was sounding or waiting to resume
  s = MusicState::Stopped;
  LogSound(operation);
}

void AudioManager::AudioMainPlay() { Play(Track::Main, "AudioMainPlay"); }
void AudioManager::AudioMainStop() { Stop(Track::Main, "AudioMainStop"); }
void AudioManager::AudioBossPlay() { Play(Track::Boss, "AudioBossPlay"); }
void AudioManager::AudioBossStop() { Stop(Track::Boss, "AudioBossStop"); }
void AudioManager::GoldSwordBGMPlay() { Play(Track::GoldSword, "GoldSwordBGMPlay"); }
void AudioManager::GoldSwordBGMStop() { Stop(Track::GoldSword, "GoldSwordBGMStop"); }

// Only a playing track can be paused. A stopped one must not become Paused, or a later
// AudioMainUnPause would treat it as something to resume.
void AudioManager::AudioMainPause() {
  MusicState& s = music_[static_cast<int>(Track::Main)];
  if (!MusicOn() || s != MusicState::Playing) return;
  if (AudioService* audio = Svc().audio) audio->PauseMusic(TrackSource(Track::Main));
  s = MusicState::Paused;
  LogSound("AudioMainPause");
}

void AudioManager::AudioMainUnPause() {
  MusicState& s = music_[static_cast<int>(Track::Main)];
  // A track that was stopped while paused is not revived here; it needs AudioMainPlay.
  if (!MusicOn() || s != MusicState::Paused) return;
  if (AudioService* audio = Svc().audio) audio->UnpauseMusic(TrackSource(Track::Main));
  s = MusicState::Playing;
  LogSound("AudioMainUnPause");
}

// The name must match exactly, including case. True means that the operation exists and was
// called, not that it sounded: "Hit01Play" returns true even with effects off.
bool AudioManager::PlayByName(std::string_view operation) {
  for (const Named& n : kOperations) {
    if (operation == n.name) {
      (this->*n.fn)();
      return true;
    }
  }
  return false;
}

TB_SCENE_CONTROLLER("Main", 730, AudioManager, audioManager)

}  // namespace tb
