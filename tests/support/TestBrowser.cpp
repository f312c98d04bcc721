/*
 * Plays the browser side of the protocol over one WebSocket. Open runs the Session exchange and
 * keeps the returned ID, after which Send stamps every packet with that ID and a rising packet
 * number. Next reads frames until the wanted command shows up.
 */
#include "support/TestBrowser.h"

#include "accounts/PasswordHash.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "support/TestAccounts.h"

namespace q7::test {

TTestBrowser::TTestBrowser(uint16_t port) {
  FOk = FWs.Connect("127.0.0.1", port) && FWs.Handshake();
}

void TTestBrowser::Send(TPacket packet) {
  if (!FID.empty()) packet.Add("ID", FID);
  // Pre-increment makes the first packet number 1.
  packet.Add("PNum", ++FPNum);
  std::string text = "{";
  for (size_t i = 0; i < packet.Count(); ++i) {
    if (i) text += ",";
    text += JSONQuote(packet.NameAt(i)) + ":" + JSONQuote(packet.ValueAt(i));
  }
  FWs.SendText(text + "}");
}

TPacket TTestBrowser::Next(const std::string& command) {
  // Gives up after 50 frames or when Receive returns nothing; frames that are not text (opcode
  // other than 1) also count toward the 50.
  for (int i = 0; i < 50; ++i) {
    auto frame = FWs.Receive();
    if (!frame) return {};
    if (frame->Opcode != 1) continue;
    TPacket p = JSONObjectParse(frame->Payload);
    if (p.Value("Command") == command) return p;
  }
  return {};
}

TPacket TTestBrowser::Open() {
  TPacket p;
  p.Add("Response", "Session").Add("Language", "0").Add("SitePassword", "");
  p.Add("PC", "pc1").Add("Version", "7.30");
  Send(p);
  TPacket session = Next("Session");
  FID = session.Value("ID");
  return session;
}

void TTestBrowser::SendLogin(const std::string& player) {
  Open();
  TPacket p;
  p.Add("Response", "Login").Add("Player", player);
  p.Add("Hash", SHA256Hex(std::string(kTestPassword) + kTestSalt));
  p.Add("NextHash", PasswordHashWithSalt(kTestPassword, kTestSalt));
  Send(p);
}

void TTestBrowser::Request(const std::string& response,
                           const std::vector<std::pair<std::string, std::string>>& fields) {
  TPacket p;
  p.Add("Response", response);
  for (const auto& [name, value] : fields) p.Add(name, value);
  Send(p);
}

}  // namespace q7::test
