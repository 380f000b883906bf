// The browser build's WebSocket client: the page's own WebSocket through
// emscripten's binding. Its events arrive on the page's one thread between
// frames; the handlers hand them over as they do from the desktop's network
// thread.
#include <emscripten/websocket.h>

#include <deque>

#include "platform/WebSocketClient.h"

namespace tb {

namespace {

// One connection that goes from Created through Connecting and Open to Closed and does not start
// over. The binding gets a pointer to the object with each callback, so the object must stay at
// its address until the destructor has cleared them.
class BrowserWebSocket final : public WebSocketClient {
public:
  explicit BrowserWebSocket(std::string url) : url_(std::move(url)) {}
  ~BrowserWebSocket() override {
    // Zero means Connect has not run and a negative value that creation failed; neither leaves a
    // socket to release.
    if (socket_ > 0) {
      // No handler may run on a client that is gone.
      emscripten_websocket_set_onopen_callback(socket_, nullptr, nullptr);
      emscripten_websocket_set_onmessage_callback(socket_, nullptr, nullptr);
      emscripten_websocket_set_onerror_callback(socket_, nullptr, nullptr);
      emscripten_websocket_set_onclose_callback(socket_, nullptr, nullptr);
      // A socket already closing or closed needs no second close, but its handle still has to be
      // deleted.
      if (state_ == State::Open || state_ == State::Connecting) emscripten_websocket_close(socket_, 1000, "");
      emscripten_websocket_delete(socket_);
    }
  }

  void SetEvents(Events events) override { events_ = std::move(events); }

  void Connect() override {
    if (state_ != State::Created) return;
    EmscriptenWebSocketCreateAttributes attr;
    emscripten_websocket_init_create_attributes(&attr);
    attr.url = url_.c_str();
    attr.protocols = nullptr;
    state_ = State::Connecting;
    socket_ = emscripten_websocket_new(&attr);
    // Creation failed, so no browser event will follow. The error and then a close with 1006, the
    // code for an abnormal closure, are raised here instead, and both handlers run before Connect
    // returns.
    if (socket_ <= 0) {
      state_ = State::Closed;
      if (events_.onError) events_.onError("the browser refused the address " + url_);
      if (events_.onClose) events_.onClose(1006, "");
      return;
    }
    // Setting the callbacks after creation misses nothing, since events are delivered on this same
    // thread once the current code has returned to the page.
    emscripten_websocket_set_onopen_callback(socket_, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket_, this, OnMessage);
    emscripten_websocket_set_onerror_callback(socket_, this, OnError);
    emscripten_websocket_set_onclose_callback(socket_, this, OnClose);
  }

  void Send(const std::string& text) override {
    // An open socket sends at once and one not yet open queues the text. When closing or closed,
    // the text is dropped.
    if (state_ == State::Open)
      emscripten_websocket_send_utf8_text(socket_, text.c_str());
    else if (state_ == State::Created || state_ == State::Connecting)
      queued_.push_back(text);  // sent in order once open
  }

  void Close() override {
    if (state_ == State::Open) {
      state_ = State::Closing;
      emscripten_websocket_close(socket_, 1000, "");
    } else if (state_ == State::Connecting) {
      // The close waits for OnOpen, so texts queued before it still go out.
      closeWhenOpen_ = true;
    }
  }

  State state() const override { return state_; }

private:
  static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* user) {
    auto* self = static_cast<BrowserWebSocket*>(user);
    // The order matters: the state is Open first so that an onOpen handler can send directly, the
    // queue goes out before that handler so earlier texts stay ahead, and a postponed Close comes
    // last because it acts on the Open state.
    self->state_ = State::Open;
    while (!self->queued_.empty()) {
      emscripten_websocket_send_utf8_text(self->socket_, self->queued_.front().c_str());
      self->queued_.pop_front();
    }
    if (self->events_.onOpen) self->events_.onOpen();
    if (self->closeWhenOpen_) self->Close();
    return EM_TRUE;
  }
  static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* user) {
    auto* self = static_cast<BrowserWebSocket*>(user);
    // A text frame's bytes end with a NUL the binding adds; a binary one is passed as it is.
    std::size_t n = e->numBytes;
    // The text "hi" arrives as 3 bytes and is passed on as 2; an empty text arrives as 1 byte and
    // is passed on as 0.
    if (e->isText && n > 0 && e->data[n - 1] == 0) --n;
    if (self->events_.onMessage) self->events_.onMessage(std::string(reinterpret_cast<const char*>(e->data), n));
    return EM_TRUE;
  }
  // Reports the fault and leaves the state alone; the close event is what sets it to Closed.
  static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* user) {
    auto* self = static_cast<BrowserWebSocket*>(user);
    if (self->events_.onError) self->events_.onError("cannot reach " + self->url_);
    return EM_TRUE;
  }
  static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* user) {
    auto* self = static_cast<BrowserWebSocket*>(user);
    // Set before the handler runs, so onClose already sees Closed. Texts still queued from a
    // connection that did not open are discarded.
    self->state_ = State::Closed;
    self->queued_.clear();
    if (self->events_.onClose) self->events_.onClose(e->code, e->reason);
    return EM_TRUE;
  }

  std::string url_;
  Events events_;
  EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
  State state_ = State::Created;
  std::deque<std::string> queued_;
  bool closeWhenOpen_ = false;
};

}  // namespace

std::unique_ptr<WebSocketClient> MakeWebSocketClient(const std::string& url, std::string& error) {
  // rfind with position 0 can match at the start alone, so this is a prefix test.
  const bool web = url.rfind("ws://", 0) == 0 || url.rfind("wss://", 0) == 0;
  const std::size_t hostAt = url.find("//") + 2;
  if (!web || hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == ':') {
    error = web ? "no host and port in " + url : "not a ws:// or wss:// address: " + url;
    return nullptr;
  }
  return std::make_unique<BrowserWebSocket>(url);
}

}  // namespace tb
