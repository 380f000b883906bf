// The save and load buttons over the local saved game: messages, the hourly
// load cool-down, sign-in and the service's failures, the silent saves, and
// the leaderboard score.
#include "CloudFixture.h"
#include "progression/AchieveManager.h"
#include "progression/UpgradeManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/MessageManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"
#include "sync/GooglePlayServiceManager.h"

namespace tb::test {
namespace {

using Step = LocalCloudService::Step;

class CloudLoadTest : public CloudFixture {
protected:
  /// Saves with the button and waits for the commit.
  void SaveNow() {
    cloud().CloudSaveBtn();
    Settle();
  }
};

TEST_F(CloudLoadTest, TheSaveButtonSignsInWritesTheTextAndTellsTheGemRule) {
  ASSERT_FALSE(play().isAuthenticated());
  DataCtrl::dataCtrl->gem = 501;
  cloud().CloudSaveBtn();
  EXPECT_EQ(Kind(), 36);
  EXPECT_EQ(Toast(), Loc("shop52"));
  EXPECT_EQ(SavedFile(), "");  // the commit completes on later frames
  Advance(1.0);
  EXPECT_EQ(Kind(), 17);
  EXPECT_EQ(Toast(), Loc("shop26_1"));  // more than 500 gems: the warning text
  Settle();
  EXPECT_TRUE(play().isAuthenticated());
  EXPECT_FALSE(play().isProcessing);
  EXPECT_EQ(SavedFile(), cloud().dataCtrl + "/" + cloud().itemData);
  EXPECT_EQ(Split(SavedFile())[12], "501");

  DataCtrl::dataCtrl->gem = 500;
  SaveNow();
  Advance(1.0);
  EXPECT_EQ(Toast(), Loc("shop26"));
}

TEST_F(CloudLoadTest, NoSaveWhileAnAchievementRewardWaits) {
  auto refused = [this] {
    cloud().CloudSaveBtn();
    EXPECT_EQ(Kind(), 39);
    EXPECT_EQ(Toast(), Loc("shop55"));
    EXPECT_FALSE(play().isProcessing);  // no save was started
    Settle();
    Advance(1.5);
    EXPECT_EQ(Kind(), 39);  // no "saved" message follows
  };
  // A claimable line lights the achievement button's icon.
  DataCtrl::dataCtrl->gachaSum = 10;
  Frames(1);
  ASSERT_TRUE(View("CallIconForAchieve").shown());
  refused();
  // With the column put away the menu bar's icon lights too, and stays lit
  // after the reward is taken until the column is opened again.
  PanelOnOffManager::panelOnOffManager->MoreOptionBtns->SetShown(false);
  Frames(1);
  AchieveManager::achieveManager->GetRewardAchieveGachaSum();
  Frames(1);
  ASSERT_FALSE(View("CallIconForAchieve").shown());
  ASSERT_TRUE(View("CallIconForAchieveOnMenuBar").shown());
  refused();
  EXPECT_EQ(SavedFile(), "");
}

TEST_F(CloudLoadTest, TheFirstLoadWaitsAnHourThenLoadsWithItsMessages) {
  DataCtrl::dataCtrl->gold = 1.5e16;
  DataCtrl::dataCtrl->gem = 800;
  SaveNow();
  DataCtrl::dataCtrl->gold = 5;
  DataCtrl::dataCtrl->gem = 900;
  ASSERT_FALSE(game_.store().HasKey("loadTimeSave"));

  const std::string firstPress = game_.clock().NowText();
  cloud().CloudLoadBtn();
  EXPECT_EQ(Kind(), 40);
  EXPECT_EQ(Toast(), Loc("shop57", {"60"}));
  EXPECT_EQ(DataCtrl::dataCtrl->loadTimeSave.str(), firstPress);  // now, written by the refusal
  Settle();
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 5.0);

  ShiftClock(3599);
  cloud().CloudLoadBtn();
  EXPECT_EQ(Kind(), 40);  // one second short
  Settle();
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 900);

  ShiftClock(1);
  const std::string loadedAt = game_.clock().NowText();
  cloud().CloudLoadBtn();
  EXPECT_EQ(Kind(), 37);
  EXPECT_EQ(Toast(), Loc("shop53"));
  EXPECT_EQ(DataCtrl::dataCtrl->loadTimeSave.str(), loadedAt);
  Settle();
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 1.5e16);
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 500);
  Advance(1.0);
  EXPECT_EQ(Kind(), 38);

  // The next load waits another hour.
  cloud().CloudLoadBtn();
  EXPECT_EQ(Kind(), 40);
}

TEST_F(CloudLoadTest, AClockSetBackRefusesBothLoads) {
  SaveNow();
  DataCtrl::dataCtrl->gold = 5;
  ShiftClock(2 * 3600);
  DataCtrl::dataCtrl->loadTimeSave = game_.clock().NowText();
  ShiftClock(-3 * 3600);  // the device clock goes back three hours: four hours seem to remain
  cloud().CloudLoadBtn();
  EXPECT_EQ(Kind(), 40);
  EXPECT_EQ(Toast(), Loc("shop58", {"4"}));
  cloud().CloudLoadBtnForDev();
  EXPECT_EQ(Kind(), 40);
  Settle();
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 5.0);
  // The support code loads as soon as the stored time is not in the future.
  ShiftClock(3 * 3600);
  cloud().CloudLoadBtnForDev();
  EXPECT_EQ(Kind(), 37);
  Settle();
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 0.0);
}

TEST_F(CloudLoadTest, ThePanelPreviewsTheCloudCopyAndStoresNothing) {
  DataCtrl::dataCtrl->gem = 800;
  DataCtrl::dataCtrl->gold = 2.5;
  DataCtrl::dataCtrl->stageLv = 3;
  SaveNow();
  DataCtrl::dataCtrl->gem = 1;
  EXPECT_EQ(TextOf("DataInfoText"), Loc("cloudinfo4"));
  cloud().CloudLoadPanelOpen();  // the options panel's load button (the scenario presses it)
  Frames(1);
  EXPECT_TRUE(View("CloudLoadPanel").shown());
  Settle();
  EXPECT_EQ(Field("CloudSaveLoadManager.gemTemp"), "500");
  EXPECT_EQ(Field("CloudSaveLoadManager.stageLvTemp"), "3");
  const std::string info = TextOf("DataInfoText");
  EXPECT_EQ(info.rfind(Loc("cloudinfo1"), 0), 0u) << info;
  EXPECT_NE(info.find(Loc("cloudinfo3", {"500", "2.5", "1", "1", "1"})), std::string::npos) << info;
  EXPECT_EQ(TextOf("LoadBtnText"), Loc("LoadBtnText"));
  EXPECT_EQ(TextOf("CancleBtnText"), Loc("CancleBtnText"));
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 1);
  Press("CloudSaveLoadManager.CloudLoadPanelOff");
  EXPECT_FALSE(View("CloudLoadPanel").shown());
}

TEST_F(CloudLoadTest, ServiceFailuresEndTheRequestAndFreeTheBusyFlag) {
  struct Case {
    Step step;
    CloudStatus status;
    bool saving;
    const char* line;
  } cases[] = {
      {Step::Open, CloudStatus::Timeout, true, "Error opening Saved Game Timeout"},
      {Step::Commit, CloudStatus::InternalError, true, "Error Saving InternalError"},
      {Step::Open, CloudStatus::AuthenticationError, false, "Error opening Saved Game AuthenticationError"},
      {Step::Read, CloudStatus::BadInput, false, "Error reading Saved Game BadInput"},
  };
  SaveNow();
  const std::string saved = SavedFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CapturedLog log;
    DataCtrl::dataCtrl->gold = 42;
    game_.cloud().Fail(c.step, c.status);
    if (c.saving) {
      cloud().AutoSave();
    } else {
      cloud().CloudLoadBtnForDev();
    }
    Settle();
    EXPECT_EQ(log.Count(c.line), 1) << log.Text();
    EXPECT_FALSE(play().isProcessing);
    EXPECT_EQ(SavedFile(), saved);
    EXPECT_EQ(DataCtrl::dataCtrl->gold, 42.0);
    game_.cloud().ClearFailures();
  }
  // With the failures gone the next load goes through.
  cloud().CloudLoadBtnForDev();
  Settle();
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 0.0);
}

TEST_F(CloudLoadTest, AFailedSignInSavesNothingAndANeverSavedGameLoadsNothing) {
  game_.cloud().Fail(Step::SignIn, CloudStatus::AuthenticationError);
  cloud().AutoSave();
  Settle();
  EXPECT_EQ(SavedFile(), "");
  EXPECT_FALSE(play().isAuthenticated());
  cloud().CloudLoadBtnForDev();  // the load's sign-in fails too: messages, nothing else
  EXPECT_EQ(Kind(), 37);
  Settle();
  Advance(1.0);
  EXPECT_EQ(Kind(), 38);

  game_.cloud().ClearFailures();
  CapturedLog log;
  DataCtrl::dataCtrl->gold = 9;
  cloud().CloudLoadBtnForDev();
  Settle();
  EXPECT_EQ(log.Count("No Data saved to the cloud"), 1);
  EXPECT_EQ(log.Count("Loading game progress from the cloud."), 1);
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 9.0);
}

TEST_F(CloudLoadTest, LevelUpToastsAndTheSilentSaveCopyTheRecordWithoutMessages) {
  struct Case {
    double gold;
    std::function<void()> trigger;
  } cases[] = {{77, [] { MessageManager::Show(41); }},
               {78, [] { MessageManager::Show(42); }},
               {79, [] { CloudSaveLoadManager::AutoSaveIfPresent(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    DataCtrl::dataCtrl->gold = c.gold;
    c.trigger();
    Settle();
    EXPECT_EQ(SavedFile(), cloud().dataCtrl + "/" + cloud().itemData);
    EXPECT_EQ(Split(SavedFile())[11], NumberText::General(c.gold));
  }
  EXPECT_EQ(Kind(), 42);  // the silent save raises no message of its own
}

TEST_F(CloudLoadTest, TheLeaderboardScoreFollowsTheChancesThenTheBoardIsShown) {
  GooglePlayServiceManager& gp = *GooglePlayServiceManager::instance;
  Settle();  // the battle scene's own sign-in
  ASSERT_TRUE(gp.isAuthenticated());
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.attack5BuffItem = 1;
  d.adsAttckBuff = 5;
  d.attack = 100;
  d.superAttack = 2;
  ItemData::itemData->SwordLvUpBuff[0] = 0.5;  // the basic sword: 1.0 base and 0.5 from levels
  const double maxChance = UpgradeManager::upgradeManager->maxCriticalNum;
  struct Case {
    double critical, superCritical;
    int attack5;
    std::int64_t score;
  } cases[] = {
      {10, 10, 1, 1500},                    // 100 × 1.5 × 5 × 2
      {maxChance, 10, 1, 2250},             // × criticalPower 1.5
      {maxChance, maxChance, 1, 33750},     // × 1.5 × superCriticalPower 1.5 × 10
      {10, 10, 0, 300},                     // no owned buff: B is 1
      {maxChance, maxChance, 2, 300},       // neither 0 nor 1: the last score again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    d.criticalProbability = c.critical;
    d.superCriticalProbability = c.superCritical;
    d.attack5BuffItem = c.attack5;
    const size_t shown = game_.cloud().leaderboardsShown().size();
    gp.ShowRankingUI();
    Settle();
    ASSERT_FALSE(game_.cloud().scores().empty());
    EXPECT_EQ(game_.cloud().scores().back().score, c.score);
    EXPECT_EQ(game_.cloud().scores().back().leaderboardId, leaderboard_normalattackdamage);
    EXPECT_EQ(game_.cloud().leaderboardsShown().size(), shown + 1);
  }
  // A failed report still shows the board.
  game_.cloud().Fail(Step::ReportScore, CloudStatus::Timeout);
  const size_t scores = game_.cloud().scores().size();
  gp.ShowRankingUI();
  Settle();
  EXPECT_EQ(game_.cloud().scores().size(), scores);
  EXPECT_EQ(game_.cloud().leaderboardsShown().size(), std::size(cases) + 1);

  struct Clamp {
    double in;
    std::int64_t out;
  } clamps[] = {{1e300, INT64_MAX}, {-1e300, INT64_MIN}, {2.9, 2}, {-2.9, -2}, {NAN, 0}};
  for (const Clamp& c : clamps) EXPECT_EQ(GooglePlayServiceManager::ScoreToReport(c.in), c.out) << c.in;
}

TEST_F(CloudLoadTest, SignInFailureAtTheBattleStartShowsToast26) {
  game_.cloud().Fail(Step::SignIn, CloudStatus::AuthenticationError);
  Restart();
  Settle();
  EXPECT_EQ(Kind(), 26);
  EXPECT_EQ(Toast(), Loc("shop35"));
}

}  // namespace
}  // namespace tb::test
