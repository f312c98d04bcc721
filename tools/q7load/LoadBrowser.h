#pragma once
// The browser's side of one load session: its own WebSocket, requests that
// carry the session ID and a packet number growing by one, answers picked
// out by "Command". Blocking; one thread at a time.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/Packet.h"
#include "support/WebSocketClient.h"

namespace q7::load {

// Where the sessions of one run go, and how they tell themselves apart.
struct TLoginTarget {
  std::string Host = "127.0.0.1";
  uint16_t Port = 0;
  std::string Source;  // the local address to connect from ("" for any)
  bool Tls = false;
  std::string SitePassword;
  // Makes names and PCs unique across runs against one data folder.
  std::string RunTag;
  int TimeoutMs = 10000;  // per answer awaited
};

class TLoadBrowser {
 public:
  // `target` must outlive the browser.
  explicit TLoadBrowser(const TLoginTarget& target) : FTarget(target) {}

  // Connects and makes the WebSocket handshake; `error` tells why not.
  bool Connect(std::string& error);
  // Sends the packet's lines as JSON strings, then "ID" (once known) and "PNum".
  bool Send(const TPacket& packet);
  // The next packet whose "Command" is one of `commands`, skipping the rest.
  // False with `error` set on time-out, a closed connection or a farewell.
  bool Await(std::initializer_list<const char*> commands, TPacket& answer, std::string& error);
  void SetID(const std::string& id) { FID = id; }
  // Reads on until the server closes (at most the answer time-out). Closing
  // with unread data resets the connection, which could come before the
  // server has read the last request.
  void WaitClosed();

 private:
  const TLoginTarget& FTarget;
  q7::test::TWebSocketClient FWs;
  std::string FID;
  int64_t FPNum = 0;
};

}  // namespace q7::load
