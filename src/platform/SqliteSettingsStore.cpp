#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/Log.h"

namespace tb {

SqliteSettingsStore::~SqliteSettingsStore() {
  // The exit path's writes, if any were left outside a group; a frame or
  // group cut off by the exit stays unwritten, as a kill would leave it.
  if (db_ && (Grouping() || !CommitIfIdle()) && PendingRows() > 0)
    LogLine("settings store " + path_ + ": " + std::to_string(PendingRows()) +
            " value(s) could not be saved before exit");
  for (sqlite3_stmt* stmt : {upsert_, delete_, deleteAll_, begin_, commit_}) sqlite3_finalize(stmt);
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
    if (same) return;  // already held (on disk, or pending)
  }
  if (it == cache_.end()) {
    cache_.emplace(std::string(key), std::move(value));
    Reshape();
  } else {
    it->second = std::move(value);
  }
  Touch(key, true);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;  // the cache holds every row, so there is none to delete
  cache_.erase(it);
  Reshape();
  Touch(key, false);
}

void SqliteSettingsStore::DeleteAll() {
  cache_.clear();
  Reshape();
  pending_.clear();
  wipe_ = true;
  CommitIfIdle();
}

void SqliteSettingsStore::Touch(std::string_view key, bool present) {
  auto it = pending_.find(key);
  if (it == pending_.end())
    pending_.emplace(std::string(key), present);
  else
    it->second = present;
  CommitIfIdle();
}

void SqliteSettingsStore::BeginFrame() { inFrame_ = true; }

void SqliteSettingsStore::EndFrame() {
  inFrame_ = false;
  if (groupInterval_.count() > 0 && groups_ == 0 && PendingRows() > 0) {
    // The frame is whole; it waits for a later frame's commit (GroupedFrames).
    // The clock is read every kFramesPerClockLook held frames only: at the
    // speed a headless run goes, reading it every frame cost more than the commits saved.
    if (++heldFrames_ % kFramesPerClockLook != 0) return;
    if (std::chrono::steady_clock::now() - lastCommit_ < groupInterval_) return;
  }
  CommitIfIdle();
}

void SqliteSettingsStore::GroupFrames(std::chrono::nanoseconds minInterval) {
  groupInterval_ = minInterval;
  if (minInterval.count() == 0) CommitIfIdle();  // what waited lands now (inside a group: with it)
}

void SqliteSettingsStore::BeginGroup() { ++groups_; }

bool SqliteSettingsStore::EndGroup() {
  if (groups_ > 0) --groups_;
  if (Grouping()) return true;  // joined to an open frame or group: it commits with that
  return CommitIfIdle();
}

void SqliteSettingsStore::Save() {
  checkpointWanted_ = true;
  CommitIfIdle();
}

int SqliteSettingsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

int SqliteSettingsStore::Run(sqlite3_stmt* stmt) {
  const int r = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return r == SQLITE_DONE ? SQLITE_OK : r;
}

int SqliteSettingsStore::WritePending() {
  // BEGIN and COMMIT are prepared once: a commit per second of play (and far
  // more in headless runs) would parse them every time.
  int rc = Run(begin_);
  auto step = [&](sqlite3_stmt* stmt) {
    if (rc != SQLITE_OK) return;
    int r = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);  // the bound texts were borrowed
    if (r != SQLITE_DONE) rc = r;
  };
  if (wipe_) step(deleteAll_);
  for (const auto& [key, present] : pending_) {
    if (rc != SQLITE_OK) break;
    if (!present) {
      sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      step(delete_);
      continue;
    }
    const StoreSlot& value = cache_.find(key)->second;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      if (std::isnan(*f))
        sqlite3_bind_null(upsert_, 3);  // SQLite keeps a NaN as NULL anyway
      else
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    step(upsert_);
  }
  if (rc == SQLITE_OK) rc = Run(commit_);
  // A failed statement or COMMIT may leave the transaction open; its rows stay pending.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  return rc;
}

bool SqliteSettingsStore::CommitIfIdle() {
  if (Grouping()) return true;
  if (!pending_.empty() || wipe_) {
    if (groupInterval_.count() > 0) {
      lastCommit_ = std::chrono::steady_clock::now();
      heldFrames_ = 0;
    }
    int rc = WritePending();
    if ((rc & 0xff) == SQLITE_FULL) {
      // A full disk: fold the WAL into the main file, give its space back, try again.
      Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
      rc = WritePending();
    }
    if (rc != SQLITE_OK) {
      if (unsavedCommits_++ == 0)
        LogLine("settings store " + path_ + ": progress is not being saved (" + sqlite3_errmsg(db_) + ", code " +
                std::to_string(rc) + "); trying again every frame");
      return false;
    }
    pending_.clear();
    wipe_ = false;
    ++commits_;
    if (unsavedCommits_ > 0) {
      LogLine("settings store " + path_ + ": saving works again; " + std::to_string(unsavedCommits_) +
              " frame(s) went unsaved until now");
      unsavedCommits_ = 0;
    }
  }
  // Idle() keeps the WAL short between frames; a front end that never calls
  // it (a long run of writes outside frames) still gets a bounded WAL.
  if (checkpointWanted_ || walPages_ >= kForcedCheckpointPages) {
    checkpointWanted_ = false;
    Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
  }
  return true;
}

void SqliteSettingsStore::Idle() {
  if (walPages_ >= kCheckpointPages && !Grouping()) Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
}

void SqliteSettingsStore::Checkpoint(int mode) {
  int logPages = 0, done = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logPages, &done);
  if (rc == SQLITE_OK) {
    walPages_ = 0;
  } else if (unsavedCommits_ == 0) {
    LogLine("settings store " + path_ + ": checkpoint failed: " + sqlite3_errmsg(db_));
  }
}

int SqliteSettingsStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  static_cast<SqliteSettingsStore*>(self)->walPages_ = pages;
  return SQLITE_OK;
}

bool SqliteSettingsStore::ReadString(std::string_view key, std::string& out) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return false;
  const std::string* v = std::get_if<std::string>(&it->second);
  if (v)
    out.assign(*v);
  else
    out.clear();
  return true;
}

std::vector<std::string> SqliteSettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& [k, v] : cache_) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool SqliteSettingsStore::KindOf(std::string_view key, StoredKind& kind) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return false;
  kind = static_cast<StoredKind>(it->second.index());
  return true;
}

const StoreSlot* SqliteSettingsStore::Slot(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

}  // namespace tb
