// The options panel's export and import: a file in the player's directory
// and the clipboard, a preview with Import and Cancel, a backup first, and
// the player's own copy coming back exactly.
#include <filesystem>

#include "CloudFixture.h"
#include "battle/MonsterData.h"
#include "platform/Clipboard.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "sync/SaveFile.h"
#include "sync/SaveFileManager.h"

namespace tb::test {
namespace {

// The tests press the panel's buttons by their bound names, then compare toast, preview text,
// files and store. Snapshot() is the witness for "nothing changed": it is taken just before the
// step under test and compared after it.
class SaveFilePanelTest : public CloudFixture {
protected:
  // The base set-up comes first because Press needs its running game. Every test then starts with
  // the options panel open, which the back-key test counts on.
  void SetUp() override {
    CloudFixture::SetUp();
    Press("PanelOnOffManager.OptionPanelOnOff");
  }
  std::string exports() { return dir_.File("exports"); }
  std::string clipboard() { return game_.memoryClipboard().GetText(); }
  void SetClipboard(const std::string& text) { game_.memoryClipboard().SetText(text); }
  bool ImportShown() { return View("SaveImportPanel").ShownInHierarchy(); }
  // A folder that was never created counts as 0, so a test can ask for "no backups" without making
  // the folder. Entries are counted one level deep.
  int FilesIn(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return 0;
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }
  /// A player far along: more than 500 gems, big and small numbers, late grades.
  void MakeProgress() {
    DataCtrl& d = *DataCtrl::dataCtrl;
    // 800 lies above the 500 at which a cloud load holds the gems, so an import that took that
    // path would show.
    d.gem = 800;
    d.gold = 1.5e16;
    // Together with 1.5e16 and 2.5e20 this puts very small and very large doubles through the text
    // form, where digits are easiest to lose.
    d.attackLv = 0.00001;
    d.stageLv = 31;
    d.currentStage = 30;
    ItemData::itemData->swordLv[13] = 7;
    ItemData::itemData->swordSum[1] = 2.5e20;
    ItemData::itemData->accessoryLv[7] = 4;
  }
};

TEST_F(SaveFilePanelTest, ExportWritesANewFileAndTheClipboardAndSaysWhere) {
  MakeProgress();
  Press("SaveFileManager.ExportBtn");
  const std::string first = exports() + "/save-20261223-120000.txt";
  EXPECT_EQ(ReadBytes(first), SaveText::Build() + "\n");
  EXPECT_EQ(clipboard(), SaveText::Build());
  EXPECT_EQ(Kind(), toast::kSaveExported);
  EXPECT_EQ(Toast(), Loc("saveFile.Exported", {"exports/save-20261223-120000.txt"}));
  // A second export in the same second keeps the first file.
  DataCtrl::dataCtrl->gold = 7;
  // The name is built to the second, so this export meets a name already taken and gets "-2"
  // before the extension.
  Press("SaveFileManager.ExportBtn");
  EXPECT_EQ(ReadBytes(exports() + "/save-20261223-120000-2.txt"), SaveText::Build() + "\n");
  // Gold became 7 between the two exports, so the texts must differ; equal contents would mean the
  // first file no longer held the earlier state.
  EXPECT_NE(ReadBytes(first), ReadBytes(exports() + "/save-20261223-120000-2.txt"));
}

TEST_F(SaveFilePanelTest, AnExportImportedFromTheNewestFileRestoresAll152ValuesWithTheGems) {
  MakeProgress();
  Press("SaveFileManager.ExportBtn");
  const std::vector<std::string> exported = Split(SaveText::Build());
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.gem = 3;
  d.gold = 1;
  d.stageLv = 2;
  ItemData::itemData->swordLv[13] = 1;
  // Taken after the edits and used twice: the preview must leave the store like this, and the
  // backup must bring it back to this.
  const auto changedStore = Snapshot();
  // The export also left its text on the clipboard, which goes before a file, so it has to be
  // emptied.
  SetClipboard("");  // the file it is, then

  Press("SaveFileManager.ImportBtn");
  ASSERT_TRUE(ImportShown());
  // The field holds the full path, while the player reads the shorter one starting at "exports/".
  EXPECT_EQ(Field("SaveFileManager.previewSource"), exports() + "/save-20261223-120000.txt");
  const std::string preview = TextOf("ImportInfoText");
  EXPECT_NE(preview.find("exports/save-20261223-120000.txt"), std::string::npos) << preview;
  // The store now holds stageLv 2 and 3 gems, so 31 and 800 point to the exported text, not to the
  // current state.
  EXPECT_NE(preview.find("31"), std::string::npos) << preview;
  EXPECT_NE(preview.find("800"), std::string::npos) << preview;
  EXPECT_EQ(Snapshot(), changedStore);  // the preview writes nothing

  Press("SaveFileManager.ImportOKBtn");
  EXPECT_FALSE(ImportShown());
  // Every value as the store keeps it (doubles to its 15 digits).
  const std::vector<std::string> now = Split(SaveText::Build());
  // An assertion that stops the test, since the loop below indexes both lists.
  ASSERT_EQ(now.size(), exported.size());
  for (int i = 0; i < SaveText::kFieldCount; ++i)
    EXPECT_EQ(now[i], exported[i]) << i << " " << SaveText::Layout()[i].property;
  EXPECT_EQ(d.gem, 800);
  EXPECT_EQ(Kind(), toast::kSaveImported);

  // The store as it was before is in the backup the toast names.
  ASSERT_EQ(FilesIn(dir_.File("backups")), 1);
  const auto backup = *std::filesystem::directory_iterator(dir_.File("backups"));
  EXPECT_EQ(Toast(), Loc("saveFile.Imported", {"backups/" + backup.path().filename().string()}));
  std::string error;
  // Restoring overwrites the imported values, so it comes after all checks on them.
  ASSERT_TRUE(SaveFile::RestoreDump(ReadBytes(backup.path().string()), error)) << error;
  EXPECT_EQ(Snapshot(), changedStore);
}

TEST_F(SaveFilePanelTest, TheBattleFollowsTheLoadedStageWhetherImportedOrLoadedFromTheCloud) {
  MonsterData& monsters = *MonsterData::monsterData;
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.stageLv = 23;
  d.currentStage = 23;
  const std::string stage23 = SaveText::Build();
  for (const char* how : {"import", "cloud load"}) {
    SCOPED_TRACE(how);
    // Both rounds start from stage 2 with its own monster set up, so the second cannot pass on
    // what the first left behind.
    d.currentStage = 2;
    monsters.StageMonsterSetting();
    monsters.monsterCurrentHp = 1;  // a monster half beaten
    if (std::string(how) == "import") {
      SetClipboard(stage23);
      Press("SaveFileManager.ImportBtn");
      Press("SaveFileManager.ImportOKBtn");
    } else {
      ASSERT_TRUE(cloud().ApplyCloudText(stage23));
    }
    EXPECT_EQ(d.currentStage, 23);
    // The monster of stage 23 at full hit points, not the old one.
    EXPECT_EQ(monsters.currentMonsterMaxHp, monsters.monsterMaxHp[22]);
    EXPECT_EQ(monsters.monsterCurrentHp, monsters.monsterMaxHp[22]);
  }
}

TEST_F(SaveFilePanelTest, TheClipboardsSaveTextGoesBeforeAFileAndAnyOtherTextIsPassedOver) {
  MakeProgress();
  Press("SaveFileManager.ExportBtn");
  std::vector<std::string> f = Split(SaveText::Build());
  // The exported file says 800 gems and this text 450, so the number in the preview tells which
  // source was read.
  f[SaveText::kGemPosition] = "450";
  struct Case {
    const char* why;
    std::string clip;
    bool fromClipboard;
  } cases[] = {
      {"a save text", Join(f), true},
      {"a save text with its line break", Join(f) + "\n", true},
      {"other text", "hello", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetClipboard(c.clip);
    Press("SaveFileManager.ImportBtn");
    ASSERT_TRUE(ImportShown());
    // An empty source path stands for the clipboard.
    EXPECT_EQ(Field("SaveFileManager.previewSource").empty(), c.fromClipboard);
    EXPECT_NE(TextOf("ImportInfoText").find(c.fromClipboard ? "450" : "800"), std::string::npos);
    // Closes the preview without importing, so the store keeps its 800 gems for the next case.
    Press("SaveFileManager.ImportCancelBtn");
  }
  SetClipboard(Join(f));
  Press("SaveFileManager.ImportBtn");
  Press("SaveFileManager.ImportOKBtn");
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 450);
}

TEST_F(SaveFilePanelTest, ARefusedImportSaysWhyAndChangesNothing) {
  // The broken files are cut from this text. Putting "x" in place of everything before the first
  // slash keeps 152 values but makes the first no number; adding "/0" makes 153.
  const std::string good = SaveText::Build();
  struct Case {
    const char* why;
    std::string clip;
    std::string file;  ///< The only file in exports/, if any.
    std::string reason;
  } cases[] = {
      {"nothing anywhere", "", "", Loc("saveFile.NothingToImport")},
      {"a broken text on the clipboard", "1/2/3", "",
       Loc("saveFile.ClipboardNotSave", {"the text holds 3 values, not 152"})},
      {"a broken newest file", "", "x" + good.substr(good.find('/')) + "\n",
       Loc("saveFile.FileNotSave", {"exports/save-1.txt"})},
      {"153 values in the file", "hello", good + "/0\n", Loc("saveFile.FileNotSave", {"exports/save-1.txt"})},
  };
  DataCtrl::dataCtrl->gold = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A file left by an earlier case would otherwise be found as the newest one.
    std::filesystem::remove_all(exports());
    if (!c.file.empty()) {
      std::filesystem::create_directories(exports());
      WriteBytes(exports() + "/save-1.txt", c.file);
    }
    SetClipboard(c.clip);
    const auto before = Snapshot();
    Press("SaveFileManager.ImportBtn");
    EXPECT_FALSE(ImportShown());
    EXPECT_EQ(Kind(), toast::kSaveImportRefused);
    EXPECT_EQ(Toast(), Loc("saveFile.ImportRefused", {c.reason}));
    EXPECT_EQ(Snapshot(), before);
  }
  // The folder is not cleared between cases, so this one count covers them all: a refused text
  // never gets as far as a backup.
  EXPECT_EQ(FilesIn(dir_.File("backups")), 0);
}

TEST_F(SaveFilePanelTest, AFolderThatCannotBeWrittenStopsTheExportOrTheImportWithItsReason) {
  // Each folder is a plain file here, so nothing can be written into it.
  WriteBytes(exports(), "in the way");
  SetClipboard("before");
  Press("SaveFileManager.ExportBtn");
  EXPECT_EQ(Kind(), toast::kSaveExportFailed);
  EXPECT_NE(Toast().find("exports"), std::string::npos) << Toast();
  // The clipboard is left alone when the file cannot be written, so a failed export does not cost
  // the player what was there.
  EXPECT_EQ(clipboard(), "before");

  std::filesystem::remove(exports());
  WriteBytes(dir_.File("backups"), "in the way");
  Press("SaveFileManager.ExportBtn");
  // Changed after the export, so the text to import differs from the store and a write without a
  // backup would show.
  DataCtrl::dataCtrl->gem = 9;
  const auto before = Snapshot();
  Press("SaveFileManager.ImportBtn");
  Press("SaveFileManager.ImportOKBtn");
  EXPECT_EQ(Kind(), toast::kSaveImportRefused);
  EXPECT_NE(Toast().find("no backup could be written"), std::string::npos) << Toast();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveFilePanelTest, CancelAndTheBackKeyLeaveThePanelWithNothingChanged) {
  MakeProgress();
  Press("SaveFileManager.ExportBtn");
  DataCtrl::dataCtrl->gem = 5;
  for (const char* how : {"cancel", "back"}) {
    SCOPED_TRACE(how);
    Press("SaveFileManager.ImportBtn");
    ASSERT_TRUE(ImportShown());
    const auto before = Snapshot();
    if (std::string(how) == "cancel") {
      Press("SaveFileManager.ImportCancelBtn");
    } else {
      // The key is only queued here; the frame that follows handles it.
      scene().input().Push({InputEvent::Kind::Back, "", {}});
      Frames(1);
    }
    EXPECT_FALSE(ImportShown());
    EXPECT_FALSE(View("ExitPanel").ShownInHierarchy());  // the back key closed the panel only
    EXPECT_TRUE(View("OptionPanel").ShownInHierarchy());
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_EQ(FilesIn(dir_.File("backups")), 0);
  // With the panel gone, back opens the exit dialog as ever.
  scene().input().Push({InputEvent::Kind::Back, "", {}});
  Frames(1);
  // The loop left the options panel open, and unlike the import panel it does not keep the back
  // key from the exit dialog.
  EXPECT_TRUE(View("ExitPanel").ShownInHierarchy());
}

}  // namespace
}  // namespace tb::test
