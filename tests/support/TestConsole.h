#pragma once
// An admin console as the end-to-end tests play it: one WebSocket to
// "/admin" on the real server, the login exchange with the rotating hash,
// commands written as the console writes them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Packet.h"
#include "support/WebSocketClient.h"

namespace q7::test {

class TTestConsole {
 public:
  explicit TTestConsole(uint16_t port);
  bool Ok() const { return FOk; }
  // Sends the fields as one JSON object; values that start with "[" or "{"
  // go as they are (arrays), the others as strings. "SessionID" is added
  // once known.
  void Send(const std::string& command, const std::vector<std::pair<std::string, std::string>>& fields = {});
  // The next packet with that command, skipping others; empty on time-out.
  TPacket Next(const std::string& command, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // The next AdminMessage's lines joined by "\n"; "" on time-out.
  std::string NextMessage(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // True when no packet with that command arrives within `wait`.
  bool Silent(const std::string& command, std::chrono::milliseconds wait);

  // The whole login: request, salt, proof and the next hash (a fresh salt
  // each time). Returns the AdminLogin answer (empty on failure, the
  // message then in LastMessage()).
  TPacket LogIn(const std::string& user, const std::string& password);
  // The login's second step with any proof (a wrong one, a repeated one).
  void SendLogin(const std::string& user, const std::string& hash, const std::string& nextHash);
  // Creates the account `name` (password "pw", e-mail name@example.com)
  // with an admin profile (none when empty); true on AccountsEditOk, else
  // the refusal is in LastMessage().
  bool AddAccount(const std::string& name, const std::string& profile = "");
  const std::string& SessionID() const { return FSessionID; }
  // The NextHash of the last successful login (what a reconnect proves).
  const std::string& StoredHash() const { return FStoredHash; }
  const std::string& LastMessage() const { return FLastMessage; }
  TWebSocketClient& Ws() { return FWs; }

  static std::string NextHashFor(const std::string& password, const std::string& salt);

 private:
  TWebSocketClient FWs;
  bool FOk = false;
  std::string FSessionID, FStoredHash, FLastMessage;
  int FSalt = 0;
};

}  // namespace q7::test
