// Record and replay: a scripted play recorded with --record replays to the
// same store byte for byte; a drifting replay, another version's recording
// and a malformed one are refused with their reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"

namespace tb::test {
namespace {

int RunTool(const std::string& args) {
  const int status = std::system((std::string(TAPBLADE_BINARY) + " " + args).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

/// A play that touches what a replay must give back: taps at pixels, buttons,
/// random draws, dates across midnight, typed text, a store write, a restart,
/// and an import that reads the clipboard (the world's, so it is written down).
constexpr const char* kPlay = R"(date 2026-03-01T23:59:30
press BugManager.AttandaceCheckPanelOnOff
repeat 40 tap ; advance 0.3
set gold 100000
press PanelOnOffManager.UpgradePanelOnOff
repeat 5 press UpgradeManager.PurchaseAttackUpgrade
press PanelOnOffManager.UpgradePanelOnOff
rng 7 7 7
repeat 20 tap 540 1100 ; advance 0.25
press DeongeonManager.BossBtn
repeat 80 tap ; advance 0.25
advance 20
restart
press BugManager.AttandaceCheckPanelOnOff
press PanelOnOffManager.OptionPanelOnOff
type inputField 1234
press SaveFileManager.ExportBtn
press SaveFileManager.ImportBtn
press SaveFileManager.ImportCancelBtn
back
back
)";

class RecordingCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteBytes(dir.File("play.tap"), kPlay);
    ASSERT_EQ(RunTool("script --seed 42 --record " + Rec() + " --data-dir " + dir.File("a") + " " +
                      dir.File("play.tap") + " >/dev/null 2>&1"),
              0);
    recording = SplitLines(ReadBytes(Rec()));
    ASSERT_GT(recording.size(), 20u);
  }
  std::string Rec() const { return dir.File("rec.tap"); }
  /// Replays `text` into a fresh data directory; its standard error in `err`.
  int Replay(const std::string& text, std::string& err) {
    WriteBytes(Rec(), text);
    const std::string data = dir.File("replay" + std::to_string(++replays));
    const int code = RunTool("--data-dir " + data + " script " + Rec() + " >/dev/null 2>" + dir.File("err.txt"));
    err = ReadBytes(dir.File("err.txt"));
    return code;
  }
  ScratchDir dir;
  std::vector<std::string> recording;
  int replays = 0;
};

TEST_F(RecordingCommandTest, ReplayGivesTheSameStoreByteForByte) {
  EXPECT_EQ(recording[0], "#!recording tapblade " TAPBLADE_VERSION);
  EXPECT_EQ(recording[1], "#!seed 42");
  EXPECT_EQ(recording[6], "#!store {}");
  const std::string text = JoinLines(recording);
  for (const char* line : {"\npointer down -2 540 960\n", "\npointer up -2 540 1100\n", "\ndate 2026-03-01T23:59:30\n",
                           "\nrng 7 7 7\n", "\npress DeongeonManager.BossBtn\n", "\nrestart\n", "\ntype inputField 1234\n", "\nclipboard 1/",
                           "\nkey back\n", "\ndigest\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("\nview "), std::string::npos) << "readings are no inputs";

  ASSERT_EQ(RunTool("--data-dir " + dir.File("b") + " script " + Rec() + " >/dev/null 2>&1"), 0);
  ASSERT_EQ(RunTool("--data-dir " + dir.File("a") + " dump >" + dir.File("a.json")), 0);
  ASSERT_EQ(RunTool("--data-dir " + dir.File("b") + " dump >" + dir.File("b.json")), 0);
  const std::string played = ReadBytes(dir.File("a.json")), replayed = ReadBytes(dir.File("b.json"));
  EXPECT_NE(played.find("\"attendanceDay\""), std::string::npos) << played;
  EXPECT_NE(played.find("\"monsterKill\""), std::string::npos);
  EXPECT_EQ(played, replayed);
}

TEST_F(RecordingCommandTest, AReplayThatDriftsFailsAtTheEnd) {
  // Without the first taps the monster dies later: the store at the end differs.
  std::vector<std::string> drifted;
  int dropped = 0;
  for (const auto& line : recording) {
    if (dropped < 20 && line.rfind("pointer ", 0) == 0) {
      ++dropped;
      continue;
    }
    drifted.push_back(line);
  }
  std::string err;
  EXPECT_EQ(Replay(JoinLines(drifted), err), 1);
  EXPECT_NE(err.find("expected"), std::string::npos) << err;
}

TEST_F(RecordingCommandTest, AnotherVersionsRecordingIsRefused) {
  std::vector<std::string> other = recording;
  other[0] = "#!recording tapblade 0.0.1-old";
  std::string err;
  EXPECT_EQ(Replay(JoinLines(other), err), 3);
  EXPECT_NE(err.find("was recorded by tapblade 0.0.1-old and this is tapblade " TAPBLADE_VERSION), std::string::npos)
      << err;
}

TEST_F(RecordingCommandTest, AMalformedRecordingNamesItsLine) {
  const std::vector<std::string> header(recording.begin(), recording.begin() + 8);
  struct Case {
    int line;                 ///< 1-based line replaced (0: none)
    std::string text;         ///< its new text
    std::string body;         ///< the body after the header
    std::string message;      ///< what the error says
  } cases[] = {
      {1, "#!recording someone 0.1.0", "", ":1: #!recording takes tapblade and the version"},
      {2, "#!seed -3", "", ":2: #!seed takes a whole number"},
      {3, "#!date 2026-02-30T00:00:00", "", ":3: #!date takes YYYY-MM-DDTHH:MM:SS"},
      {4, "#!seed 9", "", ":4: #!seed is given twice"},
      {5, "#!colour red", "", ":5: unknown recording line #!colour"},
      {7, "#!store [1]", "", ":7: #!store takes the stored keys as one JSON object"},
      {7, R"(#!store {"gold":{"kind":"int"}})", "", "line 7: #!store: the backup's entry gold is not a kind and a value"},
      {0, "", "at 10\nat 1\n", ":10: at: frame 1 has passed (the game has run 10 frames)"},
      {0, "", "advance 1\npointer down -2 abc 1\n", ":10: pointer takes down or up"},
      {0, "", "text \\xZ1\n", ":9: text takes the typed text"},
      {0, "", "key enter\n", ":9: key takes back or backspace"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = header;
    if (c.line > 0) lines[c.line - 1] = c.text;
    std::string err;
    EXPECT_EQ(Replay(JoinLines(lines) + c.body, err), 2) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << err;
  }
}

TEST_F(RecordingCommandTest, AReplayNeverOverwritesAStoreInUse) {
  // The recorded play's own store holds keys: a replay there would wipe it.
  const std::string before = ReadBytes(dir.File("a") + "/store.db");
  const int code = RunTool("--data-dir " + dir.File("a") + " script " + Rec() + " >/dev/null 2>" + dir.File("err.txt"));
  EXPECT_EQ(code, 2);
  EXPECT_NE(ReadBytes(dir.File("err.txt")).find("replay into an empty data directory"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir.File("a") + "/store.db"), before);
}

TEST(RecordingWriteTest, ARecordingThatCannotBeWrittenFailsThePlay) {
  // /dev/full takes the file open and refuses every line: the play must not report success.
  ScratchDir dir;
  WriteBytes(dir.File("play.tap"), "repeat 3 tap ; advance 0.3\n");
  EXPECT_EQ(RunTool("script --record /dev/full " + dir.File("play.tap") + " >/dev/null 2>" + dir.File("err.txt")), 1);
  EXPECT_NE(ReadBytes(dir.File("err.txt")).find("the recording /dev/full could not be written whole"), std::string::npos);
}

}  // namespace
}  // namespace tb::test
