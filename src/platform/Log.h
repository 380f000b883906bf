#pragma once
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

namespace tb {

/// Plain text diagnostic lines, to stderr and to a file in the data directory.
class Log {
public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  /// Appends to `path` from now on (the data directory's tapblade.log).
  bool OpenFile(const std::string& path);
  void SetEcho(bool toStderr) { echo_ = toStderr; }

  void Line(std::string_view text);
  /// Logs a line only the first time `tag` is seen in this run.
  void Once(std::string_view tag, std::string_view text);

private:
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  std::set<std::string, std::less<>> seen_;
};

/// Logs through the current services' log, if there is one.
void LogLine(std::string_view text);

}  // namespace tb
