#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WebSocketClient.h"

namespace tb {

/// One connection to the game server over the platform's WebSocket client.
/// Its events come on the network thread; msgReceive handlers run there too.
class WebClientSocket {
public:
  using Handler = std::function<void(WebClientSocket& sender, const std::string& message)>;

  /// Makes the client for `address` and registers the four events; does not connect.
  explicit WebClientSocket(const std::string& address);
  ~WebClientSocket();
  WebClientSocket(const WebClientSocket&) = delete;
  WebClientSocket& operator=(const WebClientSocket&) = delete;

  /// Connects unless already open or closing.
  void Connect();
  /// Sends a text message if open; otherwise the text is dropped.
  void Send(const std::string& text);
  /// Closes if connecting or open.
  void Close();
  bool IsOpen() const { return isOpen; }
  bool IsClosed() const { return isClosed; }

  /// Adds a msgReceive handler; the returned id removes it.
  int AddMsgReceive(Handler handler);
  void RemoveMsgReceive(int id);

  std::unique_ptr<WebSocketClient> socket;  ///< Null when the address was not usable.
  std::atomic<bool> isOpen{false};          ///< Set by the open event; stays set after a close.
  std::atomic<bool> isClosed{false};        ///< Set by the close event.

private:
  void OnOpen();
  void OnClose(int code, const std::string& reason);
  void OnReceive(const std::string& text);
  void OnError(const std::string& message);

  std::mutex handlersMutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextHandler_ = 1;
};

}  // namespace tb
