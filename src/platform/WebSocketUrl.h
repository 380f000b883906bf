#pragma once
#include <string>

namespace tb {

/// A WebSocket address taken apart: "ws://host:port/path", "wss://…", with
/// an IPv6 literal host in brackets ("ws://[::1]:7000/webclient").
struct WebSocketUrl {
  bool secure = false;
  std::string host;  ///< For the resolver: a name, an IPv4 literal, or an IPv6 literal without its brackets.
  std::string port;  ///< Digits; 80 or 443 when the address gives none.
  std::string path;  ///< "/" when the address gives none.
  bool ipv6Literal = false;

  /// The handshake's Host: the host as written in an address (brackets around an IPv6 literal), a colon, the port.
  std::string HostHeader() const;
};

/// Reads `url`; false with `error` for an address that is not ws:// or wss://
/// with a host, a port of 1 to 5 digits, and (for an IPv6 literal) both brackets.
bool ParseWebSocketUrl(const std::string& url, WebSocketUrl& out, std::string& error);

/// `host` as it is written in an address: an IPv6 literal ("::1") gets its brackets.
std::string HostInAddress(const std::string& host);

}  // namespace tb
