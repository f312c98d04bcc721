/*
 * Serves the player web client's HTTP requests: the client page, media-table entries and account
 * avatars. SetPlayerHandlers moves the configuration into one shared const copy, captured by all
 * five handler lambdas, so it lives as long as any handler. The page path checks the site
 * password, then builds a page context from the media identity, the WebSocket ports and the site
 * identifier. The image, sound and source paths look up a name in a media table chosen by a
 * member-function pointer. The avatar path asks the configured lookup for a file name and reads
 * that file from the data folder.
 */
#include "player/PlayerEndpoint.h"

#include <utility>

#include "core/LanguageUse.h"
#include "core/Log.h"
#include "core/PeerLineLimit.h"
#include "core/Strings.h"
#include "player/ClientPage.h"
#include "player/DataFilePath.h"
#include "player/ServeMemFile.h"
#include "settings/RunState.h"
#include "language/LanguageStrings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

using TConfigPtr = std::shared_ptr<const TPlayerEndpointConfig>;
using TTableGetter = std::shared_ptr<const TFileTable> (TClientMedia::*)() const;

int WebSocketPort(const TPlayerEndpointConfig& config, bool secure) {
  // A hook that reports 0 or less, or no hook at all, falls back to the WSPort or WSSPort setting.
  // For example, an inactive WSS listener advertises the WSSPort setting.
  int bound = config.ListeningPort ? config.ListeningPort(secure) : 0;
  if (bound > 0) return bound;
  return Settings().iValue(secure ? vtWSSPort : vtWSPort);
}

TClientPageRequest PageRequest(const THttpRequest& request, int language) {
  // Copies the page's query parameters into the page request as given, alongside the language
  // already checked by RequestLanguage and the connection's secure flag.
  const TPacket& params = request.Params;
  TClientPageRequest page;
  page.LoginName = params.Value("LoginName");
  page.LoginPassword = params.Value("LoginPassword");
  page.SessionKey = params.Value("SessionKey");
  page.Secure = request.Secure;
  page.Language = language;
  page.GUIMode = params.Value("GUIMode");
  page.TableDelimiter = params.Value("TableDelimiter");
  page.TablePassword = params.Value("TablePassword");
  page.TableType = params.Value("TableType");
  page.TableName = params.Value("TableName");
  return page;
}

void ServePage(const TPlayerEndpointConfig& config, const THttpRequest& request,
               THttpResponse& response) {
  int language = RequestLanguage(request);
  std::string sitePassword = Settings().sValue(vtSitePassword);
  std::string given = request.Params.Value("SitePassword");
  // With no site password set, every request passes. When one is set, a request without
  // SitePassword gets the password form, and one with a different value gets the
  // incorrect-password text, both in the request's language.
  if (!sitePassword.empty() && sitePassword != given) {
    response.Body =
        given.empty() ? BuildSitePasswordPage(language) : LangText("SitePWIncorrect", language);
    return;
  }
  TMediaIdentity identity = config.Media->Identity();
  TClientPageContext context;
  context.ClientCheckSum = identity.ClientCheckSum;
  context.ImageCheckSum = identity.ImageCheckSum;
  context.WSPort = WebSocketPort(config, false);
  context.WSSPort = WebSocketPort(config, true);
  context.SiteID = SiteIdentifier(RunState().DataFolder());
  response.Body = BuildClientPage(PageRequest(request, language), context);
  // The page is built per request from its parameters and the current ports, so browsers are told
  // not to cache it. Last-Modified is the program file's time.
  response.Headers.emplace_back("Cache-Control", "no-cache, no-store, must-revalidate");
  response.Headers.emplace_back("Last-Modified", HttpDateText(ProgramFileTime()));
}

void ServeTableEntry(const TPlayerEndpointConfig& config, TTableGetter getter,
                     const THttpRequest& request, THttpResponse& response) {
  // The getter chooses the table. A null table and an unknown name both give 404 with an empty
  // body.
  std::shared_ptr<const TFileTable> table = ((*config.Media).*getter)();
  TMemFilePtr file = table ? table->Find(request.Params.Value("Name")) : nullptr;
  if (!file) {
    response.Status = 404;
    response.Body.clear();
    return;
  }
  ServeMemFile(file, request, response);
}

// The account's own picture; an account without one, or one whose file
// cannot be served, gets an empty page.
void ServeAvatar(const TPlayerEndpointConfig& config, const THttpRequest& request,
                 THttpResponse& response) {
  std::string player = request.Params.Value("Player");
  std::string avatarFile;
  // Without a lookup hook, every avatar request is logged as "account not found", and the response
  // is left as it came in.
  if (!config.Avatar || !config.Avatar(player, avatarFile)) {
    AddPeerError("Custom avatar error",
                 "Custom avatar error: account not found for " + ClipForLog(player, kMaxLoggedName));
    return;
  }
  // A whitespace-only file name counts as no avatar: the response stays empty and nothing is
  // logged.
  if (Trim(avatarFile).empty()) return;
  std::string path;
  TMemFilePtr file;
  // The file is resolved inside the data folder and read from disk on each request; a failure at
  // either step is logged with the player's name and the response left empty.
  TErrorText error = ResolveDataFile(RunState().DataFolder(), avatarFile, path);
  if (error.empty()) error = TMemFile::FromFile(path, "", "", file);
  if (!error.empty()) {
    AddPeerError("Custom avatar error",
                 "Custom avatar error (" + ClipForLog(player, kMaxLoggedName) + "): " + error);
    return;
  }
  ServeMemFile(file, request, response);
}

}  // namespace

int RequestLanguage(const THttpRequest& request) {
  auto language = ParseInteger(Trim(request.Params.Value("Language")));
  // A value that is not a number, is negative, or is at or above kLanguageCount gives 0, as does a
  // language not in use. For example, " 2 " is trimmed to 2 and kept only when language 2 is in
  // use.
  if (!language || *language < 0 || *language >= kLanguageCount) return 0;
  int index = static_cast<int>(*language);
  return LanguageInUse(index, SettingReader()) ? index : 0;
}

void SetPlayerHandlers(THttpHandlers& handlers, TPlayerEndpointConfig config) {
  auto shared = std::make_shared<const TPlayerEndpointConfig>(std::move(config));
  handlers.Page = [shared](const THttpRequest& request, THttpResponse& response) {
    ServePage(*shared, request, response);
  };
  handlers.Image = [shared](const THttpRequest& request, THttpResponse& response) {
    ServeTableEntry(*shared, &TClientMedia::Images, request, response);
  };
  handlers.Sound = [shared](const THttpRequest& request, THttpResponse& response) {
    ServeTableEntry(*shared, &TClientMedia::Sounds, request, response);
  };
  handlers.Source = [shared](const THttpRequest& request, THttpResponse& response) {
    ServeTableEntry(*shared, &TClientMedia::ClientFiles, request, response);
  };
  handlers.Avatar = [shared](const THttpRequest& request, THttpResponse& response) {
    ServeAvatar(*shared, request, response);
  };
}

}  // namespace q7
