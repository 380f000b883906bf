/*
 * Wraps one WebSocket client, passing its events to flags, the log and a list of message handlers.
 * An address the factory refuses leaves `socket` null, and Connect, Send and Close then do
 * nothing. The handler list is shared between threads under handlersMutex_.
 */
#include "sync/WebClientSocket.h"

#include "platform/Log.h"

namespace tb {

WebClientSocket::WebClientSocket(const std::string& address) {
  std::string error;
  socket = MakeWebSocketClient(address, error);
  if (!socket) {
    LogLine("[ERROR] " + error);
    return;
  }
  WebSocketClient::Events events;
  // The four callbacks hold a bare `this`, so the client must be gone before the other members
  // are.
  events.onOpen = [this] { OnOpen(); };
  events.onClose = [this](int code, const std::string& reason) { OnClose(code, reason); };
  events.onMessage = [this](const std::string& text) { OnReceive(text); };
  events.onError = [this](const std::string& message) { OnError(message); };
  socket->SetEvents(std::move(events));
}

WebClientSocket::~WebClientSocket() {
  // Stops the network thread before the handlers go.
  socket.reset();
}

void WebClientSocket::Connect() {
  if (!socket) return;
  auto s = socket->state();
  // Only a fresh client connects; a closed one is not opened again.
  if (s == WebSocketClient::State::Created) socket->Connect();
}

void WebClientSocket::Send(const std::string& text) {
  if (socket && socket->state() == WebSocketClient::State::Open) socket->Send(text);
}

void WebClientSocket::Close() {
  if (!socket) return;
  auto s = socket->state();
  if (s == WebSocketClient::State::Connecting || s == WebSocketClient::State::Open) socket->Close();
}

int WebClientSocket::AddMsgReceive(Handler handler) {
  std::lock_guard lock(handlersMutex_);
  // Ids count up from 1 and are not reused after a removal.
  handlers_.emplace_back(nextHandler_, std::move(handler));
  return nextHandler_++;
}

void WebClientSocket::RemoveMsgReceive(int id) {
  std::lock_guard lock(handlersMutex_);
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void WebClientSocket::OnOpen() { isOpen = true; }

void WebClientSocket::OnClose(int code, const std::string& reason) {
  isClosed = true;
  if (code == 1000 || code == 1005)
    LogLine("[INFO] Closed");
  else
    LogLine("[ERROR] " + reason + " " + CloseStatusName(code));
}

void WebClientSocket::OnReceive(const std::string& text) {
  // The lock is held while the handlers run, so a handler must not add or remove handlers itself.
  std::lock_guard lock(handlersMutex_);
  for (auto& [id, handler] : handlers_) handler(*this, text);
}

void WebClientSocket::OnError(const std::string& message) { LogLine("[ERROR] " + message); }

}  // namespace tb
