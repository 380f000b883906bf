#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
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
/// Durability: a write goes to the cache at once and is marked pending; the
/// pending rows commit as one transaction at the end of the group they were
/// written in (the frame, a StoreTransaction, or the write itself outside
/// both). A process killed at any moment therefore leaves the disk at the end
/// of some whole frame: a purchase's gold, level, value, step and price land
/// together or not at all. WAL with synchronous=NORMAL keeps every commit
/// across a process kill (only a power loss may roll back the last few).
///
/// The connection holds the file in exclusive locking mode (the data
/// directory's lock already keeps a second game away; another program that
/// holds the file makes Open fail with a message saying so). The WAL is
/// checkpointed in Idle(), between frames, never inside a frame's commit.
///
/// A commit that fails (a full disk, an I/O error) keeps its rows pending:
/// the cache keeps what the game wrote and every later group retries them
/// together with its own. A full disk is first met with a checkpoint that
/// truncates the WAL and a second try. While commits fail SavingFails() is
/// true; the log says so once, and once saving works again, how many
/// commits went unsaved.
class SqliteSettingsStore : public SettingsStore {
public:
  /// Opens the store at `path`, creating it (file and table in one step) when
  /// no file is there (":memory:" for a store that lives only as long as the
  /// object). Returns nullptr and fills `error` (naming the file and the
  /// fault) when the file cannot be opened, is read-only, is held by another
  /// program, is not a database, is corrupt, is empty or holds a table of
  /// another shape; such a file is never modified, replaced or deleted.
  /// `vfs` names an SQLite VFS to use (tests inject faults through one).
  ///
  /// A `disposable` store lives in a directory removed when the run ends (a
  /// script's own temporary directory): nothing will ever read it after the
  /// run, so SQLite never waits for the disk for it (no syncs, no checkpoint
  /// when it closes). Its transactions are the same as any store's.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, std::string& error,
                                                   const char* vfs = nullptr, bool disposable = false);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool ReadString(std::string_view key, std::string& out) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  /// Commits what is pending and checkpoints the WAL into the main file.
  void Save() override;
  void BeginFrame() override;
  void EndFrame() override;
  void GroupFrames(std::chrono::nanoseconds minInterval) override;
  /// Checkpoints the WAL once it has grown past kCheckpointPages.
  void Idle() override;
  bool SavingFails() const override { return unsavedCommits_ > 0; }

  std::vector<std::string> Keys() const override;
  bool KindOf(std::string_view key, StoredKind& kind) const override;
  const StoreSlot* Slot(std::string_view key) const override;

  /// The file this store was opened on.
  const std::string& Path() const { return path_; }
  /// Transactions committed since the store was opened (tests count them).
  std::uint64_t Commits() const { return commits_; }
  /// Rows written but not yet on disk.
  std::size_t PendingRows() const { return pending_.size() + (wipe_ ? 1 : 0); }

  /// WAL pages that make Idle() checkpoint: SQLite's own cadence (about 4 MiB,
  /// every thousand or so commits), as a checkpoint costs a pair of fsyncs
  /// (bench/StoreBench.cpp). A disk too small for that WAL is met by the full
  /// disk's checkpoint and retry.
  static constexpr int kCheckpointPages = 1000;
  /// WAL pages at which a commit checkpoints at once, Idle() or not (about 8 MiB).
  static constexpr int kForcedCheckpointPages = 2000;
  /// The WAL file is cut back to this size after a checkpoint.
  static constexpr std::int64_t kJournalSizeLimit = 1024 * 1024;

protected:
  void BeginGroup() override;
  bool EndGroup() override;

private:
  /// A cached value; the alternative's index is its StoredKind.
  using Value = StoreSlot::Value;

  SqliteSettingsStore() { Reshape(); }
  bool Init(const std::string& path, const char* vfs, std::string& error);
  bool CreateNew(const char* vfs, std::string& error);
  bool disposable_ = false;  ///< See Open.
  bool CheckFile(std::string& error);
  bool PrepareSchema(std::string& error);
  bool LoadRows(std::string& error);
  bool TakeWriteLock(std::string& error);
  std::string Fail(std::string_view what) const;
  std::string ReadFailure(int rc) const;

  /// Puts `value` in the cache and marks the key pending.
  void Put(std::string_view key, Value value);
  void Touch(std::string_view key, bool present);
  bool Grouping() const { return inFrame_ || groups_ > 0; }
  /// Commits every pending row when no group is open; false if they stay pending.
  bool CommitIfIdle();
  /// Writes every pending row in one transaction; an SQLite result code.
  int WritePending();
  int Exec(const char* sql);
  /// Steps a statement without results once; an SQLite result code (SQLITE_OK when done).
  static int Run(sqlite3_stmt* stmt);
  void Checkpoint(int mode);
  static int OnWalCommit(void* self, sqlite3*, const char*, int pages);

  std::string path_;                              ///< For messages.
  sqlite3* db_ = nullptr;                         ///< The open connection.
  sqlite3_stmt* upsert_ = nullptr;                ///< key, kind, value → row.
  sqlite3_stmt* delete_ = nullptr;                ///< key → row gone.
  sqlite3_stmt* deleteAll_ = nullptr;             ///< Every row gone.
  sqlite3_stmt* begin_ = nullptr;                 ///< BEGIN IMMEDIATE.
  sqlite3_stmt* commit_ = nullptr;                ///< COMMIT.
  /// Keys looked up by a view of their text: every stored property reads through here each frame.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
  KeyMap<StoreSlot> cache_;  ///< Every row as the game wrote it.
  KeyMap<bool> pending_;  ///< Keys not yet on disk; false: deleted.
  bool wipe_ = false;                             ///< Every row on disk goes before the pending ones land.
  bool hasTable_ = false;                         ///< The file had the table when opened.
  bool inFrame_ = false;
  int groups_ = 0;                                ///< Open StoreTransactions.
  bool checkpointWanted_ = false;                 ///< Save() was asked inside a group.
  int walPages_ = 0;                              ///< Pages in the WAL after the last commit.
  std::int64_t unsavedCommits_ = 0;               ///< Commits failed in the current run of failures.
  std::uint64_t commits_ = 0;                     ///< Transactions that reached the disk.
  std::chrono::nanoseconds groupInterval_{0};     ///< GroupFrames: the least wall time between commits; 0 = every frame.
  std::chrono::steady_clock::time_point lastCommit_{};  ///< When the last commit was tried (while grouping).
  std::uint32_t heldFrames_ = 0;                  ///< Frames whose writes wait, since the last commit.
  /// While grouping, a frame's end reads the clock once in this many held frames
  /// (a few microseconds of wall time at the speed headless runs go).
  static constexpr std::uint32_t kFramesPerClockLook = 16;
};

}  // namespace tb
