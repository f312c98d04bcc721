#pragma once
// A browser as the end-to-end tests play it: one WebSocket to the real
// server, its session ID and its packet numbers, requests written as the
// client writes them (every value a JSON string).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Packet.h"
#include "support/WebSocketClient.h"

namespace q7::test {

class TTestBrowser {
 public:
  explicit TTestBrowser(uint16_t port);
  bool Ok() const { return FOk; }
  // Adds the session ID (once known) and the next packet number, then sends.
  void Send(TPacket packet);
  // The next packet with that command, skipping others; empty on time-out.
  TPacket Next(const std::string& command);
  // The opening exchange; returns the "Session" packet and keeps its ID.
  TPacket Open();
  // The opening exchange, then the login of an account written by
  // WriteTestAccounts (support/TestAccounts.h); the answer is the caller's
  // to await.
  void SendLogin(const std::string& player);
  // A request with its fields, as the client writes it.
  void Request(const std::string& response,
               const std::vector<std::pair<std::string, std::string>>& fields);
  const std::string& ID() const { return FID; }
  TWebSocketClient& Ws() { return FWs; }

 private:
  TWebSocketClient FWs;
  bool FOk = false;
  std::string FID;
  int64_t FPNum = 0;
};

}  // namespace q7::test
