/*
 * Serves the admin console over HTTP. SetAdminHandlers moves the config into a shared pointer that
 * the handler keeps; each request is checked against the admin whitelist, then sent by its path to
 * the page, an embedded file, the download handler or a 404. The page is built anew for every
 * request, carrying the files' checksum and the WebSocket port the console should connect to.
 */
#include "player/AdminEndpoint.h"

#include <utility>

#include "core/Log.h"
#include "core/NetText.h"
#include "core/PeerLineLimit.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "player/AdminPage.h"
#include "player/HttpDate.h"
#include "player/ServeMemFile.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

int WebSocketPort(const TAdminEndpointConfig& config, bool secure) {
  // A bound listener port wins; with no callback, or a 0 from it, the configured port setting is
  // used.
  int bound = config.ListeningPort ? config.ListeningPort(secure) : 0;
  if (bound > 0) return bound;
  return Settings().iValue(secure ? vtWSSPort : vtWSPort);
}

void ServePage(const TAdminEndpointConfig& config, const THttpRequest& request,
               THttpResponse& response) {
  TAdminPageContext context;
  context.CheckSum = config.Files->CheckSum;
  // Behind a TLS proxy the console's socket goes to the plain port too.
  const bool secureSocket = request.Secure && !Settings().bValue(vtProxyWSS);
  context.WSPort = WebSocketPort(config, secureSocket);
  context.Secure = request.Secure;
  response.Body = BuildAdminPage(context);
  // The page is built per request, so caches must not keep it; Last-Modified is the program file's
  // time.
  response.Headers.emplace_back("Cache-Control", "no-cache, no-store, must-revalidate");
  response.Headers.emplace_back("Last-Modified", HttpDateText(ProgramFileTime()));
}

void ServeEntry(const TFileTable& table, const THttpRequest& request, THttpResponse& response) {
  // A missing Name parameter or an unknown name answers 404 with an empty body.
  TMemFilePtr file = table.Find(request.Params.Value("Name"));
  if (!file) {
    response.Status = 404;
    response.Body.clear();
    return;
  }
  ServeMemFile(file, request, response, false);
}

void Answer(const TAdminEndpointConfig& config, const THttpRequest& request,
            THttpResponse& response) {
  if (!AdminAddressAllowed(request.ClientIP, Settings().sValue(vtAdminWhitelist))) {
    // The log line gets the address clipped, while the reply below echoes it in full.
    AddPeerError("Admin page refused",
                 "Admin page request from " + ClipForLog(request.ClientIP, kMaxLoggedName) +
                     " refused (not in whitelist)");
    response.Status = 403;
    response.ContentType = "text/plain";
    response.Body = "Your IP (" + request.ClientIP + ") is not whitelisted for admin console access";
    return;
  }
  // Slashes become backslashes and letters are lowered, so "/AdminImage" and "/adminimage" give
  // one key; the AdminPath setting is trimmed and lowered to compare the same way.
  const std::string key = LowerCase(ReplaceAll(request.Document, "/", "\\"));
  const std::string adminPath = LowerCase(Trim(Settings().sValue(vtAdminPath)));
  // An empty AdminPath turns the page route off, leaving only the fixed admin names.
  if (!adminPath.empty() && key == "\\" + adminPath) return ServePage(config, request, response);
  if (key == "\\adminimage") return ServeEntry(config.Files->Images, request, response);
  if (key == "\\adminsource") return ServeEntry(config.Files->Files, request, response);
  // Without a Download handler this falls through to the 404 below.
  if (key == "\\admindownload" && config.Download) return config.Download(request, response);
  response.Status = 404;
  // The path is XML-escaped before it goes into the body.
  response.Body = "Invalid admin command: " + XMLEscape(request.Document);
}

}  // namespace

void SetAdminHandlers(THttpHandlers& handlers, TAdminEndpointConfig config) {
  // The const shared config lets every copy of the handler use one config that lives as long as
  // any copy does.
  auto shared = std::make_shared<const TAdminEndpointConfig>(std::move(config));
  handlers.Admin = [shared](const THttpRequest& request, THttpResponse& response) {
    Answer(*shared, request, response);
  };
}

}  // namespace q7
