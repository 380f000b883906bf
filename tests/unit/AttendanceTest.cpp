// The attendance calendar: the day from the counter, the 24-hour rule on the
// local clock, the countdown, the claim guard, the stored claim time, the item
// grant's table, the stage clamp and the integrity guard.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "economy/Attendance.h"
#include "economy/BugManager.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "shell/OptionManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::test {
namespace {

namespace att = attendance;

// Checks the calendar first as plain functions on numbers, then on the running battle scene with
// real button presses and a local clock the tests set. In the scene the counter
// OptionManager::cuponApply01 decides the day and attendanceRemainTime holds the last claim's
// time; a frame works out the open day, the covers, the stamps and the countdown from them. Tests
// therefore change the clock or a field and run a frame before they look. A claim also starts a
// five-second guard, which has to run out before another can count.
TEST(AttendanceRule, DayFromCounterIgnoresTheFlagDigits) {
  // The day is the counter's hundreds plus one: 512 gives 5 + 1 = 6, and the 12 has no effect.
  // From 1000 on the result is 11, one past the last day, which means all are claimed.
  struct Case {
    int counter, day;
  } cases[] = {{0, 1}, {2, 1}, {12, 1}, {100, 2}, {512, 6}, {912, 10}, {1000, 11}, {1012, 11}};
  for (const Case& c : cases) EXPECT_EQ(att::DayFromCounter(c.counter), c.day) << c.counter;
}

TEST(AttendanceRule, OnlyTheNextDayOpensAndOnlyAfterAWholeDay) {
  // `day` is the button asked about, `next` the first unclaimed day, and `elapsed` the seconds
  // since the last claim. The limit is 24 * 3600 = 86400 and counts as reached at exactly that
  // value.
  struct Case {
    int day, next;
    long long elapsed;
    bool open;
  } cases[] = {
      {1, 1, 0, true},        // day 1 at once
      {1, 1, -5000, true},    // whatever the clock says
      {2, 2, 86399, false},   // one second short
      {2, 2, 86400, true},    // a whole day
      {3, 2, 200000, false},  // not the next day
      {2, 3, 200000, false},  // already claimed
      {2, 2, -3600, false},   // clock set back
      {10, 10, 86400, true},
      {11, 11, 999999, false},  // all claimed
  };
  for (const Case& c : cases)
    EXPECT_EQ(att::Claimable(c.day, c.next, c.elapsed), c.open) << c.day << " " << c.next << " " << c.elapsed;
}

TEST(AttendanceRule, CountdownReadsTheTimeLeftInHoursAndMinutes) {
  // The text shows what is left of 86400 s, with odd seconds dropped: 3670 s elapsed leave 82730
  // s, which is 22 h 58 min 50 s and reads "22:58".
  struct Case {
    long long elapsed;
    const char* text;
  } cases[] = {
      {0, "23:00"},                // at the claim itself
      {1, "23:59"},
      {10 * 60, "23:50"},
      {31 * 60, "23:29"},          // past the half hour the hours still read 23
      {61 * 60 + 10, "22:58"},     // never "22:60"
      {14 * 3600 + 59 * 60, "09:01"},
      {86399, "00:00"},
      {-3600, "24:00"},            // clock set back: more than a day
  };
  for (const Case& c : cases) EXPECT_EQ(att::CountdownText(att::CountdownFor(c.elapsed)), c.text) << c.elapsed;
}

TEST(AttendanceRule, StoredTimeIsOneFixedFormAndAnythingElseIsUnreadable) {
  const long long t = Clock::ToSeconds({2026, 12, 23, 10, 0, 0});
  EXPECT_EQ(att::StoredTime(t), "2026-12-23 10:00:00");
  EXPECT_EQ(att::ReadStoredTime("2026-12-23 10:00:00"), t);
  // The date of 30 February has the right form but does not exist, so the fields are checked
  // against the calendar as well as the layout.
  for (const char* bad : {"", "12/23/2026 10:00:00 AM", "2026. 12. 23. 오전 10:00:00", "23.12.2026 10:00:00",
                          "2026-02-30 10:00:00", "garbage"})
    EXPECT_FALSE(att::ReadStoredTime(bad)) << bad;
}

TEST(AttendanceGrant, TheBandsByGachaCount) {
  // Each band begins at its lower bound: 9.99 is still grade 1 and 10 is grade 2. The number of
  // copies grows within a grade, from one at 199 to two at 200, and the last band has no upper
  // end, so 20000 and 1e9 give the same.
  struct Case {
    double gachaSum;
    int grade, copies;  // grade 0: nothing
  } cases[] = {{0, 0, 0},     {0.5, 0, 0},    {1, 1, 1},     {9.99, 1, 1},  {10, 2, 1},    {199, 3, 1},
               {200, 3, 2},   {350, 3, 2},    {400, 4, 1},   {999, 5, 1},   {1000, 5, 2},  {3999, 6, 2},
               {4000, 7, 1},  {7000, 8, 2},   {9999, 9, 2},  {10000, 10, 1}, {13999, 10, 2}, {19999, 10, 5},
               {20000, 10, 6}, {1e9, 10, 6}};
  for (const Case& c : cases) {
    const BugManager::GrantBand* b = BugManager::GrantFor(c.gachaSum);
    if (c.grade == 0) {
      // Below a count of 1 there is no band and the pointer is null, so a caller has to test it
      // before reading the grade.
      EXPECT_EQ(b, nullptr) << c.gachaSum;
      continue;
    }
    ASSERT_NE(b, nullptr) << c.gachaSum;
    EXPECT_EQ(b->grade, c.grade) << c.gachaSum;
    EXPECT_EQ(b->copies, c.copies) << c.gachaSum;
  }
}

/// The calendar on the whole battle scene, with the local clock set.
class AttendanceTest : public GameFixture {
protected:
  void SetUp() override {
    // Set before the base SetUp, which starts the game; afterwards the panel would already have
    // been dealt with.
    keepAttendance_ = true;  // the panel each start shows is what these tests look at
    GameFixture::SetUp();
    SetClock({2026, 12, 23, 10, 0, 0});
    // One frame lets the calendar see the new time before a test looks at it.
    Frames(1);
  }
  // The clock takes the local time together with the game time at which it holds.
  void SetClock(const LocalDateTime& t) { game_.clock().Set(t, game_.totalSeconds()); }
  BugManager& bug() { return *BugManager::bugManager; }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  // A day counts as open when its cover is hidden.
  bool Open(int day) { return !View("DayCover" + std::to_string(day)).shown(); }
  void Claim(int day) { Press("BugManager.AttendanceRewardBtn:" + std::to_string(day)); }
};

TEST_F(AttendanceTest, ANewPlayerClaimsDayOneAtOnceAndDayTwoTheNextMorningAtTheSameTime) {
  EXPECT_TRUE(View("AttendanceCheckPanel").shown());
  EXPECT_TRUE(Open(1));
  for (int d = 2; d <= 10; ++d) EXPECT_FALSE(Open(d)) << d;

  Claim(1);
  EXPECT_EQ(data().gem, 100);
  // A claim adds 100 to the counter, which moves the day from 1 to 2.
  EXPECT_EQ(OptionManager::cuponApply01, 100);
  EXPECT_EQ(data().attendanceDay, 2);
  EXPECT_EQ(data().attendanceRemainTime.str(), "2026-12-23 10:00:00");
  EXPECT_EQ(TextOf("MessageText"), Loc("shop63"));
  EXPECT_EQ(TextOf("RemianTimeText2"), Loc("attendanceDay") + "23:00");
  EXPECT_TRUE(View("DayStamp1").shown());
  EXPECT_FALSE(Open(1));
  EXPECT_FALSE(Open(2));

  SetClock({2026, 12, 24, 0, 0, 0});  // midnight is not the rule
  Frames(1);
  EXPECT_FALSE(Open(2));
  // 86399 s after the claim: the countdown already reads "00:00", yet the day stays covered until
  // the next second.
  SetClock({2026, 12, 24, 9, 59, 59});
  Frames(1);
  EXPECT_FALSE(Open(2));
  EXPECT_EQ(TextOf("RemianTimeText2"), Loc("attendanceDay") + "00:00");
  SetClock({2026, 12, 24, 10, 0, 0});
  Frames(1);
  EXPECT_TRUE(Open(2));
  EXPECT_EQ(TextOf("RemianTimeText2"), "");
}

TEST_F(AttendanceTest, TenDaysPayFiveThousandFiveHundredAndThePanelStopsOpening) {
  for (int d = 1; d <= 10; ++d) {
    // The same hour one day later each time, so each day opens exactly 86400 s after the claim
    // before it.
    SetClock({2026, 12, 1 + d, 10, 0, 0});
    Frames(1);
    ASSERT_TRUE(Open(d)) << d;
    Claim(d);
    Advance(5);  // past the claim guard
  }
  // Day d pays 100 * d gems, so ten days come to 100 * (1 + 2 + ... + 10) = 5500.
  EXPECT_EQ(data().gem, 5500);
  EXPECT_EQ(data().attendanceDay, 11);
  SetClock({2027, 1, 1, 10, 0, 0});
  Frames(1);
  for (int d = 1; d <= 10; ++d) {
    EXPECT_FALSE(Open(d)) << d;
    EXPECT_TRUE(View("DayStamp" + std::to_string(d)).shown()) << d;
  }
  // The panel opens at a start, so only a restart can show that a finished calendar keeps it
  // closed.
  Restart();
  Frames(1);
  EXPECT_FALSE(View("AttendanceCheckPanel").shown());
}

TEST_F(AttendanceTest, ASecondClaimWithinFiveSecondsIsIgnored) {
  // Called directly and twice with no frame between, the closest two claims can come. The first
  // pays and sets attendanceBtnNum to 1; the second finds it set and does nothing.
  scene().Call("BugManager.AttendanceRewardBtn");
  scene().Call("BugManager.AttendanceRewardBtn");
  Frames(1);
  EXPECT_EQ(data().gem, 100);
  EXPECT_EQ(bug().attendanceBtnNum, 1);
  Advance(5);
  EXPECT_EQ(bug().attendanceBtnNum, 0);
}

TEST_F(AttendanceTest, ACoveredDaysButtonClaimsNothing) {
  Claim(1);
  // With the guard run out, the refusal below can only come from the 24-hour rule.
  Advance(5);
  // A day early its cover lies over the button and takes the tap; the
  // button's operation on its own refuses too.
  EXPECT_FALSE(TapInput::AimAt(scene().root(), "BugManager.AttendanceRewardBtn:2").reached());
  ASSERT_TRUE(scene().Call("BugManager.AttendanceRewardBtn:2"));
  Frames(1);
  EXPECT_EQ(data().gem, 100);
  EXPECT_EQ(data().attendanceDay, 2);
}

TEST_F(AttendanceTest, AnUnreadableClaimTimeCountsFromNowAndNeverOpensEarly) {
  Claim(1);
  Advance(5);
  data().attendanceRemainTime = "12/23/2026 10:00:00 AM";  // another region's form, or damage
  SetClock({2026, 12, 26, 12, 0, 0});                       // days later
  Frames(1);
  EXPECT_FALSE(Open(2));
  // The unreadable text is replaced by the present time, so the wait starts over once. If it
  // stayed, each frame would count from its own now and day 2 would never open.
  EXPECT_EQ(data().attendanceRemainTime.str(), "2026-12-26 12:00:00");
  EXPECT_EQ(TextOf("RemianTimeText2"), Loc("attendanceDay") + "23:00");
  SetClock({2026, 12, 27, 12, 0, 0});
  Frames(1);
  EXPECT_TRUE(Open(2));
}

TEST_F(AttendanceTest, ACounterOfFiveHundredAndTwelveMeansDaySix) {
  OptionManager::cuponApply01 = 512;
  // Three days and an hour before the fixture's clock, so the 24-hour rule is met and only the
  // counter decides which day opens.
  data().attendanceRemainTime = "2026-12-20 09:00:00";
  Frames(1);
  EXPECT_EQ(data().attendanceDay, 6);
  EXPECT_TRUE(Open(6));
  for (int d = 1; d <= 5; ++d) EXPECT_TRUE(View("DayStamp" + std::to_string(d)).shown()) << d;
  EXPECT_FALSE(View("DayStamp6").shown());
  Claim(6);
  EXPECT_EQ(data().gem, 600);
  // Adding 100 leaves the last two digits as they were: 512 becomes 612.
  EXPECT_EQ(OptionManager::cuponApply01, 612);
}

TEST_F(AttendanceTest, StartClampsTheHighestStage) {
  data().stageLv = 57;
  Restart();
  EXPECT_EQ(data().stageLv, 50);
  // The limit itself must survive a start unchanged.
  data().stageLv = 50;
  Restart();
  EXPECT_EQ(data().stageLv, 50);
}

TEST_F(AttendanceTest, TheItemGrantAddsBothKindsOfOneGrade) {
  ItemData& items = *ItemData::itemData;
  // 350 lies in the band from 200 to 399: grade 3, two copies. The grade is also the index into
  // the sword and costume arrays.
  data().gachaSum = 350;
  bug().GiveItem();
  EXPECT_EQ(items.swordSum[3], 2);
  EXPECT_EQ(items.costumeSum[3], 2);
  EXPECT_EQ(items.swordCheck[3], 1);
  EXPECT_EQ(items.costumeCheck[3], 1);
  // Beyond 20000 the last band applies: grade 10, six copies.
  data().gachaSum = 25000;
  bug().GiveItem();
  EXPECT_EQ(items.swordSum[10], 6);
  EXPECT_EQ(items.costumeSum[10], 6);
  bug().GiveGem();
  EXPECT_EQ(data().gem, 1000);
}

TEST_F(AttendanceTest, TheIntegrityGuardClosesTheGameOnlyAboveItsLimit) {
  // A small limit from the settings puts the edge within reach; it takes effect without a restart.
  game_.store().SetInt("gemIntegrityLimit", 5000);
  data().gem = 5000;
  Frames(1);
  EXPECT_FALSE(game_.device().quitRequested());
  data().gem = 5001;
  Frames(1);
  EXPECT_TRUE(game_.device().quitRequested());
  EXPECT_EQ(data().gem, 5001);  // it closes, it takes nothing
}

TEST_F(AttendanceTest, TheIntegrityGuardsBuiltInLimitStandsWhenTheSettingIsUnusable) {
  EXPECT_EQ(BugManager::GemLimit(), BugManager::kDefaultGemLimit);
  // Zero is not taken as a limit, or a single gem would close the game.
  game_.store().SetInt("gemIntegrityLimit", 0);
  EXPECT_EQ(BugManager::GemLimit(), BugManager::kDefaultGemLimit);
  data().gem = BugManager::kDefaultGemLimit;
  Frames(1);
  EXPECT_FALSE(game_.device().quitRequested());
}

}  // namespace
}  // namespace tb::test
