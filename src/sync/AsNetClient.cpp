/*
 * Exchanges JSON messages with the game server over a WebSocket that the first send opens.
 * Outgoing text goes straight out on an open socket and otherwise waits in a queue; incoming text
 * is always queued. Update must be called repeatedly, since it drains both queues and handles the
 * replies. A successful login reply triggers the save-data request, and once that record is
 * applied, Close may upload the current one.
 */
#include "sync/AsNetClient.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/WebSocketUrl.h"
#include "state/ItemData.h"
#include "sync/SaveRecord.h"
#include "sync/SaveText.h"

namespace tb {

namespace {

using json = nlohmann::ordered_json;

// The one-byte header is written as a JSON number, and insertion order is kept, so a login starts
// {"header":5,"body":{.
std::string Envelope(std::uint8_t header, const json& body) {
  json msg;
  msg["header"] = header;
  msg["body"] = body;
  return msg.dump();
}

json Base() {
  json body;
  body["_result"] = RESULT_OK;
  return body;
}

}  // namespace

AsNetClient* AsNetClient::Instance = nullptr;

AsNetClient::AsNetClient(std::string ip, int port, bool secure)
    : ConnectIP(std::move(ip)), ConnectPort(port), ConnectSecure(secure) {
  Instance = this;
}

AsNetClient::~AsNetClient() {
  // The connection (and its thread) goes first, so no handler runs on a dead client.
  _WebClientSocket.reset();
  // A client constructed later has already taken over Instance, and destroying this one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void AsNetClient::req_Send(const std::string& text) {
  if (!_WebClientSocket) {
    LogLine("[GameServerConnection]:" + ConnectIP + "," + std::to_string(ConnectPort));
    const std::string address =
        (ConnectSecure ? "wss://" : "ws://") + HostInAddress(ConnectIP) + ":" + std::to_string(ConnectPort) + "/webclient";
    _WebClientSocket = std::make_unique<WebClientSocket>(address);
    // The handler is attached before Connect so that no early message is missed.
    handler_ = _WebClientSocket->AddMsgReceive(
        [this](WebClientSocket& sender, const std::string& message) { OnReceive(sender, message); });
    _WebClientSocket->Connect();
  }
  if (_WebClientSocket->IsOpen()) {
    _WebClientSocket->Send(text);
  } else {
    std::lock_guard lock(queueMutex);
    SendMsg.push_back(text);
  }
}

void AsNetClient::req_Login(const std::string& id, const std::string& pw, eServiceType service) {
  json body = Base();
  body["_id"] = id;
  body["_pw"] = pw;  // goes to the server only: never logged
  body["_service"] = static_cast<int>(service);
  req_Send(Envelope(AcNetMessageHeaders::CS_Login, body));
}

void AsNetClient::req_GetSaveData() { req_Send(Envelope(AcNetMessageHeaders::CS_GetSaveData, Base())); }

void AsNetClient::req_SetSaveData() {
  req_Send(Envelope(AcNetMessageHeaders::CS_SetSaveData, SaveRecord::ToJson(SaveText::Current(), RESULT_OK)));
}

// Moves at most one message each way per call. Both are taken out under the lock but used after it
// is released, because PacketProcess can reach req_Send, which takes queueMutex again when the
// socket is not open.
void AsNetClient::Update() {
  std::string toSend, received;
  bool send = false, receive = false;
  {
    std::lock_guard lock(queueMutex);
    if (_WebClientSocket && _WebClientSocket->IsOpen() && !SendMsg.empty()) {
      toSend = std::move(SendMsg.front());
      SendMsg.pop_front();
      send = true;
    }
    if (!ReceiveMsg.empty()) {
      received = std::move(ReceiveMsg.front());
      ReceiveMsg.pop_front();
      receive = true;
    }
  }
  if (send) _WebClientSocket->Send(toSend);
  if (receive) PacketProcess(received);
}

void AsNetClient::Close() {
  if (!_WebClientSocket) return;
  // A record never fetched is never sent, so a server copy is not overwritten blind.
  if (bIsLoadingDone_SaveData) req_SetSaveData();
  _WebClientSocket->Close();
}

void AsNetClient::OnReceive(WebClientSocket&, const std::string& message) {
  std::lock_guard lock(queueMutex);
  ReceiveMsg.push_back(message);
}

void AsNetClient::PacketProcess(const std::string& text) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the is_object
  // test below.
  const nlohmann::json msg = nlohmann::json::parse(text, nullptr, false);
  if (!msg.is_object()) return;  // not an envelope: skipped
  const auto header = msg.find("header");
  const auto body = msg.find("body");
  if (header == msg.end() || !header->is_number_unsigned() || body == msg.end() || !body->is_object()) return;
  // Read at 64 bits so that a large header is not wrapped into a known one: 262 cut to a byte
  // would be 6, SC_Login.
  const auto h = header->get<std::uint64_t>();
  if (h == AcNetMessageHeaders::SC_Login) {
    const auto result = body->find("_result");
    if (result == body->end() || !result->is_number_integer()) return;
    switch (result->get<std::int64_t>()) {
      case RESULT_OK:
        LogLine("[res_Login]: SUCCESS");
        req_GetSaveData();
        break;
      case RESULT_LOGIN_ALREADYLOGIN: LogLine("[res_Login]: FAIL!(ALREADY LOGIN)"); break;
      case RESULT_LOGIN_WRONGPASSWORD: LogLine("[res_Login]: FAIL!(WRONG PASSWORD)"); break;
      default: break;
    }
  } else if (h == AcNetMessageHeaders::SC_GetSaveData) {
    SaveText::Values values;
    std::string error;
    // On failure nothing is applied and bIsLoadingDone_SaveData is not set here, so a failed first
    // load leaves Close without an upload.
    if (!SaveRecord::FromJson(*body, values, error)) {
      LogLine("[res_GetSaveData]: the record was not applied: " + error);
      return;
    }
    // Unlike the cloud load, the server's gem count is taken as it is.
    SaveText::Apply(values, SaveText::GemRule::AsReceived);
    if (ItemData::itemData) ItemData::itemData->UpdateLvBuffSetting();
    bIsLoadingDone_SaveData = true;
  }
}

}  // namespace tb
