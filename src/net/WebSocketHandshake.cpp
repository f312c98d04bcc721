#include "net/WebSocketHandshake.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include "core/Strings.h"
#include "net/WebText.h"

namespace q7 {
namespace {

// The text after `prefix` (which the line starts with), at most `limit`
// characters, trimmed.
std::string After(std::string_view line, size_t prefixLength, size_t limit) {
  return std::string(Trim(line.substr(prefixLength, limit)));
}

}  // namespace

THandshakeReader::THandshakeReader(std::string_view proxyHeader) {
  std::string name = LowerCase(Trim(proxyHeader));
  if (!name.empty()) FProxyPrefix = name + ":";
}

bool THandshakeReader::AddLine(std::string_view line) {
  if (FDone) return true;
  ++FLines;
  if (line.empty()) {
    FDone = true;
    return true;
  }
  std::string lower = LowerCase(line.substr(0, std::max<size_t>(FProxyPrefix.size(), 20)));
  auto starts = [&](std::string_view prefix) { return lower.rfind(prefix, 0) == 0; };
  if (starts("get /admin")) {
    FInfo.Admin = true;
  } else if (starts("host:")) {
    FInfo.Host = HostPart(After(line, 5, 255));
  } else if (starts("origin:")) {
    FInfo.HasOrigin = true;
    FInfo.Origin = HostOfURL(After(line, 7, std::string_view::npos));
  } else if (starts("sec-websocket-key:")) {
    FInfo.Key = After(line, 18, 99);
  } else if (!FProxyPrefix.empty() && starts(FProxyPrefix)) {
    FInfo.ClientIP = After(line, FProxyPrefix.size(), 99);
  }
  if (FLines >= kMaxHandshakeLines) FDone = true;
  return FDone;
}

std::string WebSocketAcceptKey(std::string_view key) {
  std::string text(key);
  text += "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  unsigned char encoded[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
  int length = EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
  return std::string(reinterpret_cast<const char*>(encoded), static_cast<size_t>(length));
}

std::string SwitchingProtocolsAnswer(std::string_view key) {
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Accept: " +
         WebSocketAcceptKey(key) + "\r\n\r\n";
}

}  // namespace q7
