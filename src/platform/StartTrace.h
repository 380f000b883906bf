#pragma once

namespace tb {

/// With TAPBLADE_START_TRACE set, writes "start: PHASE at T ms" to standard
/// error, T on the monotonic clock (tools/window-start.sh lays the phases of
/// the window's start against its own start of the process). Nothing otherwise.
void StartMark(const char* phase);

}  // namespace tb
