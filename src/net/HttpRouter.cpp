/*
 * Routes one parsed request: a plain-HTTP request for a domain name is redirected to HTTPS when
 * SSL and SSLRedirect are both on. Otherwise Prepare fills the derived fields and the document
 * picks metrics, the admin console or, only while the game server runs, a player handler. Route's
 * result says whether the answer counts as activity for the connection table. A handler's
 * exception becomes a 500.
 */
#include "net/HttpRouter.h"

#include <exception>
#include <utility>

#include "core/Log.h"
#include "core/NetText.h"
#include "core/PeerLineLimit.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/ThreadGuard.h"
#include "core/Version.h"
#include "net/WebText.h"

namespace q7 {
namespace {

// A missing handler answers as an unknown document; a present one counts as activity unless it
// answered 404.
bool Serve(const THttpHandler& handler, const THttpRequest& request, THttpResponse& response) {
  if (!handler) {
    AnswerUnknownDocument(request, response);
    return false;
  }
  handler(request, response);
  return response.Status != 404;
}

}  // namespace

std::string THttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers) {
    // A linear scan in header order, so a repeated header yields its first value.
    if (SameText(key, name)) return value;
  }
  return {};
}

void AnswerUnknownDocument(const THttpRequest& request, THttpResponse& response) {
  response.Status = 404;
  response.ContentType = "text/html";
  response.Body = "Invalid command: " + HTMLEscape(request.Document);
}

THttpRouter::THttpRouter(TNetSettings settings, THttpHandlers handlers, const TServerRun& state)
    : FSettings(std::move(settings)), FHandlers(std::move(handlers)), FState(state) {}

void THttpRouter::Prepare(THttpRequest& request) const {
  std::string host = request.Header("Host");
  request.LocalHost = IsLocalHost(host);
  // Arrived on the HTTPS server (the only one with TLS), or behind a
  // TLS-terminating proxy.
  request.Secure = request.Tls || (FSettings.Bool("ProxyWSS") && !request.LocalHost);
  std::string proxyHeader(Trim(FSettings.Text("ProxyIPHeader")));
  std::string forwarded =
      proxyHeader.empty() ? std::string() : std::string(Trim(request.Header(proxyHeader)));
  // With no proxy header set, or an empty one in the request, the socket's peer is the client.
  if (forwarded.empty()) {
    request.ClientIP = request.PeerIP;
    request.ProxyIP.clear();
  } else {
    request.ClientIP = forwarded;
    request.ProxyIP = request.PeerIP;
  }
  request.Params.Clear();
  // "a=1&&b=2" gives the lines "a=1" and "b=2"; empty parts are dropped and each part is decoded
  // on its own.
  for (const std::string& part : SplitText(request.Query, "&")) {
    if (!part.empty()) request.Params.AddLine(URLDecode(part));
  }
}

bool THttpRouter::Route(THttpRequest& request, THttpResponse& response) const {
  std::string host = request.Header("Host");
  if (FSettings.Bool("SSL") && FSettings.Bool("SSLRedirect") && IsDomainName(host) &&
      !request.Tls) {
    // The bound HTTPS port wins over the setting, so a listener on port 0 still redirects to its
    // real port.
    uint16_t bound = FSecurePort.load();
    int32_t httpsPort = bound != 0 ? bound : FSettings.Port("HTTPSPort");
    // The Host value may carry the plain port; the secure one replaces it.
    std::string location = "https://" + HostOfURL(host) + ":" + std::to_string(httpsPort) +
                           PathEncode(request.Document);
    if (!request.Query.empty()) location += "?" + request.Query;
    // A redirect skips Prepare, so the request's derived fields stay unset.
    response.Status = 302;
    response.Headers.emplace_back("Location", location);
    return false;
  }
  Prepare(request);
  std::string key = LowerCase(ReplaceAll(request.Document, "/", "\\"));
  std::string adminPath = LowerCase(Trim(FSettings.Text("AdminPath")));
  try {
    // Metrics is matched first because its path can also start with "\admin" and would otherwise
    // reach the admin handler.
    if (!adminPath.empty() && key == "\\" + adminPath + "\\metrics") {
      Serve(FHandlers.Metrics, request, response);
      return false;
    }
    // The admin paths are served before the run check, so the console answers while the game
    // server is stopped; neither admin nor metrics ever counts as activity.
    if ((!adminPath.empty() && key == "\\" + adminPath) || key.rfind("\\admin", 0) == 0) {
      Serve(FHandlers.Admin, request, response);
      return false;
    }
    if (!FState.Running()) {
      response.Status = 503;
      response.Body = "Service Unavailable";
      return false;
    }
    return PlayerEndpoint(key, request, response);
  } catch (const std::exception& e) {
    AddError("HTTP request error (" + request.Document + "): " + e.what());
    // The whole response is reset, dropping headers, FilePath, BodyView, Hold and HoldBack a
    // handler may have set.
    response = THttpResponse();
    response.Status = 500;
    response.Body = "Internal Server Error";
    return false;
  }
}

bool THttpRouter::PlayerEndpoint(const std::string& key, const THttpRequest& request,
                                 THttpResponse& response) const {
  std::string apiPath = LowerCase(Trim(FSettings.Text("APIPath")));
  if (key == "\\") return Serve(FHandlers.Page, request, response);
  if (!apiPath.empty() && key == "\\" + apiPath) {
    if (!FHandlers.Api) {
      AnswerUnknownDocument(request, response);
      return false;
    }
    // Counts as activity even when the API handler threw.
    Api(request, response);
    return true;
  }
  if (key == "\\avatar") {
    if (FHandlers.Avatar) {
      FHandlers.Avatar(request, response);
      return true;
    }
    if (!FHandlers.AvatarAccountExists) {
      AnswerUnknownDocument(request, response);
      return false;
    }
    std::string player = request.Params.Value("Player");
    // A missing account is only logged: the answer stays the default 200 with an empty body and
    // still counts as activity.
    if (!FHandlers.AvatarAccountExists(player)) {
      AddPeerError("Custom avatar error", "Custom avatar error: account not found for " +
                                              ClipForLog(player, kMaxLoggedName));
    }
    return true;
  }
  if (key == "\\image") return Serve(FHandlers.Image, request, response);
  if (key == "\\sound") return Serve(FHandlers.Sound, request, response);
  if (key == "\\source") return Serve(FHandlers.Source, request, response);
  AnswerUnknownDocument(request, response);
  return false;
}

void THttpRouter::Api(const THttpRequest& request, THttpResponse& response) const {
  response.ContentType = "text/plain";
  response.Charset = "utf-8";
  try {
    THttpApiAnswer answer = FHandlers.Api(request.Params, request.ClientIP, request.ProxyIP);
    response.Body = std::move(answer.Text);
    response.HoldBack = answer.HoldBack;
  } catch (const std::exception& e) {
    LogErrorLines("ProcessAPI (" + request.Params.Value("Command") + ")", "ProcessAPI", e.what());
    // The status stays 200 with an empty body; the log line names the Command parameter.
    response.Body.clear();
  }
}

}  // namespace q7
