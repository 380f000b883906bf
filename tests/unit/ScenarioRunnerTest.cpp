// The scenario runner's pointer: taps and presses go through the window's hit
// test, so what covers a button takes the tap; the runner's argument checks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameFixture.h"
#include "app/ScenarioRunner.h"
#include "state/DataCtrl.h"

namespace tb::test {
namespace {

class ScenarioRunnerTest : public GameFixture {
protected:
  /// Runs one line; the exit code it asks for (-1: go on).
  int Line(const std::string& line) {
    err_.str("");
    return runner_.RunLine(line);
  }
  std::string Hp() { return Field("MonsterData.monsterCurrentHp"); }

  std::ostringstream out_, err_;
  ScenarioRunner runner_{game_, out_, err_};
};

TEST_F(ScenarioRunnerTest, AVeilSwallowsTheTapAndRefusesAPressUnderIt) {
  ASSERT_EQ(Line("press PanelOnOffManager.UpgradePanelOnOff"), -1);
  ASSERT_TRUE(View("GrayImage").ShownInHierarchy());
  // The battle area's tap lands on the veil: the monster is not hit.
  const std::string full = Hp();
  EXPECT_EQ(Line("tap"), -1);
  Advance(1);
  EXPECT_EQ(Hp(), full);

  // The boss button lies under the panel: refused as the window refuses it, and no fight starts.
  EXPECT_EQ(Line("press DeongeonManager.BossBtn"), 1);
  EXPECT_NE(err_.str().find("press: the button bound to DeongeonManager.BossBtn is covered by"), std::string::npos)
      << err_.str();
  Advance(1);
  EXPECT_EQ(DataCtrl::dataCtrl->isBoss, 0);
  EXPECT_TRUE(View("UpgradePanel").ShownInHierarchy());

  // Closed, the same tap and press reach the battle screen.
  ASSERT_EQ(Line("press PanelOnOffManager.CloseBtn"), -1);
  EXPECT_EQ(Line("tap"), -1);
  Advance(1);
  EXPECT_NE(Hp(), full);
  EXPECT_EQ(Line("press DeongeonManager.BossBtn"), -1);
  EXPECT_EQ(DataCtrl::dataCtrl->isBoss, 1);
}

TEST_F(ScenarioRunnerTest, AnInteractiveRefusalIsReportedAndTheRunGoesOn) {
  runner_.SetInteractive(true);
  ASSERT_EQ(Line("press PanelOnOffManager.UpgradePanelOnOff"), -1);
  EXPECT_EQ(Line("press DeongeonManager.BossBtn"), -1);
  EXPECT_NE(err_.str().find("covered by"), std::string::npos);
  EXPECT_EQ(DataCtrl::dataCtrl->isBoss, 0);
}

TEST_F(ScenarioRunnerTest, PointerCommandsCheckTheirArguments) {
  struct Case {
    const char* line;
    int code;
  } cases[] = {
      {"tap 540 960", -1},   {"tap 0 0", -1},        {"tap 1080 1920", -1},  // the screen's edges are on it
      {"tap 1081 5", 2},     {"tap 5 -1", 2},        {"tap 5", 2},
      {"tap a b", 2},        {"tap 1 2 3", 2},       {"tap nan 5", 2},
      {"press Nobody.Op", 2}, {"press", 2},
      {"press PanelOnOffManager.CloseBtn", 1},  // bound, but no panel is open: hidden
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.line), c.code) << c.line << ": " << err_.str();
}

}  // namespace
}  // namespace tb::test

namespace tb::test {
namespace {

class ScenarioReadingTest : public GameFixture {
protected:
  /// Runs lines in order; the code of the first that stops (-1: all went on).
  int Lines(std::initializer_list<const char*> lines) {
    for (const char* l : lines)
      if (int code = runner_.RunLine(l); code >= 0) return code;
    return -1;
  }
  /// The last line printed.
  std::string Last() {
    std::string all = out_.str();
    if (!all.empty() && all.back() == '\n') all.pop_back();
    return all.substr(all.rfind('\n') + 1);
  }
  std::ostringstream out_, err_;
  ScenarioRunner runner_{game_, out_, err_};
};

TEST_F(ScenarioReadingTest, ViewAppendsThePlaceAndExpectStillTakesTheOldLine) {
  ASSERT_EQ(Lines({"view BossGoBtn"}), -1);
  EXPECT_EQ(Last(), "shown=1 sprite=Color_ICON_Boss color=1,1,1,1 fill=1 pos=456,-495 scale=1,1 size=150,150 rot=0 at=996,1455");
  // Either the whole line or the views without the place; nothing shorter, nothing else.
  EXPECT_EQ(Lines({"expect shown=1 sprite=Color_ICON_Boss color=1,1,1,1 fill=1"}), -1);
  EXPECT_EQ(Lines({"expect shown=1 sprite=Color_ICON_Boss color=1,1,1,1 fill=1 pos=456,-495 scale=1,1 size=150,150 rot=0 at=996,1455"}), -1);
  EXPECT_EQ(Lines({"expect shown=1 sprite=Color_ICON_Boss"}), 1);
  EXPECT_EQ(Lines({"expect shown=0 sprite=Color_ICON_Boss color=1,1,1,1 fill=1"}), 1);
  // After another reading the old view line no longer counts.
  EXPECT_EQ(Lines({"get gold", "expect shown=1 sprite=Color_ICON_Boss color=1,1,1,1 fill=1"}), 1);
}

TEST_F(ScenarioReadingTest, FloatingListsEveryLiveNumberUntilItGoes) {
  ASSERT_EQ(Lines({"floating"}), -1);
  EXPECT_EQ(Last(), "-");
  ASSERT_EQ(Lines({"set attack 7", "rng 1000 1", "tap", "frames 8", "floating"}), -1);
  EXPECT_EQ(Last().rfind("DamageText text=7 color=1,1,1,", 0), 0u) << Last();
  EXPECT_NE(Last().find(" size="), std::string::npos);
  EXPECT_NE(Last().find(" alpha="), std::string::npos);
  ASSERT_EQ(Lines({"advance 2.5", "floating"}), -1);
  EXPECT_EQ(Last(), "-");
}

TEST_F(ScenarioReadingTest, MessageRaisesAKnownToastKindOnly) {
  ASSERT_EQ(Lines({"language English", "restart", "message 4", "toast"}), -1);
  EXPECT_EQ(Last(), Loc("shop42"));
  for (const char* bad : {"message 999", "message -1", "message", "message four", "message 4 5"})
    EXPECT_EQ(Lines({bad}), 2) << bad;
}

TEST_F(ScenarioReadingTest, AQueuedValueTheDrawCannotGiveFailsTheLineThatMetIt) {
  // In range: used as queued (a light slash of 1..7 after an ordinary roll).
  ASSERT_EQ(Lines({"rng 1000 3", "tap", "field ClickScreen.attackNum"}), -1);
  EXPECT_EQ(Last(), "3");
  // Out of range: the tap's line fails and the game drew afresh instead.
  EXPECT_EQ(Lines({"advance 1", "rng 1000 99", "tap"}), 2);
  EXPECT_NE(err_.str().find("rng: the queued 99 does not fit the draw it met (1 to 10)"), std::string::npos)
      << err_.str();
  ASSERT_EQ(Lines({"field ClickScreen.attackNum"}), -1);
  EXPECT_NE(Last(), "99");
}

TEST_F(ScenarioReadingTest, CloudListsWhatTheServiceWasAsked) {
  game_.cloud().ReportProgress("achievement_clear_stage_10", 100);
  ASSERT_EQ(Lines({"cloud"}), -1);
  EXPECT_NE(Last().find("reports=achievement_clear_stage_10:100 "), std::string::npos) << Last();
  EXPECT_EQ(Last().rfind("calls=", 0), 0u) << Last();
}

TEST_F(ScenarioReadingTest, HelpNamesEveryCommandAndAnUnknownOnePointsToIt) {
  runner_.PrintHelp();
  const std::string help = "\n" + out_.str();
  for (const ScenarioCommand& c : ScenarioRunner::Commands())
    EXPECT_NE(help.find(std::string("\n") + c.name + " "), std::string::npos) << c.name;
  EXPECT_EQ(Lines({"jump 3"}), 2);
  EXPECT_NE(err_.str().find("help lists the commands"), std::string::npos);
}

}  // namespace
}  // namespace tb::test
