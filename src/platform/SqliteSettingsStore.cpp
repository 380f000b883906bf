#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Log.h"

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

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  if (!store->Init(path, error)) return nullptr;
  return store;
}

bool SqliteSettingsStore::Init(const std::string& path, std::string& error) {
  path_ = path;
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) {
    error = "cannot open the settings store " + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return false;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the settings store " + path + " is read-only, so progress could not be kept; it was left untouched";
    return false;
  }
  // Everything is read and checked before the first write (the switch to
  // WAL), so a file the game cannot use is left exactly as it was.
  return CheckFile(error) && LoadRows(error) && PrepareSchema(error);
}

std::string SqliteSettingsStore::Fail(std::string_view what) const {
  return "the settings store " + path_ + " " + std::string(what) + "; it was left untouched";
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
      int primary = rc & 0xff;
      std::string msg = sqlite3_errmsg(db_);
      if (primary == SQLITE_NOTADB)
        error = Fail("is not an SQLite database (" + msg + ")");
      else if (primary == SQLITE_CORRUPT)
        error = Fail("is corrupt (" + msg + ")");
      else
        error = "cannot read the settings store " + path_ + ": " + msg;
      return false;
    }
  }
  {
    Statement q;
    std::string first;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &q.stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(q.stmt)) == SQLITE_ROW) first = ColumnText(q.stmt, 0);
    if (rc != SQLITE_ROW) {
      error = Fail("is corrupt (" + std::string(sqlite3_errmsg(db_)) + ")");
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
    if (others.empty()) return true;  // a new or empty file: the table is made later
    error = Fail("is a database of something else (tables: " + others + ") with no settings table");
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
    // Without WAL (a file system without shared memory) a rolled-back
    // journal still keeps every commit across a kill; only slower.
    if (mode != "wal" && mode != "memory")
      LogLine("settings store " + path_ + ": WAL mode unavailable (journal mode '" + mode + "')");
  }
  for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
      error = "cannot prepare the settings store " + path_ + ": " + (msg ? msg : sqlite3_errmsg(db_));
      sqlite3_free(msg);
      return false;
    }
  }
  for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_}}) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      error = "cannot prepare the settings store " + path_ + ": " + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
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
  if (rc != SQLITE_DONE) {
    error = "cannot read the settings store " + path_ + ": " + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (failedWrites_ > 0)
    LogLine("settings store " + path_ + ": " + std::to_string(failedWrites_) + " write(s) were lost before exit");
  for (sqlite3_stmt* stmt : {upsert_, delete_, deleteAll_}) sqlite3_finalize(stmt);
  // The last connection to close checkpoints the WAL into the main file.
  if (db_ && sqlite3_close(db_) != SQLITE_OK)
    LogLine("settings store " + path_ + ": close failed: " + sqlite3_errmsg(db_));
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = cache_.find(key);
  const int* v = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = cache_.find(key);
  const float* v = it == cache_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = cache_.find(key);
  const std::string* v = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SqliteSettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void SqliteSettingsStore::Put(std::string_view key, Value value) {
  auto it = cache_.find(key);
  if (it != cache_.end() && it->second.index() == value.index()) {
    const float* f = std::get_if<float>(&value);
    bool same = f ? std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                  : it->second == value;
    if (same) return;
  }
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    if (std::isnan(*f))
      sqlite3_bind_null(upsert_, 3);
    else
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  if (!Run(upsert_, "write", key)) return;
  if (it == cache_.end())
    cache_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;  // the cache holds every row, so the disk has none
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (Run(delete_, "delete", key)) cache_.erase(it);
}

void SqliteSettingsStore::DeleteAll() {
  if (Run(deleteAll_, "delete every key", {})) cache_.clear();
}

void SqliteSettingsStore::Save() {
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) LogLine("settings store " + path_ + ": checkpoint failed: " + sqlite3_errmsg(db_));
}

std::vector<std::string> SqliteSettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& [k, v] : cache_) keys.push_back(k);
  return keys;
}

bool SqliteSettingsStore::KindOf(std::string_view key, StoredKind& kind) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return false;
  kind = static_cast<StoredKind>(it->second.index());
  return true;
}

bool SqliteSettingsStore::Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) NoteFailure(what, key, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);  // the bound texts were borrowed
  if (rc != SQLITE_DONE) return false;
  if (failedWrites_ > 0) {
    LogLine("settings store " + path_ + ": writes work again; " + std::to_string(failedWrites_) +
            " write(s) were lost");
    failedWrites_ = 0;
  }
  return true;
}

void SqliteSettingsStore::NoteFailure(std::string_view what, std::string_view key, int rc) {
  // Log the first failure of a run; a full disk fails every write of every
  // frame, and the count is reported once writes work again.
  if (failedWrites_++ > 0) return;
  std::string line = "settings store " + path_ + ": could not " + std::string(what);
  if (!key.empty()) line += " \"" + std::string(key) + "\"";
  line += " (" + std::string(sqlite3_errmsg(db_)) + ", code " + std::to_string(rc) + "); the value was not kept";
  LogLine(line);
}

}  // namespace tb
