#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb::test {

/// A game server for the client's tests: a WebSocket server on 127.0.0.1
/// or another loopback address (any free port) that answers a login with the result code it was given,
/// serves its save record on a fetch and keeps the record a client sends.
/// One client at a time; it stops with the object.
class TestGameServer {
public:
  struct Received {
    int header;
    nlohmann::ordered_json body;  ///< As sent, members in their order.
  };

  explicit TestGameServer(int loginResult = 1, const std::string& address = "127.0.0.1");
  ~TestGameServer();
  TestGameServer(const TestGameServer&) = delete;
  TestGameServer& operator=(const TestGameServer&) = delete;

  int port() const { return port_; }
  /// The record served on a fetch (a body without "_result"; it is added).
  void SetRecord(nlohmann::ordered_json record);
  /// The record last stored by a client (null until then).
  nlohmann::ordered_json StoredRecord() const;
  /// What clients sent, in order.
  std::vector<Received> received() const;
  /// The path the last client asked for.
  std::string path() const;
  /// Connections closed by their client.
  int closedByClient() const { return closedByClient_; }

private:
  void Serve();
  void Handle(int header, const nlohmann::ordered_json& body, std::vector<std::string>& replies);

  int loginResult_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> clientFd_{-1};
  std::atomic<int> closedByClient_{0};
  int listenFd_ = -1;
  mutable std::mutex mutex_;
  nlohmann::ordered_json record_;
  nlohmann::ordered_json stored_;
  std::vector<Received> received_;
  std::string path_;
  std::thread thread_;
};

}  // namespace tb::test
