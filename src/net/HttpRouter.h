#pragma once
// The routing of one HTTP request: the TLS redirect, the admin console's
// paths, and the player endpoint (page, API, avatar, images, sounds, client
// sources). Pure apart from the handlers it calls and the error lines it
// writes; any I/O thread.
#include <atomic>
#include <cstdint>

#include "net/HttpExchange.h"
#include "net/NetHooks.h"
#include "net/NetSettings.h"

namespace q7 {

class THttpRouter {
 public:
  // `state` outlives the router.
  THttpRouter(TNetSettings settings, THttpHandlers handlers, const TServerRun& state);

  // Answers `request` (whose ClientIP, ProxyIP, LocalHost, Secure and Params
  // it fills). True when the answer refreshes the connection's activity
  // tick: the page, the API, the avatar path and a resource that was found.
  bool Route(THttpRequest& request, THttpResponse& response) const;

  // The port the HTTPS server listens on (its setting may be 0 in tests):
  // the redirect's target. 0 uses `HTTPSPort`. Any thread.
  void SetSecurePort(uint16_t port) { FSecurePort = port; }

 private:
  void Prepare(THttpRequest& request) const;
  bool PlayerEndpoint(const std::string& key, const THttpRequest& request,
                      THttpResponse& response) const;
  void Api(const THttpRequest& request, THttpResponse& response) const;

  const TNetSettings FSettings;
  const THttpHandlers FHandlers;
  const TServerRun& FState;
  std::atomic<uint16_t> FSecurePort{0};
};

// Status 404 with "Invalid command: " + the HTML-escaped document.
void AnswerUnknownDocument(const THttpRequest& request, THttpResponse& response);

}  // namespace q7
