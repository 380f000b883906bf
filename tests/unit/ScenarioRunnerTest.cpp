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
