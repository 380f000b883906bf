// The game server's client against the tests' game server: the login, the
// fetch that writes the record, the record sent back on close.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "CloudFixture.h"
#include "TestGameServer.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "sync/AsNetClient.h"
#include "sync/SaveRecord.h"
#include "platform/WebSocketUrl.h"

namespace tb::test {
namespace {

// Drives an AsNetClient against a TestGameServer on the loopback address, one Update at a time. A
// request opens the socket and queues its text in SendMsg; later Updates send that text and take
// what has arrived from ReceiveMsg, and a fetched record ends up in DataCtrl. Nothing moves
// through those queues unless Update is called, so most tests wait with UpdateUntil and then
// compare the headers the server saw. The record's member order and the address parser are checked
// without any server.
class AsNetClientTest : public CloudFixture {
protected:
  /// Calls Update once per "frame" until `done` holds (at most 5 s of wall time).
  bool UpdateUntil(AsNetClient& client, const std::function<bool()>& done) {
    // Update runs before the first check, so even a condition that already holds costs one update.
    // Running out of passes returns false, which fails the caller's assertion instead of hanging
    // the test run.
    for (int i = 0; i < 5000; ++i) {
      client.Update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Keeps only the headers, in order of arrival, so a whole conversation compares as one vector: 5
  // is the login, 9 the fetch, 11 the record sent back.
  static std::vector<int> Headers(const TestGameServer& server) {
    std::vector<int> h;
    for (const auto& r : server.received()) h.push_back(r.header);
    return h;
  }
  /// A server record: the current values with `gem` and `gold` replaced.
  static nlohmann::ordered_json RecordWith(int gem, double gold) {
    auto body = SaveRecord::ToJson(SaveText::Current(), 1);
    // ToJson also writes "_result", which is dropped here so that the server's record holds saved
    // values only.
    body.erase("_result");
    body["_gem"] = gem;
    body["_gold"] = gold;
    return body;
  }
};

TEST_F(AsNetClientTest, LogsInFetchesAppliesAndSendsTheRecordOnClose) {
  TestGameServer server(RESULT_OK);
  server.SetRecord(RecordWith(800, 1.5e16));
  CapturedLog log;
  AsNetClient client("127.0.0.1", server.port());
  EXPECT_EQ(AsNetClient::Instance, &client);
  EXPECT_EQ(client._WebClientSocket, nullptr);  // no connection before the first request

  client.req_Login("player-1", "s3cret-pw", ServiceType_ZIRO);
  ASSERT_NE(client._WebClientSocket, nullptr);
  EXPECT_EQ(client.SendMsg.size(), 1u);  // queued while the connection opens
  // The flag goes up only once a record has been applied, so this one wait covers the login, its
  // answer, the fetch and the record. No fetch is requested here: the successful login sends it.
  ASSERT_TRUE(UpdateUntil(client, [&] { return client.bIsLoadingDone_SaveData; })) << log.Text();
  EXPECT_EQ(server.path(), "/webclient");
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 800);  // taken as received: no cap here
  EXPECT_EQ(DataCtrl::dataCtrl->gold, 1.5e16);
  EXPECT_EQ(log.Count("[GameServerConnection]:127.0.0.1," + std::to_string(server.port())), 1);
  EXPECT_EQ(log.Count("[res_Login]: SUCCESS"), 1);

  const auto got = server.received();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].header, 5);
  // Comparing the dumped text pins the member order and the number types too, not just the values.
  EXPECT_EQ(got[0].body.dump(), R"({"_result":1,"_id":"player-1","_pw":"s3cret-pw","_service":1})");
  EXPECT_EQ(got[1].header, 9);
  EXPECT_EQ(got[1].body.dump(), R"({"_result":1})");

  // Changed after the load, so a stored 123 proves that closing sends the values of that moment
  // and not the 800 that was received.
  DataCtrl::dataCtrl->gem = 123;
  client.Close();
  // Close only begins the closing; the updates that follow send the record and see the socket
  // through to closed.
  ASSERT_TRUE(UpdateUntil(client, [&] { return client._WebClientSocket->IsClosed(); })) << log.Text();
  // The server may store the record a little after the client's socket has closed, so it gets up
  // to 500 waits of 2 ms.
  for (int i = 0; i < 500 && server.StoredRecord().is_null(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(Headers(server), (std::vector<int>{5, 9, 11}));
  const auto stored = server.StoredRecord();
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["_gem"], 123);
  EXPECT_EQ(stored.size(), 153u);
  EXPECT_EQ(log.Count("[INFO] Closed"), 1) << log.Text();
  EXPECT_EQ(log.Count("s3cret-pw"), 0);  // the password is never logged
}

TEST_F(AsNetClientTest, RefusedLoginsAreLoggedByCodeAndGoNoFurther) {
  struct Case {
    int result;
    // Null for a code that is given no log line to wait for; that case waits for the login to
    // reach the server instead.
    const char* line;
  } cases[] = {{RESULT_LOGIN_WRONGPASSWORD, "[res_Login]: FAIL!(WRONG PASSWORD)"},
               {RESULT_LOGIN_ALREADYLOGIN, "[res_Login]: FAIL!(ALREADY LOGIN)"},
               {RESULT_LOGIN_BANID, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    TestGameServer server(c.result);
    CapturedLog log;
    AsNetClient client("127.0.0.1", server.port());
    client.req_Login("player-1", "pw", ServiceType_HALYX);
    if (c.line) {
      ASSERT_TRUE(UpdateUntil(client, [&] { return log.Count(c.line) == 1; })) << log.Text();
    } else {
      ASSERT_TRUE(UpdateUntil(client, [&] { return server.received().size() == 1; }));
    }
    // Time for anything that would follow the answer.
    for (int i = 0; i < 100; ++i) {
      // Updating goes on because a fetch sent by mistake would leave only through Update. In the
      // case without a log line the answer itself may still be on its way here.
      client.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(log.Count("[res_Login]: SUCCESS"), 0);
    EXPECT_EQ(Headers(server), std::vector<int>{5});
    EXPECT_FALSE(client.bIsLoadingDone_SaveData);
    // Closing a client that never applied a record sends none.
    client.Close();
    ASSERT_TRUE(UpdateUntil(client, [&] { return client._WebClientSocket->IsClosed(); }));
    // Still no 11: a record sent after a refused login would put local values in place of the
    // player's own on the server.
    EXPECT_EQ(Headers(server), std::vector<int>{5});
  }
}

TEST_F(AsNetClientTest, CloseBeforeAnyRequestDoesNothingAndTwoQueuedRequestsGoOutInOrder) {
  TestGameServer server(RESULT_OK);
  {
    // The inner scope ends this client before the next is made, since each constructor points the
    // one Instance at itself.
    AsNetClient idle("127.0.0.1", server.port());
    idle.Close();
    EXPECT_EQ(idle._WebClientSocket, nullptr);
  }
  AsNetClient client("127.0.0.1", server.port());
  client.req_GetSaveData();
  client.req_Login("a", "b", ServiceType_HALYX);
  EXPECT_EQ(client.SendMsg.size(), 2u);
  // One queued text per Update once open.
  for (int i = 0; i < 5000 && !client._WebClientSocket->IsOpen(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The wait above leaves out Update on purpose. The connection opens without it, while an Update
  // would already have taken a text from the queue and spoiled the counts below.
  ASSERT_TRUE(client._WebClientSocket->IsOpen());
  client.Update();
  EXPECT_EQ(client.SendMsg.size(), 1u);
  client.Update();
  EXPECT_TRUE(client.SendMsg.empty());
  ASSERT_TRUE(UpdateUntil(client, [&] { return server.received().size() >= 2; }));
  // The fetch was asked for first and goes out first; the queue does not move a login ahead of it.
  EXPECT_EQ(Headers(server)[0], 9);
  EXPECT_EQ(Headers(server)[1], 5);
}

TEST_F(AsNetClientTest, ReceivedTextsAreProcessedOnePerUpdateAndBadOnesSkipped) {
  AsNetClient client("127.0.0.1", 1);  // never connects: the texts are handed in directly
  DataCtrl::dataCtrl->gem = 5;
  // A complete record in a header 10 packet, the answer to a fetch. Only "_gem" differs from the
  // current values, so gem alone tells whether it was applied.
  const std::string good = R"({"header":10,"body":)" + [] {
    auto body = SaveRecord::ToJson(SaveText::Current(), 1);
    body["_gem"] = 800;
    return body.dump();
  }() + "}";
  CapturedLog log;
  // Each text breaks at a later step: no JSON, no object, a header of the wrong type, no body, a
  // record with members missing, a result of the wrong type, an unknown header. The record holding
  // only "_gem" is refused whole, so gem stays 5.
  for (const char* bad : {"", "not json", "[]", R"({"header":"10","body":{}})", R"({"header":10})",
                          R"({"header":10,"body":{"_gem":800}})", R"({"header":6,"body":{"_result":"1"}})",
                          R"({"header":99,"body":{}})"}) {
    client.PacketProcess(bad);
    EXPECT_EQ(DataCtrl::dataCtrl->gem, 5) << bad;
  }
  EXPECT_FALSE(client.bIsLoadingDone_SaveData);
  {
    // ReceiveMsg is filled under queueMutex, and the lock is released before Update works on the
    // same queue.
    std::lock_guard lock(client.queueMutex);
    client.ReceiveMsg.push_back("junk");
    client.ReceiveMsg.push_back(good);
  }
  client.Update();
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 5);  // the first was junk
  client.Update();
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 800);  // "_gem" 800 stores 800
  EXPECT_TRUE(client.bIsLoadingDone_SaveData);
}

TEST_F(AsNetClientTest, TheRecordGoesOutInItsMemberOrder) {
  const std::string text = SaveRecord::ToJson(SaveText::Current(), 1).dump();
  const char* order[] = {"\"_result\"", "\"_achieveAdsSum\"", "\"_AllInOneItem\"", "\"_version138\"",
                         "\"_accessoryLv_Attack\"", "\"_currentSword\"", "\"_swordSumSSS\"", "\"_cuponApply01\"",
                         "\"_gemItemCheck\""};
  size_t at = 0;
  for (const char* member : order) {
    // The search starts at the beginning each time, so a member out of place turns up before its
    // predecessor: with at = 40 and found = 12, 13 > 40 fails. The + 1 lets the first member pass
    // even at offset 0.
    size_t found = text.find(member);
    ASSERT_NE(found, std::string::npos) << member;
    EXPECT_GT(found + 1, at) << member;
    at = found;
  }
}

TEST_F(AsNetClientTest, SecureAddressesAreAcceptedAndAFailedHandshakeIsLogged) {
  TestGameServer plain(RESULT_OK);  // speaks no TLS, so the handshake fails
  CapturedLog log;
  AsNetClient client("127.0.0.1", plain.port(), true);
  client.req_Login("a", "pw", ServiceType_HALYX);
  ASSERT_NE(client._WebClientSocket, nullptr);
  ASSERT_NE(client._WebClientSocket->socket, nullptr);  // wss:// made a client
  ASSERT_TRUE(UpdateUntil(client, [&] { return client._WebClientSocket->IsClosed(); })) << log.Text();
  EXPECT_FALSE(client._WebClientSocket->IsOpen());
  EXPECT_GE(log.Count("[ERROR] "), 1) << log.Text();
  // The member name "_pw" and the password used here both end in pw and a quote, so a logged login
  // text would be caught either way.
  EXPECT_EQ(log.Count("pw\""), 0);

  std::string error;
  // Wrong scheme, empty host, port that is no number, nothing after the scheme: each gives null
  // rather than a client that can never connect.
  for (const char* bad : {"http://x:1/", "ws://:1/", "ws://host:port/", "wss://"})
    EXPECT_EQ(MakeWebSocketClient(bad, error), nullptr) << bad;
}

TEST(WebSocketUrlTest, AddressesAreTakenApartWithIPv6LiteralsInBrackets) {
  // A missing port becomes 443 for wss and a missing path becomes "/". The host loses its
  // brackets, while the host header keeps them and names the port even when the address left it
  // out.
  struct Case {
    const char* url;
    const char* host;  ///< null: refused
    const char* port;
    const char* path;
    const char* hostHeader;
  } cases[] = {
      {"ws://127.0.0.1:7000/webclient", "127.0.0.1", "7000", "/webclient", "127.0.0.1:7000"},
      {"ws://[::1]:7000/webclient", "::1", "7000", "/webclient", "[::1]:7000"},
      {"wss://[2001:db8::7]/x?y=1", "2001:db8::7", "443", "/x?y=1", "[2001:db8::7]:443"},
      {"ws://[::ffff:10.0.0.1]:9", "::ffff:10.0.0.1", "9", "/", "[::ffff:10.0.0.1]:9"},
      {"ws://game.example:80", "game.example", "80", "/", "game.example:80"},
      {"ws://[::1:7000/webclient", nullptr, nullptr, nullptr, nullptr},  // no closing bracket
      {"ws://::1:7000/webclient", nullptr, nullptr, nullptr, nullptr},   // a bare IPv6 literal is ambiguous
      {"ws://[::1]7000/", nullptr, nullptr, nullptr, nullptr},
      {"ws://[]:7000/", nullptr, nullptr, nullptr, nullptr},
      {"ws://[host]:7000/", nullptr, nullptr, nullptr, nullptr},
      {"ws://[::1]:/", nullptr, nullptr, nullptr, nullptr},
      {"ws://h:123456/", nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebSocketUrl u;
    std::string error;
    const bool ok = ParseWebSocketUrl(c.url, u, error);
    ASSERT_EQ(ok, c.host != nullptr) << error;
    // Refused rows hold null in the remaining fields, which must not be compared with strings.
    if (!ok) continue;
    EXPECT_EQ(u.host, c.host);
    EXPECT_EQ(u.port, c.port);
    EXPECT_EQ(u.path, c.path);
    EXPECT_EQ(u.HostHeader(), c.hostHeader);
  }
  // Brackets are added only where they are missing, so applying it twice does no harm, and an IPv4
  // address passes unchanged.
  EXPECT_EQ(HostInAddress("::1"), "[::1]");
  EXPECT_EQ(HostInAddress("[::1]"), "[::1]");
  EXPECT_EQ(HostInAddress("10.0.0.1"), "10.0.0.1");
}

TEST_F(AsNetClientTest, AnIPv6LoopbackServerIsReachedByItsLiteral) {
  // Held by pointer because the server is made inside the try block but has to outlive it.
  std::unique_ptr<TestGameServer> server;
  try {
    server = std::make_unique<TestGameServer>(RESULT_OK, "::1");
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no IPv6 loopback here: " << e.what();
  }
  server->SetRecord(RecordWith(321, 9));
  CapturedLog log;
  // The literal is passed bare; the address the client builds from it needs the brackets, or its
  // colons would run into the port's.
  AsNetClient client("::1", server->port());
  client.req_Login("player-1", "pw", ServiceType_HALYX);
  ASSERT_TRUE(UpdateUntil(client, [&] { return client.bIsLoadingDone_SaveData; })) << log.Text();
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 321);
  EXPECT_EQ(Headers(*server), (std::vector<int>{5, 9}));
  EXPECT_EQ(server->path(), "/webclient");
}

}  // namespace
}  // namespace tb::test
