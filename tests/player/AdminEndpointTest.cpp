// The admin console's HTTP side called as the router calls it: the page at
// the admin path with its files and port, the files and pictures by name,
// downloads handed to the sessions, unknown admin paths, and the whitelist
// in front of all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/NetText.h"
#include "core/Strings.h"
#include "player/AdminEndpoint.h"
#include "player/AdminPage.h"

namespace q7::test {
namespace {

// Fixture holding the admin files, a port function (40443 for secure requests, 40001 otherwise)
// and a download handler that records each key and points the response at a fixed path.
class AdminEndpointTest : public TPlayerFixture {
 protected:
  void SetUp() override {
    TPlayerFixture::SetUp();
    FFiles = LoadAdminFiles();
    TAdminEndpointConfig config;
    config.Files = FFiles;
    config.ListeningPort = [](bool secure) { return secure ? 40443 : 40001; };
    config.Download = [this](const THttpRequest& request, THttpResponse& response) {
      FDownloadKeys.push_back(request.Params.Value("Key"));
      response.FilePath = "/tmp/file";
    };
    SetAdminHandlers(FHandlers, std::move(config));
  }

  // Builds a request the way the router does. The query is split on '&' into parameters, and empty
  // parts are skipped.
  THttpResponse Call(const std::string& document, const std::string& query = "",
                     const std::string& ip = "127.0.0.1", bool secure = false) {
    THttpRequest request;
    request.Method = "GET";
    request.Document = document;
    request.Query = query;
    request.ClientIP = ip;
    request.Secure = secure;
    for (const std::string& part : SplitText(query, "&"))
      if (!part.empty()) request.Params.AddLine(part);
    THttpResponse response;
    FHandlers.Admin(request, response);
    return response;
  }

  std::shared_ptr<const TAdminFiles> FFiles;
  THttpHandlers FHandlers;
  std::vector<std::string> FDownloadKeys;
};

TEST_F(AdminEndpointTest, ThePageAddressesTheFilesWithTheirChecksumAndThePort) {
  char checksum[9];
  // The checksum is written as eight uppercase hex digits, the form the page uses after Crc=.
  std::snprintf(checksum, sizeof checksum, "%08X", FFiles->CheckSum);
  // The admin path matches in any letter case.
  for (const char* path : {"/admin", "/ADMIN", "/Admin"}) {
    THttpResponse response = Call(path);
    ASSERT_EQ(response.Status, 200) << path;
    const std::string& page = response.Body;
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_NE(page.find("<title>Quillon Admin</title>"), std::string::npos);
    // Inside attributes the page writes '&amp;', while the script call checked below uses a plain
    // '&'.
    EXPECT_NE(page.find("AdminSource?Name=AdminMinJs&amp;Ver=7.30&amp;Crc=" + std::string(checksum)),
              std::string::npos);
    EXPECT_NE(page.find("AdminSource?Name=AdminMinCss&amp;Ver=7.30&amp;Crc="), std::string::npos);
    EXPECT_NE(page.find("admin(\"AdminSource?Name=AdminHtm&Ver=7.30&Crc="), std::string::npos);
    EXPECT_NE(page.find("params.wsPort = 40001;"), std::string::npos);
    EXPECT_NE(page.find("params.useSSL = \"No\";"), std::string::npos);
    bool noCache = false;
    // The page must be sent with a header that forbids caching.
    for (const auto& [name, value] : response.Headers)
      noCache |= name == "Cache-Control" && value == "no-cache, no-store, must-revalidate";
    EXPECT_TRUE(noCache);
  }
  // A secure page uses the secure socket, unless a TLS proxy ends TLS for it.
  EXPECT_NE(Call("/admin", "", "127.0.0.1", true).Body.find("params.wsPort = 40443;"),
            std::string::npos);
  // With ProxyWSS on, a secure request gets the plain port but tells the script to use SSL.
  Set(vtProxyWSS, "Yes");
  THttpResponse proxied = Call("/admin", "", "127.0.0.1", true);
  EXPECT_NE(proxied.Body.find("params.wsPort = 40001;"), std::string::npos);
  EXPECT_NE(proxied.Body.find("params.useSSL = \"Yes\";"), std::string::npos);
}

TEST_F(AdminEndpointTest, TheAdminPathSettingMovesThePage) {
  // Moving the page makes the old path unknown, and it then gets the same 404 as any unknown admin
  // path.
  Set(vtAdminPath, "backoffice");
  EXPECT_EQ(Call("/backoffice").Status, 200);
  THttpResponse old = Call("/admin");
  EXPECT_EQ(old.Status, 404);
  EXPECT_EQ(old.Body, "Invalid admin command: /admin");
  // The files stay where the page addresses them.
  EXPECT_EQ(Call("/AdminSource", "Name=AdminMinJs").Status, 200);
}

TEST_F(AdminEndpointTest, FilesAndPicturesByNameWithoutEventLines) {
  struct TCase {
    const char* Document;
    const char* Query;
    int Status;
    const char* Mime;
  };
  // File and picture names match in any letter case, and each is served with its own type. Names
  // from outside the admin set, and a missing name, get 404.
  const TCase cases[] = {
      {"/AdminSource", "Name=AdminMinJs", 200, "application/javascript"},
      {"/adminsource", "Name=adminmincss", 200, "text/css"},
      {"/AdminSource", "Name=AdminHtm", 200, "text/html"},
      {"/AdminSource", "Name=AManifest", 200, "application/manifest+json"},
      {"/AdminImage", "Name=Loader", 200, "image/gif"},
      {"/AdminImage", "Name=MobileIcon", 200, "image/png"},
      {"/AdminImage", "Name=checked", 200, "image/png"},
      {"/AdminSource", "Name=PokerMinJs", 404, ""},
      {"/AdminImage", "Name=Cards1", 404, ""},
      {"/AdminImage", "", 404, ""},
  };
  for (const TCase& c : cases) {
    THttpResponse response = Call(c.Document, c.Query);
    EXPECT_EQ(response.Status, c.Status) << c.Document << "?" << c.Query;
    if (c.Status == 200) {
      EXPECT_EQ(response.ContentType, c.Mime) << c.Query;
      EXPECT_FALSE(response.BodyView.empty()) << c.Query;
    }
  }
  // Serving admin files writes no "served to" event line and no error.
  EXPECT_EQ(Events().find("served to"), std::string::npos);
  EXPECT_EQ(FFiles->Files.Count(), 4u);
  EXPECT_EQ(Errors(), "");
}

TEST_F(AdminEndpointTest, UnknownAdminPathsAreRefusedEscaped) {
  // The path is echoed in the 404 body with its HTML characters escaped.
  THttpResponse response = Call("/adminx<script>");
  EXPECT_EQ(response.Status, 404);
  EXPECT_EQ(response.Body, "Invalid admin command: /adminx&lt;script&gt;");
}

TEST_F(AdminEndpointTest, DownloadsGoToTheSessionsThatHandedOutTheKeys) {
  // The document name matches in any letter case, and each key is passed to the handler as given.
  EXPECT_EQ(Call("/AdminDownload", "Key=0123456789ABCDEF0123").FilePath, "/tmp/file");
  EXPECT_EQ(Call("/admindownload", "Key=X").FilePath, "/tmp/file");
  EXPECT_EQ(FDownloadKeys, (std::vector<std::string>{"0123456789ABCDEF0123", "X"}));
  // Without the sessions' handler no key is known.
  THttpHandlers bare;
  TAdminEndpointConfig config;
  config.Files = FFiles;
  SetAdminHandlers(bare, std::move(config));
  THttpRequest request;
  request.Document = "/AdminDownload";
  request.ClientIP = "127.0.0.1";
  request.Params.AddLine("Key=0123456789ABCDEF0123");
  THttpResponse response;
  bare.Admin(request, response);
  // With no Download handler set, every download request gets 404.
  EXPECT_EQ(response.Status, 404);
}

TEST_F(AdminEndpointTest, TheWhitelistGuardsEveryAdminPath) {
  // Entries may be separated by CRLF or by a comma and space, and '*' covers the last part of an
  // address.
  Set(vtAdminWhitelist, "192.168.1.*\r\n10.0.0.5, 10.0.0.6");
  struct TCase {
    const char* IP;
    bool Allowed;
  };
  // Loopback addresses are admitted even though the whitelist does not list them.
  const TCase cases[] = {{"192.168.1.77", true}, {"10.0.0.6", true},  {"127.0.0.1", true},
                         {"::1", true},          {"192.168.2.1", false}, {"10.0.0.7", false}};
  for (const TCase& c : cases) {
    for (const char* path : {"/admin", "/AdminSource"}) {
      THttpResponse response = Call(path, "Name=AdminMinJs", c.IP);
      if (c.Allowed) {
        EXPECT_EQ(response.Status, 200) << c.IP << path;
      } else {
        EXPECT_EQ(response.Status, 403) << c.IP << path;
        // The 403 body names the refused address.
        EXPECT_EQ(response.Body, "Your IP (" + std::string(c.IP) +
                                     ") is not whitelisted for admin console access");
      }
    }
  }
  // Each refusal is logged as an error that names the address.
  EXPECT_NE(Errors().find("Admin page request from 192.168.2.1 refused (not in whitelist)"),
            std::string::npos);
}

TEST(AdminAddressAllowed, AnEmptyWhitelistAdmitsEveryone) {
  EXPECT_TRUE(AdminAddressAllowed("203.0.113.9", ""));
  // A whitelist that holds only blanks counts as empty and admits everyone, unlike MetricsAllowed,
  // where an empty list admits only this machine.
  EXPECT_TRUE(AdminAddressAllowed("203.0.113.9", " \r\n"));
  EXPECT_FALSE(AdminAddressAllowed("203.0.113.9", "192.168.1.*"));
  // The fully written IPv6 loopback counts as loopback too.
  EXPECT_TRUE(AdminAddressAllowed("0:0:0:0:0:0:0:1", "192.168.1.*"));
}

}  // namespace
}  // namespace q7::test
