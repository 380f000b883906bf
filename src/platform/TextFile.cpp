#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tb {

// Plain POSIX reads: a stream would throw std::ios_base::failure from inside
// its buffer on a read error (EISDIR, EIO) before any state could be checked.
bool ReadTextFile(const std::string& path, std::string& text, std::string& why) {
  text.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    why = "cannot read " + path + ": it is a directory";
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      why = "cannot read " + path + ": " + std::strerror(errno);
      close(fd);
      text.clear();
      return false;
    }
  }
  close(fd);
  return true;
}

}  // namespace tb
