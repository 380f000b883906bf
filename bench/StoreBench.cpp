// The stored-settings store on disk: what a frame's writes cost now (one
// transaction per frame, exclusive locking), what they cost when every write
// committed by itself (the store's former design, as raw SQLite with the same
// table, pragmas and upsert), and what SQLite alone costs for one transaction
// of the same upserts. The files go to a scratch directory under $TMPDIR (or
// /tmp), which must be a real disk to mean much.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/SqliteSettingsStore.h"
#include "state/Stored.h"

namespace {

/// A scratch directory for one benchmark run.
struct BenchDir {
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tapblade-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

/// Distinct 15-digit gold texts, as the player record writes them, so no
/// write repeats the stored value.
const std::vector<std::string>& GoldTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    char buf[32];
    for (int i = 0; i < 4096; ++i) {
      std::snprintf(buf, sizeof buf, "%.15G", 1234567.891234 * (i + 1) / 7.0);
      t.emplace_back(buf);
    }
    return t;
  }();
  return texts;
}

/// A raw SQLite connection with WAL and synchronous=NORMAL, like the store's
/// (and its exclusive locking when asked).
struct RawDb {
  RawDb(const std::string& path, const char* table, bool exclusive = false) {
    sqlite3_open(path.c_str(), &db);
    if (exclusive) Exec("PRAGMA locking_mode=EXCLUSIVE");
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec(table);
  }
  ~RawDb() {
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  void Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  void Prepare(const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
};

std::unique_ptr<tb::SqliteSettingsStore> OpenStore(const std::string& path) {
  std::string error;
  auto store = tb::SqliteSettingsStore::Open(path, error);
  if (!store) throw std::runtime_error(error);
  return store;
}

constexpr const char* kTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, 2, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

std::vector<std::string> FrameKeys(int n) {
  std::vector<std::string> keys;
  for (int k = 0; k < n; ++k) keys.push_back("key" + std::to_string(k));
  return keys;
}

// After: a frame of N writes to N keys through the store, committed at EndFrame.
void BM_StoreFrame(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  const auto& texts = GoldTexts();
  const auto keys = FrameKeys(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    store->BeginFrame();
    for (const auto& key : keys) store->SetString(key, texts[i++ % texts.size()]);
    store->EndFrame();
    // With the second argument 1 the checkpoint between frames is counted too
    // (what a frame costs over time); with 0 only the frame itself.
    if (state.range(1)) store->Idle();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));  // time is per frame
}
BENCHMARK(BM_StoreFrame)
    ->Args({1, 0})->Args({10, 0})->Args({100, 0})->Args({1, 1})->Args({10, 1})->Args({100, 1})
    ->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// The same frames played back to back headless (a script's `advance`): whole
// frames wait and commit together, at most one commit per 1/60 s of wall
// time (GroupedFrames), so a frame costs its cache writes and its share of a
// commit. Set against BM_StoreFrame/N/1.
void BM_StoreGroupedFrames(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  const auto& texts = GoldTexts();
  const auto keys = FrameKeys(static_cast<int>(state.range(0)));
  size_t i = 0;
  {
    tb::GroupedFrames grouped(*store);
    for (auto _ : state) {
      store->BeginFrame();
      for (const auto& key : keys) store->SetString(key, texts[i++ % texts.size()]);
      store->EndFrame();
      store->Idle();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));  // time is per frame
  state.counters["commits"] = static_cast<double>(store->Commits());
}
BENCHMARK(BM_StoreGroupedFrames)->Arg(1)->Arg(10)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// Before: the same frame when every write committed by itself (the former
// store: one autocommitted upsert per write, normal locking, SQLite's own
// automatic checkpoint).
void BM_BeforeFrameAutocommit(benchmark::State& state) {
  BenchDir dir;
  RawDb raw(dir.path + "/settings.db", kTable);
  raw.Prepare(kUpsert);
  const auto& texts = GoldTexts();
  const auto keys = FrameKeys(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    for (const auto& key : keys) {
      const std::string& v = texts[i++ % texts.size()];
      sqlite3_bind_text(raw.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(raw.stmt, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      sqlite3_step(raw.stmt);
      sqlite3_reset(raw.stmt);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BeforeFrameAutocommit)->Arg(1)->Arg(10)->Arg(100)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// A buy-max frame: about 1,300 purchases, each writing gold, level, value,
// step and price (6,500 writes to five keys), then the frame's one commit.
void BM_StoreBuyMaxFrame(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  const auto& texts = GoldTexts();
  const char* keys[] = {"gold", "attackLv", "attack", "attackPow", "attackUpgradeCost"};
  size_t i = 0;
  for (auto _ : state) {
    store->BeginFrame();
    for (int purchase = 0; purchase < 1300; ++purchase)
      for (const char* key : keys) store->SetString(key, texts[i++ % texts.size()]);
    store->EndFrame();
    store->Idle();
  }
}
BENCHMARK(BM_StoreBuyMaxFrame)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// What Idle() costs when it checkpoints: a WAL of kCheckpointPages frames of
// one-key commits folded into the file (the pause between two frames).
void BM_StoreIdleCheckpoint(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  for (int k = 0; k < 300; ++k) store->SetString("key" + std::to_string(k), GoldTexts()[k]);
  const auto& texts = GoldTexts();
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int c = 0; c < tb::SqliteSettingsStore::kCheckpointPages; ++c)
      store->SetString("key" + std::to_string(c % 300), texts[i++ % texts.size()]);
    state.ResumeTiming();
    store->Idle();
  }
}
BENCHMARK(BM_StoreIdleCheckpoint)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// The same buy-max frame when every write committed by itself (the former store).
void BM_BeforeBuyMaxFrame(benchmark::State& state) {
  BenchDir dir;
  RawDb raw(dir.path + "/settings.db", kTable);
  raw.Prepare(kUpsert);
  const auto& texts = GoldTexts();
  const std::string keys[] = {"gold", "attackLv", "attack", "attackPow", "attackUpgradeCost"};
  size_t i = 0;
  for (auto _ : state) {
    for (int purchase = 0; purchase < 1300; ++purchase)
      for (const std::string& key : keys) {
        const std::string& v = texts[i++ % texts.size()];
        sqlite3_bind_text(raw.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.stmt, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        sqlite3_step(raw.stmt);
        sqlite3_reset(raw.stmt);
      }
  }
}
BENCHMARK(BM_BeforeBuyMaxFrame)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// A write outside any frame: a transaction of its own (the start-up steps and
// the scenario runner's `set` write so).
void BM_StoreSetStringAutocommit(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  const auto& texts = GoldTexts();
  size_t i = 0;
  for (auto _ : state) store->SetString("gold", texts[i++ % texts.size()]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetStringAutocommit)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// A player-record double as the game writes it: the 15-digit text is made, then stored.
void BM_StoredDoubleWrite(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  tb::Services saved = tb::Svc();
  tb::Svc().store = store.get();
  tb::Stored<double> gold{"gold", 0};
  double v = 1234567.891234;
  for (auto _ : state) gold = (v += 7.77);
  tb::Svc() = saved;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoredDoubleWrite)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// (b) The same table and upsert with one transaction per frame of N writes
// (N = argument): what grouping a frame's writes would buy. Spread over
// N keys, as a frame writes different values.
void BM_FrameTransactionUpsert(benchmark::State& state) {
  BenchDir dir;
  RawDb raw(dir.path + "/settings.db",
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  raw.Prepare("INSERT INTO settings(key, kind, value) VALUES(?1, 2, ?2) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  const auto& texts = GoldTexts();
  const int frame = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  for (int k = 0; k < frame; ++k) keys.push_back("key" + std::to_string(k));
  size_t i = 0;
  for (auto _ : state) {
    raw.Exec("BEGIN");
    for (int k = 0; k < frame; ++k) {
      const std::string& v = texts[i++ % texts.size()];
      sqlite3_bind_text(raw.stmt, 1, keys[k].data(), static_cast<int>(keys[k].size()), SQLITE_STATIC);
      sqlite3_bind_text(raw.stmt, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      sqlite3_step(raw.stmt);
      sqlite3_reset(raw.stmt);
    }
    raw.Exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * frame);  // Time is per frame: divide by N for a write
}
BENCHMARK(BM_FrameTransactionUpsert)->Arg(1)->Arg(10)->Arg(100)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// SQLite alone for the store's frame: one transaction of N upserts, exclusive
// locking, no cache in front (the floor under BM_StoreFrame).
void BM_RawFrameTransactionExclusive(benchmark::State& state) {
  BenchDir dir;
  RawDb raw(dir.path + "/settings.db", kTable, true);
  raw.Prepare(kUpsert);
  const auto& texts = GoldTexts();
  const auto keys = FrameKeys(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    raw.Exec("BEGIN IMMEDIATE");
    for (const auto& key : keys) {
      const std::string& v = texts[i++ % texts.size()];
      sqlite3_bind_text(raw.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(raw.stmt, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      sqlite3_step(raw.stmt);
      sqlite3_reset(raw.stmt);
    }
    raw.Exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawFrameTransactionExclusive)->Arg(1)->Arg(10)->Arg(100)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// (c) SQLite alone: a prepared upsert into a bare two-column table, autocommit.
void BM_RawUpsertAutocommit(benchmark::State& state) {
  BenchDir dir;
  RawDb raw(dir.path + "/bare.db", "CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
  raw.Prepare("INSERT INTO kv(key, value) VALUES('gold', ?1) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  const auto& texts = GoldTexts();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& v = texts[i++ % texts.size()];
    sqlite3_bind_text(raw.stmt, 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    sqlite3_step(raw.stmt);
    sqlite3_reset(raw.stmt);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawUpsertAutocommit)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// A write of the value already stored: skipped by the store.
void BM_StoreSetStringUnchanged(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  store->SetString("gold", GoldTexts()[0]);
  for (auto _ : state) store->SetString("gold", GoldTexts()[0]);
}
BENCHMARK(BM_StoreSetStringUnchanged);

// A read as the battle screen does many times a frame: the cache only.
void BM_StoreGetStringCached(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenStore(dir.path + "/settings.db");
  for (int k = 0; k < 300; ++k) store->SetString("key" + std::to_string(k), GoldTexts()[k]);
  store->SetString("gold", GoldTexts()[1]);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString("gold"));
}
BENCHMARK(BM_StoreGetStringCached);

}  // namespace
