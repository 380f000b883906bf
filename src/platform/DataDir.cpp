#include "platform/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tb {

std::string ResolveDataDir(const std::string& overrideDir, std::string& error) {
  std::string dir = overrideDir;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') {
      dir = std::string(xdg) + "/tapblade";
    } else if (home && home[0]) {
      dir = std::string(home) + "/.local/share/tapblade";
    } else {
      error = "no data directory: neither XDG_DATA_HOME (absolute) nor HOME is set; name one explicitly";
      return {};
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create the data directory " + dir + ": " + ec.message();
    return {};
  }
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
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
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
