#pragma once
#include "engine/Controller.h"

namespace tb {

/// Every sound of the game scene: one operation per effect and the three
/// music tracks, gated on the player's switches (effects on isEffectSound,
/// music on isBGM). Callers name the operation and never check the switches.
class AudioManager : public Controller {
public:
  static AudioManager* audioManager;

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
  void GachaOpenPlay();

  void AudioMainPlay();
  void AudioMainStop();
  void AudioMainPause();
  void AudioMainUnPause();
  void AudioBossPlay();
  void AudioBossStop();
  void GoldSwordBGMPlay();
  void GoldSwordBGMStop();

  /// Plays an effect operation by name ("Hit01Play"); false if there is none.
  bool PlayByName(const char* operation);
};

}  // namespace tb
