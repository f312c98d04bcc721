/*
 * Collects the few handshake fields from the request lines and builds the two answers. Each line
 * is matched on a lower-cased prefix, and a later matching line overwrites an earlier value.
 */
#include "net/WebSocketHandshake.h"

#include "core/Hashes.h"
#include "core/NetText.h"
#include "core/Strings.h"

namespace q7 {
namespace {

// The text after `prefix` (which the line starts with), at most `limit`
// characters, trimmed.
std::string After(std::string_view line, size_t prefixLength, size_t limit) {
  // substr clamps the limit to the line's end, so the limit caps only the value's length.
  return std::string(Trim(line.substr(prefixLength, limit)));
}

}  // namespace

THandshakeReader::THandshakeReader(std::string_view proxyHeader) {
  std::string name = LowerCase(Trim(proxyHeader));
  // For example, " X-Forwarded-For " becomes the prefix "x-forwarded-for:".
  if (!name.empty()) FProxyPrefix = name + ":";
}

bool THandshakeReader::AddLine(std::string_view line) {
  // Lines after the end are ignored.
  if (FDone) return true;
  ++FLines;
  if (line.empty()) {
    FDone = true;
    return true;
  }
  // Only as much is lower-cased as the longest prefix needs: 22 characters for
  // "sec-websocket-version:", or the proxy prefix if it is longer.
  std::string lower = LowerCase(line.substr(0, std::max<size_t>(FProxyPrefix.size(), 22)));
  auto starts = [&](std::string_view prefix) { return lower.rfind(prefix, 0) == 0; };
  // Any request path starting with /admin counts as an admin connection.
  if (starts("get /admin")) {
    FInfo.Admin = true;
  } else if (starts("host:")) {
    FInfo.Host = HostOfURL(After(line, 5, 255));
  } else if (starts("origin:")) {
    FInfo.HasOrigin = true;
    FInfo.Origin = HostOfURL(After(line, 7, std::string_view::npos));
  } else if (starts("sec-websocket-key:")) {
    FInfo.Key = After(line, 18, 99);
  } else if (starts("upgrade:")) {
    // A list of protocols may name websocket among others.
    FInfo.UpgradeWebSocket = LowerCase(After(line, 8, 255)).find("websocket") != std::string::npos;
  } else if (starts("sec-websocket-version:")) {
    FInfo.Version = After(line, 22, 20);
  } else if (!FProxyPrefix.empty() && starts(FProxyPrefix)) {
    FInfo.ClientIP = After(line, FProxyPrefix.size(), 99);
  }
  // Every line counts towards the cap, including ones that match nothing.
  if (FLines >= kMaxHandshakeLines) FDone = true;
  return FDone;
}

std::string SwitchingProtocolsAnswer(std::string_view key) {
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Accept: " +
         WebSocketAcceptKey(key) + "\r\n\r\n";
}

std::string BadHandshakeAnswer() {
  return "HTTP/1.1 400 Bad Request\r\nSec-WebSocket-Version: 13\r\nContent-Length: 0\r\n"
         "Connection: close\r\n\r\n";
}

}  // namespace q7
