#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "progression/AchieveRules.h"

namespace tb {

class SceneObject;

/// The achievement panel: ten lines, each a running count against a stored
/// threshold. A line at its threshold can be claimed for gems, which moves
/// the threshold one step on, without end. A held claim button claims once
/// per frame. Two call icons tell the player a reward is waiting.
///
/// AchieveManager.cpp: lifecycle, claims and holding; AchieveView.cpp: the
/// panel's bars, texts, locks and the call icons.
class AchieveManager : public Controller {
public:
  static AchieveManager* achieveManager;

  static constexpr int kLineCount = achieve::kLineCount;
  /// Seconds a claim button must be held before it repeats.
  static constexpr double kHoldDelay = 0.2;

  AchieveManager();
  ~AchieveManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Views, per line (found on creation).
  std::array<SceneObject*, kLineCount> AchieveSlider{};     ///< Progress bar.
  std::array<SceneObject*, kLineCount> SliderText{};        ///< Progress text.
  std::array<SceneObject*, kLineCount> AchieveLockImage{};  ///< Over the claim button while it cannot be claimed.
  std::array<SceneObject*, kLineCount> AchieveName{};       ///< Title.
  std::array<SceneObject*, kLineCount> RewardText{};        ///< The gems a claim pays, on its button.
  SceneObject* AchievePlayTimeBtnText = nullptr;  ///< The play-time line's reward label (RewardText[9]).
  SceneObject* CallIconForAchieve = nullptr;           ///< On the achievement button.
  SceneObject* CallIconForAchieveOnMenuBar = nullptr;  ///< On the more-options button of the menu bar.
  SceneObject* AchievePanel = nullptr;
  /// Per line: the claim button has been held past the hold delay.
  std::array<bool, kLineCount> GetRewardBtnDown{};

  // ---- Claims: one step of one line, ignored below its threshold.
  void Claim(int line);
  void GetRewardAchieveAttackLv() { Claim(0); }
  void GetRewardAchieveCriticalPowerLv() { Claim(1); }
  void GetRewardAchieveCriticalProbability() { Claim(2); }
  void GetRewardAchieveSuperAttackLv() { Claim(3); }
  void GetRewardAchieveSuperCriticalPowerLv() { Claim(4); }
  void GetRewardAchieveSuperCriticalProbabilityLv() { Claim(5); }
  void GetRewardAchieveMonsterKill() { Claim(6); }
  void GetRewardAchieveGachaSum() { Claim(7); }
  void GetRewardAchieveAdsSum() { Claim(8); }
  void GetRewardAchievePlayTime() { Claim(9); }

  // ---- Holding (the per-line IsGetRewardAchieve…BtnDown/BtnDownTrue/BtnUp operations).
  void BtnDown(int line);      ///< Cancels a pending arming and schedules a new one.
  void BtnDownTrue(int line);  ///< The delayed call: the line repeats from the next frame.
  void BtnUp(int line);        ///< Disarms the line and cancels a pending arming.
  /// One claim for every armed line, in index order (each frame the panel is shown).
  void UpdateGetAchieveReward();
  /// Disarms every line (each frame the panel is hidden).
  void GetRewardContinueFalse();

  /// Whether `line`'s progress has reached its threshold.
  static bool Claimable(int line);

  // ---- The panel's views (AchieveView.cpp).
  void UpdateUpdateAchieveSlider();  ///< Bars and progress texts.
  void UpdateAchieveLockImage();
  void UpdateCallIconForAchieve();
  void UpdateLanguageText();         ///< Line titles.

private:
  void FindViews();
  void RegisterOperations();
  /// The name of the delayed call that arms `line` ("IsGetRewardAchieveAttackLvBtnDownTrue").
  static std::string ArmingName(int line);
  float rewardFontSize_ = 0;  ///< The play-time label's size from the layout (the "x 100" label is smaller).
};

}  // namespace tb
