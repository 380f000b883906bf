/*
 * Writes each line to stderr while echo is on and to the file once one is open. Once remembers its
 * tags in memory, so a new Log object starts with none seen.
 */
#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/Services.h"

namespace tb {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::string& path) {
  if (file_) std::fclose(file_);
  // The player's own file: created 0600, not readable by other local users.
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  file_ = fdopen(fd, "a");
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  if (!file_) close(fd);
  return file_ != nullptr;
}

void Log::Line(std::string_view text) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "%.*s\n", static_cast<int>(text.size()), text.data());
    // Flushed per line so that a crash loses no line already logged.
    std::fflush(file_);
  }
}

void Log::Once(std::string_view tag, std::string_view text) {
  if (seen_.find(tag) != seen_.end()) return;
  seen_.emplace(tag);
  Line(text);
}

void LogLine(std::string_view text) {
  if (Svc().log) Svc().log->Line(text);
}

}  // namespace tb
