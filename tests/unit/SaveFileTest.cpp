// Save export and import: the cloud save text to a file and back, checked
// whole before anything is written, with a backup of the store first.
#include <cstdlib>
#include <filesystem>

#include "CloudFixture.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "sync/SaveFile.h"

namespace tb::test {
namespace {

class SaveFileTest : public CloudFixture {
protected:
  std::string backups() { return dir_.File("backups"); }
  int BackupCount() {
    std::error_code ec;
    if (!std::filesystem::exists(backups(), ec)) return 0;
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(backups()), {}));
  }
  /// The 152 values as the store holds them.
  std::vector<std::string> SaveValues() { return Split(SaveText::Build()); }
  ScratchDir files_;
};

TEST_F(SaveFileTest, ExportThenImportRoundTripsTheRecordAndKeepsABackup) {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.gold = 1.5e16;
  d.gem = 500;
  d.attackLv = 0.00001;
  d.stageLv = 31;
  ItemData::itemData->swordLv[13] = 7;
  ItemData::itemData->swordSum[1] = 2.5e20;
  const auto exported = SaveValues();
  std::string error;
  ASSERT_TRUE(SaveFile::Export(files_.File("save.txt"), error)) << error;
  EXPECT_EQ(ReadBytes(files_.File("save.txt")), SaveText::Build() + "\n");

  d.gold = 3;
  d.stageLv = 2;
  ItemData::itemData->swordLv[13] = 1;
  const auto changedStore = Snapshot();
  std::string backup;
  ASSERT_TRUE(SaveFile::Import(files_.File("save.txt"), backups(), backup, error)) << error;
  EXPECT_EQ(SaveValues(), exported);

  // The backup holds the store as it was just before the import, every key.
  ASSERT_TRUE(SaveFile::RestoreDump(ReadBytes(backup), error)) << error;
  EXPECT_EQ(Snapshot(), changedStore);
}

TEST_F(SaveFileTest, ImportKeepsTheExportsGemCountUnlikeTheCloudLoad) {
  DataCtrl::dataCtrl->gem = 800;
  std::string error, backup;
  ASSERT_TRUE(SaveFile::Export(files_.File("save.txt"), error));
  DataCtrl::dataCtrl->gem = 10;
  ASSERT_TRUE(SaveFile::Import(files_.File("save.txt"), backups(), backup, error)) << error;
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 800);
  // The same text through the cloud load is held at 500.
  ASSERT_TRUE(cloud().ApplyCloudText(SaveText::Build()));
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 500);
}

TEST_F(SaveFileTest, ABadFileImportsNothingAndLeavesNoBackup) {
  const std::string good = SaveText::Build();
  struct Case {
    const char* why;
    std::string content;
  } cases[] = {
      {"151 values", good.substr(0, good.rfind('/'))},
      {"153 values", good + "/0"},
      {"a letter", "x" + good.substr(good.find('/'))},
      {"two line breaks", good + "\n\n"},
      {"empty", ""},
  };
  DataCtrl::dataCtrl->gold = 4;
  const auto before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    WriteBytes(files_.File("bad.txt"), c.content);
    std::string error, backup;
    EXPECT_FALSE(SaveFile::Import(files_.File("bad.txt"), backups(), backup, error));
    EXPECT_NE(error.find("bad.txt"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(), before);
  }
  std::string error, backup;
  EXPECT_FALSE(SaveFile::Import(files_.File("none.txt"), backups(), backup, error));
  EXPECT_EQ(BackupCount(), 0);
}

TEST_F(SaveFileTest, ABackupThatIsNotADumpRestoresNothing) {
  const auto before = Snapshot();
  for (const char* dump : {"", "[1]", R"({"gold":{"kind":"double","value":"1"}})", R"({"gem":{"kind":"int","value":1e30}})"}) {
    SCOPED_TRACE(dump);
    std::string error;
    EXPECT_FALSE(SaveFile::RestoreDump(dump, error));
    EXPECT_EQ(Snapshot(), before);
  }
}

/// The command line: `tapblade save export|import FILE` on a data directory, no scene.
TEST(SaveCommandTest, ExportsAndImportsOnAPlayersDataDirectory) {
  ScratchDir dir;
  const std::string bin = TAPBLADE_BINARY;
  const std::string data = " --data-dir " + dir.File("player");
  auto run = [&](const std::string& args) { return std::system((bin + data + " " + args + " >/dev/null 2>&1").c_str()); };
  ASSERT_EQ(run("save export " + dir.File("a.txt")), 0);
  std::string text = ReadBytes(dir.File("a.txt"));
  ASSERT_EQ(std::count(text.begin(), text.end(), '/'), 151);
  // Gold 1250 and 800 gems, then back in through import and out again: all 152 values as they went in.
  std::vector<std::string> f = CloudFixture::Split(text.substr(0, text.size() - 1));
  f[11] = "1250";
  f[SaveText::kGemPosition] = "800";
  WriteBytes(dir.File("b.txt"), CloudFixture::Join(f) + "\n");
  ASSERT_EQ(run("save import " + dir.File("b.txt")), 0);
  ASSERT_EQ(run("save export " + dir.File("c.txt")), 0);
  EXPECT_EQ(ReadBytes(dir.File("c.txt")), ReadBytes(dir.File("b.txt")));
  WriteBytes(dir.File("bad.txt"), "1/2/3\n");
  EXPECT_NE(run("save import " + dir.File("bad.txt")), 0);
  ASSERT_EQ(run("save export " + dir.File("d.txt")), 0);
  EXPECT_EQ(ReadBytes(dir.File("d.txt")), ReadBytes(dir.File("b.txt")));
}

}  // namespace
}  // namespace tb::test
