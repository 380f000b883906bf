#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "sync/AcNetMessages.h"
#include "sync/WebClientSocket.h"

namespace tb {

/// The game server's client: logs in, fetches the server's copy of the save
/// record and writes it into the records, and sends the record back when
/// closed. Messages are JSON envelopes {"header": byte, "body": {...}} over
/// one WebSocket at "/webclient". The socket's thread only queues what
/// arrives; Update, on the game's thread, sends and decodes one text each.
class AsNetClient {
public:
  static AsNetClient* Instance;  ///< The last client made.

  /// Stores the host and port; connects on the first request. `secure`: wss:// instead of ws://.
  AsNetClient(std::string ip, int port, bool secure = false);
  ~AsNetClient();
  AsNetClient(const AsNetClient&) = delete;
  AsNetClient& operator=(const AsNetClient&) = delete;

  void req_Login(const std::string& id, const std::string& pw, eServiceType service);
  void req_GetSaveData();
  /// Sends the 152 current values of the records.
  void req_SetSaveData();
  /// Once per frame: sends one queued text if the connection is open, processes one received text.
  void Update();
  /// Sends the record if the server's copy was applied, then closes.
  void Close();
  /// The message handler: queues the text (runs on the socket's thread).
  void OnReceive(WebClientSocket& sender, const std::string& message);
  /// Decodes and acts on one received text (the game's thread).
  void PacketProcess(const std::string& text);

  std::unique_ptr<WebClientSocket> _WebClientSocket;  ///< The connection; made by the first send.
  std::deque<std::string> ReceiveMsg;  ///< Received texts not yet processed (guarded by queueMutex).
  std::deque<std::string> SendMsg;     ///< Texts waiting for the connection to open (guarded by queueMutex).
  std::mutex queueMutex;
  bool bIsLoadingDone_SaveData = false;  ///< The server's record was applied.
  std::string ConnectIP;
  int ConnectPort = 0;
  bool ConnectSecure = false;

private:
  void req_Send(const std::string& text);
  int handler_ = 0;
};

}  // namespace tb
