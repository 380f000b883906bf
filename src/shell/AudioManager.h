#pragma once
#include <array>
#include <string_view>

#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

/// Every sound of the game scene: one operation per effect and the three
/// music tracks, gated on the player's switches (effects on isEffectSound,
/// music on isBGM). Callers name the operation and never check the switches.
///
/// The sound log hears what actually sounded or changed: an effect played, a
/// track started, paused, resumed or stopped. A call the switches turn away,
/// a pause of a track that is not playing, a resume of one that is not paused
/// and a stop of a track already stopped leave it untouched.
class AudioManager : public Controller {
public:
  static Instance<AudioManager> audioManager;

  /// The three music tracks, named as their sources are.
  enum class Track { Main, Boss, GoldSword };
  /// What a track is doing now.
  enum class MusicState { Stopped, Playing, Paused };
  /// The source name of a track ("BGMMain", "BGMBoss", "BGMGoldSword").
  static const char* TrackSource(Track t);
  /// "stopped", "playing" or "paused".
  static const char* StateName(MusicState s);

  AudioManager();
  ~AudioManager() override;
  void Awake() override;
  void Start() override;

  void Hit01Play();
  void Hit02Play();
  void Hit03Play();
  void CriticalHitPlay();
  void SuperCriticalHitPlay();
  void EffectCoinsPlay();
  void CoinManyEffectPlay();
  void GemReceivePlay();
  void RefineEffectPlay();
  void GachaRareEffectPlay();
  void GachaBtnEffectPlay();
  void UpgradeEffectPlay();
  void EquipEffectPlay();
  void BtnNoEffectPlay();
  void BtnNo02EffectPlay();
  void PanelOnEffectPlay();
  void PanelOffEffectPlay();
  void ArrowEffectPlay();
  void MonsterSelectEffectPlay();
  void AutoTouchOnOffEffectPlay();
  void BossResultEffectPlay();
  void RunAwayEffectPlay();
  void BossGoEffectPlay();
  /// The gacha reveal: "gachaOpen" once on the extra source, overlapping earlier plays.
  void GachaOpenPlay();

  void AudioMainPlay();
  void AudioMainStop();
  void AudioMainPause();
  void AudioMainUnPause();
  void AudioBossPlay();
  void AudioBossStop();
  void GoldSwordBGMPlay();
  void GoldSwordBGMStop();

  /// Runs a sound operation by name ("Hit01Play", "AudioBossStop"); false if there is none.
  bool PlayByName(std::string_view operation);

  MusicState state(Track t) const { return music_[static_cast<int>(t)]; }

  static constexpr const char* kGachaSource = "audiogache";  ///< The extra source the reveal plays on.
  static constexpr const char* kGachaClip = "gachaOpen";
  static constexpr float kGachaVolume = 0.7f;

private:
  /// (Re)starts `source` and logs `operation`, while effects are on.
  void Effect(const char* operation, const char* source);
  /// Starts a track from its beginning while music is on.
  void Play(Track t, const char* operation);
  /// Stops a track whatever the switch says.
  void Stop(Track t, const char* operation);

  std::array<MusicState, 3> music_{MusicState::Stopped, MusicState::Stopped, MusicState::Stopped};  ///< Per track.
};

}  // namespace tb
