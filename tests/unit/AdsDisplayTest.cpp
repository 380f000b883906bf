// The advert display: the simulated advert network on its own, the banner,
// and the boss result's fivefold advert on both services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/sim/SimulatedAds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::test {
namespace {

// ---- The simulated network on its own.

TEST(SimulatedAds, AnswersComeOnTheFrameLoopOnly) {
  SimulatedAds ads;
  std::vector<std::string> answers;
  auto record = [&answers](bool completed, const std::string& advertiser) {
    answers.push_back((completed ? "completed " : "closed ") + advertiser);
  };
  // Watched to the end: nothing inside the request, the answer on the Pump that ends it.
  ads.ShowRewardedVideo(AdNetwork::Second, record);
  EXPECT_TRUE(ads.videoPlaying());
  EXPECT_TRUE(answers.empty());
  for (int frame = 1; frame < 300; ++frame) ads.Pump(1.0 / 60);
  EXPECT_TRUE(answers.empty());
  ads.Pump(1.0 / 60);
  EXPECT_EQ(answers, (std::vector<std::string>{"completed " + SimulatedAds::AdvertiserOf(AdNetwork::Second)}));

  // Closed early: reported not completed on the next Pump.
  answers.clear();
  ads.ShowRewardedVideo(AdNetwork::First, record);
  ads.CloseVideo();
  EXPECT_TRUE(answers.empty());
  ads.Pump(1.0 / 60);
  EXPECT_EQ(answers, (std::vector<std::string>{"closed " + SimulatedAds::AdvertiserOf(AdNetwork::First)}));

  // A second request while one plays is not shown and not answered.
  answers.clear();
  ads.ShowRewardedVideo(AdNetwork::First, record);
  ads.ShowRewardedVideo(AdNetwork::Second, record);
  ads.Pump(SimulatedAds::kVideoSeconds);
  EXPECT_EQ(answers.size(), 1u);

  // Nothing loaded: a failure, answered on the next Pump.
  answers.clear();
  ads.SetVideoLoaded(false);
  EXPECT_FALSE(ads.RewardedVideoAvailable());
  ads.ShowRewardedVideo(AdNetwork::Second, record);
  EXPECT_FALSE(ads.videoPlaying());
  ads.Pump(0);
  EXPECT_EQ(answers, (std::vector<std::string>{"closed "}));

  // A video abandoned with its game is never answered.
  answers.clear();
  ads.SetVideoLoaded(true);
  ads.ShowRewardedVideo(AdNetwork::First, record);
  ads.AbandonVideo();
  ads.Pump(SimulatedAds::kVideoSeconds);
  EXPECT_TRUE(answers.empty());
}

TEST(SimulatedAds, RemovedAdvertsShowNoBannerAgain) {
  SimulatedAds ads;
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
  EXPECT_TRUE(ads.BannerOnScreen());
  ads.HideBanner();
  EXPECT_FALSE(ads.BannerOnScreen());
  ads.RemoveAds();
  ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
  EXPECT_FALSE(ads.BannerOnScreen());
  EXPECT_TRUE(ads.RewardedVideoAvailable());  // rewarded videos stay
}

// ---- Each reward on each service.

TEST_F(AdsTest, TheWatchedBossAdvertPaysFiveTimesTheBossRewardOnEitherService) {
  for (const char* op : {"UIManager.BossAdsRewardBtn", "UIManager.BossSecondAdsRewardBtn"}) {
    SCOPED_TRACE(op);
    // Stage 5 reached and fought, a C costume (×3) and the gold item (×5):
    // P = 358,400 × 3 × 5 = 5,376,000; the advert makes it 26,880,000.
    data().stageLv = 5;
    data().currentStage = 5;
    ItemData::itemData->currentCostume = 2;
    data().gold5BuffItem = 1;
    data().gold = 0;
    data().adsSum = 0;
    Restart();
    BeatBoss();
    Press(op);
    EXPECT_FALSE(View("BossStageResultUI").shown());
    WatchToTheEnd();
    EXPECT_DOUBLE_EQ(data().gold, 26880000);
    EXPECT_DOUBLE_EQ(data().adsSum, 1);
    EXPECT_EQ(data().stageLv, 6);
    EXPECT_EQ(data().currentStage, 6);
    EXPECT_EQ(Toast(), Loc("shop29"));
    EXPECT_EQ(data().isBoss, 0);
    EXPECT_EQ(data().bossCoolTime, 60);
    // The advert panel's result stays closed: the boss result paid it.
    EXPECT_FALSE(View("AdsResultPanel").ShownInHierarchy());
    Advance(0.1);
    EXPECT_EQ(data().isEffectSound, 1);
  }
}

TEST_F(AdsTest, ABossAdvertClosedEarly) {
  // First service: nothing is paid and the fight waits for the run-away button.
  BeatBoss();
  Press("UIManager.BossAdsRewardBtn");
  EXPECT_EQ(data().isEffectSound, 0);
  CloseEarly();
  Frames(1);
  EXPECT_DOUBLE_EQ(data().gold, 0);
  EXPECT_DOUBLE_EQ(data().adsSum, 0);
  EXPECT_EQ(data().isBoss, 1);
  EXPECT_EQ(data().stageLv, 1);
  Advance(0.1);
  EXPECT_EQ(data().isEffectSound, 1);
  // The result is back over the battle screen, the run-away button under its veil;
  // the fight is left without a reward by the button's operation.
  EXPECT_TRUE(View("SuccessBtn").ShownInHierarchy());
  EXPECT_FALSE(TapInput::AimAt(scene().root(), "DeongeonManager.RunAwayBtn").reached());
  ASSERT_TRUE(scene().Call("DeongeonManager.RunAwayBtn"));
  Frames(1);
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_DOUBLE_EQ(data().gold, 0);

  // Second service: the result closes with the plain reward.
  BeatBoss();
  Press("UIManager.BossSecondAdsRewardBtn");
  CloseEarly();
  Frames(1);
  EXPECT_DOUBLE_EQ(data().gold, 1400);
  EXPECT_DOUBLE_EQ(data().adsSum, 0);
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_EQ(data().stageLv, 2);
}

TEST_F(AdsTest, ALostBossFightOffersNoAdvert) {
  data().bossCoolTime = 0;
  Press("DeongeonManager.BossBtn");
  Advance(21);
  EXPECT_TRUE(View("FailBtn").ShownInHierarchy());
  EXPECT_FALSE(View("AdsRewardBtn").ShownInHierarchy());
}

// ---- The banner.

TEST_F(AdsTest, TheBannerShowsAtTheBottomUnlessAdvertsAreRemoved) {
  Frames(1);
  EXPECT_TRUE(ads().BannerOnScreen());
  EXPECT_EQ(ads().bannerPosition(), BannerPosition::Bottom);
  EXPECT_EQ(ads().bannerType(), BannerType::Smart);
  EXPECT_TRUE(View("AdBanner").ShownInHierarchy());
  data().RemoveAdsItem = 1;
  Restart();
  Frames(1);
  EXPECT_FALSE(ads().BannerOnScreen());
  EXPECT_FALSE(View("AdBanner").ShownInHierarchy());
  // Requests on the first service show the banner again unless adverts are removed.
  Request("AdsRewardManager.AdsGemBtn", 40);
  EXPECT_FALSE(ads().BannerOnScreen());
  // Rewarded videos still play and pay on both services.
  WatchToTheEnd();
  EXPECT_EQ(data().gem, 40);
  Request("AdsRewardManager.SecondAdsAttack5Btn");
  WatchToTheEnd();
  EXPECT_EQ(data().adsAttckBuff, 5);
  EXPECT_FALSE(View("AdBanner").ShownInHierarchy());
}


}  // namespace
}  // namespace tb::test
