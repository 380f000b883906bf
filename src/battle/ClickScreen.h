#pragma once
#include <array>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"

namespace tb {

class Animator;
class SceneObject;

/// Turns taps (or auto touch) into swing requests, rolls critical hits,
/// computes each swing's damage, runs the play-time clock and settles the
/// display language on start. Also carries the developer buttons.
class ClickScreen : public Controller {
public:
  static Instance<ClickScreen> clickScreen;

  ClickScreen();
  ~ClickScreen() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  SceneObject* Player = nullptr;  ///< The hero; its animator receives the swing triggers.
  double attackSum = 0;           ///< Damage of the swing being resolved.
  bool isAuto = false;            ///< Auto touch running; off after every start.
  int attackNum = 1;              ///< Picks the next swing animation, 1 to 10.
  float attackValue = 1;          ///< Damage factor of the current swing.
  int itemKind = 0, itemGrade = 0;  ///< The last item farming found: kind 1 sword / 2 costume, grade 1 D to 3 B.
  int farmingProbability = 0;       ///< The last farming roll, 1 to 2000.
  /// Items farmed since the last reset, by summary entry − 1: costume D, sword D,
  /// costume C, sword C, costume B, sword B (CostumeD, SwordD, … SwordB).
  std::array<int, 6> farmedCount{};
  /// 1 once that entry dropped since the last reset (CosDCheck, SwordDCheck, … SwordBCheck).
  std::array<int, 6> farmedCheck{};
  std::array<SceneObject*, 6> FarmingInfoText{};  ///< The summary lines on the battle screen.
  std::array<int, 6> farmingTextNum{};             ///< The entry each summary line shows (0 none).
  SceneObject* objCheat = nullptr;  ///< The developer panel: shown only in a developer run.

  /// Requests the next swing animation.
  void ScreenClick();
  /// Rolls isCritical and isSuperCritical for the coming hit.
  void IsCritical();
  /// Writes attackSum for the hit landing now.
  void AttackSum();
  /// Flips auto touch when the item or advert time allows it; otherwise switches it off.
  void AutoTouchOnOff();
  /// Derives adsAttckBuff and adsGoldBuff from the owned items and running advert buffs.
  void BuffCheck();
  /// Selects the stored language, or on a first run the device's (and stores it).
  void SystemLanguageSetting();
  /// After an ordinary kill: the roll of 1 to 2000 that may drop a D, C or B sword or costume.
  void ItemFarming();
  /// Rewrites the summary lines from what was farmed since the last reset.
  void UpdateFarmingInfoText();
  /// Zeroes the farmed counts and clears the lines; the check flags follow 0.1 s later.
  void FarmingeTextReset();
  void FarmingTextCheckReset();
  /// The play-time clock: +1 s to playTime every second of running game time.
  Routine UpdatePlayTime();

  // The developer panel's buttons.
  void GoldPlusBtn();    ///< +9,999,999 gold.
  void GemPlusBtn();     ///< +1,400 gems.
  void AutoBtn();        ///< Flips auto touch without any check.
  void PreMonsterLv();   ///< stageLv − 1, unbounded.
  void NextMonsterLv();  ///< stageLv + 1, unbounded.
  void ResetBtn();       ///< Wipes the store and reloads the monster.

private:
  void RegisterDeveloperButtons();
  /// Finds the summary lines and registers the farming fields.
  void SetUpFarming();
  /// Labels the developer panel in the current language.
  void LabelDeveloperButtons();
  /// The boss result panel is on screen (every hit then does no damage).
  bool ResultPanelShown() const;

  SceneObject* resultPanel_ = nullptr;  ///< UIManager's BossStageResultUI.
  Animator* hero_ = nullptr;            ///< The hero's animator, found once: auto touch asks for a swing every frame.
};

}  // namespace tb
