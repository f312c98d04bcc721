#include "support/TestBrowser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Json.h"

namespace q7::test {

uint16_t FreePort() {
  int fd = socket(AF_INET6, SOCK_STREAM, 0);
  int no = 0;
  setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_any;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin6_port);
}

TTestBrowser::TTestBrowser(uint16_t port) {
  FOk = FWs.Connect("127.0.0.1", port) && FWs.Handshake();
}

void TTestBrowser::Send(TPacket packet) {
  if (!FID.empty()) packet.Add("ID", FID);
  packet.Add("PNum", ++FPNum);
  std::string text = "{";
  for (size_t i = 0; i < packet.Count(); ++i) {
    if (i) text += ",";
    text += JSONQuote(packet.NameAt(i)) + ":" + JSONQuote(packet.ValueAt(i));
  }
  FWs.SendText(text + "}");
}

TPacket TTestBrowser::Next(const std::string& command) {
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

}  // namespace q7::test
