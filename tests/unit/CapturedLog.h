#pragma once
#include <string>

#include "ScratchDir.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace tb::test {

/// Routes the services' log into a scratch file for the life of the object,
/// so a test can read what was logged.
class CapturedLog {
public:
  CapturedLog() : saved_(Svc().log) {
    log_.SetEcho(false);
    log_.OpenFile(dir_.File("test.log"));
    Svc().log = &log_;
  }
  ~CapturedLog() { Svc().log = saved_; }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::string Text() const { return ReadBytes(dir_.File("test.log")); }
  /// How often `needle` occurs in the log.
  int Count(const std::string& needle) const {
    const std::string text = Text();
    int n = 0;
    for (auto pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1)) ++n;
    return n;
  }

private:
  ScratchDir dir_;
  Log* saved_;
  Log log_;
};

}  // namespace tb::test
