// The balance simulator: its command line, its report and CSV, and that the
// full player really plays (buys, fights, spends).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Simulator.h"
#include "ScratchDir.h"

namespace tb::test {
namespace {

// A file that cannot be opened gives an empty list, which the callers' size checks then catch.
std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The command goes through the shell, which is why callers can put redirections into the
// arguments. A tool ended by a signal gives -1, which no normal exit status can equal.
int RunTool(const std::string& args) {
  const int status = std::system((std::string(TAPBLADE_BINARY) + " " + args).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0.05 hours are 180 seconds, or three game minutes. That is where the 180 s booked to stage 1 and
// the three CSV rows come from.
TEST(SimulatorCommandTest, ShortAutoRunReportsAndRepeatsForTheSameSeed) {
  ScratchDir dir;
  const std::string common = "sim --hours 0.05 --strategy auto --seed 7 --no-progress";
  // Only the first run writes a CSV, so the comparison of the two reports also shows that asking
  // for one does not alter the play.
  ASSERT_EQ(RunTool(common + " --csv " + dir.File("a.csv") + " >" + dir.File("a.txt")), 0);
  ASSERT_EQ(RunTool(common + " >" + dir.File("b.txt")), 0);
  std::vector<std::string> a = Lines(dir.File("a.txt")), b = Lines(dir.File("b.txt"));
  // This has to stop the test when it fails, because the lines below index into the report.
  ASSERT_GE(a.size(), 10u);
  EXPECT_EQ(a.front(), "sim strategy=auto seed=7 hours=0.05");
  EXPECT_EQ(a[1].rfind("hour 0.05: stage 1 (highest unlocked 1)", 0), 0u) << a[1];
  // rfind with position 0 can match only at the very start, so this is a prefix test. The expected
  // lines can then leave out figures that depend on the play.
  auto has = [&](const std::string& start) {
    for (const auto& l : a)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  };
  for (const char* line : {"gold ", "kills ", "boss wins 0 losses 0", "stage 1: 180 s", "longest wait: stage 1",
                           "gems earned", "gems spent", "upgrade levels attack=1 ", "bought 0 upgrades"})
    EXPECT_TRUE(has(line)) << line;
  EXPECT_NE(a[2], "gold 0 (0)") << "auto touch must have killed something in three minutes";
  // Everything but the speed is the same for the same seed.
  ASSERT_EQ(a.size(), b.size());
  // The speed must be the last line, since the pop_back calls remove it by position before the
  // reports are compared.
  EXPECT_EQ(a.back().rfind("speed ", 0), 0u);
  a.pop_back();
  b.pop_back();
  EXPECT_EQ(a, b);

  // One row a game minute under the header, the kills never falling.
  std::vector<std::string> csv = Lines(dir.File("a.csv"));
  // One header and three minutes. Row 2, for example, must begin with 2,120,1,1, for minute,
  // seconds, stage and stage level.
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0], "minute,seconds,stage,stageLv,gold,gem,kills,bossWins,bossLosses");
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(csv[m].rfind(std::to_string(m) + "," + std::to_string(60 * m) + ",1,1,", 0), 0u) << csv[m];
}

// The cases cover an unknown strategy, hours that are zero, negative, not finite, too large or not
// a number, a missing option, and an option without its value.
TEST(SimulatorCommandTest, BadArgumentsExitWithTwo) {
  for (const char* args : {"--hours 1 --strategy walk", "--hours 0 --strategy auto", "--hours -1 --strategy auto",
                           "--hours nan --strategy auto", "--hours inf --strategy auto", "--hours 1e9 --strategy auto",
                           "--hours abc --strategy auto", "--strategy auto", "--hours 1", "--hours --strategy auto",
                           "--hours 1 --strategy"})
    EXPECT_EQ(RunTool(std::string("sim ") + args + " >/dev/null 2>&1"), 2) << args;
}

#ifdef TAPBLADE_HAS_RENDER
TEST(SimulatorCommandTest, PlotIsAPng) {
  ScratchDir dir;
  ASSERT_EQ(RunTool("sim --hours 0.02 --strategy tap --no-progress --plot " + dir.File("p.png") + " >/dev/null"), 0);
  std::ifstream in(dir.File("p.png"), std::ios::binary);
  // The buffer starts as eight zero bytes, so a missing or short file cannot match the eight-byte
  // PNG signature.
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  // The directory none does not exist, so the plot cannot be written, and the tool must report
  // that through its exit status.
  EXPECT_NE(RunTool("sim --hours 0.02 --strategy tap --no-progress --plot " + dir.File("none/p.png") + " >/dev/null 2>&1"), 0);
}
#endif

TEST(SimulatorTest, FullPlayerBuysFightsAndSpends) {
  SimOptions o;
  // Half an hour: the adverts pay for an eleven-item draw by then.
  o.hours = 0.5;
  o.strategy = "full";
  o.seed = 3;
  o.progress = false;
  Simulator sim;
  SimResult r;
  std::ostringstream progress;
  std::string error;
  ASSERT_TRUE(sim.Run(o, r, progress, error)) << error;
  const SimSample& end = r.samples.back();
  // Half an hour gives one sample for each of its 30 game minutes.
  EXPECT_EQ(r.samples.size(), 30u);
  EXPECT_GT(r.upgradesBought, 10);
  EXPECT_GT(r.upgradeLevels["attack"], 1);
  EXPECT_GE(end.bossWins, 1);
  EXPECT_GE(end.stageLv, 2);
  EXPECT_GT(r.advertsWatched, 0);
  EXPECT_GT(r.gemsEarned["adverts"], 0);
  // Gems spent on either draws or upgrades are enough here; the draws are required separately
  // below.
  EXPECT_GT(r.gemsSpent["draws"] + r.gemsSpent["upgrades"], 0);
  // The drawn items are worn and levelled through the items screen.
  EXPECT_GT(r.draws, 0);
  EXPECT_GT(r.equips, 0);
  EXPECT_GT(r.itemLevels, 0);
  EXPECT_EQ(r.worn.find("sword=N"), std::string::npos) << r.worn;
  // Every second of the run is booked to some stage.
  double booked = 0;
  for (double s : r.secondsPerStage) booked += s;
  // 0.5 hours are 1800 seconds. The small tolerance allows for rounding in the sum of doubles.
  EXPECT_NEAR(booked, 1800, 0.01);
}

TEST(SimulatorTest, ChecksItsOptions) {
  SimOptions o;
  std::string error;
  EXPECT_TRUE(Simulator::Check(o, error));
  o.hours = Simulator::kMaxHours + 1;
  EXPECT_FALSE(Simulator::Check(o, error));
  EXPECT_NE(error.find("--hours"), std::string::npos);
  // The hours are made valid again, so the empty strategy is the only thing left to refuse.
  o.hours = 1;
  o.strategy = "";
  EXPECT_FALSE(Simulator::Check(o, error));
  EXPECT_NE(error.find("tap, auto or full"), std::string::npos);
}

}  // namespace
}  // namespace tb::test
