#pragma once
// The player page that "/" answers, built anew for every visit: the site's
// settings and connection texts as the JavaScript objects `params` and `pset`,
// the edge panels around the client, the client's style sheet and scripts
// (addressed with the client-files checksum so browsers refetch them after
// an update), and the loader that pulls "ClientHtm" into #client_div and
// calls poker(). Also the site-password form that guards a private site.
//
// Reads the installed system settings and language strings; any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

// What the visit asks for (request parameters of the same names).
struct TClientPageRequest {
  std::string LoginName;
  std::string LoginPassword;
  std::string SessionKey;
  bool Secure = false;  // the page was asked for over TLS (or a TLS proxy)
  int Language = 0;
  std::string GUIMode;
  std::string TableDelimiter;
  std::string TablePassword;
  std::string TableType;
  std::string TableName;
};

// What the page takes from the running server.
struct TClientPageContext {
  uint32_t ClientCheckSum = 0;
  uint32_t ImageCheckSum = 0;
  // The WebSocket ports the client is to use (the listening ports).
  int WSPort = 0;
  int WSSPort = 0;
  std::string SiteID;
};

std::string BuildClientPage(const TClientPageRequest& request, const TClientPageContext& context);

// The form that asks for the site password, in `language`.
std::string BuildSitePasswordPage(int language);

// An identifier of this installation for the client (8 hex digits derived
// from the data folder's path).
std::string SiteIdentifier(std::string_view dataFolder);

}  // namespace q7
