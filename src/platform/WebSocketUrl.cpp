#include "platform/WebSocketUrl.h"

namespace tb {

// The port is written even when it is the default: host "::1" with port "80" gives "[::1]:80".
std::string WebSocketUrl::HostHeader() const { return (ipv6Literal ? "[" + host + "]" : host) + ":" + port; }

std::string HostInAddress(const std::string& host) {
  // Only an IPv6 literal holds a colon; one already in brackets stays as it is.
  if (host.find(':') == std::string::npos || (!host.empty() && host.front() == '[')) return host;
  return "[" + host + "]";
}

bool ParseWebSocketUrl(const std::string& url, WebSocketUrl& out, std::string& error) {
  // Clears what an earlier parse left in `out`; after a failure it may be partly filled, so go by
  // the return value.
  out = WebSocketUrl{};
  std::string rest;
  if (url.rfind("ws://", 0) == 0) {
    rest = url.substr(5);
  } else if (url.rfind("wss://", 0) == 0) {
    out.secure = true;
    rest = url.substr(6);
  } else {
    error = "not a ws:// or wss:// address: " + url;
    return false;
  }
  const size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : rest.substr(slash);
  std::string portText;
  bool hasPort = false;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) {
      error = "an IPv6 host without its closing bracket in " + url;
      return false;
    }
    out.host = authority.substr(1, close - 1);
    out.ipv6Literal = true;
    const std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        error = "no host and port in " + url;
        return false;
      }
      hasPort = true;
      portText = after.substr(1);
    }
    if (out.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos ||
        out.host.find(':') == std::string::npos) {
      error = "not an IPv6 address in brackets in " + url;
      return false;
    }
  } else {
    // With two colons outside brackets, the port could not be told from the address's last group.
    const size_t colon = authority.find(':');
    if (colon != std::string::npos && authority.find(':', colon + 1) != std::string::npos) {
      error = "an IPv6 host must be in brackets in " + url;
      return false;
    }
    out.host = authority.substr(0, colon);
    hasPort = colon != std::string::npos;
    if (hasPort) portText = authority.substr(colon + 1);
  }
  out.port = hasPort ? portText : (out.secure ? "443" : "80");
  if (out.host.empty() || out.port.empty() || out.port.size() > 5 ||
      out.port.find_first_not_of("0123456789") != std::string::npos) {
    error = "no host and port in " + url;
    return false;
  }
  return true;
}

}  // namespace tb
