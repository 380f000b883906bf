#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tb {

/// A WebSocket client for one connection ("ws://host:port/path" or
/// "wss://…" over TLS with the system's certificate authorities). Its events
/// are raised on the client's own network thread: a handler must only hand
/// the data over (to a guarded queue), never touch the game.
class WebSocketClient {
public:
  enum class State { Created, Connecting, Open, Closing, Closed };

  struct Events {
    std::function<void()> onOpen;
    std::function<void(int code, const std::string& reason)> onClose;
    std::function<void(const std::string& text)> onMessage;
    std::function<void(const std::string& message)> onError;
  };

  virtual ~WebSocketClient() = default;
  /// Set before Connect.
  virtual void SetEvents(Events events) = 0;
  /// Starts connecting; onOpen or onError (then onClose) follows.
  virtual void Connect() = 0;
  /// Queues a text message; sent in order once open.
  virtual void Send(const std::string& text) = 0;
  /// Closes normally once the queued messages are sent.
  virtual void Close() = 0;
  virtual State state() const = 0;
};

/// The client for `url` on Boost.Beast; nullptr with `error` for an address
/// that is not ws:// or wss:// with a host.
std::unique_ptr<WebSocketClient> MakeWebSocketClient(const std::string& url, std::string& error);

/// The name of a close status (1000 "normal", 1006 "abnormal", …).
std::string CloseStatusName(int code);

}  // namespace tb
