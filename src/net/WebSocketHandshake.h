#pragma once
// The WebSocket opening handshake the server performs itself: the request is
// read line by line (at most 51 lines, up to the first empty one) and only a
// few lines matter, compared in lower case:
//   "GET /admin..."        marks an admin console connection;
//   "Host:"                its host part (port removed) is the host;
//   "Origin:"              its host part is the origin;
//   "Sec-WebSocket-Key:"   the key (no key: a rogue connection);
//   "Upgrade:", "Sec-WebSocket-Version:"  a request that does not ask for
//                          "websocket", version 13, gets 400 (RFC 6455);
//   the `ProxyIPHeader` header, when one is configured: the client address.
// All pure; any thread.
#include <string>
#include <string_view>

namespace q7 {

inline constexpr int kMaxHandshakeLines = 51;

struct THandshakeInfo {
  bool Admin = false;
  bool HasOrigin = false;
  std::string Host;    // without port
  std::string Origin;  // host of the Origin URL
  std::string Key;
  std::string ClientIP;  // from the proxy header; "" when none came
  bool UpgradeWebSocket = false;  // an Upgrade line naming "websocket"
  std::string Version;            // of Sec-WebSocket-Version

  // Asks for what the server speaks: an upgrade to WebSocket version 13.
  bool Valid() const { return UpgradeWebSocket && Version == "13"; }
};

class THandshakeReader {
 public:
  // `proxyHeader`: the `ProxyIPHeader` setting ("" for none).
  explicit THandshakeReader(std::string_view proxyHeader);

  // One line without its line end. True when the request is over: an empty
  // line, or the 51st line.
  bool AddLine(std::string_view line);
  bool Done() const { return FDone; }
  const THandshakeInfo& Info() const { return FInfo; }

 private:
  std::string FProxyPrefix;  // lower case, with ":"
  THandshakeInfo FInfo;
  int FLines = 0;
  bool FDone = false;
};

// "HTTP/1.1 101 Switching Protocols", "Upgrade: websocket",
// "Connection: Upgrade", "Sec-WebSocket-Accept: " + WebSocketAcceptKey(key)
// (core/Hashes.h) and an empty
// line, each ended by CR LF.
std::string SwitchingProtocolsAnswer(std::string_view key);
// "400 Bad Request" naming the version the server speaks, and no body.
std::string BadHandshakeAnswer();

}  // namespace q7
