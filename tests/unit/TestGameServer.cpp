// The tests' game server on Boost.Beast (the tests' only Beast translation unit).
#include "TestGameServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace tb::test {

namespace beast = boost::beast;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {
// One context serves every server in the process, built on first use. Nothing calls run() on it,
// because the code below makes only blocking calls.
net::io_context& Context() {
  static net::io_context ioc;
  return ioc;
}
}  // namespace

TestGameServer::TestGameServer(int loginResult, const std::string& address) : loginResult_(loginResult) {
  // Port 0 lets the system pick a free port, and the acceptor's constructor already binds, so the
  // number can be read before listening.
  tcp::acceptor probe(Context(), tcp::endpoint(net::ip::make_address(address), 0));
  port_ = probe.local_endpoint().port();
  probe.listen();
  // release() hands over the descriptor, so it outlives the local acceptor and is closed in the
  // destructor. Listening has begun by now, so a client may connect before the thread reaches its
  // first accept.
  listenFd_ = probe.release();
  thread_ = std::thread([this] { Serve(); });
}

TestGameServer::~TestGameServer() {
  // The flag goes first, so that the thread finds it set once the shutdown has ended its blocking
  // read. The listening descriptor is closed after the join because the thread polls it.
  stop_ = true;
  if (int fd = clientFd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void TestGameServer::SetRecord(nlohmann::ordered_json record) {
  std::lock_guard lock(mutex_);
  record_ = std::move(record);
}

nlohmann::ordered_json TestGameServer::StoredRecord() const {
  std::lock_guard lock(mutex_);
  return stored_;
}

std::vector<TestGameServer::Received> TestGameServer::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::string TestGameServer::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void TestGameServer::Handle(int header, const nlohmann::ordered_json& body, std::vector<std::string>& replies) {
  std::lock_guard lock(mutex_);
  received_.push_back({header, body});
  nlohmann::ordered_json reply;
  if (header == 5) {
    reply["header"] = 6;
    reply["body"] = {{"_result", loginResult_}};
  } else if (header == 9) {
    nlohmann::ordered_json out;
    out["_result"] = 1;
    // A "_result" in the record would replace the 1 set above. A null record adds no members.
    for (const auto& [k, v] : record_.items()) out[k] = v;
    reply["header"] = 10;
    reply["body"] = out;
  } else if (header == 11) {
    stored_ = body;
    reply["header"] = 12;
    reply["body"] = {{"_result", 1}};
  } else {
    return;
  }
  replies.push_back(reply.dump());
}

void TestGameServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms limit lets an idle thread notice stop_.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    clientFd_ = fd;
    try {
      tcp::socket socket(Context(), tcp::v4(), fd);
      beast::flat_buffer buffer;
      beast::http::request<beast::http::string_body> request;
      beast::http::read(socket, buffer, request);
      {
        std::lock_guard lock(mutex_);
        path_ = std::string(request.target());
      }
      beast::websocket::stream<tcp::socket> ws(std::move(socket));
      ws.accept(request);
      for (;;) {
        beast::flat_buffer in;
        ws.read(in);
        // With exceptions off, bad JSON becomes a discarded value, which is not an object and is
        // skipped without ending the connection.
        auto msg = nlohmann::ordered_json::parse(beast::buffers_to_string(in.data()), nullptr, false);
        if (!msg.is_object() || !msg.contains("header")) continue;
        std::vector<std::string> replies;
        Handle(msg["header"].get<int>(), msg.value("body", nlohmann::ordered_json::object()), replies);
        for (const std::string& r : replies) {
          ws.text(true);
          ws.write(net::buffer(r));
        }
      }
    } catch (const beast::system_error& e) {
      // Counts connections ended by a WebSocket close handshake; a socket that merely drops raises
      // a different code.
      if (e.code() == beast::websocket::error::closed) ++closedByClient_;
    } catch (const std::exception&) {
    }
    clientFd_ = -1;
  }
}

}  // namespace tb::test
