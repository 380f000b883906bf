#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tb {

/// The stored-settings store on disk: one SQLite table
/// `settings(key TEXT PRIMARY KEY, kind INTEGER, value)` in WAL mode, with
/// every row mirrored in memory so that reads never touch SQLite.
///
/// Durability: every Set/DeleteKey/DeleteAll is its own autocommitted
/// transaction, so it survives a kill of the process as soon as the call
/// returns (WAL with synchronous=NORMAL is durable across process crashes;
/// only a power loss or OS crash may roll back the last few). Grouping a
/// frame's writes into one transaction was measured and not chosen: on this
/// machine (bench/StoreBench.cpp, ext4, SQLite 3.40, wall time) a store
/// write costs ~36 µs autocommitted (SQLite's bare upsert alone ~31 µs),
/// ~5.6 µs inside a 10-write frame transaction and ~1.8 µs inside a
/// 100-write one. The game writes a handful of values per frame (a few
/// hundred only on a cloud load), so autocommit costs well under a
/// millisecond of a 16.7 ms frame, keeps a write durable the moment it
/// returns and needs no undo of a frame whose commit fails; EndFrame()
/// therefore has nothing to do.
///
/// A write whose value is already stored (same kind, same bits) is skipped:
/// the disk already holds it.
///
/// A failed write (disk full, I/O error) leaves both the disk and the
/// cache as they were, so reads keep returning what a restart would read;
/// the failure is logged (the first of a run of failures, then a summary
/// once writes work again).
class SqliteSettingsStore : public SettingsStore {
public:
  /// Opens or creates the store at `path` (":memory:" for a store that lives
  /// only as long as the object). Returns nullptr and fills `error` (naming
  /// the file and the fault) when the file cannot be opened, is read-only,
  /// is not a database, is corrupt or holds a table of another shape; such
  /// a file is never modified, replaced or deleted.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, std::string& error);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  /// Checkpoints the WAL into the main file (and syncs it).
  void Save() override;

  std::vector<std::string> Keys() const override;
  bool KindOf(std::string_view key, StoredKind& kind) const override;

  /// The file this store was opened on.
  const std::string& Path() const { return path_; }

private:
  /// A cached value; the alternative's index is its StoredKind.
  using Value = std::variant<int, float, std::string>;

  SqliteSettingsStore() = default;
  bool Init(const std::string& path, std::string& error);
  bool CheckFile(std::string& error);
  bool PrepareSchema(std::string& error);
  bool LoadRows(std::string& error);
  /// Writes `value` under `key` to disk, then to the cache if the disk took it.
  void Put(std::string_view key, Value value);
  /// Runs a prepared statement to completion and resets it; logs a failure.
  bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  void NoteFailure(std::string_view what, std::string_view key, int rc);
  std::string Fail(std::string_view what) const;

  std::string path_;                              ///< For messages.
  sqlite3* db_ = nullptr;                         ///< The open connection.
  sqlite3_stmt* upsert_ = nullptr;                ///< key, kind, value → row.
  sqlite3_stmt* delete_ = nullptr;                ///< key → row gone.
  sqlite3_stmt* deleteAll_ = nullptr;             ///< Every row gone, one transaction.
  std::map<std::string, Value, std::less<>> cache_;  ///< Exactly the rows on disk.
  bool hasTable_ = false;                         ///< The file had the table when opened.
  std::int64_t failedWrites_ = 0;                 ///< Writes lost in the current run of failures.
};

}  // namespace tb
