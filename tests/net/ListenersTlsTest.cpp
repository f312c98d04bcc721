// HTTPS and WSS with a self-signed certificate made for the test, the key's
// pass phrase from the settings, and the redirect to the secure port.
#include <cstdlib>

#include "NetFixture.h"
#include "core/Strings.h"

namespace q7::test {
namespace {

class TlsTest : public NetTest {
 protected:
  void SetUp() override {
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj /CN=localhost"
        " -keyout '" +
        FDir.File("key.pem") + "' -out '" + FDir.File("cert.pem") +
        "' -passout pass:s3cret 2>/dev/null";
    // Asserting inside SetUp stops the test when openssl fails, so no test runs without the key
    // and certificate files.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Set("SSL", "Yes");
    Set("SSLKey", FDir.File("key.pem"));
    Set("SSLCert", FDir.File("cert.pem"));
    Set("SSLPassword", "s3cret");
  }
};

TEST_F(TlsTest, HttpsAndWssServeWithTheKeysPassPhrase) {
  // The body depends on request.Secure, so each reply shows which listener served it.
  Http.Page = [](const THttpRequest& request, THttpResponse& response) {
    response.Body = request.Secure ? "secure page" : "plain page";
  };
  ASSERT_EQ(Start(), "");
  // Port gives 0 for a listener that did not start, as the wrong pass phrase test shows, so a
  // non-zero port means the secure listener is up.
  ASSERT_NE(Port(skHTTPS), 0);
  ASSERT_NE(Port(skWSS), 0);
  THttpReply secure =
      HttpExchange("127.0.0.1", Port(skHTTPS), "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", true);
  EXPECT_EQ(secure.Body, "secure page");
  THttpReply plain =
      HttpExchange("127.0.0.1", Port(skHTTP), "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_EQ(plain.Body, "plain page");

  // The true argument opens the socket over TLS, and the server side of that connection must then
  // report Secure.
  auto client = OpenWs({}, true);
  std::string id = OpenSession(*client);
  TWsConnectionPtr conn = FPlayers->Connection(id);
  ASSERT_TRUE(conn);
  EXPECT_TRUE(conn->Secure());
  ASSERT_TRUE(client->SendText(R"({"Response":"Echo","Text":"over tls"})"));
  auto frame = client->Receive();
  ASSERT_TRUE(frame);
  // Size counts the bytes of Text: "over tls" is 8 bytes, so Size is 8.
  EXPECT_EQ(frame->Payload, R"({"Command":"Echo","Size":8})");
  // The third activity must belong to the HTTPS listener, which places it after the two entries
  // before it in the list.
  EXPECT_EQ(FListeners->ActivityNames()[2], "HTTPS Listening #1");
}

// TLS 1.2 offers AEAD suites with forward secrecy only: a client that
// offers nothing else (CBC, static RSA key exchange) finds no common suite.
TEST_F(TlsTest, OnlyForwardSecretAeadSuitesAreOffered) {
  ASSERT_EQ(Start(), "");
  struct TCase {
    const char* Cipher;
    bool Accepted;
  };
  // The accepted suites pair ECDHE with GCM or ChaCha20. The refused ones either use CBC with
  // ECDHE (AES128-SHA, AES256-SHA384) or use static RSA key exchange (AES128-GCM-SHA256,
  // AES256-SHA256).
  for (const TCase& c : {TCase{"ECDHE-RSA-AES128-GCM-SHA256", true},
                         TCase{"ECDHE-RSA-CHACHA20-POLY1305", true},
                         TCase{"ECDHE-RSA-AES128-SHA", false}, TCase{"AES128-GCM-SHA256", false},
                         TCase{"AES256-SHA256", false}, TCase{"ECDHE-RSA-AES256-SHA384", false}}) {
    SCOPED_TRACE(c.Cipher);
    // With -tls1_2 the version is pinned, so -cipher alone decides which suite is offered. Stdin
    // from /dev/null ends s_client after the handshake, timeout keeps a stalled connection from
    // hanging the test, and exit status 0 means the handshake succeeded.
    const std::string command = "timeout 10 openssl s_client -connect 127.0.0.1:" +
                                std::to_string(Port(skHTTPS)) + " -tls1_2 -cipher " + c.Cipher +
                                " </dev/null >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()) == 0, c.Accepted);
  }
}

TEST_F(TlsTest, StrictTransportHeaderOnlyOverHttpsAndOnlyWhenSet) {
  Http.Page = [](const THttpRequest&, THttpResponse& response) { response.Body = "page"; };
  ASSERT_EQ(Start(), "");
  const std::string get = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
  EXPECT_EQ(HttpExchange("127.0.0.1", Port(skHTTPS), get, true).Header("Strict-Transport-Security"),
            "");
  // The setting changes after Start and still applies to the very next request.
  Set("HSTSMaxAge", "31536000");
  EXPECT_EQ(HttpExchange("127.0.0.1", Port(skHTTPS), get, true).Header("Strict-Transport-Security"),
            "max-age=31536000");
  EXPECT_EQ(HttpExchange("127.0.0.1", Port(skHTTP), get).Header("Strict-Transport-Security"), "");
}

TEST_F(TlsTest, WrongPassPhraseLeavesOnlyThePlainServers) {
  Set("SSLPassword", "wrong");
  std::string error = Start();
  EXPECT_NE(error.find("Cannot load the SSL key file"), std::string::npos) << error;
  EXPECT_NE(Errors().find("Error starting game server: Cannot load the SSL key file"),
            std::string::npos);
  EXPECT_EQ(Port(skHTTPS), 0);
  EXPECT_EQ(Port(skWSS), 0);
  EXPECT_NE(Port(skHTTP), 0);
  EXPECT_NE(Port(skWS), 0);
}

TEST_F(TlsTest, PlainClientOnTheSecurePortGetsNothing) {
  ASSERT_EQ(Start(), "");
  THttpReply reply =
      HttpExchange("127.0.0.1", Port(skHTTPS), "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n");
  // The TLS listener never sends a parsable HTTP answer to plain text, so the exchange fails with
  // no status.
  EXPECT_FALSE(reply.Ok);
  EXPECT_EQ(reply.Status, 0);
}

TEST_F(TlsTest, RedirectSendsHostNamesToTheSecurePortButNotLocalOrNumericHosts) {
  Set("SSLRedirect", "Yes");
  Http.Page = [](const THttpRequest&, THttpResponse& response) { response.Body = "page"; };
  ASSERT_EQ(Start(), "");
  std::string httpsPort = std::to_string(Port(skHTTPS));
  struct TCase {
    const char* Host;
    const char* Location;  // "" = served, not redirected
  };
  // Dotted host names are redirected, and any port in Host is replaced by the HTTPS port.
  // Localhost, numeric addresses and single-label names are served directly. The path and query
  // must come back still percent-encoded, as sent.
  for (const TCase& test :
       {TCase{"poker.example.com", "https://poker.example.com:PORT/a%20b/c?x=1&y=%20"},
        TCase{"poker.example.com:80", "https://poker.example.com:PORT/a%20b/c?x=1&y=%20"},
        TCase{"localhost", ""}, TCase{"localhost:8080", ""}, TCase{"192.168.1.20", ""},
        TCase{"192.168.1.20:80", ""}, TCase{"intranet", ""}}) {
    SCOPED_TRACE(test.Host);
    THttpReply reply = HttpExchange(
        "127.0.0.1", Port(skHTTP),
        std::string("GET /a%20b/c?x=1&y=%20 HTTP/1.1\r\nHost: ") + test.Host + "\r\n\r\n");
    std::string location = test.Location;
    if (location.empty()) {
      EXPECT_EQ(reply.Status, 404);  // served: "/a b/c" is no document
    } else {
      EXPECT_EQ(reply.Status, 302);
      EXPECT_EQ(reply.Header("Location"), ReplaceAll(location, "PORT", httpsPort));
    }
  }
  // On the secure port itself nothing is redirected.
  THttpReply secure = HttpExchange("127.0.0.1", Port(skHTTPS),
                                   "GET / HTTP/1.1\r\nHost: poker.example.com\r\n\r\n", true);
  // SSLRedirect is still on here, yet the page is served.
  EXPECT_EQ(secure.Body, "page");
}

}  // namespace
}  // namespace q7::test
