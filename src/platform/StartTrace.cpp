/*
 * Stamps phases of the process's start with steady-clock milliseconds, or returns at once when
 * tracing is off.
 */
#include "platform/StartTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tb {

void StartMark(const char* phase) {
  // Looked up at the first call and kept, so setting the variable later changes nothing.
  static const bool on = std::getenv("TAPBLADE_START_TRACE") != nullptr;
  if (!on) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "start: %s at %.1f ms\n", phase, std::chrono::duration<double, std::milli>(now).count());
}

}  // namespace tb
