#pragma once
#include <array>
#include <string>

#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Routine.h"

namespace tb {

class SceneObject;

/// The battle screen: gold, gems, stage title and hit-point bars every frame;
/// the screen modes (ordinary fight, boss fight, dragon hunt); the boss
/// clocks (the 20-second time attack and the 60-second cool-down); the boss
/// result and its payout; the hero's placement and the stage decorations.
class UIManager : public Controller {
public:
  static UIManager* uiManager;

  UIManager();
  ~UIManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  float remainTime = 0;                 ///< Seconds left of the boss time attack.
  std::string stage;                    ///< A text field nothing reads.
  Vec2 AutoTouchBtnOriginalPos;         ///< The auto-touch button's position, taken on start.
  Vec2 PlayerOriginalPos;               ///< The hero group's layout position.
  Vec2 PlayerOriginalScale{1, 1};       ///< The hero group's layout scale.
  std::array<std::string, 9> BGImage;   ///< Backgrounds, one per ten stages (five used).

  void StageUISetting();
  /// The boss clock: 0.1 s steps from 20 s; at 0 the result panel opens.
  Routine TimeAttack();
  /// The cool-down clock: 1 s steps of bossCoolTime down to 0.
  Routine BossCoolTime();
  /// Restarts a clock routine (stops any running one first).
  void StartTimeAttack();
  void StopTimeAttack();
  void StartBossCoolTime();

  void BossResultPanelOn();
  void ResultBtnOn();
  void ResultBtnAllOff();
  void BossFailBtn();
  void BossSuccessBtn();
  /// The boss payout P: currentReward × costume gold factor × gold buff × gold accessory.
  double BossPayout() const;

  void SpawnRewardText();
  void SpawnDamageText();
  void PlayerPosScaleSetting();
  void BottomBtnsPos();
  void UpdateLanguageText();
  void SetLocalization(const std::string& name);
  void PlayerMonsterColorToneSetting();

private:
  void UpdateHud();           ///< Gold, gems, bars and title.
  void UpdateButtons();       ///< Auto-touch and advert buttons, labels.
  void UpdateDecorations();   ///< Bar width, damage anchor, background, fire.
  void StageAdvance();        ///< Unlocks the next stage after a win on the highest one.
};

}  // namespace tb
