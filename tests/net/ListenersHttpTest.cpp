// The HTTP listener against real sockets: routing, refusals, keep-alive and
// the first-line wait.
#include "NetFixture.h"
#include "net/BodyBudget.h"

namespace q7::test {
namespace {

class HttpTest : public NetTest {
 protected:
  // Sends one GET, with a Host header and any extra headers, over a new connection.
  THttpReply Get(const std::string& target, const std::string& extraHeaders = "") {
    return HttpExchange(
        "127.0.0.1", Port(skHTTP),
        "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n" + extraHeaders + "\r\n");
  }
};

TEST_F(HttpTest, UnknownDocumentsAndUnregisteredHandlersAnswer404InvalidCommand) {
  ASSERT_EQ(Start(), "");
  // Each target is either an unknown document or one whose handler is not registered, and all of
  // them get the same answer.
  for (const char* target :
       {"/nothing", "/", "/api?Command=Info", "/Image?Name=Logo", "/Sound?Name=Chime",
        "/Source?Name=PokerMinJs", "/Avatar?Player=bob", "/admin", "/AdminImage?Name=Close"}) {
    SCOPED_TRACE(target);
    THttpReply reply = Get(target);
    ASSERT_TRUE(reply.Ok);
    EXPECT_EQ(reply.Status, 404);
    // The reply names the document without its query string.
    std::string document = std::string(target).substr(0, std::string(target).find('?'));
    EXPECT_EQ(reply.Body, "Invalid command: " + document);
    EXPECT_EQ(reply.Header("Content-Type"), "text/html; charset=utf-8");
  }
  // The decoded path is escaped for HTML in the reply: %3C and %3E decode to < and >, which come
  // back as &lt; and &gt;.
  THttpReply escaped = Get("/%3Cb%3Ex");
  EXPECT_EQ(escaped.Body, "Invalid command: /&lt;b&gt;x");
}

TEST_F(HttpTest, PlayerPathsAnswer503WhileTheGameServerIsDownButAdminPathsAreServed) {
  // Marks the game server as down before start-up.
  FState.SetRunning(false);
  Http.Admin = [](const THttpRequest& request, THttpResponse& response) {
    response.Body = "admin " + request.Document + (request.LocalHost ? " local" : " remote");
  };
  Http.Page = [](const THttpRequest&, THttpResponse& response) { response.Body = "page"; };
  // The admin path is matched without regard to case: it is set as Console and requested as
  // /console.
  Set("AdminPath", "Console");
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(Get("/").Status, 503);
  EXPECT_EQ(Get("/anything").Status, 503);
  EXPECT_EQ(Get("/console").Body, "admin /console local");
  EXPECT_EQ(Get("/AdminSource?Name=AdminMinJs").Body, "admin /AdminSource local");
  FState.SetRunning(true);
  EXPECT_EQ(Get("/").Body, "page");
  // A path below the admin path is not the admin path, so once the server is running it gets 404.
  EXPECT_EQ(Get("/console/x").Status, 404) << "only the exact admin path or /admin...";
}

TEST_F(HttpTest, ApiGetsDecodedParametersAndTheClientAddress) {
  // Names the header that carries the real client address.
  Set("ProxyIPHeader", "X-Forwarded-For");
  std::string seen;
  Http.Api = [&seen](const TPacket& params, const std::string& client, const std::string& proxy) {
    seen = params.Join("|") + " from " + client + " via " + proxy;
    return std::string("Result=Ok");
  };
  ASSERT_EQ(Start(), "");
  // %C3%BC decodes to the two bytes of ü, and + decodes to a space. Empty= keeps an empty value,
  // and Flag, which has no =, is passed as it stands.
  THttpReply reply = Get("/API?Command=AccountsGet&Player=J%C3%BCrgen+M&Empty=&Flag",
                         "X-Forwarded-For: 198.51.100.4\r\n");
  EXPECT_EQ(reply.Status, 200);
  EXPECT_EQ(reply.Body, "Result=Ok");
  EXPECT_EQ(reply.Header("Content-Type"), "text/plain; charset=utf-8");
  // The client address comes from the forwarded header, and the socket peer is reported as the
  // proxy.
  EXPECT_EQ(
      seen,
      "Command=AccountsGet|Player=J\xC3\xBCrgen M|Empty=|Flag from 198.51.100.4 via 127.0.0.1");

  // A form post carries its parameters in the body.
  std::string body = "Command=SystemStats&Password=a%26b";
  THttpReply posted = HttpExchange(
      "127.0.0.1", Port(skHTTP),
      "POST /api HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: " +
          std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_EQ(posted.Body, "Result=Ok");
  // Without the header, the socket address is the client and the proxy is empty; %26 in the body
  // decodes to &.
  EXPECT_EQ(seen, "Command=SystemStats|Password=a&b from 127.0.0.1 via ");
}

TEST_F(HttpTest, ApiExceptionIsLoggedWithItsCommandAndAnswersEmpty) {
  // Every API call throws, so the error path is taken.
  Http.Api = [](const TPacket&, const std::string&, const std::string&) -> std::string {
    throw std::runtime_error("database gone");
  };
  ASSERT_EQ(Start(), "");
  THttpReply reply = Get("/api?Command=Ping");
  // The exception still produces a normal 200 reply with an empty body.
  EXPECT_EQ(reply.Status, 200);
  EXPECT_EQ(reply.Body, "");
  std::string errors = Errors();
  EXPECT_NE(errors.find("ProcessAPI (Ping) error: database gone"), std::string::npos) << errors;
  EXPECT_NE(errors.find("ProcessAPI stack trace 7.30: "), std::string::npos) << errors;
}

TEST_F(HttpTest, AvatarOfAnUnknownAccountIsLoggedAndAnswersAnEmptyPage) {
  // Only bob has an account.
  Http.AvatarAccountExists = [](const std::string& player) { return player == "bob"; };
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(Get("/Avatar?Player=bob").Status, 200);
  // The lowercase /avatar reaches the same handler.
  THttpReply reply = Get("/avatar?Player=eve");
  EXPECT_EQ(reply.Status, 200);
  EXPECT_EQ(reply.Body, "");
  EXPECT_NE(Errors().find("Custom avatar error: account not found for eve"), std::string::npos);
  EXPECT_EQ(Errors().find("for bob"), std::string::npos);
}

TEST_F(HttpTest, TooManyConnectionsGetThe429PageInTheRightLanguage) {
  Set("MaxHTTPConnectionsIP", "1");
  ASSERT_EQ(Start(), "");
  TClientSocket first;
  ASSERT_TRUE(first.Connect("127.0.0.1", Port(skHTTP)));
  // The connection is counted only once its first line has arrived; Eventually waits for the
  // listener to count it.
  ASSERT_TRUE(first.Send("GET /x HTTP/1.1\r\n"));  // counted once its first line is in
  ASSERT_TRUE(Eventually([&] { return FListeners->ConnectionTable()->HTTPCount() == 1; }));

  // A second connection from the same address goes over the limit of 1.
  THttpReply refused = Get("/x");
  EXPECT_EQ(refused.Head, "HTTP/1.1 429 Too Many Requests\r\nContent-Type: text/html");
  EXPECT_EQ(refused.Body,
            "<html><body><h1>Exceeded Max HTTP Connections per IP</h1></body></html>\r\n");
  // The server closes the connection after sending the 429 page.
  EXPECT_TRUE(refused.ClosedAfter);

  // Admin requests are never counted or refused.
  EXPECT_EQ(Get("/ADMINimage?Name=x").Status, 404);

  // The admin request above got 404, not 429, since no admin handler is set. The per-address limit
  // is now turned off and the total limit set to 1.
  Set("MaxHTTPConnectionsIP", "0");
  Set("MaxHTTPConnections", "1");
  // With Language1 on, the page text comes from the Language function. The stub returns
  // key#language, so the heading reads ConnectHTTPMax#1.
  Set("Language1", "Yes");
  // The listeners are discarded so that Start runs again with the new settings and language
  // function.
  FListeners.reset();
  Language = [](std::string_view key, int language) {
    return std::string(key) + "#" + std::to_string(language);
  };
  ASSERT_EQ(Start(), "");
  TClientSocket again;
  ASSERT_TRUE(again.Connect("127.0.0.1", Port(skHTTP)));
  ASSERT_TRUE(again.Send("GET /x HTTP/1.1\r\n"));
  ASSERT_TRUE(Eventually([&] { return FListeners->ConnectionTable()->HTTPCount() == 1; }));
  EXPECT_EQ(Get("/x").Body, "<html><body><h1>ConnectHTTPMax#1</h1></body></html>\r\n");
  // Exactly one refusal was counted under the total limit.
  EXPECT_EQ(FListeners->ConnectionTable()->ClearHTTPRejects(), 1u);
}

TEST_F(HttpTest, KeepAliveServesSeveralRequestsOnOneConnectionOnlyWhenOn) {
  Http.Page = [](const THttpRequest&, THttpResponse& response) { response.Body = "page"; };
  ASSERT_EQ(Start(), "");
  std::string request = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";
  {
    TClientSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", Port(skHTTP)));
    // Two pipelined requests are sent in one write.
    ASSERT_TRUE(socket.Send(request + request));
    std::string buffer;
    THttpReply reply = ReadHttpReply(socket, buffer);
    EXPECT_EQ(reply.Body, "page");
    // Keep-alive is off by default, so the server closes the connection after the first answer and
    // the second request goes unanswered.
    EXPECT_EQ(reply.Header("Connection"), "close");
    EXPECT_FALSE(ReadHttpReply(socket, buffer).Ok) << "closed after one answer";
  }
  // KeepAlive takes effect without restarting the listeners.
  Set("KeepAlive", "Yes");
  TClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", Port(skHTTP)));
  ASSERT_TRUE(socket.Send(request + request));
  std::string buffer;
  EXPECT_EQ(ReadHttpReply(socket, buffer).Body, "page");
  EXPECT_EQ(ReadHttpReply(socket, buffer).Body, "page");
  ASSERT_TRUE(socket.Send(request));
  EXPECT_EQ(ReadHttpReply(socket, buffer).Body, "page");
}

TEST_F(HttpTest, ConnectionWithoutAFirstLineInTimeIsClosed) {
  // Shortens the wait so that the test does not run long.
  FTimings.FirstLineWait = 50ms;
  ASSERT_EQ(Start(), "");
  TClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", Port(skHTTP)));
  ASSERT_TRUE(socket.Send("GET / HTT"));  // no line feed
  std::string buffer;
  EXPECT_EQ(socket.Read(buffer, 5s), TClientSocket::rClosed);
  // Nothing is sent back, and the connection was never counted.
  EXPECT_EQ(buffer, "");
  EXPECT_EQ(FListeners->ConnectionTable()->HTTPCount(), 0u);
}

TEST_F(HttpTest, MalformedRequestsGet400) {
  ASSERT_EQ(Start(), "");
  THttpReply reply =
      HttpExchange("127.0.0.1", Port(skHTTP), "GET / HTTP/1.1\r\nBad Header Line\r\n\r\n");
  EXPECT_EQ(reply.Status, 400);
  // A declared length above the allowed body size is refused with 413 before any body arrives.
  THttpReply huge =
      HttpExchange("127.0.0.1", Port(skHTTP),
                   "POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999\r\n\r\n");
  EXPECT_EQ(huge.Status, 413);
}

// A body is framed one way only: anything a proxy could read differently
// from this server (and so carry a second, hidden request) is refused.
TEST_F(HttpTest, AmbiguousBodyFramingGets400AndNoSmuggledRequest) {
  Set("KeepAlive", "Yes");
  int served = 0;
  Http.Page = [&served](const THttpRequest&, THttpResponse& response) {
    ++served;
    response.Body = "page";
  };
  ASSERT_EQ(Start(), "");
  // After the zero-size final chunk, this request would be visible to any reader that treats the
  // body as chunked.
  const std::string smuggled = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string chunk = "0\r\n\r\n";
  struct TCase {
    const char* Name;
    std::string Head;
  };
  // Each head either names a coding other than plain chunked or declares the body in two ways.
  const TCase cases[] = {
      {"chunked then identity", "Transfer-Encoding: chunked, identity\r\n"},
      {"identity", "Transfer-Encoding: identity\r\n"},
      {"gzip", "Transfer-Encoding: gzip\r\n"},
      {"two headers", "Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n"},
      {"length and chunked", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    served = 0;
    TClientSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", Port(skHTTP)));
    ASSERT_TRUE(socket.Send("POST / HTTP/1.1\r\nHost: x\r\n" + c.Head + "\r\n" + chunk +
                            smuggled));
    std::string buffer;
    THttpReply reply = ReadHttpReply(socket, buffer);
    EXPECT_EQ(reply.Status, 400);
    // After the 400, nothing more is answered on the connection within the wait.
    EXPECT_FALSE(ReadHttpReply(socket, buffer, 500ms).Ok) << "nothing answers the hidden request";
    EXPECT_EQ(served, 0);
  }
  // Plain chunked bodies are still read.
  TClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", Port(skHTTP)));
  // The coding name is matched without regard to case; one 3-byte chunk is followed by the final
  // chunk.
  ASSERT_TRUE(socket.Send("POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked\r\n\r\n"
                          "3\r\nabc\r\n" + chunk));
  std::string buffer;
  EXPECT_EQ(ReadHttpReply(socket, buffer).Body, "page");
}

// Slow uploads from many connections may hold only so much memory together:
// once the declared bodies fill the budget, the next is refused at its head.
TEST_F(HttpTest, BodiesInFlightAreBoundedAsATotalAndRefusedEarly) {
  Http.Page = [](const THttpRequest&, THttpResponse& response) { response.Body = "page"; };
  ASSERT_EQ(Start(), "");
  // Each upload declares the largest body allowed.
  const uint64_t each = kMaxRequestBody;
  const std::string head = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                           std::to_string(each) + "\r\n\r\n";
  std::vector<std::unique_ptr<TClientSocket>> uploads;
  // Opens as many uploads as fit in the budget. Each sends its head and a few body bytes, so its
  // room stays held.
  for (uint64_t held = 0; held + each <= kMaxBodiesInFlight; held += each) {
    uploads.push_back(std::make_unique<TClientSocket>());
    ASSERT_TRUE(uploads.back()->Connect("127.0.0.1", Port(skHTTP)));
    ASSERT_TRUE(uploads.back()->Send(head + "first bytes"));
  }
  TClientSocket* last = uploads.back().get();
  // Room is counted by declared length rather than by bytes received.
  ASSERT_TRUE(Eventually([&] { return FListeners->BodyBytesHeld() == uploads.size() * each; }));
  // One more declared body would overflow the budget, so it is refused with 503 at its head.
  THttpReply refused = HttpExchange("127.0.0.1", Port(skHTTP), head);
  EXPECT_EQ(refused.Status, 503);
  // A request without a body needs no room.
  EXPECT_EQ(Get("/").Body, "page");
  // An upload that ends gives its room back.
  last->Close();
  // Closing the last upload should return its room to the budget.
  uploads.pop_back();
  std::string small = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nok";
  ASSERT_TRUE(Eventually([&] { return FListeners->BodyBytesHeld() < kMaxBodiesInFlight; }));
  EXPECT_EQ(HttpExchange("127.0.0.1", Port(skHTTP), small).Status, 200);
}

TEST_F(HttpTest, FileAnswersStreamTheFileAndHoldTheirLock) {
  WriteFile(FDir.File("download.bin"), std::string(100000, 'z'));
  // Hold ties an object's lifetime to the response, and the weak pointer shows when the listener
  // lets go of it.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  Http.Admin = [&](const THttpRequest&, THttpResponse& response) {
    response.ContentType = "application/octet-stream";
    response.FilePath = FDir.File("download.bin");
    response.Hold = std::move(held);
  };
  ASSERT_EQ(Start(), "");
  THttpReply reply = Get("/AdminDownload?Key=1");
  EXPECT_EQ(reply.Status, 200);
  // The whole 100000-byte file arrives as the body.
  EXPECT_EQ(reply.Body, std::string(100000, 'z'));
  EXPECT_TRUE(Eventually([&] { return watch.expired(); })) << "released after the answer";
}

TEST_F(HttpTest, TrafficIsCountedAndRequestsTickTheirConnection) {
  // The scope installs the manual clock for this test only.
  TManualClock clock;
  TClockScope scope(&clock);
  Set("KeepAlive", "Yes");
  Set("ConnectionSweep", "2");
  Http.Page = [](const THttpRequest&, THttpResponse& response) { response.Body = "page"; };
  ASSERT_EQ(Start(), "");
  TClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", Port(skHTTP)));
  std::string buffer;
  ASSERT_TRUE(socket.Send("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"));
  EXPECT_EQ(ReadHttpReply(socket, buffer).Body, "page");
  // The request head alone is more than 30 bytes, so it shows that incoming traffic was counted.
  EXPECT_GT(FState.BytesIn(), 30u);
  EXPECT_TRUE(Eventually([&] { return FState.BytesOut() > 60u; }));

  // Sweep time is 2 minutes. At 90 s a served request ticks the connection. At 180 s a 404 does
  // not, so at 180 s only 90 s count as idle and nothing is swept. At 210 s 120 s have passed, and
  // the connection is closed.
  clock.Advance(std::chrono::seconds(90));
  ASSERT_TRUE(socket.Send("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"));  // ticks
  EXPECT_EQ(ReadHttpReply(socket, buffer).Body, "page");
  clock.Advance(std::chrono::seconds(90));
  ASSERT_TRUE(socket.Send("GET /nothing HTTP/1.1\r\nHost: localhost\r\n\r\n"));  // 404: no tick
  EXPECT_EQ(ReadHttpReply(socket, buffer).Status, 404);
  EXPECT_EQ(FListeners->SweepIdleConnections(), 0);
  clock.Advance(std::chrono::seconds(30));
  EXPECT_EQ(FListeners->SweepIdleConnections(), 1);
  EXPECT_EQ(socket.Read(buffer, 5s), TClientSocket::rClosed);
  // The sweep is logged as an event with its count.
  EXPECT_NE(Events().find("|Connect|HTTP port sweeps: 1"), std::string::npos) << Events();
}

TEST_F(HttpTest, PortInUseIsLoggedAndTheOtherServersStillStart) {
  // A second set of listeners takes a port first; a port setting of "0" leaves the choice of port
  // to the system.
  TListeners holder;
  TServerRun state;
  TListenerConfig config;
  config.RunState = &state;
  config.Settings = [](std::string_view key) {
    if (key == "HTTPPort" || key == "WSPort") return std::string("0");
    return DefaultNetSetting(key);
  };
  ASSERT_EQ(holder.Start(config), "");
  // The fixture's HTTP server is pointed at the port already taken, so its bind fails.
  Set("HTTPPort", std::to_string(holder.Port(skHTTP)));
  std::string error = Start();
  EXPECT_NE(error.find("HTTP server: Could not bind socket"), std::string::npos) << error;
  EXPECT_NE(Errors().find("Error starting game server: HTTP server: Could not bind socket to "
                          "every address port " +
                          std::to_string(holder.Port(skHTTP))),
            std::string::npos)
      << Errors();
  // The HTTP server reports port 0 because it did not start, while the WS server still runs.
  EXPECT_EQ(Port(skHTTP), 0);
  EXPECT_NE(Port(skWS), 0);
}

TEST_F(HttpTest, LocalIPListBindsEachServerToEachAddress) {
  // A comma-separated list of local addresses, each bound separately.
  Set("LocalIP", "127.0.0.1, 127.0.0.2");
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(FListeners->Ports(skHTTP).size(), 2u);
  EXPECT_EQ(FListeners->Ports(skWS).size(), 2u);
  EXPECT_TRUE(FListeners->Ports(skHTTPS).empty()) << "SSL is off";
  std::vector<std::string> names = FListeners->ActivityNames();
  // Each listener's name is numbered by its address in the list.
  EXPECT_EQ(names, (std::vector<std::string>{"HTTP Listening #1", "HTTP Listening #2",
                                             "WS Listening #1", "WS Listening #2"}));
  THttpReply reply =
      HttpExchange("127.0.0.2", FListeners->Ports(skHTTP)[1], "GET /x HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(reply.Status, 404);

  FListeners.reset();
  Set("LocalIP", "not-an-address");
  // A list entry that is not an address makes Start fail and name it.
  EXPECT_NE(Start().find("Invalid local IP address: not-an-address"), std::string::npos);
}

}  // namespace
}  // namespace q7::test
