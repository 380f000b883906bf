/*
 * Turns WebSocket close codes into fixed lower-case names, with a numeric fallback so that no code
 * yields an empty name.
 */
#include "platform/WebSocketClient.h"

namespace tb {

std::string CloseStatusName(int code) {
  switch (code) {
    case 1000: return "normal";
    case 1001: return "going_away";
    case 1002: return "protocol_error";
    case 1003: return "unknown_data";
    case 1005: return "no_status";
    case 1006: return "abnormal";
    case 1007: return "bad_payload";
    case 1008: return "policy_error";
    case 1009: return "too_big";
    case 1010: return "needs_extension";
    case 1011: return "internal_error";
    case 1012: return "service_restart";
    case 1013: return "try_again_later";
    case 1015: return "tls_handshake_failed";
    // Codes without a case above keep their number: 4000 gives "status_4000".
    default: return "status_" + std::to_string(code);
  }
}

}  // namespace tb
