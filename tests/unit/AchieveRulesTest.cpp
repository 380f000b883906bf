// The achievement lines' rules as plain functions: threshold walks and pay,
// the bars inside each step, the progress texts.
#include <gtest/gtest.h>

#include <vector>

#include "progression/AchieveRules.h"

namespace tb::test {
namespace {

using namespace tb::achieve;

// Checks the achievement rules as direct calls, without a scene, saved data or frames. The lines
// under test are picked from kLines by index, so the expectations hold only while that table keeps
// its order. Walk chains NextThreshold and GemsFor as repeated claims would, and the other tests
// compare single results with tables of cases.
const Line& kAttack = kLines[0];
const Line& kCritical = kLines[2];
const Line& kKills = kLines[6];
const Line& kDraws = kLines[7];
const Line& kPlayTime = kLines[9];

/// The thresholds and pays of `n` claims from `threshold`.
std::vector<std::pair<double, int>> Walk(const Line& line, double threshold, int n) {
  std::vector<std::pair<double, int>> steps;
  for (int i = 0; i < n; ++i) {
    // The pay is read for the threshold being claimed, before the next line moves on, so claiming
    // 600 on the play time line gives {1800, 10}.
    steps.emplace_back(NextThreshold(line, threshold), GemsFor(line, threshold));
    threshold = steps.back().first;
  }
  return steps;
}

TEST(AchieveRulesTest, TheKillLineStepsBy100Then500Then1000) {
  struct Case {
    double threshold, next;
  };
  // The step depends on the current threshold, and a boundary already takes the larger step: 900
  // goes to 1000, but 1000 goes to 1500 and 10000 to 11000.
  const Case cases[] = {{100, 200}, {900, 1000}, {1000, 1500}, {1500, 2000}, {9500, 10000}, {10000, 11000}, {11000, 12000}};
  for (const Case& c : cases) EXPECT_EQ(NextThreshold(kKills, c.threshold), c.next) << c.threshold;
  EXPECT_EQ(GemsFor(kKills, 10000), 3);
}

TEST(AchieveRulesTest, ThePlayTimeLinePaysAfter10And30MinutesThenEveryHour) {
  const std::vector<std::pair<double, int>> want{{1800, 10}, {3600, 30}, {7200, 50}, {10800, 100}, {14400, 100}};
  EXPECT_EQ(Walk(kPlayTime, 600, 5), want);
  EXPECT_EQ(PlayTimeRewardLabel(600), "x 10");
  EXPECT_EQ(PlayTimeRewardLabel(3600), "x 50");
  EXPECT_EQ(PlayTimeRewardLabel(7200), "x 100");
}

TEST(AchieveRulesTest, TheOtherLinesStepByTen) {
  const std::vector<std::pair<double, int>> attack{{20, 3}, {30, 3}};
  const std::vector<std::pair<double, int>> draws{{20, 10}, {30, 10}};
  EXPECT_EQ(Walk(kAttack, 10, 2), attack);
  EXPECT_EQ(Walk(kDraws, 10, 2), draws);
  EXPECT_EQ(NextThreshold(kCritical, 20), 30);
  EXPECT_EQ(GemsFor(kLines[5], 20), 10);
}

TEST(AchieveRulesTest, BarsShowTheProgressInsideTheStepAndFillAtTheThreshold) {
  struct Case {
    const Line* line;
    double progress, threshold, max, value;
  };
  // A bar spans the step that ends at the threshold, and its value is clamped to that span: 1200
  // of 1500 kills is 200 of 500, and level 35 of 20 stays at 10 of 10. Play time bars count
  // minutes, so 5400 of 7200 seconds is 30 of 60.
  const Case cases[] = {
      {&kAttack, 15, 20, 10, 5},        {&kAttack, 20, 20, 10, 10},       {&kAttack, 35, 20, 10, 10},
      {&kKills, 250, 300, 100, 50},     {&kKills, 1200, 1500, 500, 200},  {&kKills, 10000, 10000, 500, 500},
      {&kKills, 10500, 11000, 1000, 500},
      {&kPlayTime, 300, 600, 10, 5},    {&kPlayTime, 1200, 1800, 30, 20}, {&kPlayTime, 5400, 7200, 60, 30},
      {&kPlayTime, 3000, 3600, 60, 50},  // from 3600 on each hour is its own bar
  };
  for (const Case& c : cases) {
    const Bar bar = BarFor(*c.line, c.progress, c.threshold);
    EXPECT_EQ(bar.max, c.max) << c.line->claimName << " " << c.progress << "/" << c.threshold;
    EXPECT_EQ(bar.value, c.value) << c.line->claimName << " " << c.progress << "/" << c.threshold;
  }
}

TEST(AchieveRulesTest, LevelAndChanceTexts) {
  EXPECT_EQ(LevelText(1234, 1240), "Lv.1,234 / Lv.1,240");
  // Thousandths shown as percent with one decimal, without a zero before the point.
  EXPECT_EQ(ProbabilityText(5, 20), ".5% / 2.0%");
  EXPECT_EQ(ProbabilityText(25, 30), "2.5% / 3.0%");
  EXPECT_EQ(ProbabilityText(995, 1000), "99.5% / 100.0%");
}

TEST(AchieveRulesTest, PlayTimeTextsByThresholdAndHour) {
  struct Case {
    double playTime, threshold;
    const char* key;
    std::array<std::string, 3> args;
  };
  // The threshold and whether an hour has been played choose the key: 3725 seconds is 1 hour 2
  // minutes, so a threshold of 600 gives achive4 instead of achive3.
  const Case cases[] = {
      {599, 600, "achive3", {"9", "", ""}},
      {3725, 600, "achive4", {"1", "2", ""}},  // unclaimed past the hour: hours and minutes
      {1799, 1800, "achive5", {"29", "", ""}},
      {7325, 1800, "achive6", {"2", "2", ""}},
      {3599, 3600, "achive7", {"59", "", ""}},
      {9000, 10800, "achive8", {"2", "30", "3"}},
  };
  for (const Case& c : cases) {
    const PlayTimeText t = PlayTimeTextFor(c.playTime, c.threshold);
    EXPECT_STREQ(t.key, c.key) << c.playTime << "/" << c.threshold;
    // Only the first argCount arguments are compared; the empty strings in the table just fill the
    // array.
    for (int i = 0; i < t.argCount; ++i) EXPECT_EQ(t.args[i], c.args[i]) << c.key << " argument " << i;
  }
}

}  // namespace
}  // namespace tb::test
