// The player page and the site-password form as the browser gets them.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/ClientPage.h"

namespace q7::test {
namespace {

bool Has(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

class ClientPageTest : public TPlayerFixture {
 protected:
  // Fixed values so the expected page text can be written literally. 0x1234ABCD appears as
  // "Crc=1234ABCD", and 0xFF as the zero-padded "000000FF".
  TClientPageContext Context() const {
    TClientPageContext context;
    context.ClientCheckSum = 0x1234ABCD;
    context.ImageCheckSum = 0xFF;
    context.WSPort = 8081;
    context.WSSPort = 8443;
    context.SiteID = "0A0B0C0D";
    return context;
  }
};

TEST_F(ClientPageTest, CarriesTheSettingsAndTextsAsParams) {
  // Quotes, angle brackets and a closing script tag test both escapings. In the title they become
  // HTML entities, while inside script strings they become \x22, \x3C and \x3E, and the apostrophe
  // is left as is.
  Set(vtSiteName, R"(Joe's "<Room>" </script>)");
  Set(vtFontFamily, "Verdana, sans-serif");
  Set(vtWebMinWidth, "1024");
  Set(vtSitAndGoTab, "Yes");
  Set(vtSitePassword, "pw\"1");
  Set(vtPSCardDeck, "3");
  Set(vtPSPostFlopButton2, "75%");
  std::string page = BuildClientPage({}, Context());

  EXPECT_EQ(
      page.rfind("<!DOCTYPE html>\n<html style=\"width: 100%; height: 100%; overflow: hidden;\">",
                 0),
      0u);
  EXPECT_TRUE(Has(page, "<title>Joe's &quot;&lt;Room&gt;&quot; &lt;/script&gt;</title>")) << page;
  EXPECT_FALSE(Has(page, "</script>\"")) << "no raw value closes the script";
  // Lines ending in "\n};" are the last entry of each script object and carry no trailing comma.
  // "language: 0" closes the settings object and PostFlopButton4 closes the second one.
  for (const char* line : {
           R"(  siteID: "0A0B0C0D",)",
           R"(  sitePlatform: "Win32",)",
           R"(  packetPort: 8081,)",
           R"(  sitePassword: "pw\x221",)",
           R"(  useSSL: "No",)",
           R"(  rabbitHunt: "No",)",
           R"(  sitAndGoTab: "Yes",)",
           R"(  bannerOfs: "0",)",
           R"(  fontFamily: "Verdana, sans-serif",)",
           R"(  fontSmall: "0.75em",)",
           R"(  fontNormal: "0.9em",)",
           R"(  fontLarge: "1.05em",)",
           R"(  buttonRadius: "0px",)",
           R"(  gradients: "Yes",)",
           R"(  minWidth: 1024,)",
           R"(  minHeight: 600,)",
           R"(  connectFull: "Fullscreen Mode",)",
           R"(  connectReg: "Regular Mode",)",
           R"(  connectRotate: "Rotate device to landscape mode",)",
           R"(  connectMsg: "Connecting ...",)",
           R"(  connectError: "Websocket Connection Error",)",
           R"(  connectError4000: "Same-origin policy violation",)",
           R"(  connectError4001: "Exceeded Max Websocket Connections",)",
           R"(  connectError4002: "Exceeded Max Websocket Connections per IP",)",
           R"(  connectError4003: "Exceeded Max Sessions",)",
           R"(  connectTextColor: "#000000",)",
           R"(  showNetChips: "Yes",)",
           "  language: 0\n};",
           R"(  DecimalUSA: "Yes",)",
           R"(  Deck: "3",)",
           R"(  PreFlopButton1: "3bb",)",
           R"(  PostFlopButton2: "75%",)",
           "  PostFlopButton4: \"Pot\"\n};",
       }) {
    EXPECT_TRUE(Has(page, line)) << line << "\n" << page;
  }
  // With an empty request none of the per-request keys is written at all, not even as empty
  // strings.
  for (const char* absent : {"guiMode", "loginName", "loginPassword", "sessionKey", "tableName",
                             "tableType", "tablePassword", "tableDelimiter"}) {
    EXPECT_FALSE(Has(page, absent)) << absent;
  }
}

TEST_F(ClientPageTest, AddressesTheClientFilesWithVersionAndChecksum) {
  std::string page = BuildClientPage({}, Context());
  for (
      const char* part : {
          R"(<link rel="stylesheet" href="Source?Name=PokerMinCss&amp;Ver=7.30&amp;Crc=1234ABCD">)",
          R"(<script src="Source?Name=JQueryMinJs&amp;Ver=7.30&amp;Crc=1234ABCD"></script>)",
          R"(<script src="Source?Name=PokerMinJs&amp;Ver=7.30&amp;Crc=1234ABCD"></script>)",
          R"($("#client_div").load("Source?Name=ClientHtm&Ver=7.30&Crc=1234ABCD", function () { poker(); });)",
          R"(<link rel="manifest" href="Source?Name=Manifest">)",
          R"(<link rel="apple-touch-icon" sizes="128x128" href="Image?Name=MobileIcon">)",
          R"(<meta name="viewport" content="width=960">)",
          "url('Image?Name=Loader&Crc=000000FF')",
          R"(alert("Error: this browser does not support WebSockets"))",
      }) {
    EXPECT_TRUE(Has(page, part)) << part << "\n" << page;
  }
}

TEST_F(ClientPageTest, RequestValuesAppearOnlyWhenGiven) {
  TClientPageRequest request;
  request.GUIMode = "Mobile";
  request.LoginName = "Ann</script>";
  request.SessionKey = "K1";
  request.TableName = "Table \"1\"";
  request.TableType = "R";
  request.TableDelimiter = "|";
  request.Language = 2;
  std::string page = BuildClientPage(request, Context());
  // GUIMode is written in lower case, and the string values are escaped as in the settings. Since
  // no password fields are set, the two password keys are absent.
  for (const char* line :
       {R"(  guiMode: "mobile",)", R"(  language: 2,)", R"(  loginName: "Ann\x3C/script\x3E",)",
        R"(  sessionKey: "K1",)", R"(  tableName: "Table \x221\x22",)", R"(  tableType: "R",)",
        "  tableDelimiter: \"|\"\n};"}) {
    EXPECT_TRUE(Has(page, line)) << line << "\n" << page;
  }
  EXPECT_FALSE(Has(page, "loginPassword"));
  EXPECT_FALSE(Has(page, "tablePassword"));

  // Table values need a table name.
  request.TableName.clear();
  page = BuildClientPage(request, Context());
  EXPECT_FALSE(Has(page, "tableType"));
  EXPECT_FALSE(Has(page, "tableDelimiter"));
}

TEST_F(ClientPageTest, SecurePagesAdvertiseTheSecurePortUnlessAProxyEndsTls) {
  struct TCase {
    bool Secure;
    const char* ProxyWSS;
    const char* Port;
    const char* UseSSL;
  };
  // The rows show that packetPort is the secure port only when the page is secure and no proxy
  // ends TLS. useSSL follows the request alone, whatever the proxy setting.
  for (const TCase& c : {TCase{false, "No", "8081", "No"}, TCase{true, "No", "8443", "Yes"},
                         TCase{true, "Yes", "8081", "Yes"}, TCase{false, "Yes", "8081", "No"}}) {
    Set(vtProxyWSS, c.ProxyWSS);
    TClientPageRequest request;
    request.Secure = c.Secure;
    std::string page = BuildClientPage(request, Context());
    EXPECT_TRUE(Has(page, std::string("  packetPort: ") + c.Port + ",")) << c.Secure << c.ProxyWSS;
    EXPECT_TRUE(Has(page, std::string("  useSSL: \"") + c.UseSSL + "\",")) << c.Secure;
  }
}

TEST_F(ClientPageTest, EdgePanelsFrameTheClient) {
  std::string page = BuildClientPage({}, Context());
  // With no panel settings the client fills the window and no panel is switched on.
  EXPECT_TRUE(Has(page,
                  "#client_div { left: 0px; top: 0px; right: 0px; bottom: 0px; "
                  "background-color: #C9BBA1;"))
      << page;
  EXPECT_FALSE(Has(page, "{ display: block; }"));

  Set(vtWebTopSize, "60");
  Set(vtWebLeftSize, "120");
  Set(vtWebTopHTML, "<b>Top banner</b>");
  Set(vtWebBottomHTML, "<i>bottom</i>");
  Set(vtWebHeadHTML, "<meta name=\"extra\" content=\"1\">");
  Set(vtClientColorBackground, "#102030");
  page = BuildClientPage({}, Context());
  // The top size shifts the client and the left panel down, and the left size shifts the client
  // right. The head HTML is placed just before </head>.
  for (const char* part : {
           "#client_div { left: 120px; top: 60px; right: 0px; bottom: 0px; background-color: "
           "#102030;",
           "#left_div { left: 0; top: 60px; bottom: 0px; width: 120px; }",
           "#top_div { left: 0; top: 0; right: 0; height: 60px; }",
           "#top_div { display: block; }",
           "#left_div { display: block; }",
           "<div id=\"top_div\" class=\"edgepanel\"><b>Top banner</b></div>",
           "<div id=\"bottom_div\" class=\"edgepanel\"><i>bottom</i></div>",
           "<div id=\"client_div\" class=\"centerpanel\"></div>",
           "<meta name=\"extra\" content=\"1\">\n</head>",
       }) {
    EXPECT_TRUE(Has(page, part)) << part << "\n" << page;
  }
  // Bottom HTML alone does not show the bottom panel, since no bottom size is set.
  EXPECT_FALSE(Has(page, "#bottom_div { display: block; }"));
}

TEST_F(ClientPageTest, SitePasswordFormAsksInTheRequestedLanguage) {
  Set(vtSiteName, "Ann & Bob's <Poker>");
  std::string page = BuildSitePasswordPage(0);
  // The site name is HTML-escaped ("&" becomes "&amp;"), and the language number is carried back
  // in a hidden field.
  for (const char* part : {
           "<!DOCTYPE html>\n<html>\n  <head>\n",
           "    <title>Ann &amp; Bob's &lt;Poker&gt;</title>\n  </head>\n  <body>\n",
           "    <form method=\"get\">\n",
           "      <h3>Welcome to Ann &amp; Bob's &lt;Poker&gt;</h3>\n",
           "      <p>This is a private server. Enter the site password to continue.</p>\n",
           "      Site password:<br>\n",
           "      <input type=\"text\" size=\"30\" name=\"SitePassword\" autofocus>\n",
           "      <input type=\"submit\" value=\"Send\">\n",
           "      <input type=\"hidden\" name=\"Language\" value=\"0\">\n    </form>\n  "
           "</body>\n</html>",
       }) {
    EXPECT_TRUE(Has(page, part)) << part << "\n" << page;
  }
  // This setting switches the form from GET to POST. The language argument flows through
  // unchanged.
  Set(vtSitePasswordPOST, "Yes");
  page = BuildSitePasswordPage(3);
  EXPECT_TRUE(Has(page, "<form method=\"post\">"));
  EXPECT_TRUE(Has(page, "name=\"Language\" value=\"3\""));
}

}  // namespace
}  // namespace q7::test
