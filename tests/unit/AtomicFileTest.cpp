// Replacing a file whole: synced (the saved games, the exports) or not (a
// simulator run's saved games, which need not outlive the run), the file
// holds the old bytes or the new, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/AtomicFile.h"
#include "ScratchDir.h"

namespace tb::test {
namespace {

TEST(AtomicFileTest, ReplacesWholeWithOrWithoutSyncAndLeavesNoTemporaryFile) {
  for (bool sync : {true, false}) {
    ScratchDir dir;
    const std::string path = dir.File("game_save_data");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first", error, sync)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "second, longer", error, sync)) << error;
    EXPECT_EQ(ReadBytes(path), "second, longer") << sync;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << sync;
    // A directory that is not there: refused with the reason, nothing made.
    EXPECT_FALSE(WriteFileAtomically(dir.File("none/file"), "x", error, sync));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.File("none"))) << sync;
  }
}

}  // namespace
}  // namespace tb::test
