#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace tb::test {

/// A web server on 127.0.0.1 that answers one request with a canned
/// response (or holds the connection open without answering), then closes.
/// It gives up after a few seconds without a client, so a test never hangs.
class LocalHttpServer {
public:
  /// `response` is sent as written (status line, headers and body); empty:
  /// the connection is accepted and left unanswered until the server goes.
  explicit LocalHttpServer(std::string response) : response_(std::move(response)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
    worker_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// The request's head as received (valid once the server has answered).
  std::string request() const { return served_ ? request_ : std::string(); }

  /// A complete HTTP/1.1 response with `body`.
  static std::string Response(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: text/html; charset=utf-8\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }

private:
  /// Waits for `fd` to be readable in 50 ms steps until stopped or `seconds` pass.
  bool WaitReadable(int fd, double seconds) {
    for (double waited = 0; !stop_ && waited < seconds; waited += 0.05) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }

  void Serve() {
    if (!WaitReadable(listener_, 5)) return;
    int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    while (request_.find("\r\n\r\n") == std::string::npos && WaitReadable(client, 5)) {
      char buf[4096];
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      request_.append(buf, static_cast<std::size_t>(n));
    }
    if (response_.empty()) {
      // Hold the line open and say nothing, until the client hangs up or the server goes.
      char buf[256];
      while (!stop_)
        if (WaitReadable(client, 0.05) && ::recv(client, buf, sizeof buf, 0) <= 0) break;
    } else {
      for (std::size_t sent = 0; sent < response_.size();) {
        ssize_t n = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    }
    served_ = true;
    ::close(client);
  }

  std::string response_;
  int listener_ = -1;
  int port_ = 0;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> served_{false};  ///< Publishes `request_`.
  std::string request_;
};

}  // namespace tb::test
