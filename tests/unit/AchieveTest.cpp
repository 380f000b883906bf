// The achievement panel on the whole battle scene: claims one step at a time,
// hold-to-claim and its end with the panel, the texts, locks and call icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "progression/AchieveManager.h"
#include "shell/PanelOnOffManager.h"
#include "state/DataCtrl.h"

namespace tb::test {
namespace {

// Drives achievement claims through the running battle scene. The tests write progress and
// thresholds straight into DataCtrl, claim through AchieveManager or its buttons, and read back
// thresholds, gems, sounds and views. Views follow the data on the next frame, so a frame has to
// run between a change and a check of the screen. Holds are made of separate pointer events with
// frames counted between them.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class AchieveTest : public GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  AchieveManager& achieve() { return *AchieveManager::achieveManager; }
  // Draining empties the record, so a call whose result is dropped discards earlier sounds before
  // the part being tested.
  std::vector<std::string> Sounds() { return game_.sounds().Drain(); }
  int Gems() { return data().gem; }
  void ShowPanel() {
    View("AchievePanel").SetShown(true);
    Frames(1);
  }
  // Queues a press or release for the button bound to this operation and runs one frame to handle
  // it. That frame counts towards the length of a hold.
  void Pointer(InputEvent::Kind k, const std::string& op) {
    ASSERT_NE(scene().ShownButtonFor(op), nullptr) << op;
    scene().input().Push({k, op, {}});
    Frames(1);
  }
  static std::string N(int i) { return std::to_string(i); }
};

// 2000 kills cover the thresholds 1000, 1500 and 2000, at 3 gems a claim, which makes 9. The
// fourth call meets 2500 and must leave the threshold, gems and sounds as they are.
TEST_F(AchieveTest, TheKillLineFrom2000KillsAtThreshold1000ClaimsThreeTimes) {
  data().monsterKill = 2000;
  data().achieveMonsterKill = 1000;
  Sounds();
  std::vector<double> thresholds;
  for (int i = 0; i < 4; ++i) {
    achieve().GetRewardAchieveMonsterKill();
    thresholds.push_back(data().achieveMonsterKill);
  }
  EXPECT_EQ(thresholds, (std::vector<double>{1500, 2000, 2500, 2500}));  // the fourth is out of reach
  EXPECT_EQ(Gems(), 9);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"GemReceivePlay", "GemReceivePlay", "GemReceivePlay"}));
}

TEST_F(AchieveTest, ThePlayTimeLineWalks600To1800To3600To7200ThenByHours) {
  data().playTime = 20000;
  // The second number is the running gem total, not the pay of one claim: 10, then 10 + 30 = 40,
  // then 40 + 50 = 90.
  std::vector<std::pair<double, int>> walk;
  for (int i = 0; i < 6; ++i) {
    achieve().GetRewardAchievePlayTime();
    walk.emplace_back(data().achievePlayTime, Gems());
  }
  const std::vector<std::pair<double, int>> want{{1800, 10},  {3600, 40},  {7200, 90},
                                                 {10800, 190}, {14400, 290}, {18000, 390}};
  EXPECT_EQ(walk, want);
}

TEST_F(AchieveTest, EveryLineClaimsOnceAtItsFirstThreshold) {
  // Each line's progress at its first threshold: one claim, then the lock is back.
  data().attackLv = 10;
  data().criticalPowerLv = 10;
  // The two probability lines begin at 20, in thousandths, so they need 20 here where the level
  // lines need 10.
  data().criticalProbability = 20;
  data().superAttackLv = 10;
  data().superCriticalPowerLv = 10;
  data().superCriticalProbability = 20;
  data().monsterKill = 100;
  data().gachaSum = 10;
  data().adsSum = 10;
  data().playTime = 600;
  ShowPanel();
  // A hidden lock means the line can be claimed. The progress was set before the panel opened, so
  // its first frame already shows this state.
  for (int i = 0; i < AchieveManager::kLineCount; ++i) EXPECT_FALSE(View("AchieveLockImage" + N(i)).shown()) << i;
  for (const char* op : {"GetRewardAchieveAttackLv", "GetRewardAchieveCriticalPowerLv",
                         "GetRewardAchieveCriticalProbability", "GetRewardAchieveSuperAttackLv",
                         "GetRewardAchieveSuperCriticalPowerLv", "GetRewardAchieveSuperCriticalProbabilityLv",
                         "GetRewardAchieveMonsterKill", "GetRewardAchieveGachaSum", "GetRewardAchieveAdsSum",
                         "GetRewardAchievePlayTime"})
    Press(std::string("AchieveManager.") + op);
  Frames(1);
  // The terms follow the order of the presses above and add up to 72; a line that paid twice or
  // not at all would change the sum.
  EXPECT_EQ(Gems(), 3 + 3 + 3 + 10 + 10 + 10 + 3 + 10 + 10 + 10);
  for (int i = 0; i < AchieveManager::kLineCount; ++i) EXPECT_TRUE(View("AchieveLockImage" + N(i)).shown()) << i;
  EXPECT_EQ(static_cast<double>(data().achieveCriticalProbability), 30);
  EXPECT_EQ(static_cast<double>(data().achieveMonsterKill), 200);
}

TEST_F(AchieveTest, AHoldReleasedBefore0_2SecondsClaimsOnlyByItsClick) {
  data().attackLv = 100;
  ShowPanel();
  const std::string claim = "AchieveManager.GetRewardAchieveAttackLv";
  Pointer(InputEvent::Kind::PointerDown, claim);
  Frames(5);
  Pointer(InputEvent::Kind::PointerUp, claim);
  Press(claim);
  // The long wait after the release shows that the hold was dropped before it armed. Level 100
  // would allow many more claims, yet only the click moves the threshold from 10 to 20.
  Frames(60);
  EXPECT_EQ(static_cast<double>(data().achieveAttackLv), 20);
  EXPECT_EQ(Field("AchieveManager.GetRewardBtnDown[0]"), "0");
}

TEST_F(AchieveTest, AHeldButtonClaimsEveryFrameUntilTheThresholdIsOutOfReach) {
  data().attackLv = 100;
  ShowPanel();
  const std::string claim = "AchieveManager.GetRewardAchieveAttackLv";
  Pointer(InputEvent::Kind::PointerDown, claim);
  Frames(12);  // armed after 0.2 s, then one claim per frame
  EXPECT_EQ(Field("AchieveManager.GetRewardBtnDown[0]"), "1");
  // The count is taken after arming, so the exact frame on which the hold armed does not matter;
  // three more frames then add three steps of 10.
  const double afterArming = data().achieveAttackLv;
  Frames(3);
  EXPECT_EQ(static_cast<double>(data().achieveAttackLv), afterArming + 30);
  Frames(60);
  EXPECT_EQ(static_cast<double>(data().achieveAttackLv), 110);  // claims stop at 100 / 110
  // The claims at 10, 20 and so on up to 100 are ten, at 3 gems each.
  EXPECT_EQ(Gems(), 3 * 10);
  Pointer(InputEvent::Kind::PointerUp, claim);
  EXPECT_EQ(Field("AchieveManager.GetRewardBtnDown[0]"), "0");
}

TEST_F(AchieveTest, ClosingThePanelEndsAHold) {
  // So many kills keep the line claimable for the whole test, so only the closing of the panel can
  // stop the claims.
  data().monsterKill = 1e6;
  ShowPanel();
  Pointer(InputEvent::Kind::PointerDown, "AchieveManager.GetRewardAchieveMonsterKill");
  Frames(20);
  PanelOnOffManager::panelOnOffManager->AllPanelOff();
  Frames(1);
  // Read after the frame that ends the hold, so the gems claimed while holding are part of the
  // baseline.
  const int gems = Gems();
  EXPECT_EQ(Field("AchieveManager.GetRewardBtnDown[6]"), "0");
  // The pointer was never released, so reopening the panel checks that the old hold does not
  // resume.
  ShowPanel();
  Frames(30);
  EXPECT_EQ(Gems(), gems);
}

TEST_F(AchieveTest, ProgressTextsAndBars) {
  data().attackLv = 1234;
  data().achieveAttackLv = 1240;
  data().criticalProbability = 5;
  data().superCriticalProbability = 1000;
  data().monsterKill = 12345;
  data().achieveMonsterKill = 13000;
  data().gachaSum = 7;
  data().playTime = 3725;
  ShowPanel();
  EXPECT_EQ(TextOf("AchieveSliderText0"), "Lv.1,234 / Lv.1,240");
  EXPECT_EQ(TextOf("AchieveSliderText2"), ".5% / 2.0%");
  EXPECT_EQ(View("AchieveSliderText2").text->color, kWhite);
  // 1000 thousandths is the full 100%, where a fixed green text replaces the progress pair.
  EXPECT_EQ(TextOf("AchieveSliderText5"), Loc("menu1"));
  EXPECT_EQ(View("AchieveSliderText5").text->color, kGreen);
  EXPECT_EQ(TextOf("AchieveSliderText6"), Loc("achive1", {"12,345", "13,000"}));
  EXPECT_EQ(TextOf("AchieveSliderText7"), Loc("achive2", {"7", "10"}));
  EXPECT_EQ(TextOf("AchieveSliderText9"), Loc("achive4", {"1", "2"}));
  EXPECT_EQ(TextOf("AchieveName9"), Loc("AchieveName9"));
  const SliderView& kills = *View("AchieveSlider6").slider;
  // The step to 13,000 starts at 12,000, so the bar runs to 1000 and 12,345 kills fill 345 of it.
  EXPECT_EQ(kills.maxValue, 1000);
  EXPECT_EQ(kills.value, 345);
  EXPECT_EQ(View("AchieveSlider9").slider->value, View("AchieveSlider9").slider->maxValue);  // 600 s reached
  EXPECT_EQ(TextOf("AchieveRewardText9"), "x 10");
  data().achievePlayTime = 7200;
  Frames(1);
  EXPECT_EQ(TextOf("AchieveRewardText9"), "x 100");
  EXPECT_EQ(View("AchieveRewardText9").text->fontSize, 43);
}

TEST_F(AchieveTest, TheMenuBarIconStaysOnUntilTheColumnIsOpened) {
  SceneObject& onButton = View("CallIconForAchieve");
  SceneObject& onBar = View("CallIconForAchieveOnMenuBar");
  // The menu bar icon can only light while the column is closed, so the test closes it first.
  PanelOnOffManager::panelOnOffManager->MoreOptionBtns->SetShown(false);
  Frames(1);
  EXPECT_FALSE(onButton.shown());
  EXPECT_FALSE(onBar.shown());
  data().gachaSum = 10;
  Frames(1);
  EXPECT_TRUE(onButton.shown());
  EXPECT_TRUE(onBar.shown());
  // The claim moves the threshold from 10 to 20, out of reach of 10 draws. The button's icon
  // follows that at once, while the menu bar icon holds until the column is shown.
  achieve().GetRewardAchieveGachaSum();
  Frames(1);
  EXPECT_FALSE(onButton.shown());
  EXPECT_TRUE(onBar.shown());  // nothing claimable, but it was not seen yet
  PanelOnOffManager::panelOnOffManager->MoreOptionBtns->SetShown(true);
  Frames(1);
  EXPECT_FALSE(onBar.shown());
  // While the column is open a claimable line lights only the button's icon.
  data().gachaSum = 20;
  Frames(1);
  EXPECT_TRUE(onButton.shown());
  EXPECT_FALSE(onBar.shown());
}

}  // namespace
}  // namespace tb::test
