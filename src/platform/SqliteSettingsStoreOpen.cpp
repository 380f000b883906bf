// Opening the settings store: creating a new file, and every check an
// existing file must pass before the game writes to it.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/SqliteSettingsStore.h"

namespace tb {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";

/// How long Open waits for another program's lock on the file before refusing.
constexpr int kBusyWaitMs = 500;

/// The columns the settings table must have, in order: name, declared type
/// (empty: any), primary-key position.
struct Column {
  const char* name;
  const char* type;
  int pk;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

/// Owns a statement used only while opening.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "integer";
    case SQLITE_FLOAT: return "real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    default: return "null";
  }
}

/// Runs SQL on a connection; false with the message in `msg`.
bool ExecOn(sqlite3* db, const char* sql, std::string& msg) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  msg = err ? err : sqlite3_errmsg(db);
  sqlite3_free(err);
  return false;
}

bool Missing(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

void RemoveIfThere(const std::string& path) {
  if (std::remove(path.c_str()) != 0 && errno != ENOENT) LogLine("cannot remove " + path + ": " + std::strerror(errno));
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, std::string& error,
                                                               const char* vfs, bool disposable) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  store->disposable_ = disposable;
  if (!store->Init(path, vfs, error)) return nullptr;
  return store;
}

bool SqliteSettingsStore::Init(const std::string& path, const char* vfs, std::string& error) {
  path_ = path;
  const bool memory = path == ":memory:";
  if (!memory && Missing(path) && !CreateNew(vfs, error)) return false;
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | (memory ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX |
                               SQLITE_OPEN_EXRESCODE,
                           vfs);
  if (rc != SQLITE_OK) {
    error = "cannot open the settings store " + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return false;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the settings store " + path + " is read-only, so progress could not be kept; it was left untouched";
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  // Exclusive before the first read: the file is ours alone from the first
  // lock on, and WAL then needs no shared-memory file.
  std::string msg;
  if (!ExecOn(db_, "PRAGMA locking_mode=EXCLUSIVE", msg)) {
    error = "cannot prepare the settings store " + path + ": " + msg;
    return false;
  }
  // Everything is read and checked before the first write (the switch to
  // WAL), so a file the game cannot use is left exactly as it was.
  if (!CheckFile(error) || !LoadRows(error) || !PrepareSchema(error)) return false;
  return memory || TakeWriteLock(error);
}

// A new store is made under a side name, given its table, and only then
// renamed into place: a crash while it is made leaves no store file at all
// (the next start makes it again), never an empty one, which Open refuses.
bool SqliteSettingsStore::CreateNew(const char* vfs, std::string& error) {
  const std::string temp = path_ + "-new";
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) RemoveIfThere(temp + suffix);
  auto fail = [&](const std::string& why) {
    error = "cannot create the settings store " + path_ + ": " + why;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) RemoveIfThere(temp + suffix);
    return false;
  };
  // Made by hand first so it is the player's alone; SQLite gives its journal
  // and WAL the same permissions.
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(std::strerror(errno));
  close(fd);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, vfs);
  std::string msg = rc == SQLITE_OK ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // Nothing under the side name needs to survive a crash on its own: SQLite
  // syncs nothing while it is made (it used to sync eight times, a good part
  // of a new player's or a script's start), and the finished file is synced
  // once before it takes the store's name.
  bool ok = rc == SQLITE_OK && ExecOn(db, "PRAGMA synchronous=OFF", msg) &&
            ExecOn(db, "PRAGMA journal_mode=WAL", msg) && ExecOn(db, kCreateTable, msg);
  if (sqlite3_close(db) != SQLITE_OK && ok) {
    ok = false;
    msg = "close failed";
  }
  if (!ok) return fail(msg);
  fd = open(temp.c_str(), O_RDWR | O_CLOEXEC);
  const bool synced = fd >= 0 && (disposable_ || fdatasync(fd) == 0);
  const int syncErrno = errno;
  if (fd >= 0) close(fd);
  if (!synced) return fail(std::strerror(syncErrno));
  if (std::rename(temp.c_str(), path_.c_str()) != 0) return fail(std::strerror(errno));
  return true;
}

std::string SqliteSettingsStore::Fail(std::string_view what) const {
  return "the settings store " + path_ + " " + std::string(what) + "; it was left untouched";
}

std::string SqliteSettingsStore::ReadFailure(int rc) const {
  const std::string msg = sqlite3_errmsg(db_);
  switch (rc & 0xff) {
    case SQLITE_NOTADB: return Fail("is not an SQLite database (" + msg + ")");
    case SQLITE_CORRUPT: return Fail("is corrupt (" + msg + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "the settings store " + path_ +
             " is in use by another program (a database browser or a backup?); close it and start the game again";
    default: return "cannot read the settings store " + path_ + ": " + msg;
  }
}

// Everything here only reads, so a file that is not ours stays as it was.
bool SqliteSettingsStore::CheckFile(std::string& error) {
  std::vector<std::string> tables;
  {
    Statement q;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &q.stmt, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(q.stmt);
      if (rc == SQLITE_ROW) tables.push_back(ColumnText(q.stmt, 0));
    }
    if (rc != SQLITE_DONE) {
      error = ReadFailure(rc);
      return false;
    }
  }
  {
    Statement q;
    std::string first;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &q.stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(q.stmt)) == SQLITE_ROW) first = ColumnText(q.stmt, 0);
    if (rc != SQLITE_ROW) {
      error = (rc & 0xff) == SQLITE_BUSY ? ReadFailure(rc) : Fail("is corrupt (" + std::string(sqlite3_errmsg(db_)) + ")");
      return false;
    }
    if (first != "ok") {
      error = Fail("is corrupt (" + first + ")");
      return false;
    }
  }
  bool hasSettings = false;
  std::string others;
  for (const auto& t : tables) {
    if (Lower(t) == "settings") hasSettings = true;
    else if (Lower(t).rfind("sqlite_", 0) != 0) others += (others.empty() ? "" : ", ") + t;
  }
  hasTable_ = hasSettings;
  if (!hasSettings) {
    if (!others.empty()) {
      error = Fail("is a database of something else (tables: " + others + ") with no settings table");
      return false;
    }
    if (path_ == ":memory:") return true;  // the table is made later
    // The game makes file and table in one step, so an existing file without
    // the table was emptied or cut short by something else: never a new game.
    error = Fail("holds no settings table (the file is empty or was cut short); move it away to start a new game");
    return false;
  }
  Statement q;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &q.stmt, nullptr) != SQLITE_OK) {
    error = "cannot read the settings store " + path_ + ": " + sqlite3_errmsg(db_);
    return false;
  }
  std::string found;
  bool same = true;
  size_t n = 0;
  while (sqlite3_step(q.stmt) == SQLITE_ROW) {
    std::string name = ColumnText(q.stmt, 1), type = ColumnText(q.stmt, 2);
    int pk = sqlite3_column_int(q.stmt, 5);
    found += (found.empty() ? "" : ", ") + name + (type.empty() ? "" : " " + type) + (pk ? " PRIMARY KEY" : "");
    same = same && n < std::size(kColumns) && Lower(name) == kColumns[n].name &&
           (!*kColumns[n].type || Lower(type) == Lower(kColumns[n].type)) && pk == kColumns[n].pk;
    ++n;
  }
  if (!same || n != std::size(kColumns)) {
    error = Fail("has a settings table of another shape (" + found +
                 "; expected key TEXT PRIMARY KEY, kind INTEGER, value)");
    return false;
  }
  return true;
}

bool SqliteSettingsStore::PrepareSchema(std::string& error) {
  {
    Statement q;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &q.stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(q.stmt) == SQLITE_ROW)
      mode = Lower(ColumnText(q.stmt, 0));
    // Without WAL a rolled-back journal still keeps every commit across a
    // kill; only slower.
    if (mode != "wal" && mode != "memory")
      LogLine("settings store " + path_ + ": WAL mode unavailable (journal mode '" + mode + "')");
  }
  const std::string sizeLimit = "PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit);
  for (const char* sql : {disposable_ ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL", sizeLimit.c_str(),
                          kCreateTable}) {
    std::string msg;
    if (!ExecOn(db_, sql, msg)) {
      error = "cannot prepare the settings store " + path_ + ": " + msg;
      return false;
    }
  }
  // The WAL of a store removed with its directory is left as it is when the store closes.
  if (disposable_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Our own hook replaces SQLite's automatic checkpoint, which would land
  // inside some frame's commit; Idle() checkpoints between frames instead.
  sqlite3_wal_hook(db_, &SqliteSettingsStore::OnWalCommit, this);
  for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_},
                           {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}}) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      error = "cannot prepare the settings store " + path_ + ": " + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// A write transaction that changes nothing takes the exclusive lock, which
// exclusive locking mode keeps from then on: another program is refused now,
// at start, rather than failing the game's writes later.
bool SqliteSettingsStore::TakeWriteLock(std::string& error) {
  std::string msg;
  if (ExecOn(db_, "BEGIN IMMEDIATE", msg) && ExecOn(db_, "COMMIT", msg)) return true;
  const int rc = sqlite3_extended_errcode(db_);
  error = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED
              ? ReadFailure(rc)
              : "cannot write the settings store " + path_ + ": " + msg;
  return false;
}

bool SqliteSettingsStore::LoadRows(std::string& error) {
  if (!hasTable_) return true;
  Statement q;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &q.stmt, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(q.stmt);
    if (rc != SQLITE_ROW) break;
    std::string key = ColumnText(q.stmt, 0);
    sqlite3_int64 kind = sqlite3_column_int64(q.stmt, 1);
    int type = sqlite3_column_type(q.stmt, 2);
    std::string bad;
    if (kind == static_cast<int>(StoredKind::Int) && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(q.stmt, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        cache_.emplace(std::move(key), static_cast<int>(v));
      else
        bad = "an int out of range (" + std::to_string(v) + ")";
    } else if (kind == static_cast<int>(StoredKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      cache_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(q.stmt, 2)));
    } else if (kind == static_cast<int>(StoredKind::Float) && type == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      cache_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
    } else if (kind == static_cast<int>(StoredKind::String) && type == SQLITE_TEXT) {
      cache_.emplace(std::move(key), ColumnText(q.stmt, 2));
    } else {
      bad = "kind " + std::to_string(kind) + " with a " + TypeName(type) + " value";
    }
    if (!bad.empty()) {
      error = Fail("holds a value the game cannot read: key \"" + key + "\" has " + bad);
      return false;
    }
  }
  Reshape();
  if (rc != SQLITE_DONE) {
    error = "cannot read the settings store " + path_ + ": " + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

}  // namespace tb
