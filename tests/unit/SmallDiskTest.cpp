/*
 * Runs the whole game with its store on a disk of limited size, checking that progress keeps being
 * saved while there is room and that a banner warns the player while there is none. The first test
 * plays on SmallDisk, closes the game and reopens the database to compare values. The second uses
 * the budgeted VFS directly, because it has to take room away and give it back during play. In
 * both, the disk is created before the game and outlives it, as the store needs its VFS until it
 * closes.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

#include "app/Game.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "ScratchDir.h"
#include "SmallDiskVfs.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsStore.h"

namespace tb {
namespace {

/// A 1 MB file system for the player's data directory: a tmpfs mounted on a
/// scratch directory where the machine lets us mount one (root), else the
/// default VFS under a 1 MB budget.
class SmallDisk {
public:
  static constexpr std::int64_t kSize = 1 << 20;
  SmallDisk() {
    // Only root tries the mount, and a mount that is refused falls through to the budgeted VFS as
    // well.
    if (geteuid() == 0 && mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, "size=1m,mode=0700") == 0) {
      mounted_ = true;
    } else {
      vfs_.emplace(kSize);
    }
  }
  ~SmallDisk() {
    // A lazy unmount works even if a file is still open. It runs before dir_ is destroyed, so the
    // scratch directory is no longer a mount point when its own cleanup comes.
    if (mounted_) umount2(dir_.Path().c_str(), MNT_DETACH);
  }
  std::string DataDir() const { return dir_.Path() + "/tapblade"; }
  // A null name makes SQLite use its default VFS, which is right on the tmpfs, where the file
  // system itself sets the limit.
  const char* Vfs() const { return vfs_ ? test::SmallDiskVfs::kName : nullptr; }
  bool mounted() const { return mounted_; }

private:
  test::ScratchDir dir_;
  bool mounted_ = false;
  std::optional<test::SmallDiskVfs> vfs_;
};

GameOptions SmallDiskOptions(const SmallDisk& disk) {
  GameOptions o;
  o.dataDir = disk.DataDir();
  o.seeded = true;
  o.seed = 7;
  o.echoLog = false;
  o.systemLanguage = "Korean";
  if (disk.Vfs()) o.storeVfs = disk.Vfs();
  return o;
}

TEST(SmallDiskTest, AStoreOnA1MbFileSystemKeepsSavingThroughTenMinutesOfPlay) {
  SmallDisk disk;
  SCOPED_TRACE(disk.mounted() ? "on a 1 MB tmpfs" : "on a 1 MB budget of the default VFS");
  std::string error, kills, gold, attackLv;
  {
    Game game;
    ASSERT_TRUE(game.Start(SmallDiskOptions(disk), error)) << error;
    // 3600 seconds of auto touch outlast the ten minutes played, so the hero keeps hitting to the
    // end.
    game.store().SetInt("adsAutoTouchRemainTime", 3600);
    game.RunFrame();
    ASSERT_TRUE(game.scene()->Call("ClickScreen.AutoTouchOnOff"));
    int failedFrames = 0;
    // 36,000 frames are ten minutes at 60 a second. An upgrade is tried every 600 frames, or every
    // ten seconds.
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
      game.RunFrame();
      if (frame % 600 == 0) game.scene()->Call("UpgradeManager.PurchaseMaxAttackUpgrade");
      if (game.store().SavingFails()) ++failedFrames;
    }
    EXPECT_EQ(failedFrames, 0) << test::ReadBytes(disk.DataDir() + "/tapblade.log");
    kills = game.store().GetString("monsterKill");
    gold = game.store().GetString("gold");
    attackLv = game.store().GetString("attackLv");
    EXPECT_GT(std::stod(kills), 100) << "the hero really played";
    EXPECT_GT(std::stod(attackLv), 1);
  }

  // The game's scope has ended, so its store is closed and this one reads what really reached the
  // disk.
  auto store = SqliteSettingsStore::Open(disk.DataDir() + "/settings.db", error, disk.Vfs());
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetString("monsterKill"), kills);
  EXPECT_EQ(store->GetString("gold"), gold);
  EXPECT_EQ(store->GetString("attackLv"), attackLv);
}

TEST(SmallDiskTest, TheBannerSaysProgressIsNotSavedWhileTheDiskIsFull) {
  test::ScratchDir dir;
  test::SmallDiskVfs disk(64 << 20);
  GameOptions o;
  o.dataDir = dir.Path();
  o.echoLog = false;
  o.systemLanguage = "Korean";
  o.storeVfs = test::SmallDiskVfs::kName;
  Game game;
  std::string error;
  ASSERT_TRUE(game.Start(o, error)) << error;
  game.RunFrame();
  SceneObject* banner = game.scene()->Find("SaveWarningBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->ShownInHierarchy());

  // With the budget equal to what is in use, no file can grow by even one byte, though writes
  // inside a file's present size still succeed.
  disk.SetBudget(disk.Used());
  game.store().SetString("gold", "123" + std::string(30000, '0'));  // too big for what is left
  ASSERT_TRUE(game.store().SavingFails());
  for (int i = 0; i < 5; ++i) game.RunFrame();
  EXPECT_TRUE(banner->ShownInHierarchy());
  EXPECT_EQ(game.scene()->Find("SaveWarningText")->text->text, Svc().localization->Get("SaveWarning"));
  EXPECT_NE(Svc().localization->Get("SaveWarning"), "SaveWarning") << "the text exists";

  disk.SetBudget(64 << 20);
  game.RunFrame();  // its commit lands; the banner goes with the next frame's
                    // look
  game.RunFrame();
  EXPECT_FALSE(banner->ShownInHierarchy());
  const std::string log = test::ReadBytes(dir.File("tapblade.log"));
  // The six are the failed write of the gold and the five frames run while the disk was full.
  EXPECT_NE(log.find("saving works again; 6 frame(s) went unsaved until now"), std::string::npos) << log;
  EXPECT_EQ(log.find("progress is not being saved"), log.rfind("progress is not being saved")) << "logged once:\n" << log;
}

}  // namespace
}  // namespace tb
