#pragma once
// The battle scene with helpers for the advert tests: the panel, requests,
// videos watched or closed, a boss beaten.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "battle/ClickScreen.h"
#include "economy/AdsRewardManager.h"
#include "platform/sim/SimulatedAds.h"
#include "platform/Random.h"
#include "state/DataCtrl.h"

namespace tb::test {

/// One reward as a test asks for it and sees it paid.
struct RewardCase {
  const char* name;
  int adsKind;
  const char* firstOp;   ///< The advert panel's first-service button.
  const char* secondOp;  ///< Its second-service button.
};
const RewardCase kRewards[] = {
    {"gems", 1, "AdsRewardManager.AdsGemBtn", "AdsRewardManager.SecondAdsGemBtn"},
    {"attack", 2, "AdsRewardManager.AdsAttack5Btn", "AdsRewardManager.SecondAdsAttack5Btn"},
    {"gold", 3, "AdsRewardManager.AdsGold5Btn", "AdsRewardManager.SecondAdsGold5Btn"},
    {"auto touch", 4, "AdsRewardManager.AdsAutoTouchBtn", "AdsRewardManager.SecondAdsAutoTouchBtn"},
};

class AdsTest : public GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  AdsRewardManager& rewards() { return *AdsRewardManager::adsRewardManager; }
  SimulatedAds& ads() { return game_.ads(); }
  std::vector<std::string> Sounds() { return game_.sounds().Drain(); }
  static bool Has(const std::vector<std::string>& sounds, const std::string& op) {
    return std::find(sounds.begin(), sounds.end(), op) != sounds.end();
  }
  std::string Toast() { return Field("MessageManager.toast"); }

  /// Opens the advert panel; a reward's result left over from before is closed first, as a player must.
  void OpenAdsPanel() {
    if (View("AdsResultPanel").ShownInHierarchy()) Press("AdsRewardManager.CloseAdsResultPanel");
    if (!View("AdsPanel").shown()) Press("PanelOnOffManager.AdsPanelOnOff");
    ASSERT_TRUE(View("AdsPanel").ShownInHierarchy());
  }
  /// Presses a reward button on the open advert panel (gems: the draw is queued first).
  void Request(const std::string& op, int gems = 30) {
    OpenAdsPanel();
    Svc().random->Queue(gems);
    Press(op);
  }
  /// Lets the video playing run to its end.
  void WatchToTheEnd() {
    ASSERT_TRUE(ads().videoPlaying());
    Advance(SimulatedAds::kVideoSeconds);
    ASSERT_FALSE(ads().videoPlaying());
  }
  void CloseEarly() {
    ASSERT_TRUE(ads().videoPlaying());
    Advance(2);
    Press("AdVideoScreen.CloseBtn");
    ASSERT_FALSE(ads().videoPlaying());
  }
  /// Kills the boss of the current stage and waits for the result's buttons.
  void BeatBoss() {
    data().attack = 1e12;
    data().bossCoolTime = 0;
    Press("DeongeonManager.BossBtn");
    Press("ClickScreen.ScreenClick");
    Advance(1.5);
    ASSERT_TRUE(View("AdsRewardBtn").ShownInHierarchy());
  }
  /// What a reward leaves in the record: gems, the buff's seconds and multiplier, auto touch.
  struct Paid {
    int gem, remain, buff;
    bool autoTouch;
  };
  Paid PaidNow() {
    DataCtrl& d = data();
    return {d.gem, d.adsGemRemainTime + d.adsAttackRemainTime + d.adsGoldRemainTime + d.adsAutoTouchRemainTime,
            d.adsAttckBuff * d.adsGoldBuff, ClickScreen::clickScreen->isAuto};
  }
};

}  // namespace tb::test
