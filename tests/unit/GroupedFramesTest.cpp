// Frames played back to back headless may commit together (GroupedFrames):
// the disk ends up holding exactly what frame-by-frame commits leave, no frame
// is ever split, and nothing waits past the run of frames or a script command.
// (A kill in the middle of grouped frames: StoreKillTest.)
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ScratchDir.h"
#include "app/ScenarioRunner.h"
#include "platform/SqliteSettingsStore.h"

namespace tb {
namespace {

using std::chrono::nanoseconds;

std::unique_ptr<SqliteSettingsStore> Open(const std::string& path) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

/// Every row of a store file as SQLite holds it (kind and value as typed), read with a connection of its own.
std::vector<std::string> RowsOnDisk(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), quote(value) FROM settings ORDER BY key", -1, &q,
                               nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 4; ++c) row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, c))) + " ";
    rows.push_back(row);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  return rows;
}

/// Frame `f` of a little game: a counter and a text every frame, a float now
/// and then, keys that come and go, a block inside a frame, and a wipe.
void PlayFrame(SettingsStore& store, int f) {
  store.BeginFrame();
  store.SetInt("counter", f);
  store.SetString("gold", std::to_string(f * 1000003LL));
  if (f % 7 == 0) store.SetFloat("ratio", static_cast<float>(f) * 0.1f);
  if (f % 50 == 10) store.SetInt("bonus" + std::to_string(f), f);
  if (f % 50 == 30) store.DeleteKey("bonus" + std::to_string(f - 20));
  if (f == 120) {
    StoreTransaction purchase(store);  // joins the frame
    store.SetString("purchase", "sword");
    store.SetInt("gem", 7);
  }
  if (f == 200) store.DeleteAll();
  store.EndFrame();
}

TEST(GroupedFramesTest, GroupedFramesLeaveTheSameFileAsFramesCommittedOneByOne) {
  test::ScratchDir dir;
  const std::string single = dir.File("single.db"), grouped = dir.File("grouped.db");
  constexpr int kFrames = 300;
  std::uint64_t singleCommits = 0;
  {
    auto store = Open(single);
    for (int f = 1; f <= kFrames; ++f) PlayFrame(*store, f);
    singleCommits = store->Commits();
  }
  {
    auto store = Open(grouped);
    const std::uint64_t before = store->Commits();
    // A whole hour between commits: every frame of the run waits for its end.
    store->GroupFrames(std::chrono::hours(1));
    PlayFrame(*store, 1);  // the first frames commit soon: nothing was committed in the hour before
    for (int f = 2; f <= kFrames; ++f) {
      PlayFrame(*store, f);
      if (f == 150) {
        // In the middle of the run every read sees every write, though the disk does not yet.
        EXPECT_GT(store->PendingRows(), 0u);
        EXPECT_EQ(store->GetInt("counter"), 150);
        EXPECT_EQ(store->GetString("gold"), std::to_string(150 * 1000003LL));
        EXPECT_EQ(store->GetInt("gem"), 7);
        EXPECT_FALSE(store->HasKey("bonus110"));
      }
    }
    EXPECT_EQ(store->Commits() - before, 1u);
    store->GroupFrames(nanoseconds{0});  // the run ends: what waits is committed now
    EXPECT_EQ(store->PendingRows(), 0u);
    EXPECT_EQ(store->Commits() - before, 2u);
  }
  EXPECT_EQ(singleCommits, static_cast<std::uint64_t>(kFrames));
  const auto rows = RowsOnDisk(single);
  EXPECT_EQ(rows, RowsOnDisk(grouped));
  EXPECT_EQ(rows.size(), 3u) << "after the wipe: counter, gold and ratio (the later bonuses came and went)";
}

TEST(GroupedFramesTest, CommitsAtMostAsOftenAsAWindowAndNeverSplitsAFrameOrABlock) {
  test::ScratchDir dir;
  auto store = Open(dir.File("settings.db"));
  const std::uint64_t before = store->Commits();
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  {
    GroupedFrames grouped(*store);
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(120)) PlayFrame(*store, ++frames);
    // A block outside a frame meets frames still waiting: all of them land with it, whole.
    {
      StoreTransaction import(*store);
      store->SetString("imported", "yes");
      EXPECT_GT(store->PendingRows(), 0u);
    }
    EXPECT_EQ(store->PendingRows(), 0u);
    PlayFrame(*store, ++frames);
  }
  EXPECT_EQ(store->PendingRows(), 0u) << "the end of the run commits the last frames";
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto commits = store->Commits() - before;
  // One at the first frame, at most one per 1/60 s after it, the block's and the run's end.
  EXPECT_LE(static_cast<double>(commits), wall * 60 + 3) << frames << " frames in " << wall << " s";
  EXPECT_LT(commits, static_cast<std::uint64_t>(frames)) << "frames were grouped";
  store.reset();
  store = Open(dir.File("settings.db"));
  EXPECT_EQ(store->GetInt("counter"), frames);
  EXPECT_EQ(store->GetString("imported"), "yes");
}

// A script: every command starts on a disk holding everything before it.
class ScenarioCommitTest : public test::GameFixture {
protected:
  std::ostringstream out_, err_;
  ScenarioRunner runner_{game_, out_, err_};
  SqliteSettingsStore& Store() { return dynamic_cast<SqliteSettingsStore&>(game_.store()); }
};

TEST_F(ScenarioCommitTest, NothingWaitsPastACommandThatRunsFrames) {
  const std::uint64_t before = Store().Commits();
  for (const char* line : {"advance 120", "frames 600", "tap", "advance 0.5"}) {
    SCOPED_TRACE(line);
    ASSERT_EQ(runner_.RunLine(line), -1) << err_.str();
    EXPECT_EQ(Store().PendingRows(), 0u);
    // What a crash right now would leave: a copy of the file and its WAL holds the play time the game shows.
    test::ScratchDir copy;
    for (const char* suffix : {"", "-wal"}) {
      std::error_code ec;
      std::filesystem::copy_file(Store().Path() + suffix, copy.File(std::string("settings.db") + suffix), ec);
    }
    auto crashed = Open(copy.File("settings.db"));
    ASSERT_NE(crashed, nullptr);
    EXPECT_EQ(crashed->GetString("playTime"), game_.store().GetString("playTime"));
    ASSERT_EQ(crashed->Keys(), game_.store().Keys());
    for (const std::string& key : crashed->Keys()) {
      EXPECT_EQ(crashed->GetString(key), game_.store().GetString(key)) << key;
      EXPECT_EQ(crashed->GetInt(key), game_.store().GetInt(key)) << key;
      EXPECT_EQ(crashed->GetFloat(key), game_.store().GetFloat(key)) << key;
    }
  }
  // Twelve and a half game seconds wrote the play time every second; far fewer commits than that many frames.
  EXPECT_LT(Store().Commits() - before, 12u * 60);
}

}  // namespace
}  // namespace tb
