/*
 * Turns a request's outcome into fixed text for the log; a value outside the enumerators gives
 * "Unknown".
 */
#include "platform/CloudService.h"

namespace tb {

std::string_view CloudStatusName(CloudStatus status) {
  switch (status) {
    case CloudStatus::Success: return "Success";
    case CloudStatus::Timeout: return "Timeout";
    case CloudStatus::InternalError: return "InternalError";
    case CloudStatus::AuthenticationError: return "AuthenticationError";
    case CloudStatus::BadInput: return "BadInput";
  }
  return "Unknown";
}

}  // namespace tb
