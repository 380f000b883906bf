#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/HoldRepeat.h"
#include "engine/TextMemo.h"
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
  static Instance<AchieveManager> achieveManager;

  static constexpr int kLineCount = achieve::kLineCount;
  /// Seconds a claim button must be held before it repeats.
  static constexpr double kHoldDelay = HoldRepeat::kHoldDelay;

  AchieveManager();
  ~AchieveManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// One line's views (a row of the panel's template).
  struct LineViews {
    SceneObject* AchieveSlider = nullptr;     ///< Progress bar.
    SceneObject* SliderText = nullptr;        ///< Progress text.
    SceneObject* AchieveLockImage = nullptr;  ///< Over the claim button while it cannot be claimed.
    SceneObject* AchieveName = nullptr;       ///< Title.
    SceneObject* RewardText = nullptr;        ///< The gems a claim pays, on its button.
    SceneObject* Icon = nullptr;
    SceneObject* ClaimBtn = nullptr;
  };
  std::array<LineViews, kLineCount> lines{};
  SceneObject* AchievePlayTimeBtnText = nullptr;  ///< The play-time line's reward label (line 9's RewardText).
  SceneObject* CallIconForAchieve = nullptr;           ///< On the achievement button.
  SceneObject* CallIconForAchieveOnMenuBar = nullptr;  ///< On the more-options button of the menu bar.
  SceneObject* AchievePanel = nullptr;
  /// Per line: its claim button held (GetRewardBtnDown: armed once held past the hold delay).
  std::array<HoldRepeat, kLineCount> GetRewardBtnDown;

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
  void UpdateCallIconForAchieve(bool presenting);
  void UpdateLanguageText();         ///< Line titles.

private:
  void FindViews();
  void RegisterOperations();
  float rewardFontSize_ = 0;  ///< The play-time label's size from the layout (the "x 100" label is smaller).
  // The texts, made again only when the language or what they show changes.
  std::array<TextMemo<double, double>, kLineCount> sliderText_;  ///< Progress, threshold.
  std::array<TextMemo<>, kLineCount> rewardText_, nameText_;
  TextMemo<double> playTimeRewardText_;  ///< The threshold.
};

}  // namespace tb
