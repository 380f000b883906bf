#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"
#include "engine/TextMemo.h"

namespace tb {

class SceneObject;

/// The advert rewards: gems (then a five-minute cool-down), attack ×5, gold
/// ×5 and auto touch, each for five minutes. Asks the advert display for a
/// video, pays when a video was watched to the end, counts the buffs down
/// second by second (the seconds are stored, so a buff resumes after a
/// restart), silences the sound around an advert, and keeps the advert panel
/// and the battle screen's buff buttons up to date. The one-time items make
/// the three buffs permanent.
///
/// Split by concern: AdsRewardManager.cpp (lifecycle, requests, completion,
/// countdowns, sound) and AdsRewardView.cpp (the every-frame texts and pictures).
class AdsRewardManager : public Controller {
public:
  static Instance<AdsRewardManager> adsRewardManager;

  static constexpr int kBuffSeconds = 300;   ///< Length of a buff and of the gem cool-down.
  static constexpr int kGemRewardMin = 10;   ///< Fewest gems a gem advert pays.
  static constexpr int kGemRewardMax = 50;   ///< Most gems a gem advert pays.
  static constexpr double kSoundBackDelay = 0.1;  ///< The sound comes back this long after the reward.

  /// The four rewards, by the adsKind they are asked for with (1 to 4).
  enum Reward { Gem = 0, Attack = 1, Gold = 2, AutoTouch = 3, kRewardCount = 4 };

  AdsRewardManager();
  ~AdsRewardManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int adsGemReward = 0;  ///< Gems of the gem advert under way; drawn at the request, cleared when the result closes.

  // Requests on the first advert service (the advert panel's buttons).
  void AdsGemBtn();
  void AdsAttack5Btn();
  void AdsGold5Btn();
  void AdsAutoTouchBtn();
  // The same requests on the second advert service: no golden-sword check, no sound change.
  void SecondAdsGemBtn();
  void SecondAdsAttack5Btn();
  void SecondAdsGold5Btn();
  void SecondAdsAutoTouchBtn();
  /// Shows the advert for the pending adsKind on the second service (the boss advert for 5).
  void SecondAdsSend();

  /// A video was watched to the end: pays the reward of adsKind (5 goes to the boss result).
  void AdsResultPanelOn();
  void CloseAdsResultPanel();
  /// On start: resumes the four countdowns, or makes the owned items' buffs permanent.
  void AdsStartCheck();

  // The countdowns: one-second steps of the stored remaining seconds, then the end action.
  Routine AdsGemRemainTime();
  Routine AdsAttackBuffTime();
  Routine AdsGoldBuffTime();
  Routine AdsAutoTouchTime();

  /// Brings the sound back 0.1 s later (music, effects) while an advert is pending.
  void SoundPlay();
  void BGMOn();
  void EffectOn();

  // Every-frame refreshers (AdsRewardView.cpp).
  void UpdateAdsBtnText();    ///< The advert panel's buttons, while it is shown.
  void UpdateBtnImageText();  ///< The battle screen's buff buttons and the auto-touch label.
  void UpdateLanguageText();  ///< The advert panel's labels, while it is shown.

  /// m + `separator` + ss for `seconds` left, after `lead` (" ", seven spaces, or none).
  static std::string RemainTimeText(int seconds, const char* lead, const char* separator);

  // Views. The result popup (over every screen):
  SceneObject* AdsResultPanel = nullptr;
  SceneObject* AdsResultText = nullptr;
  SceneObject* ResultBtnText = nullptr;
  // The advert panel's (inside AdsPanel):
  SceneObject* AdsPanel = nullptr;
  SceneObject* AdsGemBtnText = nullptr;
  SceneObject* AdsAttack5BtnText = nullptr;
  SceneObject* AdsGold5BtnText = nullptr;
  SceneObject* AdsAutoTouchBtnText = nullptr;
  SceneObject* AttackBuffBtnImage = nullptr;   ///< "Watch" picture of the attack line.
  SceneObject* GoldBuffBtnImage = nullptr;
  SceneObject* AutoTouchBtnImage = nullptr;
  SceneObject* RibbonNameText = nullptr;
  SceneObject* InfoText = nullptr;
  std::array<SceneObject*, 4> AdsText{};       ///< One line per reward.
  std::array<SceneObject*, kRewardCount> SecondBtnText{};  ///< Labels of the second-service buttons.
  // The battle screen's:
  SceneObject* AttackBuffBtn = nullptr;
  SceneObject* GoldBuffBtn = nullptr;
  SceneObject* AttackBuffBtnText = nullptr;
  SceneObject* GoldBuffBtnText = nullptr;
  SceneObject* AutoTouchBtnText = nullptr;

private:
  // The battle screen's labels, made again only when their countdowns tick.
  TextMemo<int> attackBuffText_, goldBuffText_;  ///< Seconds left (0: off).
  TextMemo<int> autoTouchText_;                   ///< Seconds left (0: owned).
  /// What a label was last asked to show, and whether that has yet to be
  /// shown: frames ask, presented frames build the label from the latest
  /// ask, so a label left alone (a hidden button's, a run-out countdown's)
  /// keeps exactly what its last asking frame would have set.
  struct Asked {
    int value = 0;
    bool due = false;
    void Ask(int v) {
      value = v;
      due = true;
    }
  };
  Asked attackBuffAsked_, goldBuffAsked_, autoTouchAsked_;
  // The advert panel's, while it is shown.
  std::array<TextMemo<int>, kRewardCount> adsBtnText_;  ///< Seconds left (0: ready, -1: owned), by Reward.
  std::array<TextMemo<>, 3> labelText_;                  ///< The ribbon, the info line, the result's button.
  std::array<TextMemo<>, 4> adsLineText_;                ///< By AdsText.
  std::array<TextMemo<>, kRewardCount> secondBtnText_;   ///< By SecondBtnText.

  void FindViews();
  void RegisterOperations();
  /// The first-service buff request for one reward (steps: buff or item refusal, golden sword, advert).
  void BuffRequest(Reward r);
  /// The second-service buff request for one reward.
  void SecondBuffRequest(Reward r);
  /// Pauses the music and silences effects for the advert about to play.
  void SilenceForAdvert();
  /// True while the golden-sword bonus runs (the first service then refuses).
  static bool GoldSwordRuns();
  /// Pays reward `r` and starts its countdown.
  void Grant(Reward r);
  /// (Re)starts the countdown of `r` (a running one is stopped first, so it never counts twice).
  void StartCountdown(Reward r);
  void StopCountdown(Reward r);
  /// The countdown of `r`: one-second steps until its stored seconds reach 0, then its end action.
  Routine CountDown(Reward r);
  /// What happens when the countdown of `r` reaches 0.
  static void EndOf(Reward r);
};

}  // namespace tb
