// The opening request's lines and the accept value.
#include <gtest/gtest.h>

#include "core/Hashes.h"
#include "net/WebSocketHandshake.h"

namespace q7 {
namespace {

// Lines are fed until AddLine reports the request done, so lines after that point never reach the
// reader; callers end their lists with the blank line.
THandshakeInfo Read(const std::vector<std::string>& lines, std::string_view proxy = "") {
  THandshakeReader reader(proxy);
  for (const auto& line : lines) {
    if (reader.AddLine(line)) break;
  }
  return reader.Info();
}

TEST(WebSocketHandshake, AcceptValueIsTheOneOfRfc6455) {
  // The accept value is the base64 SHA-1 of the key joined with the WebSocket GUID; this pair is
  // the standard's own example.
  EXPECT_EQ(WebSocketAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  EXPECT_EQ(SwitchingProtocolsAnswer("dGhlIHNhbXBsZSBub25jZQ=="),
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
}

TEST(WebSocketHandshake, ReadsTheLinesThatMatterInAnyCase) {
  // Header names match in any case and values are trimmed; the port is dropped from Host, Origin
  // is reduced to its host, and the proxy header name " x-real-ip " still matches after trimming
  // and case folding.
  THandshakeInfo info = Read({"GET /Admin/x HTTP/1.1", "HOST:  poker.example.com:8080 ",
                              "oRiGiN: https://poker.example.com:443/page",
                              "Sec-WebSocket-KEY:  k== ", "X-Real-IP: 1.2.3.4", ""},
                             " x-real-ip ");
  EXPECT_TRUE(info.Admin);
  EXPECT_EQ(info.Host, "poker.example.com");
  EXPECT_TRUE(info.HasOrigin);
  EXPECT_EQ(info.Origin, "poker.example.com");
  EXPECT_EQ(info.Key, "k==");
  EXPECT_EQ(info.ClientIP, "1.2.3.4");
}

TEST(WebSocketHandshake, TableOfLines) {
  struct TCase {
    const char* Line;
    bool Admin;
    const char* Host;
    const char* Origin;
    const char* Key;
  };
  for (const TCase& test : {
           // "/ad" is not enough for Admin while "/administrator" is, an IPv6 host keeps its
           // brackets, a literal "null" origin is kept, user info before "@" is dropped, and an
           // empty key stays empty.
           TCase{"GET / HTTP/1.1", false, "", "", ""},
           TCase{"get /administrator", true, "", "", ""},
           TCase{"GET /ad", false, "", "", ""},
           TCase{"Host: [::1]:8080", false, "[::1]", "", ""},
           TCase{"Host: localhost", false, "localhost", "", ""},
           TCase{"Origin: null", false, "", "null", ""},
           TCase{"Origin: http://user@site.example", false, "", "site.example", ""},
           TCase{"Sec-WebSocket-Key:", false, "", "", ""},
       }) {
    SCOPED_TRACE(test.Line);
    THandshakeInfo info = Read({test.Line, ""});
    EXPECT_EQ(info.Admin, test.Admin);
    EXPECT_EQ(info.Host, test.Host);
    EXPECT_EQ(info.Origin, test.Origin);
    EXPECT_EQ(info.Key, test.Key);
  }
}

// Valid needs an Upgrade list that contains the websocket token and a version of exactly 13; a
// list such as "13, 8" is refused.
TEST(WebSocketHandshake, OnlyAVersion13UpgradeIsValid) {
  struct TCase {
    std::vector<std::string> Lines;
    bool Valid;
  };
  for (const TCase& test : {
           TCase{{"Upgrade: websocket", "Sec-WebSocket-Version: 13"}, true},
           TCase{{"UPGRADE: WebSocket", "sec-websocket-version:13 "}, true},
           TCase{{"Upgrade: h2c, websocket", "Sec-WebSocket-Version: 13"}, true},
           TCase{{"Sec-WebSocket-Version: 13"}, false},
           TCase{{"Upgrade: h2c", "Sec-WebSocket-Version: 13"}, false},
           TCase{{"Upgrade: websocket"}, false},
           TCase{{"Upgrade: websocket", "Sec-WebSocket-Version: 8"}, false},
           TCase{{"Upgrade: websocket", "Sec-WebSocket-Version: 13, 8"}, false},
       }) {
    SCOPED_TRACE(test.Lines[0]);
    std::vector<std::string> lines = test.Lines;
    // The blank line ends the request so that Read gets a finished reader.
    lines.emplace_back("");
    EXPECT_EQ(Read(lines).Valid(), test.Valid);
  }
}

TEST(WebSocketHandshake, LimitsLengthsAndLines) {
  std::string longKey(150, 'k');
  // "Sec-WebSocket-Key: " is 19 characters; taking 99 characters from the 19th gives the space
  // plus 98 k's, and trimming leaves 98.
  EXPECT_EQ(Read({"Sec-WebSocket-Key: " + longKey, ""}).Key.size(), 98u) << "99 characters from "
                                                                            "the 19th, trimmed";
  THandshakeReader reader("");
  // The first kMaxHandshakeLines - 1 lines leave the reader open; line number kMaxHandshakeLines
  // is still parsed (its key becomes "late") and ends the request.
  for (int i = 1; i < kMaxHandshakeLines; ++i) EXPECT_FALSE(reader.AddLine("X: y")) << i;
  EXPECT_TRUE(reader.AddLine("Sec-WebSocket-Key: late"));
  EXPECT_EQ(reader.Info().Key, "late");
  EXPECT_TRUE(reader.Done());
  // Once done, AddLine keeps returning true and ignores what it is given, so the key stays "late".
  EXPECT_TRUE(reader.AddLine("Sec-WebSocket-Key: after"));
  EXPECT_EQ(reader.Info().Key, "late");
  // Without a configured proxy header name, X-Real-IP is not taken as the client address.
  EXPECT_EQ(Read({"X-Real-IP: 1.2.3.4", ""}).ClientIP, "") << "no proxy header configured";
}

}  // namespace
}  // namespace q7
