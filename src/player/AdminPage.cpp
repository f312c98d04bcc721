/*
 * Builds the admin console's HTML page as one string. It writes a fixed list of lines and splices
 * in the style sheet and script addresses, the WebSocket port and the TLS flag as JavaScript
 * values. Each address carries the URL-encoded version text and the admin files' checksum as eight
 * hex digits. The lines are joined with CRLF.
 */
#include "player/AdminPage.h"

#include <cstdio>
#include <vector>

#include "core/TextEscape.h"
#include "core/Version.h"

namespace q7 {
namespace {

// Always yields exactly eight uppercase hex digits, zero-padded; for example 0xABCD gives
// "0000ABCD". The buffer holds the eight digits plus the terminating null that snprintf writes.
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

std::string BuildAdminPage(const TAdminPageContext& context) {
  // The version text goes into a query string, so it is URL-encoded once here and reused in every
  // address.
  const std::string version = URLEncode(kVersionText);
  const std::string checksum = Hex8(context.CheckSum);
  // Builds "AdminSource?Name=<name><amp>Ver=<version><amp>Crc=<checksum>". `amp` is the parameter
  // separator: "&amp;" inside an HTML attribute, where the browser decodes it to "&", and a bare
  // "&" inside script text. With name "AdminMinJs" and checksum 0xABCD this gives
  // "AdminSource?Name=AdminMinJs&Ver=...&Crc=0000ABCD".
  auto source = [&](const char* name, const char* amp) {
    return std::string("AdminSource?Name=") + name + amp + "Ver=" + version + amp +
           "Crc=" + checksum;
  };
  // The console lays itself out (flex boxes), so no rule here positions its
  // elements; the loader picture shows until the console has drawn itself.
  const std::vector<std::string> lines = {
      "<!DOCTYPE html>",
      "<html style=\"width: 100%; height: 100%; overflow: hidden;\">",
      "  <head>",
      "    <title>Quillon Admin</title>",
      "    <meta charset=\"UTF-8\">",
      "    <meta id=\"viewport\" name=\"viewport\" content=\"width=960\">",
      "    <meta name=\"apple-mobile-web-app-capable\" content=\"yes\">",
      "    <link rel=\"apple-touch-icon\" sizes=\"128x128\" href=\"AdminImage?Name=MobileIcon\">",
      "    <meta name=\"mobile-web-app-capable\" content=\"yes\">",
      "    <link rel=\"icon\" sizes=\"128x128\" href=\"AdminImage?Name=MobileIcon\">",
      "    <link rel=\"manifest\" href=\"AdminSource?Name=AManifest\">",
      "    <link href=\"" + source("AdminMinCss", "&amp;") +
          "\" rel=\"stylesheet\" type=\"text/css\" />",
      "    <style type=\"text/css\">",
      "      body { font: 0.9em Arial, sans-serif; height: 100%; margin: 0; padding: 0; "
      "overflow: hidden; }",
      "      .centerpanel { position: absolute; overflow: hidden; }",
      "      #client_div { top: 0px; left: 0px; right: 0px; bottom: 0px; background: #C9BBA1 "
      "url(\"AdminImage?Name=Loader\") no-repeat center; }",
      "      #client_div button, #client_div input, #client_div select { font-family: inherit; "
      "font-size: inherit; }",
      "    </style>",
      "    <script>",
      "      var params = {};",
      "      params.wsPort = " + std::to_string(context.WSPort) + ";",
      "      params.useSSL = \"" + JSEscape(context.Secure ? "Yes" : "No") + "\";",
      "    </script>",
      "    <script src=\"" + source("AdminMinJs", "&amp;") +
          "\" type=\"text/javascript\"></script>",
      "  </head>",
      "  <body>",
      "    <div id=\"client_div\" class=\"centerpanel\"></div>",
      "    <script>if (\"WebSocket\" in window == false) alert(\"Error: this browser does not "
      "support WebSockets\");</script>",
      // Inside a script element "&amp;" is not decoded: the address is written plain.
      "    <script>window.addEventListener(\"load\", function () { admin(\"" +
          source("AdminHtm", "&") + "\"); });</script>",
      "  </body>",
      "</html>",
  };
  // CRLF goes between lines only, so the page ends with "</html>" and no line break after it.
  std::string page;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) page += "\r\n";
    page += lines[i];
  }
  return page;
}

}  // namespace q7
