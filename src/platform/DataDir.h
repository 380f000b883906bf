#pragma once
#include <string>

namespace tb {

/// The directory that holds the player's store, log and lock: `overrideDir`
/// when given, else $XDG_DATA_HOME/tapblade when that is set to an absolute
/// path, else $HOME/.local/share/tapblade. Creates it and its parents.
/// Returns the directory, or an empty string with `error` saying why (no
/// HOME, a file in the way, no permission).
std::string ResolveDataDir(const std::string& overrideDir, std::string& error);

/// The settings store's file inside a data directory.
std::string StorePath(const std::string& dir);

/// Keeps a second tapblade off the same data directory: an exclusive flock
/// on dir/tapblade.lock, held while this object lives (the OS drops it when
/// the process dies, however it dies). The lock file itself stays.
class DataDirLock {
public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  /// Takes the lock without waiting; false with `error` naming the
  /// directory when another process (or another lock object) holds it.
  /// A lock already held by this object is released first.
  bool Acquire(const std::string& dir, std::string& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

private:
  int fd_ = -1;  ///< The open lock file while held.
};

}  // namespace tb
