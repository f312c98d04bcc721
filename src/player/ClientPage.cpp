/*
 * Builds the player page and the site-password form as line lists joined with "\n". Setting values
 * and language strings reach the scripts through JSStringLiteral, and the site name reaches HTML
 * through HTMLEscape. The operator's head and edge-panel HTML settings are inserted as they stand.
 * Params and PlayerSettings produce member lists, which ObjectScript turns into `var name =
 * {...};`. StyleLines writes CSS sized from the four edge-panel settings. Addresses for the style
 * sheet and scripts carry the version and client-files checksum.
 */
#include "player/ClientPage.h"

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Hashes.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/Version.h"
#include "net/WebText.h"
#include "language/LanguageStrings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// One "key: value" member of a JavaScript object literal.
using TMember = std::pair<std::string, std::string>;

// The setting's text value as a JavaScript string literal, so even numeric-looking settings reach
// the client as strings.
std::string Text(TVarType varType) {
  return JSStringLiteral(Settings().sValue(varType));
}

std::string Number(int64_t value) {
  return std::to_string(value);
}

// Exactly eight uppercase hex digits, zero-padded; for example 0x1F gives "0000001F".
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// Member values are written raw, so callers pass them already quoted. Name "p" with members ("a",
// "\"x\"") and ("b", "1") gives "var p = {\n  a: \"x\",\n  b: 1\n};". Every member but the last
// gets a comma, and there is no newline after "};". An empty list gives "var p = {\n};".
std::string ObjectScript(std::string_view name, const std::vector<TMember>& members) {
  std::string script = "var " + std::string(name) + " = {\n";
  for (size_t i = 0; i < members.size(); ++i) {
    script += "  " + members[i].first + ": " + members[i].second;
    script += i + 1 < members.size() ? ",\n" : "\n";
  }
  return script + "};";
}

std::vector<TMember> Params(const TClientPageRequest& request, const TClientPageContext& context) {
  int language = request.Language;
  // Connection texts are looked up in the visitor's requested language.
  auto lang = [language](std::string_view key) { return JSStringLiteral(LangText(key, language)); };
  // Behind a TLS proxy (ProxyWSS) the proxy ends TLS for the WebSocket too.
  bool plainPort = !request.Secure || Settings().bValue(vtProxyWSS);
  std::vector<TMember> members = {
      {"siteID", JSStringLiteral(context.SiteID)},
      {"sitePlatform", JSStringLiteral("Win32")},
      {"packetPort", Number(plainPort ? context.WSPort : context.WSSPort)},
      {"sitePassword", Text(vtSitePassword)},
      {"useSSL", JSStringLiteral(request.Secure ? "Yes" : "No")},
      {"rabbitHunt", JSStringLiteral("No")},
      {"sitAndGoTab", Text(vtSitAndGoTab)},
      {"bannerOfs", Text(vtTableBannerOffset)},
      {"fontFamily", Text(vtFontFamily)},
      {"fontSmall", Text(vtFontSizeSmall)},
      {"fontNormal", Text(vtFontSizeNormal)},
      {"fontLarge", Text(vtFontSizeLarge)},
      {"buttonRadius", Text(vtButtonRadius)},
      {"gradients", Text(vtClientGradients)},
      {"minWidth", Number(Settings().iValue(vtWebMinWidth))},
      {"minHeight", Number(Settings().iValue(vtWebMinHeight))},
      {"connectFull", lang("LobbyButtonFull")},
      {"connectReg", lang("LobbyButtonReg")},
      {"connectRotate", lang("ConnectRotate")},
      {"connectMsg", lang("ConnectMessage")},
      {"connectError", lang("ConnectError")},
      {"connectError4000", lang("ConnectError4000")},
      {"connectError4001", lang("ConnectError4001")},
      {"connectError4002", lang("ConnectError4002")},
      {"connectError4003", lang("ConnectError4003")},
      {"connectTextColor", Text(vtClientColorBackgroundText)},
      {"showNetChips", Text(vtClientNetChips)},
  };
  // guiMode is added only when the request gave one, and lowercased.
  if (!request.GUIMode.empty()) {
    members.emplace_back("guiMode", JSStringLiteral(LowerCase(request.GUIMode)));
  }
  // language is always sent, as a number rather than a string.
  members.emplace_back("language", Number(language));
  // Adds a member only when its value is non-empty, so the client sees the key absent instead of
  // an empty string.
  auto optional = [&members](const char* key, const std::string& value) {
    if (!value.empty()) members.emplace_back(key, JSStringLiteral(value));
  };
  optional("loginName", request.LoginName);
  optional("loginPassword", request.LoginPassword);
  optional("sessionKey", request.SessionKey);
  // Table members appear only with a table name. tableType is then always sent, even when empty;
  // password and delimiter are sent only when given.
  if (!request.TableName.empty()) {
    members.emplace_back("tableName", JSStringLiteral(request.TableName));
    members.emplace_back("tableType", JSStringLiteral(request.TableType));
    optional("tablePassword", request.TablePassword);
    optional("tableDelimiter", request.TableDelimiter);
  }
  return members;
}

// The player-setting defaults, each as a string, for the `pset` object.
std::vector<TMember> PlayerSettings() {
  return {
      {"DecimalUSA", Text(vtPSDecimalUSA)},
      {"LobbyChatTime", Text(vtPSLobbyChatTime)},
      {"TableChatTime", Text(vtPSTableChatTime)},
      {"ChatBlockAsterisk", Text(vtPSChatBlockAsterisk)},
      {"TimeFormat12", Text(vtPSTimeFormat12)},
      {"BringToFront", Text(vtPSBringToFront)},
      {"HandHelper", Text(vtPSHandHelper)},
      {"AutoMuck", Text(vtPSAutoMuck)},
      {"Deck", Text(vtPSCardDeck)},
      {"DealFaceDown", Text(vtPSDealFaceDown)},
      {"MuteDealer", Text(vtPSMuteDealer)},
      {"Rules6Holdem", Text(vtPSRules6Holdem)},
      {"PreFlopButton1", Text(vtPSPreFlopButton1)},
      {"PreFlopButton2", Text(vtPSPreFlopButton2)},
      {"PreFlopButton3", Text(vtPSPreFlopButton3)},
      {"PreFlopButton4", Text(vtPSPreFlopButton4)},
      {"PostFlopButton1", Text(vtPSPostFlopButton1)},
      {"PostFlopButton2", Text(vtPSPostFlopButton2)},
      {"PostFlopButton3", Text(vtPSPostFlopButton3)},
      {"PostFlopButton4", Text(vtPSPostFlopButton4)},
  };
}

// The edge panels frame the client: a panel with a size shows its HTML, one
// of size 0 stays hidden and the client takes its room.
std::vector<std::string> StyleLines(uint32_t imageCheckSum) {
  // All four edge-panel sizes are in pixels; 0 hides that panel.
  int top = Settings().iValue(vtWebTopSize);
  int left = Settings().iValue(vtWebLeftSize);
  int right = Settings().iValue(vtWebRightSize);
  int bottom = Settings().iValue(vtWebBottomSize);
  std::string background = Settings().sValue(vtClientColorBackground);
  // px(20) gives "20px".
  auto px = [](int value) { return std::to_string(value) + "px"; };
  // Top and bottom panels span the full width; left and right fill the height between them. The
  // client is inset by all four sizes. With top=50, bottom=30 and left=right=0, client_div gets
  // left 0px, top 50px, right 0px, bottom 30px. The loader address carries the image checksum so a
  // changed loader is fetched again.
  std::vector<std::string> lines = {
      "<style>",
      "body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; }",
      ".edgepanel { display: none; position: absolute; overflow: hidden; background-color: " +
          background + "; }",
      ".centerpanel { position: absolute; }",
      "#top_div { left: 0; top: 0; right: 0; height: " + px(top) + "; }",
      "#left_div { left: 0; top: " + px(top) + "; bottom: " + px(bottom) + "; width: " + px(left) +
          "; }",
      "#right_div { right: 0; top: " + px(top) + "; bottom: " + px(bottom) +
          "; width: " + px(right) + "; }",
      "#bottom_div { left: 0; bottom: 0; right: 0; height: " + px(bottom) + "; }",
      "#client_div { left: " + px(left) + "; top: " + px(top) + "; right: " + px(right) +
          "; bottom: " + px(bottom) + "; background-color: " + background +
          "; background-image: url('Image?Name=Loader&Crc=" + Hex8(imageCheckSum) +
          "'); background-position: center; background-repeat: no-repeat; }",
      "#client_div * { font-family: inherit; }",
  };
  // .edgepanel hides every panel. An id rule outranks a class rule, so each display:block line
  // here shows its panel. With top=50 and the rest 0, only "#top_div { display: block; }" is
  // added.
  for (auto [id, size] : {std::pair{"top_div", top}, std::pair{"left_div", left},
                          std::pair{"right_div", right}, std::pair{"bottom_div", bottom}}) {
    if (size > 0) lines.push_back(std::string("#") + id + " { display: block; }");
  }
  lines.push_back("</style>");
  return lines;
}

// Every line gets "\n", including the last.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

// The CRC32 of the folder path in eight hex digits. The same path text always gives the same
// identifier, but a different spelling of the same folder can give a different one.
std::string SiteIdentifier(std::string_view dataFolder) {
  return Hex8(CRC32(dataFolder));
}

std::string BuildClientPage(const TClientPageRequest& request, const TClientPageContext& context) {
  std::string version = URLEncode(kVersionText);
  std::string checksum = Hex8(context.ClientCheckSum);
  // The same address form as the admin page, with prefix "Source?Name=". `amp` is "&amp;" inside
  // attributes and "&" inside script text.
  auto source = [&](std::string_view name, std::string_view amp) {
    return "Source?Name=" + std::string(name) + std::string(amp) + "Ver=" + version +
           std::string(amp) + "Crc=" + checksum;
  };
  std::vector<std::string> lines = {
      "<!DOCTYPE html>",
      "<html style=\"width: 100%; height: 100%; overflow: hidden;\">",
      "<head>",
      "<title>" + HTMLEscape(Settings().sValue(vtSiteName)) + "</title>",
      "<meta charset=\"utf-8\">",
      "<meta name=\"viewport\" content=\"width=960\">",
      "<meta name=\"mobile-web-app-capable\" content=\"yes\">",
      "<meta name=\"apple-mobile-web-app-capable\" content=\"yes\">",
      "<meta name=\"apple-mobile-web-app-status-bar-style\" content=\"black\">",
      "<link rel=\"apple-touch-icon\" sizes=\"128x128\" href=\"Image?Name=MobileIcon\">",
      "<link rel=\"icon\" sizes=\"128x128\" href=\"Image?Name=MobileIcon\">",
      "<link rel=\"manifest\" href=\"Source?Name=Manifest\">",
      "<link rel=\"stylesheet\" href=\"" + source("PokerMinCss", "&amp;") + "\">",
  };
  // The page's own rules come after the linked style sheet, so at equal specificity they win.
  for (std::string& line : StyleLines(context.ImageCheckSum)) lines.push_back(std::move(line));
  lines.push_back("<script>");
  // params and pset are defined in an earlier script element than the client scripts, so those
  // scripts can read them when they run.
  lines.push_back(ObjectScript("params", Params(request, context)));
  lines.push_back(ObjectScript("pset", PlayerSettings()));
  lines.push_back("</script>");
  // This library is loaded before PokerMinJs and before the inline loader below, both of which
  // call `$`.
  lines.push_back("<script src=\"" + source("JQueryMinJs", "&amp;") + "\"></script>");
  lines.push_back("<script src=\"" + source("PokerMinJs", "&amp;") + "\"></script>");
  // The operator's head HTML is added only when it is not blank. It sits after the client scripts,
  // just before </head>.
  std::string head = Settings().sValue(vtWebHeadHTML);
  if (!Trim(head).empty()) lines.push_back(head);
  lines.push_back("</head>");
  lines.push_back("<body>");
  lines.push_back("<div id=\"top_div\" class=\"edgepanel\">" + Settings().sValue(vtWebTopHTML) +
                  "</div>");
  lines.push_back("<div id=\"left_div\" class=\"edgepanel\">" + Settings().sValue(vtWebLeftHTML) +
                  "</div>");
  // The panels are absolutely positioned, so their order in the source does not affect the layout.
  lines.push_back("<div id=\"client_div\" class=\"centerpanel\"></div>");
  lines.push_back("<div id=\"right_div\" class=\"edgepanel\">" + Settings().sValue(vtWebRightHTML) +
                  "</div>");
  lines.push_back("<div id=\"bottom_div\" class=\"edgepanel\">" +
                  Settings().sValue(vtWebBottomHTML) + "</div>");
  lines.push_back("<script>");
  lines.push_back(
      "if (!(\"WebSocket\" in window)) alert(\"Error: this browser does not support "
      "WebSockets\");");
  lines.push_back("</script>");
  lines.push_back("<script>");
  // Inside a script element "&amp;" is not decoded: the address is written plain.
  lines.push_back("$(window).on(\"load\", function () { $(\"#client_div\").load(\"" +
                  source("ClientHtm", "&") + "\", function () { poker(); }); });");
  lines.push_back("</script>");
  lines.push_back("</body>");
  lines.push_back("</html>");
  return Join(lines);
}

// The form has no action attribute, so the browser submits it to the current address. The hidden
// Language field carries the language back with the password. The site name is HTML-escaped once,
// and that escaped text also fills the welcome text's placeholder.
std::string BuildSitePasswordPage(int language) {
  std::string siteName = HTMLEscape(Settings().sValue(vtSiteName));
  std::string method = Settings().bValue(vtSitePasswordPOST) ? "post" : "get";
  return Join({
      "<!DOCTYPE html>",
      "<html>",
      "  <head>",
      "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
      "    <title>" + siteName + "</title>",
      "  </head>",
      "  <body>",
      "    <form method=\"" + method + "\">",
      "      <h3>" + FillPlaceholders(LangText("SitePWWelcome", language), {siteName}) + "</h3>",
      "      <p>" + LangText("SitePWMessage", language) + "</p>",
      "      " + LangText("SitePWPrompt", language) + "<br>",
      "      <input type=\"text\" size=\"30\" name=\"SitePassword\" autofocus>",
      "      <input type=\"submit\" value=\"" + HTMLEscape(LangText("SitePWButton", language)) +
          "\">",
      "      <input type=\"hidden\" name=\"Language\" value=\"" + std::to_string(language) + "\">",
      "    </form>",
      "  </body>",
      "</html>",
  });
}

}  // namespace q7
