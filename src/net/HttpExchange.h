#pragma once
// One HTTP request and its answer as the handlers above the network layer see
// them, and the handler hooks the start routine registers. A hook that is not
// registered answers as an unknown document: status 404 with
// "Invalid command: " + the document.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Packet.h"

namespace q7 {

struct THttpRequest {
  std::string Method;    // "GET", "POST", ...
  std::string Target;    // as received: path and query
  std::string Document;  // the path, percent-decoded ("/Image")
  std::string Query;     // the unparsed query or form parameters
  std::string Body;
  std::vector<std::pair<std::string, std::string>> Headers;  // in order
  std::string PeerIP;                                        // the socket's remote address
  uint16_t LocalPort = 0;                                    // the port the request arrived on
  bool Tls = false;                                          // arrived over TLS

  // Set by the router before a handler runs.
  std::string ClientIP;    // the proxy header's value, else PeerIP
  std::string ProxyIP;     // PeerIP when the proxy header gave ClientIP, else ""
  bool LocalHost = false;  // the Host value names this machine
  bool Secure = false;     // the client page is to use the secure ports
  TPacket Params;          // one URL-decoded line per query/form parameter

  // The first header of that name (ASCII case ignored), "" when absent.
  std::string Header(std::string_view name) const;
};

struct THttpResponse {
  int Status = 200;
  std::string ContentType = "text/html";
  std::string Charset = "utf-8";
  std::string Body;
  // Further headers ("Location", "Cache-Control", "Last-Modified", ...).
  std::vector<std::pair<std::string, std::string>> Headers;
  // When not empty, the body is this file's content streamed from disk
  // (Body is ignored); a file that cannot be opened answers 404.
  std::string FilePath;
  // When it points somewhere (and FilePath is empty), the body is these
  // bytes, written without a copy (Body is ignored); Hold keeps them alive.
  std::string_view BodyView;
  // Kept alive until the answer has been written (a lock held for a
  // download, for example).
  std::shared_ptr<void> Hold;
  // The answer waits this long before it is written (a wrong API password);
  // the connection waits on a timer, holding no thread.
  std::chrono::milliseconds HoldBack{0};
};

// What the API handler answers: the text and how long it is held back.
struct THttpApiAnswer {
  THttpApiAnswer(std::string text = {}, std::chrono::milliseconds holdBack = {})
      : Text(std::move(text)), HoldBack(holdBack) {}
  std::string Text;
  std::chrono::milliseconds HoldBack;
};

using THttpHandler = std::function<void(const THttpRequest&, THttpResponse&)>;

struct THttpHandlers {
  // Every request for "/" + AdminPath or a path that begins with "/admin",
  // whether the game server runs or not. Any I/O thread.
  THttpHandler Admin;
  // "/" + AdminPath + "/metrics", whether the game server runs or not: the
  // figures for Prometheus. Any I/O thread.
  THttpHandler Metrics;
  // The player endpoint, only while the game server runs:
  THttpHandler Page;    // "/"
  THttpHandler Image;   // "/Image?Name=..."; 404 with no text for an unknown name
  THttpHandler Sound;   // "/Sound?Name=..."
  THttpHandler Source;  // "/Source?Name=..."
  // "/" + APIPath: the content for the parameters, the client and the proxy
  // address. An exception is logged and answers an empty text.
  std::function<THttpApiAnswer(const TPacket& params, const std::string& clientIP,
                               const std::string& proxyIP)>
      Api;
  // "/Avatar?Player=...": true when an account of that name exists.
  std::function<bool(const std::string& player)> AvatarAccountExists;
  // When set, answers "/Avatar?Player=..." itself (the account look-up and
  // its error line included) instead of AvatarAccountExists.
  THttpHandler Avatar;
};

}  // namespace q7
