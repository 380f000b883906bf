#pragma once
#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdint>
#include <set>
#include <string>

namespace tb::test {

/// An SQLite VFS over the default one that behaves like a small disk: the
/// files it opens may together hold at most `budget` bytes, and a write that
/// would grow them past it fails with SQLITE_FULL (writes inside a file's
/// present size always succeed, as on a real file system). For machines
/// where a small file system cannot be mounted. One instance at a time.
class SmallDiskVfs {
public:
  static constexpr const char* kName = "tapblade-small-disk";

  explicit SmallDiskVfs(std::int64_t budget) {
    self_ = this;
    budget_ = budget;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = kName;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    sqlite3_vfs_register(&vfs_, 0);
  }
  ~SmallDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    self_ = nullptr;
  }
  SmallDiskVfs(const SmallDiskVfs&) = delete;
  SmallDiskVfs& operator=(const SmallDiskVfs&) = delete;

  void SetBudget(std::int64_t budget) { budget_ = budget; }
  /// Bytes the files opened through this VFS hold on disk now.
  std::int64_t Used() const {
    std::int64_t n = 0;
    struct stat st;
    for (const auto& name : names_)
      if (stat(name.c_str(), &st) == 0) n += st.st_size;
    return n;
  }
  int FullErrors() const { return fullErrors_; }

private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  ///< The default VFS's file, placed right after this struct.
  };

  static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = F(file);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    f->base.pMethods = nullptr;
    int rc = self_->real_->xOpen(self_->real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods) return rc;
    if (name) self_->names_.insert(name);
    f->base.pMethods = &kMethods;
    return SQLITE_OK;
  }
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return self_->real_->xDelete(self_->real_, name, syncDir);
  }

  static int Close(sqlite3_file* file) {
    return F(file)->real->pMethods->xClose(F(file)->real);
  }
  static int Read(sqlite3_file* file, void* buf, int amount, sqlite3_int64 offset) {
    return F(file)->real->pMethods->xRead(F(file)->real, buf, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* buf, int amount, sqlite3_int64 offset) {
    File* f = F(file);
    sqlite3_int64 size = 0;
    f->real->pMethods->xFileSize(f->real, &size);
    const std::int64_t end = offset + amount;
    if (end > size && self_->Used() + (end - size) > self_->budget_) {
      ++self_->fullErrors_;
      return SQLITE_FULL;
    }
    return f->real->pMethods->xWrite(f->real, buf, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return F(file)->real->pMethods->xTruncate(F(file)->real, size);
  }
  static int Sync(sqlite3_file* file, int flags) { return F(file)->real->pMethods->xSync(F(file)->real, flags); }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return F(file)->real->pMethods->xFileSize(F(file)->real, size);
  }
  static int Lock(sqlite3_file* file, int level) { return F(file)->real->pMethods->xLock(F(file)->real, level); }
  static int Unlock(sqlite3_file* file, int level) { return F(file)->real->pMethods->xUnlock(F(file)->real, level); }
  static int CheckReserved(sqlite3_file* file, int* out) {
    return F(file)->real->pMethods->xCheckReservedLock(F(file)->real, out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return F(file)->real->pMethods->xFileControl(F(file)->real, op, arg);
  }
  static int SectorSize(sqlite3_file* file) { return F(file)->real->pMethods->xSectorSize(F(file)->real); }
  static int Characteristics(sqlite3_file* file) {
    return F(file)->real->pMethods->xDeviceCharacteristics(F(file)->real);
  }

  // Version 1: no shared memory and no memory mapping, so every byte goes
  // through Write (the store runs WAL in exclusive locking mode, which needs
  // no shared memory).
  static constexpr sqlite3_io_methods kMethods = {
      1,           &Close,    &Read,       &Write,       &Truncate,   &Sync,   &FileSize, &Lock, &Unlock,
      &CheckReserved, &FileControl, &SectorSize, &Characteristics, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr};

  static inline SmallDiskVfs* self_ = nullptr;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  std::int64_t budget_ = 0;
  std::set<std::string> names_;
  int fullErrors_ = 0;
};

}  // namespace tb::test
