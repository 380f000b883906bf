// The advert rewards on the whole battle scene: the four rewards on both
// advert services, videos that pay nothing, refusals, countdowns across
// restarts, and the battle screen's and advert panel's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "battle/ClickScreen.h"
#include "economy/AdsRewardManager.h"
#include "platform/sim/SimulatedAds.h"
#include "progression/GoldSwordManager.h"
#include "shell/AudioManager.h"
#include "state/DataCtrl.h"
#include "state/Stored.h"

namespace tb::test {
namespace {

// Follows advert rewards from the request to the end of the buff. A request records its kind in
// DataCtrl and starts a video; a completed video pays by that kind on a later frame, counts the
// advert, clears the kind and opens the result panel. Countdowns then run in game time and switch
// their buffs off at zero. Many tests set DataCtrl or stored values directly and call Restart, so
// that the start-up check works on them. The services differ in places: the first silences the
// effects and refuses during the golden sword, the second does neither.
TEST(AdsRewardTexts, RemainingTimeIsMinutesAndTwoDigitSeconds) {
  struct Case {
    int seconds;
    const char* lead;
    const char* separator;
    const char* text;
  };
  // Minutes are neither padded nor turned into hours, so 6000 seconds reads 100:00, while seconds
  // take two digits. The lead and separator go in unchanged: 125 with a one-space lead and a
  // spaced colon gives " 2 : 05".
  const Case cases[] = {
      {300, "", ":", "5:00"},          {299, "", ":", "4:59"},          {61, "", ":", "1:01"},
      {59, "", ":", "0:59"},           {1, "", ":", "0:01"},            {6000, "", ":", "100:00"},
      {125, " ", " : ", " 2 : 05"},    {9, "       ", " : ", "       0 : 09"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdsRewardManager::RemainTimeText(c.seconds, c.lead, c.separator), c.text) << c.seconds;
}



TEST_F(AdsTest, EachRewardIsPaidOnBothServices) {
  for (bool second : {false, true}) {
    for (const RewardCase& c : kRewards) {
      SCOPED_TRACE(std::string(c.name) + (second ? " on the second service" : " on the first service"));
      // Rewards of earlier rounds would refuse this request or show up in its checks. Zeroing the
      // times and restarting lets the start-up check end the leftover buffs.
      data().adsGemRemainTime = 0;
      data().adsAttackRemainTime = 0;
      data().adsGoldRemainTime = 0;
      data().adsAutoTouchRemainTime = 0;
      Restart();
      // Gems and the advert count carry over from round to round, so the checks compare with
      // values read just before the request.
      const double adsBefore = data().adsSum;
      const int gemBefore = data().gem;
      Request(second ? c.secondOp : c.firstOp, 23);
      // The kind is recorded at the request, while the video still plays, because the payout later
      // depends on it.
      EXPECT_EQ(data().adsKind, c.adsKind);
      // The first service silences the effects for the advert; the second leaves the sound alone.
      EXPECT_EQ(data().isEffectSound, second ? 1 : 0);
      WatchToTheEnd();

      EXPECT_DOUBLE_EQ(data().adsSum, adsBefore + 1);
      EXPECT_EQ(data().adsKind, 0);
      EXPECT_TRUE(View("AdsResultPanel").ShownInHierarchy());
      const int expectedGems = c.adsKind == 1 ? gemBefore + 23 : gemBefore;
      EXPECT_EQ(data().gem, expectedGems);
      EXPECT_EQ(data().adsGemRemainTime, c.adsKind == 1 ? 300 : 0);
      EXPECT_EQ(data().adsAttackRemainTime, c.adsKind == 2 ? 300 : 0);
      EXPECT_EQ(data().adsAttckBuff, c.adsKind == 2 ? 5 : 1);
      EXPECT_EQ(data().adsGoldRemainTime, c.adsKind == 3 ? 300 : 0);
      EXPECT_EQ(data().adsGoldBuff, c.adsKind == 3 ? 5 : 1);
      EXPECT_EQ(data().adsAutoTouchRemainTime, c.adsKind == 4 ? 300 : 0);
      EXPECT_EQ(ClickScreen::clickScreen->isAuto, c.adsKind == 4);
      // Indexed by adsKind. Slot 0 only keeps the positions aligned, and the gem text is looked up
      // separately because it takes the amount as an argument.
      const char* keys[] = {"", "ads1", "menu2", "menu3", "menu4"};
      EXPECT_EQ(TextOf("AdsResultText"), c.adsKind == 1 ? Loc("ads1", {"23"}) : Loc(keys[c.adsKind]));

      // The sound comes back a tenth of a second after the reward.
      Advance(0.1);
      EXPECT_EQ(data().isEffectSound, 1);
      // Drops the sounds of the request and the reward, so that only those of closing the panel
      // are compared below.
      Sounds();
      Press("AdsRewardManager.CloseAdsResultPanel");
      EXPECT_FALSE(View("AdsResultPanel").ShownInHierarchy());
      EXPECT_EQ(rewards().adsGemReward, 0);
      // Auto touch keeps the hero hitting meanwhile; its hits are not the close's sounds.
      std::vector<std::string> closing = Sounds();
      std::erase_if(closing, [](const std::string& s) { return s.rfind("Hit", 0) == 0; });
      EXPECT_EQ(closing, (std::vector<std::string>{"GemReceivePlay", "PanelOnEffectPlay"}));
    }
  }
}

TEST_F(AdsTest, TheGemDrawRunsFromTenToFifty) {
  // Both ends of the range are scripted, since random draws might not hit them.
  for (int drawn : {10, 50}) {
    data().adsGemRemainTime = 0;
    Restart();
    const int before = data().gem;
    Request("AdsRewardManager.AdsGemBtn", drawn);
    // The amount is fixed when the button is pressed, before the video ends, and that same amount
    // is paid.
    EXPECT_EQ(rewards().adsGemReward, drawn);
    WatchToTheEnd();
    EXPECT_EQ(data().gem, before + drawn);
  }
  // Unscripted draws stay inside the range and the text names what was paid.
  for (int i = 0; i < 20; ++i) {
    // A paid gem advert starts a cool-down of 300 seconds, which would refuse the next round.
    data().adsGemRemainTime = 0;
    const int before = data().gem;
    // Request would queue a scripted draw, so the panel is opened and the button pressed by hand
    // to get a real one.
    OpenAdsPanel();
    Press("AdsRewardManager.AdsGemBtn");
    const int drawn = rewards().adsGemReward;
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 50);
    WatchToTheEnd();
    EXPECT_EQ(data().gem, before + drawn);
    EXPECT_EQ(TextOf("AdsResultText"), Loc("ads1", {std::to_string(drawn)}));
    Press("AdsRewardManager.CloseAdsResultPanel");
  }
}

TEST_F(AdsTest, TheMusicPausesForAFirstServiceAdvertAndComesBack) {
  Sounds();
  Request("AdsRewardManager.AdsAttack5Btn");
  EXPECT_EQ(AudioManager::audioManager->state(AudioManager::Track::Main), AudioManager::MusicState::Paused);
  WatchToTheEnd();
  // The music is brought back with the effects, a tenth of a second after the video, so its state
  // is read only after this wait.
  Advance(0.1);
  EXPECT_EQ(AudioManager::audioManager->state(AudioManager::Track::Main), AudioManager::MusicState::Playing);
  EXPECT_TRUE(Has(Sounds(), "AudioMainUnPause"));
}

// ---- Videos that pay nothing.

TEST_F(AdsTest, AVideoClosedEarlyPaysNothingOnEitherService) {
  for (bool second : {false, true}) {
    for (const RewardCase& c : kRewards) {
      SCOPED_TRACE(std::string(c.name) + (second ? " on the second service" : " on the first service"));
      // No clearing is needed between rounds: a video closed early starts no countdown, so the
      // next request is not refused.
      const Paid before = PaidNow();
      const double adsBefore = data().adsSum;
      Request(second ? c.secondOp : c.firstOp);
      CloseEarly();
      Frames(1);
      const Paid after = PaidNow();
      EXPECT_EQ(after.gem, before.gem);
      EXPECT_EQ(after.remain, before.remain);
      EXPECT_EQ(after.buff, before.buff);
      EXPECT_EQ(after.autoTouch, before.autoTouch);
      EXPECT_DOUBLE_EQ(data().adsSum, adsBefore);
      EXPECT_FALSE(View("AdsResultPanel").ShownInHierarchy());
      // The request stays pending until the next one; the sound silenced for it comes back.
      EXPECT_EQ(data().adsKind, c.adsKind);
      Advance(0.1);
      EXPECT_EQ(data().isEffectSound, 1);
    }
  }
}

TEST_F(AdsTest, TheFirstServiceWithNoVideoLoadedPaysNothing) {
  ads().SetVideoLoaded(false);
  for (const RewardCase& c : kRewards) {
    SCOPED_TRACE(c.name);
    const Paid before = PaidNow();
    // The count is taken for each reward, because each failed request has to prepare the service
    // once more.
    const int loads = ads().initializeCount();
    Request(c.firstOp);
    EXPECT_FALSE(ads().videoPlaying());
    EXPECT_FALSE(View("AdVideoPanel").ShownInHierarchy());
    // Only the service's loading changes: it is prepared again.
    EXPECT_GT(ads().initializeCount(), loads);
    // Six seconds is longer than a whole video, so a payment that arrived late would still be
    // caught.
    Advance(6);
    const Paid after = PaidNow();
    EXPECT_EQ(after.gem, before.gem);
    EXPECT_EQ(after.remain, before.remain);
    EXPECT_EQ(after.buff, before.buff);
    EXPECT_DOUBLE_EQ(data().adsSum, 0);
  }
  // Once a video is loaded again the same request plays and pays.
  ads().SetVideoLoaded(true);
  // The last failed request was for auto touch, so the gold buff shows that a new request decides
  // what is paid.
  Request("AdsRewardManager.AdsGold5Btn");
  WatchToTheEnd();
  EXPECT_EQ(data().adsGoldBuff, 5);
}

TEST_F(AdsTest, TheSecondServiceWithNoVideoLoadedPaysNothingEither) {
  ads().SetVideoLoaded(false);
  Request("AdsRewardManager.SecondAdsAttack5Btn");
  // The failure is answered on the frame loop, not inside the press, so frames have to run before
  // the checks mean anything.
  Frames(2);
  EXPECT_FALSE(View("AdsResultPanel").ShownInHierarchy());
  EXPECT_EQ(data().adsAttckBuff, 1);
  EXPECT_EQ(data().isBoss, 0);  // a panel advert has no plain boss reward to fall back on
  EXPECT_DOUBLE_EQ(data().gold, 0);
}

TEST_F(AdsTest, ACompletionWithNothingPendingCountsTheAdvertButGrantsNothing) {
  const Paid before = PaidNow();
  data().adsKind = 0;
  // Calls the completion directly, without a video. With kind 0 the advert is still counted and
  // the panel still opens, but gems, times and buffs stay put.
  rewards().AdsResultPanelOn();
  EXPECT_DOUBLE_EQ(data().adsSum, 1);
  EXPECT_TRUE(View("AdsResultPanel").ShownInHierarchy());
  const Paid after = PaidNow();
  EXPECT_EQ(after.gem, before.gem);
  EXPECT_EQ(after.remain, before.remain);
  EXPECT_EQ(after.buff, before.buff);
  // A kind the game never asks for does nothing at all.
  data().adsKind = 6;
  rewards().AdsResultPanelOn();
  // Still 1 from the first call: an unknown kind is turned away before the advert is counted.
  EXPECT_DOUBLE_EQ(data().adsSum, 1);
}

TEST_F(AdsTest, AVideoStillPlayingAtARestartIsForgotten) {
  Request("AdsRewardManager.AdsAttack5Btn");
  ASSERT_TRUE(ads().videoPlaying());
  Restart();
  EXPECT_FALSE(ads().videoPlaying());
  // Longer than the video would have needed, so an answer that outlived the restart would have
  // paid by now.
  Advance(6);
  EXPECT_EQ(data().adsAttckBuff, 1);
  EXPECT_DOUBLE_EQ(data().adsSum, 0);
  EXPECT_FALSE(View("AdVideoPanel").shown());
}

// ---- Refusals.

TEST_F(AdsTest, RefusalsChangeNothingAndSayWhy) {
  struct Case {
    const char* what;
    const char* op;
    const char* key;  ///< Store key set before the press.
    int value;
    bool goldSword;   ///< The golden-sword bonus runs.
    int toast;        ///< The toast kind shown, 0 for none.
    int refusals;     ///< BtnNo02EffectPlay heard: the request's own and the toast's.
  };
  // The mixed rows pin down the order of the checks on the first service. For gems the golden
  // sword comes before the cool-down, so toast 25 shows. For attack the running buff comes first,
  // so there is no toast, and for gold the owned item wins with toast 16. An owned item is heard
  // twice there, but once on the second service, which adds no sound of its own.
  const Case cases[] = {
      {"gem cool-down", "AdsRewardManager.AdsGemBtn", "adsGemRemainTime", 1, false, 0, 1},
      {"gem in the golden sword", "AdsRewardManager.AdsGemBtn", "adsGemRemainTime", 0, true, 25, 1},
      {"gem cool-down in the golden sword", "AdsRewardManager.AdsGemBtn", "adsGemRemainTime", 9, true, 25, 1},
      {"attack running", "AdsRewardManager.AdsAttack5Btn", "adsAttackRemainTime", 1, false, 0, 1},
      {"attack running in the golden sword", "AdsRewardManager.AdsAttack5Btn", "adsAttackRemainTime", 1, true, 0, 1},
      {"attack owned", "AdsRewardManager.AdsAttack5Btn", "attack5BuffItem", 1, false, 15, 2},
      {"attack in the golden sword", "AdsRewardManager.AdsAttack5Btn", "adsAttackRemainTime", 0, true, 25, 1},
      {"gold running", "AdsRewardManager.AdsGold5Btn", "adsGoldRemainTime", 200, false, 0, 1},
      {"gold owned in the golden sword", "AdsRewardManager.AdsGold5Btn", "gold5BuffItem", 1, true, 16, 2},
      {"gold in the golden sword", "AdsRewardManager.AdsGold5Btn", "adsGoldRemainTime", 0, true, 25, 1},
      {"auto touch running", "AdsRewardManager.AdsAutoTouchBtn", "adsAutoTouchRemainTime", 5, false, 0, 1},
      {"auto touch owned", "AdsRewardManager.AdsAutoTouchBtn", "autoTouchItem", 1, false, 31, 2},
      {"auto touch in the golden sword", "AdsRewardManager.AdsAutoTouchBtn", "adsAutoTouchRemainTime", 0, true, 25, 1},
      // The second service checks no golden sword and adds no refusal sound of its own.
      {"second: gem cool-down", "AdsRewardManager.SecondAdsGemBtn", "adsGemRemainTime", 1, false, 0, 0},
      {"second: attack running", "AdsRewardManager.SecondAdsAttack5Btn", "adsAttackRemainTime", 1, false, 0, 0},
      {"second: attack owned", "AdsRewardManager.SecondAdsAttack5Btn", "attack5BuffItem", 1, false, 15, 1},
      {"second: gold owned", "AdsRewardManager.SecondAdsGold5Btn", "gold5BuffItem", 1, true, 16, 1},
      {"second: auto touch owned", "AdsRewardManager.SecondAdsAutoTouchBtn", "autoTouchItem", 1, false, 31, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing owned, nothing running, but the one thing the case is about.
    for (const char* k : {"adsGemRemainTime", "adsAttackRemainTime", "adsGoldRemainTime", "adsAutoTouchRemainTime",
                          "attack5BuffItem", "gold5BuffItem", "autoTouchItem"})
      StoredValue::WriteInt(k, 0);
    // Rows about the golden sword alone name a countdown with the value 0, so for them this write
    // changes nothing.
    StoredValue::WriteInt(c.key, c.value);
    // The stored values have to be in place before the restart, since the start-up check acts on
    // them. The golden sword flag is set afterwards, on the manager of the running scene.
    Restart();
    GoldSwordManager::goldSwordManager->isGoldsword = c.goldSword ? 1 : 0;
    OpenAdsPanel();
    Frames(1);
    // Emptied after the panel is open, so that the sounds of opening it do not enter the refusal
    // count.
    Sounds();
    const Paid before = PaidNow();
    Press(c.op);
    std::vector<std::string> sounds = Sounds();
    EXPECT_FALSE(ads().videoPlaying());
    // A refused request leaves no kind behind, so a later completion has nothing of it to pay.
    EXPECT_EQ(data().adsKind, 0);
    EXPECT_EQ(data().isEffectSound, 1);
    EXPECT_EQ(PaidNow().gem, before.gem);
    EXPECT_EQ(PaidNow().remain, before.remain);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BtnNo02EffectPlay"), c.refusals);
    EXPECT_FALSE(Has(sounds, "AudioMainPause"));
    // The last branch serves toast 31. Rows without a toast also reach it, but their key is not
    // used, as the next line expects "-" for them.
    const char* key = c.toast == 15 ? "shop24" : c.toast == 16 ? "shop25" : c.toast == 25 ? "shop34" : "shop40";
    EXPECT_EQ(Toast(), c.toast ? Loc(key) : std::string("-"));
  }
}

TEST_F(AdsTest, TheSecondServiceIgnoresTheGoldenSword) {
  GoldSwordManager::goldSwordManager->isGoldsword = 1;
  // In the same state the first service's gold button is refused with toast 25; here the video
  // plays and pays in full.
  Request("AdsRewardManager.SecondAdsGold5Btn");
  WatchToTheEnd();
  EXPECT_EQ(data().adsGoldBuff, 5);
  EXPECT_EQ(data().adsGoldRemainTime, 300);
}

TEST_F(AdsTest, ARunningBuffRefusesToTheLastSecondThenWorksAgain) {
  Request("AdsRewardManager.AdsAttack5Btn");
  WatchToTheEnd();
  Advance(0.1);  // the sound is back
  Press("AdsRewardManager.CloseAdsResultPanel");
  // Cuts the countdown to its last second instead of playing through the other 299.
  data().adsAttackRemainTime = 1;
  Sounds();
  Press("AdsRewardManager.AdsAttack5Btn");
  EXPECT_FALSE(ads().videoPlaying());
  EXPECT_TRUE(Has(Sounds(), "BtnNo02EffectPlay"));
  EXPECT_EQ(data().adsAttackRemainTime, 1);  // neither extended nor restarted
  // The buff ends together with its countdown: one second takes the time from 1 to 0 and the
  // multiplier from 5 to 1, and the same button works again at once.
  Advance(1);
  EXPECT_EQ(data().adsAttackRemainTime, 0);
  EXPECT_EQ(data().adsAttckBuff, 1);
  Press("AdsRewardManager.AdsAttack5Btn");
  EXPECT_TRUE(ads().videoPlaying());
}

// ---- Countdowns and the start-up check.

TEST_F(AdsTest, AnAttackBuffWith120SecondsLeftResumesAt120AfterARestart) {
  Request("AdsRewardManager.AdsAttack5Btn");
  WatchToTheEnd();
  // The buff starts with 300 seconds, and 300 - 180 leaves 120.
  Advance(180);
  EXPECT_EQ(data().adsAttackRemainTime, 120);
  Restart();
  EXPECT_EQ(data().adsAttackRemainTime, 120);
  // The multiplier survives the restart because time is left; with none left, the start-up check
  // would set it back to 1.
  EXPECT_EQ(data().adsAttckBuff, 5);
  Advance(1);
  EXPECT_EQ(data().adsAttackRemainTime, 119);
  Advance(119);
  EXPECT_EQ(data().adsAttackRemainTime, 0);
  EXPECT_EQ(data().adsAttckBuff, 1);
}

TEST_F(AdsTest, EachCountdownEndsItsBuff) {
  // Three countdowns overlap here, started on both services, to show that they run side by side
  // and each ends its own effect.
  Request("AdsRewardManager.AdsAutoTouchBtn");
  WatchToTheEnd();
  Request("AdsRewardManager.SecondAdsGold5Btn");
  WatchToTheEnd();
  Request("AdsRewardManager.SecondAdsGemBtn");
  WatchToTheEnd();
  EXPECT_TRUE(ClickScreen::clickScreen->isAuto);
  // The gem cool-down started last, with 300 seconds, so 301 seconds outlast it and the two that
  // began earlier.
  Advance(301);
  EXPECT_EQ(data().adsAutoTouchRemainTime, 0);
  EXPECT_EQ(data().adsGoldRemainTime, 0);
  EXPECT_EQ(data().adsGemRemainTime, 0);
  EXPECT_FALSE(ClickScreen::clickScreen->isAuto);
  EXPECT_EQ(data().adsGoldBuff, 1);
}

TEST_F(AdsTest, OwnedItemsMakeTheirBuffsPermanentAtStart) {
  data().adsGoldRemainTime = 200;
  data().adsAttackRemainTime = 0;
  data().adsAttckBuff = 5;  // left over: with no time left the start ends it
  data().adsAutoTouchRemainTime = 100;
  data().gold5BuffItem = 1;
  data().autoTouchItem = 1;
  Restart();
  EXPECT_EQ(data().adsGoldBuff, 5);
  EXPECT_EQ(data().adsGoldRemainTime, 0);
  EXPECT_EQ(data().adsAutoTouchRemainTime, 0);
  EXPECT_EQ(data().adsAttckBuff, 1);
  // Ownership replaces the countdown: the 200 seconds left on gold are dropped, and the multiplier
  // must still be 5 after time has passed.
  Advance(2);
  EXPECT_EQ(data().adsGoldBuff, 5);
  // An advert cut off by the last run is not pending any more.
  data().adsKind = 3;
  Restart();
  EXPECT_EQ(data().adsKind, 0);
}

// ---- The battle screen's buttons and the advert panel's texts.

TEST_F(AdsTest, BuffButtonsShowTheirStateAndMoveForTheOwnedItem) {
  Frames(1);
  // The references are kept through the test, which is possible because it never restarts the
  // scene.
  SceneObject& attack = View("AttackBuffBtn");
  SceneObject& gold = View("GoldBuffBtn");
  EXPECT_TRUE(attack.ShownInHierarchy());
  EXPECT_EQ(attack.picture->sprite, "Color_ICON_Sword_Pressed");
  EXPECT_EQ(TextOf("AttackBuffBtnText"), "x5");
  EXPECT_EQ(gold.picture->sprite, "Color_ICON_Coin-Gold_Pressed");
  EXPECT_FLOAT_EQ(gold.localPosition.x, -467.99f);
  EXPECT_FLOAT_EQ(gold.localPosition.y, 522.44f);

  // Only the times are set, not the multipliers, so the picture and text are shown to follow the
  // remaining time. 299 seconds reads 4:59 and 61 reads 1:01.
  data().adsAttackRemainTime = 299;
  data().adsGoldRemainTime = 61;
  Frames(1);
  EXPECT_EQ(attack.picture->sprite, "Color_ICON_Sword");
  EXPECT_EQ(TextOf("AttackBuffBtnText"), "4:59");
  EXPECT_EQ(gold.picture->sprite, "Color_ICON_Coin-Gold");
  EXPECT_EQ(TextOf("GoldBuffBtnText"), "1:01");

  // Owning the attack item: its button goes and the gold button moves up into its place.
  data().attack5BuffItem = 1;
  Frames(1);
  EXPECT_FALSE(attack.shown());
  EXPECT_TRUE(gold.shown());
  // 100 units above the 522.44 checked at the start, with the attack button gone.
  EXPECT_FLOAT_EQ(gold.localPosition.y, 622.44f);
  data().gold5BuffItem = 1;
  Frames(1);
  EXPECT_FALSE(gold.shown());
}

TEST_F(AdsTest, TheAutoTouchLabelFollowsTheItemOrTheAdvert) {
  data().adsAutoTouchRemainTime = 75;
  Frames(1);
  EXPECT_EQ(TextOf("AutoTouchBtnText"), "1:15");
  // The item takes precedence: its fixed label replaces the countdown although advert time was set
  // before.
  data().autoTouchItem = 1;
  Frames(1);
  EXPECT_EQ(TextOf("AutoTouchBtnText"), Loc("menu12"));
}

TEST_F(AdsTest, ThePanelButtonsTellWhatCanBeWatched) {
  OpenAdsPanel();
  Frames(1);
  EXPECT_EQ(TextOf("AdsGemBtnText"), Loc("menu5"));
  EXPECT_EQ(TextOf("AdsAttack5BtnText"), Loc("menu6"));
  EXPECT_TRUE(View("AttackBuffBtnImage").ShownInHierarchy());
  EXPECT_EQ(TextOf("AdsText2"), Loc("AdsText2"));
  EXPECT_EQ(TextOf("AdsInfoText"), Loc("AdsInfoText"));
  EXPECT_EQ(TextOf("AdsRibbonNameText"), Loc("AdsRibbonNameText"));

  // The panel pads its countdowns differently from the battle screen: one leading space for gems
  // and seven for gold, with spaces around the colon.
  data().adsGemRemainTime = 125;
  data().adsGoldRemainTime = 9;
  data().autoTouchItem = 1;
  Frames(1);
  EXPECT_EQ(TextOf("AdsGemBtnText"), " 2 : 05");
  EXPECT_EQ(TextOf("AdsGold5BtnText"), "       0 : 09");
  // A running countdown keeps the buff's picture on the button, while an owned item, like auto
  // touch below, hides it.
  EXPECT_TRUE(View("GoldBuffBtnImage").ShownInHierarchy());
  EXPECT_EQ(TextOf("AdsAutoTouchBtnText"), Loc("menu7"));
  EXPECT_FALSE(View("AutoTouchBtnImage").ShownInHierarchy());
}

// ---- The boss result's fivefold advert.

}  // namespace
}  // namespace tb::test
