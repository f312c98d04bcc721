/*
 * Plays the admin console over a WebSocket on /admin. Send writes JSON with the command first and
 * the session ID once known. Next reads text frames until a deadline and stores every AdminMessage
 * it passes in FLastMessage. LogIn chains the salt request, the proof and the next hash, and only
 * a complete login sets FSessionID and FStoredHash.
 */
#include "support/TestConsole.h"

#include <cstdio>

#include "core/Hashes.h"
#include "core/Json.h"

namespace q7::test {

TTestConsole::TTestConsole(uint16_t port) {
  TWsHandshake options;
  options.Path = "/admin";
  FOk = FWs.Connect("127.0.0.1", port) && FWs.Handshake(options);
}

void TTestConsole::Send(const std::string& command,
                        const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string text = "{\"Command\":" + JSONQuote(command);
  if (!FSessionID.empty()) text += ",\"SessionID\":" + JSONQuote(FSessionID);
  for (const auto& [name, value] : fields) {
    // A value starting with [ or { is spliced in raw, so a plain string that happens to begin that
    // way cannot be sent as a JSON string.
    const bool raw = !value.empty() && (value.front() == '[' || value.front() == '{');
    text += "," + JSONQuote(name) + ":" + (raw ? value : JSONQuote(value));
  }
  FWs.SendText(text + "}");
}

TPacket TTestConsole::Next(const std::string& command, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // Each Receive waits only the time that is left, so the whole call stays within timeout
    // however many unrelated frames arrive.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    auto frame = FWs.Receive(left);
    if (!frame) return {};
    if (frame->Opcode != 1) continue;
    TPacket p = JSONObjectParse(frame->Payload);
    if (p.Value("Command") == "AdminMessage") {
      FLastMessage.clear();
      for (const std::string& line : JSONArrayParse(p.Value("Message")))
        FLastMessage += (FLastMessage.empty() ? "" : "\n") + line;
    }
    if (p.Value("Command") == command) return p;
  }
  return {};
}

std::string TTestConsole::NextMessage(std::chrono::milliseconds timeout) {
  // Cleared so that after a time-out LastMessage() does not still hold an older text.
  FLastMessage.clear();
  return Next("AdminMessage", timeout).Empty() ? std::string() : FLastMessage;
}

bool TTestConsole::Silent(const std::string& command, std::chrono::milliseconds wait) {
  return Next(command, wait).Empty();
}

std::string TTestConsole::NextHashFor(const std::string& password, const std::string& salt) {
  // The form is salt, a dash, then the hex SHA-256 of the hex SHA-256 of password followed by
  // salt; LogIn sends it as NextHash.
  return salt + "-" + SHA256Hex(SHA256Hex(password + salt));
}

void TTestConsole::SendLogin(const std::string& user, const std::string& hash,
                             const std::string& nextHash) {
  Send("AdminLogin", {{"UserName", user}, {"Hash", hash}, {"NextHash", nextHash}});
}

TPacket TTestConsole::LogIn(const std::string& user, const std::string& password) {
  Send("AdminLoginRequest", {{"UserName", user}});
  TPacket salt = Next("AdminLoginSalt");
  if (salt.Empty()) return {};
  char next[16];
  // Each login uses a new eight-digit hex salt: the first is 00001001, the next 00001002.
  std::snprintf(next, sizeof next, "%08X", 0x1000 + ++FSalt);
  const std::string nextHash = NextHashFor(password, next);
  SendLogin(salt.Value("UserName"), SHA256Hex(password + salt.Value("Salt")), nextHash);
  TPacket answer = Next("AdminLogin");
  if (answer.Empty()) return {};
  FSessionID = answer.Value("SessionID");
  // Falls back to the SessionID from the salt packet when the AdminLogin answer carries none.
  if (FSessionID.empty()) FSessionID = salt.Value("SessionID");
  FStoredHash = nextHash;
  return answer;
}

bool TTestConsole::AddAccount(const std::string& name, const std::string& profile) {
  const std::string keys = JSONArray({"acctPlayer", "acctPasswordHash", "acctEmail", "acctAdminProfile"}, true);
  // The password and salt literals match kTestPassword and kTestSalt, hashed in the NextHashFor
  // form.
  const std::string values = JSONArray({name, NextHashFor("pw", "0A1B2C3D"), name + "@example.com", profile}, true);
  Send("AccountsEdit", {{"Action", "Add"}, {"Keys", keys}, {"Values", values}});
  return !Next("AccountsEditOk").Empty();
}

}  // namespace q7::test
