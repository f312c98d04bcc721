// Request heads from anyone, through Beast's parser, the conversion the HTTP
// connection uses and the real routing (redirect, admin paths, player
// endpoint, parameters, proxy header). The first byte picks the settings.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Utf8.h"
#include "net/HttpMessage.h"
#include "net/HttpRouter.h"

namespace {

using namespace q7;

// Handlers that answer from their inputs so routing runs its real paths: Admin and Page echo the
// document and joined parameters, Image gives 404 unless Name is Logo, and only "bob" counts as an
// existing avatar account.
THttpHandlers Handlers() {
  THttpHandlers handlers;
  auto echo = [](const THttpRequest& request, THttpResponse& response) {
    response.Body = request.Document + request.Params.Join("&");
  };
  handlers.Admin = echo;
  handlers.Page = echo;
  handlers.Image = [](const THttpRequest& request, THttpResponse& response) {
    if (request.Params.Value("Name") != "Logo") response.Status = 404;
  };
  handlers.Api = [](const TPacket& params, const std::string& client, const std::string& proxy) {
    return params.Value("Command") + client + proxy;
  };
  handlers.AvatarAccountExists = [](const std::string& player) { return player == "bob"; };
  return handlers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no flags byte to read, so it is skipped.
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  // Built once and shared by every run; bit 1 resets its running state on each call so no run
  // inherits the last one.
  static TServerRun state;
  state.SetRunning((flags & 1) != 0);
  // Each flag bit sets one setting. For example, flags 18 (16 + 2) turn SSL and its redirect on
  // and empty the admin path; keys not listed take their defaults.
  TNetSettings settings([flags](std::string_view key) -> std::string {
    if (key == "SSL" || key == "SSLRedirect") return (flags & 2) ? "Yes" : "No";
    if (key == "ProxyWSS") return (flags & 4) ? "Yes" : "No";
    if (key == "ProxyIPHeader") return (flags & 8) ? "X-Forwarded-For" : "";
    if (key == "AdminPath") return (flags & 16) ? "" : "Console";
    if (key == "APIPath") return (flags & 32) ? "" : "api";
    return DefaultNetSetting(key);
  });
  static const THttpHandlers handlers = Handlers();
  THttpRouter router(settings, handlers, state);

  http::request_parser<http::string_body> parser;
  parser.header_limit(kMaxRequestHead);
  parser.body_limit(kMaxRequestBody);
  // Eager parsing reads the body in the same put call as the head.
  parser.eager(true);
  beast::error_code ec;
  size_t used = parser.put(asio::buffer(text.data(), text.size()), ec);
  // put reports the bytes it used, which can never exceed what it was given.
  if (used > text.size()) std::abort();
  if (ec || !parser.is_header_done()) return 0;
  if (!parser.is_done()) {
    // Marks the end of input so a body that runs to the end can finish; an error here means a
    // cut-off message, which is skipped.
    parser.put_eof(ec);
    if (ec) return 0;
  }
  TBeastRequest message = parser.release();
  THttpRequest request = MakeHttpRequest(message, "127.0.0.1", 80, (flags & 64) != 0);
  THttpResponse response;
  router.Route(request, response);
  // Whatever the router or a handler leaves must be a real HTTP status.
  if (response.Status < 200 || response.Status > 599) std::abort();
  // Every parameter line went through URL decoding: valid UTF-8.
  for (size_t i = 0; i < request.Params.Count(); ++i) {
    if (!IsValidUtf8(request.Params.LineAt(i))) std::abort();
  }
  return 0;
}
