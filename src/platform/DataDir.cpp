/*
 * Chooses and creates the player's data directory, then guards it with a file lock. ResolveDataDir
 * must succeed first, since Acquire creates the lock file inside the directory but not the
 * directory itself. The descriptor in fd_ is the lock: it is held while fd_ is not negative.
 */
#include "platform/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tb {
namespace {

/// Creates `dir` and its missing parents, each 0700: the player's store and
/// log are no other local user's business. Directories already there keep
/// their permissions.
bool MakeDirectories(const std::string& dir, std::string& error) {
  std::string path;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Starting at pos + 1 steps over a leading slash, so "/a/b" yields "/a" and then "/a/b".
    pos = dir.find('/', pos + 1);
    path = dir.substr(0, pos);
    if (path.empty() || path.back() == '/') continue;
    // EEXIST is also reported for a plain file, which the caller's is_directory check then
    // catches.
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) continue;
    error = "cannot create the data directory " + dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string ResolveDataDir(const std::string& overrideDir, std::string& error) {
  std::string dir = overrideDir;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME.
    if (xdg && xdg[0] == '/') {
      dir = std::string(xdg) + "/tapblade";
    } else if (home && home[0]) {
      dir = std::string(home) + "/.local/share/tapblade";
    } else {
      error = "no data directory: neither XDG_DATA_HOME (absolute) nor HOME is set; name one explicitly";
      return {};
    }
  }
  if (!MakeDirectories(dir, error)) return {};
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "the data directory " + dir + " is not a directory";
    return {};
  }
  return dir;
}

std::string StorePath(const std::string& dir) { return dir + "/settings.db"; }

DataDirLock::~DataDirLock() { Release(); }

void DataDirLock::Release() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor drops the flock
  fd_ = -1;
}

bool DataDirLock::Acquire(const std::string& dir, std::string& error) {
  Release();
  std::string path = dir + "/tapblade.lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  int rc;
  do {
    // LOCK_NB makes a held lock fail at once; only a signal's interruption is retried.
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first because close may overwrite errno.
    int err = errno;
    close(fd);
    if (err == EWOULDBLOCK)
      error = "another tapblade is already using " + dir;
    else
      error = "cannot lock " + path + ": " + std::strerror(err);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace tb
