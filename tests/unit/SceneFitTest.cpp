// The scenes' layouts and their controllers fit together: every view a
// controller binds is in the layout, and a renamed view fails the build with
// its name and the layout file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "app/Game.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// The game's data copied to a scratch directory, where a test may edit a layout.
struct DataCopy {
  ScratchDir dir;
  fs::path data = fs::path(dir.Path()) / "data";
  DataCopy() { fs::copy(TAPBLADE_SOURCE_DATA_DIR, data, fs::copy_options::recursive); }

  /// Replaces the first `from` in the layout `file` of scene "main" by `to`.
  void Rename(const std::string& file, const std::string& from, const std::string& to) {
    const fs::path p = data / "scenes" / "main" / file;
    std::string text = ReadAll(p);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(p, std::ios::trunc) << text;
  }

  /// Starts the game on the copy; the error of a failed start.
  std::string StartError(const std::string& scene = "Main") {
    GameOptions o;
    o.dataDir = dir.Path() + "/player";
    o.gameDataDir = data.string();
    o.seeded = true;
    o.echoLog = false;
    o.firstScene = scene;
    Game game;
    std::string error;
    if (game.Start(o, error)) return "";
    return error.empty() ? "(failed without a message)" : error;
  }
};

TEST(SceneFit, BothScenesBuildFromTheirLayoutsWithoutAFault) {
  DataCopy copy;
  EXPECT_EQ(copy.StartError("Main"), "");
  EXPECT_EQ(copy.StartError("Title"), "");
}

TEST(SceneFit, ARenamedViewFailsTheBuildWithItsNameAndTheLayoutFile) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    std::vector<const char*> mentions;
  };
  const Case cases[] = {
      // The hunting panel's rows come from a template bound by a row table.
      {"30_hunting.json", "\"LockText{i}\"", "\"LockLabel{i}\"",
       {"no object named LockText0 under MonsterPanel", "30_hunting.json"}},
      {"30_hunting.json", "\"MonsterNameText{i}\"", "\"MonsterTitle{i}\"", {"MonsterNameText0", "30_hunting.json"}},
      {"30_hunting.json", "\"DeongeonNameText\"", "\"AreaNameText\"", {"no object named DeongeonNameText"}},
      // A panel its controller enters.
      {"45_panels.json", "\"UpgradePanel\"", "\"StatPanel\"", {"the panel UpgradePanel has no object"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    DataCopy copy;
    copy.Rename(c.file, c.from, c.to);
    const std::string error = copy.StartError();
    ASSERT_FALSE(error.empty());
    for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb::test
