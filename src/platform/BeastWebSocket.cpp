// The WebSocket client on Boost.Beast: the game's only translation unit that
// includes Beast (it is slow to compile; keep it to this one file).
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <type_traits>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/WebSocketClient.h"
#include "platform/WebSocketUrl.h"

namespace tb {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

using Url = WebSocketUrl;

// Loads the system's default certificate authorities and requires a valid chain. That alone does
// not tie the certificate to the host, which OnConnect adds.
ssl::context MakeTlsContext() {
  ssl::context ctx(ssl::context::tls_client);
  ctx.set_default_verify_paths();
  ctx.set_verify_mode(ssl::verify_peer);
  return ctx;
}

// One connection, used once, going from Created through Connecting and Open to Closed, with
// Closing between when this side ends it. Connect starts a network thread that runs every
// completion handler; Send and Close only post work to it, so the queue and flags need no lock.
// The events are called on that thread too, not on the caller's.
template <bool kSecure>
class BeastClient final : public WebSocketClient {
  using Stream = std::conditional_t<kSecure, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                    websocket::stream<beast::tcp_stream>>;

public:
  explicit BeastClient(Url url) : url_(std::move(url)), ws_(MakeStream(ioc_, ctx_)) {}
  // Stopping the context drops handlers that have not run, so no onClose follows. The join ensures
  // that none still uses the members, and it means the client must not be destroyed from inside
  // one of its events.
  ~BeastClient() override {
    ioc_.stop();
    if (thread_.joinable()) thread_.join();
  }

  // Call this before Connect: the network thread reads the events without a lock.
  void SetEvents(Events events) override { events_ = std::move(events); }
  State state() const override { return state_; }

  void Connect() override {
    if (state_ != State::Created) return;
    state_ = State::Connecting;
    // The lookup is queued before the thread starts because run() returns at once when there is no
    // work.
    resolver_.async_resolve(url_.host, url_.port,
                            [this](beast::error_code ec, tcp::resolver::results_type r) { OnResolve(ec, r); });
    thread_ = std::thread([this] { ioc_.run(); });
  }

  // Texts sent before the connection opens wait in the queue until OnHandshake starts the writing.
  void Send(const std::string& text) override {
    net::post(ioc_, [this, text] {
      queue_.push_back(text);
      if (state_ == State::Open && !writing_) WriteNext();
    });
  }

  void Close() override {
    net::post(ioc_, [this] {
      if (state_ == State::Connecting) {
        // Not open yet: drop the connection attempt.
        closeRequested_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        // Reported here with 1005, the code for a close without a status. When the dropped
        // attempt's handler fails later, Fail finds the state Closed and stays silent.
        Finish(1005, "");
      } else if (state_ == State::Open) {
        // Queued texts go out before the close: with two waiting, WriteNext sends both and then
        // closes. If a write is under way, its completion carries on from there.
        closeRequested_ = true;
        state_ = State::Closing;
        if (!writing_) WriteNext();
      }
    });
  }

private:
  static Stream MakeStream(net::io_context& ioc, ssl::context& ctx) {
    if constexpr (kSecure)
      return Stream(ioc, ctx);
    else
      return Stream(ioc);
  }

  // An error gives onError and then onClose, with code 1006.
  void Fail(beast::error_code ec) {
    if (state_ == State::Closed) return;
    if (events_.onError) events_.onError(ec.message());
    Finish(static_cast<int>(websocket::close_code::abnormal), ec.message());
  }

  // The read and the close can both report the end; the state check lets only the first through to
  // onClose.
  void Finish(int code, const std::string& reason) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    if (events_.onClose) events_.onClose(code, reason);
  }

  void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
    if (ec) return Fail(ec);
    // The ten seconds cover the connection and, on a secure stream, the TLS handshake, as the
    // limit is not lifted until OnTransport.
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(ws_).async_connect(results, [this](beast::error_code e, tcp::endpoint) { OnConnect(e); });
  }

  void OnConnect(beast::error_code ec) {
    if (ec) return Fail(ec);
    if constexpr (kSecure) {
      auto& tls = ws_.next_layer();
      // The server's name goes in the TLS hello; an address literal is no name and is not sent.
      beast::error_code notAddress;
      net::ip::make_address(url_.host, notAddress);
      if (notAddress && !SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str()))
        return Fail(beast::error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category()));
      // Set before the handshake, since the certificate is checked during it.
      tls.set_verify_callback(ssl::host_name_verification(url_.host));
      tls.async_handshake(ssl::stream_base::client, [this](beast::error_code e) { OnTransport(e); });
    } else {
      OnTransport(ec);
    }
  }

  void OnTransport(beast::error_code ec) {
    if (ec) return Fail(ec);
    // The WebSocket stream has timeouts of its own, so the lower stream's limit must be off before
    // they take over.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws_.async_handshake(url_.HostHeader(), url_.path, [this](beast::error_code e) { OnHandshake(e); });
  }

  void OnHandshake(beast::error_code ec) {
    if (ec) return Fail(ec);
    // A close asked for while connecting has already been reported, so a late handshake must not
    // open the client again.
    if (closeRequested_) return;
    state_ = State::Open;
    // onOpen comes before the first read, so no message can arrive ahead of it.
    if (events_.onOpen) events_.onOpen();
    Read();
    if (!writing_) WriteNext();
  }

  void Read() {
    ws_.async_read(buffer_, [this](beast::error_code ec, size_t) { OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec == websocket::error::closed) {
      const auto& r = ws_.reason();
      return Finish(r.code == websocket::close_code::none ? 1005 : static_cast<int>(r.code), std::string(r.reason.c_str()));
    }
    // Our own close cancels the pending read; the close's completion reports it.
    if (closeRequested_ && ec == net::error::operation_aborted) return;
    if (ec) return Fail(ec);
    std::string text = beast::buffers_to_string(buffer_.data());
    // The next read appends to the buffer, so the finished message must be removed first. Binary
    // messages are consumed but not passed on.
    buffer_.consume(buffer_.size());
    if (ws_.got_text() && events_.onMessage) events_.onMessage(text);
    Read();
  }

  // Starts the next write, or the close once the queue is empty. The stream allows one write at a
  // time, so callers check writing_ first.
  void WriteNext() {
    if (queue_.empty()) {
      if (closeRequested_ && state_ == State::Closing) {
        writing_ = true;
        ws_.async_close(websocket::close_code::normal, [this](beast::error_code ec) {
          writing_ = false;
          if (ec) return Fail(ec);
          const auto& r = ws_.reason();
          Finish(r.code == websocket::close_code::none ? 1005 : static_cast<int>(r.code), std::string(r.reason.c_str()));
        });
      }
      return;
    }
    writing_ = true;
    ws_.text(true);
    // The buffer only points at the text, so it stays at the front of the queue until the write
    // completes.
    ws_.async_write(net::buffer(queue_.front()), [this](beast::error_code ec, size_t) {
      writing_ = false;
      if (ec) return Fail(ec);
      queue_.pop_front();
      WriteNext();
    });
  }

  Url url_;
  // The stream is built from the context and TLS settings, so both must be declared before it.
  net::io_context ioc_;
  ssl::context ctx_ = MakeTlsContext();
  tcp::resolver resolver_{ioc_};
  Stream ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;  ///< Texts to send, owned by the network thread.
  bool writing_ = false;           ///< A write or the close is under way (network thread).
  bool closeRequested_ = false;    ///< Network thread.
  // Atomic because state() may be called from a thread other than the network's.
  std::atomic<State> state_{State::Created};
  Events events_;
  std::thread thread_;
};

}  // namespace

// The URL's scheme picks the stream type here, once. A URL that cannot be parsed gives null with
// `error` set, and nothing connects until Connect.
std::unique_ptr<WebSocketClient> MakeWebSocketClient(const std::string& url, std::string& error) {
  Url u;
  if (!ParseWebSocketUrl(url, u, error)) return nullptr;
  if (u.secure) return std::make_unique<BeastClient<true>>(std::move(u));
  return std::make_unique<BeastClient<false>>(std::move(u));
}

}  // namespace tb
