/*
 * Runs one contract suite against a memory store and two SQLite stores, then probes what only the
 * SQLite file shows: locking, batched writes, a full disk, WAL growth and refusal of bad files.
 * The last tests cover the data directory and its lock. Contract tests go through
 * StoreContractTest, whose harness owns the store; they write, call Reopen() and read again, so
 * cached and saved values are both checked. A SQLite store has to be closed before its path is
 * opened again, which is why many tests end a scope or call reset() first. Svc().store is global,
 * and the test that changes it puts it back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "CapturedLog.h"
#include "ScratchDir.h"
#include "SmallDiskVfs.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/SqliteSettingsStore.h"
#include "state/Stored.h"

namespace tb {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// A failed open is recorded without stopping the test and yields null, so a caller that
// dereferences the result at once depends on the open having worked.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(const std::string& path) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

// Sorting lets expectations list keys alphabetically without depending on the order Keys() happens
// to give.
std::vector<std::string> SortedKeys(const SettingsStore& s) {
  auto keys = s.Keys();
  std::sort(keys.begin(), keys.end());
  return keys;
}

/// Runs raw SQL on a file with a connection of its own.
void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper, not the test that called it; BadStoreFileTest
  // therefore looks at HasFatalFailure() after building its file.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
  // SQLite allocates the message itself, so it goes back through sqlite3_free, which accepts the
  // null left by a successful call.
  sqlite3_free(msg);
  sqlite3_close(db);
}

// ---- The contract every store keeps: the memory twin and SQLite alike. ----

/// One kind of store under test; Reopen() stands for a restart of the game.
struct StoreHarness {
  // The fixture deletes harnesses through a StoreHarness pointer; without a virtual destructor the
  // scratch directory and store of the derived type would not be cleaned up.
  virtual ~StoreHarness() = default;
  virtual SettingsStore& Store() = 0;
  virtual void Reopen() {}
};

// Keeps the empty Reopen(), so its values live in one object throughout and the "after a restart"
// checks simply read that object again.
struct MemoryHarness : StoreHarness {
  MemorySettingsStore store;
  SettingsStore& Store() override { return store; }
};

struct SqliteHarness : StoreHarness {
  // A scratch directory is made even for the memory database, which leaves it empty. Calling the
  // virtual Reopen() here runs this struct's own version, since the members are already built.
  explicit SqliteHarness(bool onDisk) : path(onDisk ? dir.File("settings.db") : ":memory:") { Reopen(); }
  SettingsStore& Store() override { return *store; }
  void Reopen() override {
    // The test for an existing store lets the constructor's first call through, so even ":memory:"
    // is opened once.
    if (store && path == ":memory:") return;  // a memory database ends with its connection
    // The old store must close before the new one opens, because an open store holds its file
    // exclusively. Assigning straight from OpenOrFail would open the second while the first still
    // lived.
    store.reset();
    store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
  }
  // Declaration order matters twice: dir is built before path, which asks it for a file name, and
  // store is destroyed before dir deletes the files under it.
  ScratchDir dir;
  std::string path;
  std::unique_ptr<SqliteSettingsStore> store;
};

// Carries a factory instead of a ready harness, so each test starts with an empty store of its
// own.
struct HarnessCase {
  const char* name;
  std::function<std::unique_ptr<StoreHarness>()> make;
};

class StoreContractTest : public testing::TestWithParam<HarnessCase> {
protected:
  void SetUp() override { h_ = GetParam().make(); }
  // Fetches the store anew on each call. A reference kept across Reopen() would dangle for SQLite,
  // where the old object is destroyed.
  SettingsStore& S() { return h_->Store(); }
  void Reopen() { h_->Reopen(); }
  std::unique_ptr<StoreHarness> h_;
};

// Comparing bits catches what == hides: -0.f equals 0.f as a number, but its bits are 0x80000000
// against 0.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_P(StoreContractTest, ValuesOfEveryKindRoundTripAcrossARestart) {
  const std::pair<const char*, int> ints[] = {
      {"zero", 0}, {"minus", -1}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}};
  const std::pair<const char*, float> floats[] = {{"f.tenth", 0.1f},
                                                  {"f.crit", 0.01f},
                                                  {"f.negzero", -0.f},
                                                  {"f.denormal", std::numeric_limits<float>::denorm_min()},
                                                  {"f.max", std::numeric_limits<float>::max()},
                                                  {"f.inf", -std::numeric_limits<float>::infinity()}};
  // The explicit length 3 keeps the byte after the NUL; built from the literal alone, the string
  // would end at "a". The quoted entry would break any statement that pasted values into its SQL
  // text.
  const std::pair<const char*, std::string> strings[] = {{"s.empty", ""},
                                                         {"s.gold", "1.23456789012346E+17"},
                                                         {"s.korean", "황금 검 강화 완료! 골드 ×5"},
                                                         {"s.nul", std::string("a\0b", 3)},
                                                         {"s.quote", "it's \"quoted\"; DROP TABLE settings;--"},
                                                         {"s.long", std::string(100000, 'x')}};
  for (auto& [k, v] : ints) S().SetInt(k, v);
  for (auto& [k, v] : floats) S().SetFloat(k, v);
  for (auto& [k, v] : strings) S().SetString(k, v);
  // NaN stays out of the table because only its being NaN is checked, not its exact bits.
  S().SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
  S().SetString("키", "값");  // a Korean key

  // The first pass reads what the running store holds, the second what survived Reopen(). The
  // defaults (42, "default") differ from every value written, so a lost key cannot pass as a hit.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as written" : "after a restart");
    for (auto& [k, v] : ints) EXPECT_EQ(S().GetInt(k, 42), v) << k;
    for (auto& [k, v] : floats) EXPECT_EQ(Bits(S().GetFloat(k, 42.f)), Bits(v)) << k;
    for (auto& [k, v] : strings) EXPECT_EQ(S().GetString(k, "default"), v) << k;
    EXPECT_TRUE(std::isnan(S().GetFloat("f.nan", 1.f)));
    EXPECT_EQ(S().GetString("키"), "값");
    // 4 ints, 6 floats and 6 strings, plus f.nan and the Korean key, make 18; a key stored twice
    // or dropped changes the count.
    EXPECT_EQ(S().Keys().size(), std::size(ints) + std::size(floats) + std::size(strings) + 2);
    Reopen();
  }
}

// Kinds are strict: int 5 is not read as 5.0, and the text "7" is not parsed into an int. Each key
// is read as all three kinds, with a default that differs from its value, before and after a
// restart.
TEST_P(StoreContractTest, AReadOfAnotherKindReturnsTheDefault) {
  S().SetInt("i", 5);
  S().SetFloat("f", 2.5f);
  S().SetString("s", "7");
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(S().GetInt("i", -1), 5);
    EXPECT_EQ(S().GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(S().GetString("i", "d"), "d");
    EXPECT_EQ(S().GetInt("f", -1), -1);
    EXPECT_EQ(S().GetFloat("f", -1.f), 2.5f);
    EXPECT_EQ(S().GetString("f", "d"), "d");
    EXPECT_EQ(S().GetInt("s", -1), -1);
    EXPECT_EQ(S().GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(S().GetString("s", "d"), "7");
    StoredKind kind{};
    ASSERT_TRUE(S().KindOf("i", kind));
    EXPECT_EQ(kind, StoredKind::Int);
    ASSERT_TRUE(S().KindOf("f", kind));
    EXPECT_EQ(kind, StoredKind::Float);
    ASSERT_TRUE(S().KindOf("s", kind));
    EXPECT_EQ(kind, StoredKind::String);
    EXPECT_FALSE(S().KindOf("absent", kind));
    EXPECT_EQ(S().GetInt("absent", 9), 9);
    Reopen();
  }
  // A write of another kind replaces the key's kind.
  S().SetString("i", "now text");
  // Reopening first shows that the new kind reached the saved row and not just the cache.
  Reopen();
  EXPECT_EQ(S().GetInt("i", -1), -1);
  EXPECT_EQ(S().GetString("i"), "now text");
}

TEST_P(StoreContractTest, OverwriteDeleteKeyAndDeleteAllLastAcrossARestart) {
  S().SetInt("gem", 1);
  S().SetInt("gem", 2);
  S().SetInt("gem", 2);  // the same value again
  S().SetString("gold", "100");
  S().SetFloat("shakingPow", 0.1f);
  S().DeleteKey("gold");
  // Deleting an absent key has to be harmless and must not create it; the key list below would
  // show it.
  S().DeleteKey("never written");
  Reopen();
  EXPECT_EQ(S().GetInt("gem"), 2);
  EXPECT_FALSE(S().HasKey("gold"));
  EXPECT_EQ(S().GetString("gold", "absent"), "absent");
  EXPECT_TRUE(S().HasKey("shakingPow"));
  EXPECT_EQ(SortedKeys(S()), (std::vector<std::string>{"gem", "shakingPow"}));

  S().DeleteAll();
  EXPECT_TRUE(S().Keys().empty());
  Reopen();
  EXPECT_TRUE(S().Keys().empty());
  S().SetInt("stageLv", 3);  // the store still works after a wipe
  Reopen();
  EXPECT_EQ(SortedKeys(S()), (std::vector<std::string>{"stageLv"}));
  EXPECT_EQ(S().GetInt("stageLv"), 3);
}

TEST_P(StoreContractTest, StoredPropertiesSeeEveryChangeOfTheirKeyAtOnce) {
  // A stored property remembers where its key lives; whatever changes the key
  // (a write of the store itself, a delete, a wipe, a write of another kind,
  // another store put in force) shows on the very next read.
  SettingsStore* const before = Svc().store;
  // The stored properties read through Svc().store, so the store under test is put in force before
  // the first read.
  Svc().store = &S();
  // Each default is different, so the joined text shows which property fell back.
  Stored<double> gold{"gold", -1};
  Stored<int> gem{"gem", -2};
  Stored<float> speed{"speed", -3.f};
  Stored<std::string> name{"name", "nobody"};
  // std::to_string prints six decimals, hence "-1.000000" for a default of -1. The last word tells
  // whether the gold key exists, not whether it can be read: after gold becomes an int, the value
  // is the default yet the word is "has".
  auto reads = [&] {
    return std::to_string(static_cast<double>(gold)) + " " + std::to_string(static_cast<int>(gem)) + " " +
           std::to_string(static_cast<float>(speed)) + " " + std::string(name) + (gold.Has() ? " has" : " none");
  };
  // Steps build on each other, so their order matters. Speed 1.5 and the name Ari, set in
  // "written", still show in later steps until something removes them, and "text again" repairs
  // the kinds that the step before it changed.
  const struct {
    const char* what;
    std::function<void(SettingsStore&)> change;
    const char* reads;
  } steps[] = {
      {"absent", [](SettingsStore&) {}, "-1.000000 -2 -3.000000 nobody none"},
      {"written", [](SettingsStore& s) { s.SetString("gold", "12.5"), s.SetInt("gem", 7), s.SetFloat("speed", 1.5f),
                                         s.SetString("name", "Ari"); }, "12.500000 7 1.500000 Ari has"},
      {"overwritten", [](SettingsStore& s) { s.SetString("gold", "1E+20"), s.SetInt("gem", 8); },
       "100000000000000000000.000000 8 1.500000 Ari has"},
      {"another kind", [](SettingsStore& s) { s.SetInt("gold", 3), s.SetString("gem", "9"); },
       "-1.000000 -2 1.500000 Ari has"},
      {"text again", [](SettingsStore& s) { s.SetString("gold", "4"), s.SetInt("gem", 4); }, "4.000000 4 1.500000 Ari has"},
      {"not a number", [](SettingsStore& s) { s.SetString("gold", "lots"); }, "-1.000000 4 1.500000 Ari has"},
      {"deleted", [](SettingsStore& s) { s.DeleteKey("gold"), s.DeleteKey("name"); }, "-1.000000 4 1.500000 nobody none"},
      {"written after the delete", [](SettingsStore& s) { s.SetString("gold", "5"); }, "5.000000 4 1.500000 nobody has"},
      {"wiped", [](SettingsStore& s) { s.DeleteAll(); }, "-1.000000 -2 -3.000000 nobody none"},
      {"written after the wipe", [](SettingsStore& s) { s.SetString("gold", "6"); }, "6.000000 -2 -3.000000 nobody has"},
  };
  for (const auto& step : steps) {
    step.change(S());
    EXPECT_EQ(reads(), step.reads) << step.what;
  }
  // Another store in force, and back: each read is that store's.
  MemorySettingsStore other;
  other.SetString("gold", "77");
  // The other store has gold alone, so the remaining three must drop to their defaults; a
  // remembered location from the first store would give that store's gold, 6, instead of 77.
  Svc().store = &other;
  EXPECT_EQ(reads(), "77.000000 -2 -3.000000 nobody has");
  Svc().store = &S();
  EXPECT_EQ(reads(), "6.000000 -2 -3.000000 nobody has");
  // For SQLite this destroys the object Svc().store points to, so no property may be read until
  // the next line installs the new one.
  Reopen();  // a restart: a new store object with what was saved
  Svc().store = &S();
  EXPECT_EQ(reads(), "6.000000 -2 -3.000000 nobody has");
  // The checks above are EXPECTs, which carry on after a failure, so this restore is still reached
  // and later tests do not inherit a pointer to a dead store.
  Svc().store = before;
}

// The last lambda turns each case's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AllStores, StoreContractTest,
    testing::Values(HarnessCase{"Memory", [] { return std::make_unique<MemoryHarness>(); }},
                    HarnessCase{"SqliteMemory", [] { return std::make_unique<SqliteHarness>(false); }},
                    HarnessCase{"SqliteFile", [] { return std::make_unique<SqliteHarness>(true); }}),
    [](const testing::TestParamInfo<HarnessCase>& info) { return std::string(info.param.name); });

// ---- The SQLite store on disk. ----

class SqliteSettingsStoreTest : public testing::Test {
protected:
  // Must stay above path_, whose initializer calls it. Stores opened inside a test are locals and
  // close before this directory is removed.
  ScratchDir dir_;
  std::string path_ = dir_.File("settings.db");
};

TEST_F(SqliteSettingsStoreTest, TheFileHoldsTypedRowsMatchingTheCache) {
  {
    auto store = OpenOrFail(path_);
    store->SetInt("gem", 30);
    store->SetFloat("goldSwordTouchCount", 0.1f);
    store->SetString("gold", "1500");
    store->Save();
  }
  // A plain connection can read the file only because the block above has closed the store.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM settings ORDER BY key", -1, &q, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string row = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    row += " " + std::to_string(sqlite3_column_int(q, 1)) + " " + reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
    if (sqlite3_column_type(q, 3) == SQLITE_FLOAT) {
      // The float is widened to double when stored, so the column holds about 0.10000000149, not
      // the double 0.1; the cast makes the same widening on the expected side.
      EXPECT_EQ(sqlite3_column_double(q, 3), static_cast<double>(0.1f));
    }
    rows.push_back(row);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  // The middle number is the saved kind: 0 for int, 1 for float, 2 for string. Changing these
  // numbers would make existing files read wrongly.
  EXPECT_EQ(rows, (std::vector<std::string>{"gem 0 integer", "gold 2 text", "goldSwordTouchCount 1 real"}));
}

TEST_F(SqliteSettingsStoreTest, AnotherProgramHoldingTheStoreIsNamedAndTheGameRefusesToStart) {
  // The temporary store closes at the end of this statement, freeing the file for the other
  // connection.
  OpenOrFail(path_)->SetString("gold", "1");
  {
    // A database browser in the middle of a write transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would lock nothing until its first
    // statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string error;
    EXPECT_EQ(SqliteSettingsStore::Open(path_, error), nullptr);
    EXPECT_NE(error.find("the settings store " + path_ + " is in use by another program"), std::string::npos)
        << error;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  // Once the game holds it, the file is the game's alone until it closes.
  auto store = OpenOrFail(path_);
  sqlite3* other = nullptr;
  // sqlite3_open succeeds even on a locked file because it does not read it yet; the lock is first
  // met by the SELECT.
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other, "SELECT * FROM settings", nullptr, nullptr, nullptr), SQLITE_BUSY);
  store->SetString("gold", "2");
  EXPECT_FALSE(store->SavingFails());
  store.reset();
  // The same connection that was refused now reads, so closing the store is what freed the file.
  EXPECT_EQ(sqlite3_exec(other, "SELECT * FROM settings", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(OpenOrFail(path_)->GetString("gold"), "2");
}

TEST_F(SqliteSettingsStoreTest, WritesOfAFrameOrATransactionWaitForItsEnd) {
  auto store = OpenOrFail(path_);
  store->SetInt("outside", 1);  // no group open: a transaction of its own
  EXPECT_EQ(store->PendingRows(), 0u);

  store->BeginFrame();
  store->SetString("gold", "90");
  store->SetInt("attackLv", 2);
  store->DeleteKey("outside");
  {
    // The block's Commit() reports success although nothing is written yet: the rows stay pending
    // until EndFrame().
    StoreTransaction joined(*store);  // inside a frame it joins the frame
    store->SetInt("gem", 3);
    EXPECT_TRUE(joined.Commit());
  }
  // Four keys wait: gold, attackLv, gem and the deleted "outside". A delete counts as a pending
  // row just as a write does.
  EXPECT_EQ(store->PendingRows(), 4u);
  EXPECT_EQ(store->GetInt("gem"), 3) << "reads see pending writes";
  EXPECT_FALSE(store->HasKey("outside"));
  store->EndFrame();
  EXPECT_EQ(store->PendingRows(), 0u);

  {
    // Commit() is not called here; leaving the scope is enough to write the group, as the zero
    // count after the block shows.
    StoreTransaction outer(*store);
    for (int i = 0; i < 152; ++i) store->SetInt("import" + std::to_string(i), i);
    {
      StoreTransaction inner(*store);
      // Rewrites a key that is already waiting, so the count stays at 152: pending rows are
      // counted by key, not by write.
      store->SetInt("import0", -1);
    }
    EXPECT_EQ(store->PendingRows(), 152u) << "a nested block commits with the outer one";
    store->EndFrame();  // a frame boundary inside the block does not cut it
    EXPECT_EQ(store->PendingRows(), 152u);
  }
  EXPECT_EQ(store->PendingRows(), 0u);
  store->BeginFrame();
  store->DeleteAll();
  store->SetInt("stageLv", 4);
  // DeleteAll counts as one entry however many keys were saved; here it replaces 155 of them.
  EXPECT_EQ(store->PendingRows(), 2u) << "the wipe and one row";
  store->EndFrame();

  // Closing first matters: assigning directly would try to open the file while the old store still
  // held it.
  store.reset();
  store = OpenOrFail(path_);
  EXPECT_EQ(SortedKeys(*store), (std::vector<std::string>{"stageLv"}));
}

TEST_F(SqliteSettingsStoreTest, ADisposableStoreHoldsTheSameRowsWithoutWaitingForTheDisk) {
  std::string error;
  {
    auto store = SqliteSettingsStore::Open(path_, error, nullptr, /*disposable=*/true);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("gem", 30);
    store->BeginFrame();
    store->SetString("gold", "1500");
    // gem was committed before the frame and is deleted inside it, so its absence later proves
    // that the frame's commit reached the file, not only the first write.
    store->DeleteKey("gem");
    store->SetFloat("ratio", 0.5f);
    store->EndFrame();
    store->Save();
  }
  // Closed without a checkpoint, its WAL still holds every commit: read as any store, it is all there.
  auto store = OpenOrFail(path_);
  EXPECT_EQ(SortedKeys(*store), (std::vector<std::string>{"gold", "ratio"}));
  EXPECT_EQ(store->GetString("gold"), "1500");
  EXPECT_EQ(store->GetFloat("ratio"), 0.5f);
}

TEST_F(SqliteSettingsStoreTest, AFullDiskKeepsTheWritesAndRetriesEveryFrameUntilTheyLand) {
  // Declared before the store so that it is destroyed after it; SQLite needs a VFS to outlive the
  // connections using it. The budget of 64 << 20 is 64 MiB, ample until it is cut.
  test::SmallDiskVfs disk(64 << 20);
  test::CapturedLog log;
  std::string error;
  auto store = SqliteSettingsStore::Open(path_, error, test::SmallDiskVfs::kName);
  ASSERT_NE(store, nullptr) << error;
  // Written while there is room, so the failures below come from a store that was saving well.
  store->SetString("gold", "1");

  disk.SetBudget(disk.Used());  // not one byte more
  const std::string big(20000, 'g');
  // Each frame overwrites the same two keys with a text of 20001 bytes, which cannot fit. Only the
  // last frame's values (gold ending in "2", kills 2) are expected to survive.
  for (int frame = 0; frame < 3; ++frame) {
    store->BeginFrame();
    store->SetString("gold", big + std::to_string(frame));
    store->SetInt("kills", frame);
    store->EndFrame();
    EXPECT_TRUE(store->SavingFails());
  }
  EXPECT_EQ(store->GetString("gold"), big + "2") << "the game goes on with what it wrote";
  // Three failing frames give one message: the log reports the start of the trouble, not each
  // retry.
  EXPECT_EQ(log.Count("progress is not being saved"), 1) << log.Text();

  disk.SetBudget(64 << 20);  // space again
  store->BeginFrame();
  store->EndFrame();  // a frame that writes nothing still retries
  EXPECT_FALSE(store->SavingFails());
  // The count is the three frames that failed; the empty frame that finally saved them is not
  // included.
  EXPECT_EQ(log.Count("saving works again; 3 frame(s) went unsaved until now"), 1) << log.Text();
  // Reading through a new store shows that the values are in the file, since the old store's
  // memory would have answered either way.
  store.reset();
  store = SqliteSettingsStore::Open(path_, error, test::SmallDiskVfs::kName);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetString("gold"), big + "2");
  EXPECT_EQ(store->GetInt("kills"), 2);
}

TEST_F(SqliteSettingsStoreTest, AFullDiskIsFirstMetWithACheckpointThatGivesTheWalSpaceBack) {
  test::SmallDiskVfs disk(64 << 20);
  test::CapturedLog log;
  std::string error;
  auto store = SqliteSettingsStore::Open(path_, error, test::SmallDiskVfs::kName);
  ASSERT_NE(store, nullptr) << error;
  // Commits with no Idle() between them: the WAL grows by a page or so each.
  for (int i = 0; i < 60; ++i) store->SetString("gold", std::to_string(i));
  // Freezes the disk at its present size, so the next commit can land only by reusing space the
  // WAL already takes.
  disk.SetBudget(disk.Used());
  store->SetString("gold", "kept");
  // Both checks are needed: the error count proves that the limit was really hit, and
  // SavingFails() being false shows that the same write still got through.
  EXPECT_GT(disk.FullErrors(), 0) << "the disk was full";
  EXPECT_FALSE(store->SavingFails()) << log.Text();
  EXPECT_EQ(log.Count("not being saved"), 0) << log.Text();
  // The store closes while the disk is still full, so the value read back cannot owe its saving to
  // the space added afterwards.
  store.reset();
  disk.SetBudget(64 << 20);
  store = SqliteSettingsStore::Open(path_, error, test::SmallDiskVfs::kName);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetString("gold"), "kept");
}

TEST_F(SqliteSettingsStoreTest, IdleCheckpointsOnlyAGrownWal) {
  auto store = OpenOrFail(path_);
  // Gives 0 when the WAL does not exist, using the error code so that a missing file does not
  // throw.
  const auto walSize = [&] {
    std::error_code ec;
    auto n = std::filesystem::file_size(path_ + "-wal", ec);
    return ec ? 0 : n;
  };
  store->SetString("gold", "1");
  store->Idle();
  const auto small = walSize();
  EXPECT_GT(small, 0u) << "a short WAL is left for later";
  // With no frame open, each write is a commit that adds at least one page to the WAL, so this
  // many must pass the threshold that Idle() looks for.
  for (int i = 0; i < SqliteSettingsStore::kCheckpointPages + 10; ++i) store->SetString("gold", std::to_string(i));
  EXPECT_GT(walSize(), static_cast<std::uintmax_t>(SqliteSettingsStore::kCheckpointPages) * 4096);
  store->Idle();
  // A few more writes are needed before measuring, because the WAL is started over by the next
  // write and not by the checkpoint itself.
  for (int i = 0; i < 5; ++i) store->SetString("gold", "again" + std::to_string(i));
  EXPECT_LE(walSize(), static_cast<std::uintmax_t>(SqliteSettingsStore::kJournalSizeLimit))
      << "after the checkpoint the WAL starts over and is cut back";
  // Without Idle() at all the WAL still stops growing.
  for (int i = 0; i < 3 * SqliteSettingsStore::kForcedCheckpointPages; ++i) store->SetString("gold", std::to_string(i));
  // A WAL frame is a 4096-byte page plus a 24-byte header. The loop commits three times the forced
  // limit, so the bound, with 8 frames to spare, fails unless old frames are reused along the way.
  EXPECT_LE(walSize(), static_cast<std::uintmax_t>(SqliteSettingsStore::kForcedCheckpointPages + 8) * (4096 + 24));
}

TEST_F(SqliteSettingsStoreTest, ANewStoreIsMadeWholeAndForThePlayerAlone) {
  // Only the side file exists at this point, so Open has to create the store despite the leftover
  // and clear it away.
  WriteBytes(path_ + "-new", "left over from a crash while the store was made");
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(std::filesystem::exists(path_ + "-new"));
  // A commit makes sure that the WAL exists, so its permissions can be checked too: both files
  // must be 0600.
  store->SetInt("gem", 1);
  for (const std::string& file : {path_, path_ + "-wal"}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
  }
}

/// A file at the store path that Open must refuse, and leave as it is.
struct BadFileCase {
  // Also becomes the test's suffix and, through PrintTo, its printed parameter.
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* expected;  ///< Part of the error.
};

void MakeCorruptStore(const std::string& path) {
  {
    auto store = OpenOrFail(path);
    // 400 values of 200 bytes are 80000 bytes, about 20 pages, enough for the damage below to fall
    // inside the table's data.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }  // closing checkpoints everything into the main file
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 4u * 4096);
  // Overwrites bytes 8192 to 12287, the third page. The first page with the SQLite header stays
  // intact, so the file still passes for a database and the damage shows only when its content is
  // checked.
  for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteBytes(path, bytes);
}

// The cases run from a file that is no database at all to one with the right table but a bad row,
// and each expects its own message. Empty has zero bytes, while TableGone is a valid database
// whose only table was dropped.
const BadFileCase kBadFiles[] = {
    {"Garbage", [](const std::string& p) { WriteBytes(p, std::string(5000, '#') + "not a database"); },
     "is not an SQLite database"},
    {"CorruptPage", MakeCorruptStore, "is corrupt"},
    {"Empty", [](const std::string& p) { WriteBytes(p, ""); }, "holds no settings table"},
    {"TableGone", [](const std::string& p) { RawSql(p, "CREATE TABLE settings(a); DROP TABLE settings"); },
     "holds no settings table (the file is empty or was cut short)"},
    {"OtherProgram", [](const std::string& p) { RawSql(p, "CREATE TABLE scores(name, points)"); },
     "database of something else (tables: scores)"},
    {"OtherShape", [](const std::string& p) { RawSql(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, value)"); },
     "has a settings table of another shape (key TEXT PRIMARY KEY, value"},
    {"UnknownKind",
     [](const std::string& p) {
       // Kind 9 is none of the saved kinds 0, 1 and 2; guessing one would turn an unreadable row
       // into a wrong value.
       RawSql(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, value);"
                 "INSERT INTO settings VALUES('gold', 9, 'x')");
     },
     "key \"gold\" has kind 9 with a text value"},
    {"IntOutOfRange",
     [](const std::string& p) {
       // 4294967296 is 2^32: cut down to 32 bits it would silently become 0, so the row has to be
       // refused instead.
       RawSql(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, value);"
                 "INSERT INTO settings VALUES('gem', 0, 4294967296)");
     },
     "key \"gem\" has an int out of range (4294967296)"},
};

// GoogleTest finds this by argument type and prints the name; otherwise it would dump the struct's
// raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadStoreFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadStoreFileTest, IsRefusedWithItsNameAndLeftByteForByte) {
  ScratchDir dir;
  std::string path = dir.File("settings.db");
  GetParam().make(path);
  // A failed ASSERT inside make() returns only from that helper, so without this check the test
  // would go on with a half-made file.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(std::filesystem::exists(path));
  std::string before = ReadBytes(path);

  std::string error;
  EXPECT_EQ(SqliteSettingsStore::Open(path, error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of binary bytes.
  EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
  std::vector<std::string> files;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) files.push_back(e.path().filename().string());
  // A refused open must clean up after itself; with a single expected name, the directory's
  // listing order does not matter.
  EXPECT_EQ(files, std::vector<std::string>{"settings.db"}) << "no journal or WAL was left beside it";
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreFileTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, APathThatCannotBeOpenedIsRefused) {
  std::filesystem::create_directory(path_);  // a directory where the file should be
  std::string error;
  EXPECT_EQ(SqliteSettingsStore::Open(path_, error), nullptr);
  EXPECT_NE(error.find("cannot open the settings store " + path_), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(path_));
  // The parent directories do not exist, and Open does not make them; creating the data directory
  // is left to ResolveDataDir.
  EXPECT_EQ(SqliteSettingsStore::Open(dir_.File("missing/dir/settings.db"), error), nullptr);
}

TEST_F(SqliteSettingsStoreTest, AReadOnlyFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
  OpenOrFail(path_)->SetInt("gem", 1);
  // Replaces all permissions with 0400. The directory stays writable, so the scratch directory can
  // still delete the file.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
  std::string error;
  EXPECT_EQ(SqliteSettingsStore::Open(path_, error), nullptr);
  EXPECT_NE(error.find("is read-only"), std::string::npos) << error;
}

// ---- The data directory. ----

/// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer getenv returned. An empty
    // old_ means the variable was unset, which differs from being set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value clears the variable, while "" sets it to empty; the XDG cases below need both.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  // Keeps the pointer, not a copy, so the name must outlive the object; the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, ResolvesOverrideThenXdgThenHomeAndCreatesTheDirectory) {
  ScratchDir scratch;
  const std::string base = scratch.Path();
  struct Case {
    const char* name;
    std::string overrideDir;
    std::optional<std::string> xdg, home;
    std::string expected;  ///< empty: an error
  };
  // An empty override means none was given. Each case that should skip XDG also sets a HOME, so a
  // wrong choice shows as a different path and not as an error.
  const Case cases[] = {
      {"override wins", base + "/given/deep", base + "/xdg", base + "/home", base + "/given/deep"},
      {"absolute XDG", "", base + "/xdg", base + "/home", base + "/xdg/tapblade"},
      {"relative XDG is ignored", "", std::string("rel/xdg"), base + "/home", base + "/home/.local/share/tapblade"},
      {"empty XDG is ignored", "", std::string(""), base + "/home", base + "/home/.local/share/tapblade"},
      {"no XDG", "", std::nullopt, base + "/home", base + "/home/.local/share/tapblade"},
      {"no XDG, no HOME", "", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These last for one iteration, so each case starts from the real environment and the next
    // case sees nothing of this one.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    ScopedEnv home("HOME", c.home ? c.home->c_str() : nullptr);
    std::string error;
    EXPECT_EQ(ResolveDataDir(c.overrideDir, error), c.expected);
    if (c.expected.empty()) {
      EXPECT_NE(error.find("HOME"), std::string::npos) << error;
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
  }
  EXPECT_EQ(StorePath(base), base + "/settings.db");
}

TEST(DataDirTest, TheDirectoryLockAndLogAreThePlayersAlone) {
  namespace fs = std::filesystem;
  ScratchDir scratch;
  const fs::perms ownerOnlyDir = fs::perms::owner_all, ownerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;
  std::string error;
  // Two levels are missing, so this also checks the parent: both must be 0700, where plain
  // creation under the usual umask of 022 would give 0755.
  const std::string dir = ResolveDataDir(scratch.File("made/tapblade"), error);
  ASSERT_FALSE(dir.empty()) << error;
  for (const std::string& d : {scratch.File("made"), dir})
    EXPECT_EQ(fs::status(d).permissions() & fs::perms::all, ownerOnlyDir) << d;
  DataDirLock lock;
  ASSERT_TRUE(lock.Acquire(dir, error)) << error;
  Log log;
  ASSERT_TRUE(log.OpenFile(dir + "/tapblade.log"));
  for (const std::string& f : {dir + "/tapblade.lock", dir + "/tapblade.log"})
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, ownerOnlyFile) << f;
}

TEST(DataDirTest, AFileInTheWayIsAnError) {
  ScratchDir scratch;
  WriteBytes(scratch.File("plain"), "x");
  // The two paths fail differently: the first is itself a file, the second would need that file as
  // its parent directory.
  for (const std::string& dir : {scratch.File("plain"), scratch.File("plain/sub")}) {
    std::string error;
    EXPECT_EQ(ResolveDataDir(dir, error), "");
    EXPECT_NE(error.find(dir), std::string::npos) << error;
  }
}

TEST(DataDirLockTest, ASecondLockIsRefusedUntilTheFirstIsGone) {
  ScratchDir dir;
  std::string error;
  auto first = std::make_unique<DataDirLock>();
  ASSERT_TRUE(first->Acquire(dir.Path(), error)) << error;
  DataDirLock second;
  // Both locks are in one process, so the lock must conflict between objects. POSIX fcntl record
  // locks would not do, as a process never blocks itself with them.
  EXPECT_FALSE(second.Acquire(dir.Path(), error));
  EXPECT_EQ(error, "another tapblade is already using " + dir.Path());
  EXPECT_FALSE(second.Held());
  first.reset();
  // The object that was refused is used again, so a failed Acquire must leave it able to try
  // later.
  EXPECT_TRUE(second.Acquire(dir.Path(), error)) << error;

  // The lock does not create a missing directory; the error names the lock file it could not open.
  EXPECT_FALSE(DataDirLock().Acquire(dir.File("missing"), error));
  EXPECT_NE(error.find(dir.File("missing") + "/tapblade.lock"), std::string::npos) << error;
}

TEST(DataDirLockTest, AKilledHolderReleasesTheLock) {
  ScratchDir dir;
  // The child reports through this pipe once it has tried the lock, so the parent need not guess
  // how long to wait.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    DataDirLock lock;
    std::string error;
    char ok = lock.Acquire(dir.Path(), error) ? 1 : 0;
    // _exit skips destructors, so the child does not delete the scratch directory that the parent
    // is still using.
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    // The child must never return into the test runner. The loop is there because pause() returns
    // after a handled signal.
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0
  // instead of blocking forever.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 1);

  DataDirLock lock;
  std::string error;
  EXPECT_FALSE(lock.Acquire(dir.Path(), error)) << "the child holds it";
  EXPECT_EQ(error, "another tapblade is already using " + dir.Path());
  // SIGKILL gives the child no chance to run the lock's destructor, so the release has to come
  // from the kernel closing its files.
  kill(child, SIGKILL);
  int status = 0;
  // kill() only sends the signal. Waiting until the child is gone keeps the next Acquire from
  // racing with its end, and also reaps the process.
  waitpid(child, &status, 0);
  EXPECT_TRUE(lock.Acquire(dir.Path(), error)) << error;
}

}  // namespace
}  // namespace tb
