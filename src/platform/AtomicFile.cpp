/*
 * Replaces and reads whole files through POSIX descriptors, reporting failure as a text that names
 * the step, the path and the system's reason. A write goes through a neighbouring ".tmp" file in a
 * fixed order of write, sync, close and rename, so the target is touched only by the last step.
 * Writers of the same path share that temporary name and must not overlap.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tb {

namespace {

// Reads errno, so it must be called before any cleanup such as close or unlink can change it.
std::string Why(const std::string& what, const std::string& path) { return what + " " + path + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error, bool sync) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Why("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Why("cannot write", temp);
  if (ok && sync && ::fsync(fd) != 0) {
    error = Why("cannot sync", temp);
    ok = false;
  }
  // Close can report a late write error, so it counts as a failure, but an earlier error keeps its
  // text.
  if (::close(fd) != 0 && ok) {
    error = Why("cannot close", temp);
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = Why("cannot rename onto", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (!sync) return true;
  // The rename itself is durable only once the directory is synced.
  const std::string parent = std::filesystem::path(path).parent_path().string();
  const std::string dir = parent.empty() ? std::string(".") : parent;
  // Syncing the directory is best effort: the new file is already in place, so a failure here is
  // not reported.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, bool& missing, std::string& error) {
  out.clear();
  missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A file that does not exist is a normal answer; other open errors are failures.
    if (errno == ENOENT) {
      missing = true;
      return true;
    }
    error = Why("cannot open", path);
    return false;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Why("cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace tb
