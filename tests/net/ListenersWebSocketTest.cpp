// The WebSocket listener against real sockets: handshake, frames, the player
// gateway, refusals and their close codes.
#include <thread>

#include "NetFixture.h"
#include "core/Json.h"

namespace q7::test {
namespace {

// Together with kEchoTail this wraps an Echo packet, and the 'x' padding between the two becomes
// its Text.
constexpr std::string_view kEchoHead = R"({"Response":"Echo","Text":")";
constexpr std::string_view kEchoTail = R"("})";

// A JSON packet whose whole text is exactly `size` bytes.
std::string EchoPacketOfSize(size_t size) {
  // The head is 27 bytes and the tail 2, so size must be at least 29. For 65536 the Text is 65507
  // x's.
  return std::string(kEchoHead) + std::string(size - kEchoHead.size() - kEchoTail.size(), 'x') +
         std::string(kEchoTail);
}

class WebSocketTest : public NetTest {};

TEST_F(WebSocketTest, HandshakeAnswers101WithTheAcceptValueOfTheKey) {
  ASSERT_EQ(Start(), "");
  TWebSocketClient client;
  ASSERT_TRUE(client.Connect("127.0.0.1", Port(skWS)));
  TWsHandshake options;
  options.Key = "x3JJHMbDL1EzLkh9GBhXDw==";
  // The expected answer is the accept value for this fixed key, so the server's accept computation
  // and the exact header order are both checked byte for byte.
  ASSERT_TRUE(client.Handshake(options)) << client.AnswerHead();
  EXPECT_EQ(client.AnswerHead(),
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Accept: HSmrc0sMlYUkAGmm5OPpG2HaGWk=");
}

TEST_F(WebSocketTest, MessageOf65536BytesIsReadAndOneByteMoreClosesWith1009) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  std::string id = OpenSession(*client);
  ASSERT_TRUE(client->SendText(EchoPacketOfSize(65536)));
  auto answer = client->Receive();
  ASSERT_TRUE(answer);
  TPacket packet = JSONObjectParse(answer->Payload);
  EXPECT_EQ(packet.Value("Command"), "Echo");
  // Size counts only the Text: 65536 - 27 - 2 = 65507.
  EXPECT_EQ(packet.Integer("Size"),
            static_cast<int64_t>(65536 - kEchoHead.size() - kEchoTail.size()));

  // One byte past the 65536-byte limit is refused with close code 1009, and the player layer is
  // told that this session disconnected.
  ASSERT_TRUE(client->SendText(EchoPacketOfSize(65537)));
  auto next = client->Receive();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->CloseCode(), 1009);
  EXPECT_TRUE(client->WaitClosed());
  // WaitUntil is used because the disconnect is reported from the server's own thread after the
  // socket closes.
  EXPECT_TRUE(FPlayers->WaitUntil([&] { return FPlayers->FDisconnects.size() == 1; }));
  EXPECT_EQ(FPlayers->FDisconnects[0], id);
}

// Hostile frames get the close code RFC 6455 names, a client's close is
// answered with a close, and the socket closes after it.
TEST_F(WebSocketTest, FramesTheServerDoesNotTakeCloseWithTheirCode) {
  ASSERT_EQ(Start(), "");
  struct TCase {
    const char* Name;
    uint8_t FirstByte;
    std::string Payload;
    bool Masked;
    uint16_t Code;
  };
  for (const TCase& test : {
           // FirstByte is the FIN bit plus the opcode. 0x82 is binary, 0x80 a lone final
           // continuation, 0x81 text, 0xC1 text with RSV1 set, 0x83 a reserved opcode and 0x88
           // close. Per the table, a close with a code is answered with 1001 and one without a
           // code with 1000.
           TCase{"binary", 0x82, R"({"Response":"Echo"})", true, 1003},
           TCase{"continuation without a message", 0x80, "x", true, 1002},
           TCase{"unmasked text", 0x81, R"({"Response":"Echo"})", false, 1002},
           TCase{"RSV1 set", 0xC1, R"({"Response":"Echo"})", true, 1002},
           TCase{"reserved opcode", 0x83, "x", true, 1002},
           TCase{"invalid UTF-8", 0x81, "{\"Response\":\"Echo\",\"Text\":\"\xC3\x28\"}", true, 1007},
           TCase{"client close", 0x88, std::string("\x03\xE9", 2), true, 1001},
           TCase{"client close without code", 0x88, "", true, 1000},
       }) {
    SCOPED_TRACE(test.Name);
    auto client = OpenWs();
    OpenSession(*client);
    // When Masked is false the client frame is sent unmasked, which the server must refuse with
    // 1002.
    ASSERT_TRUE(client->SendFrame(test.FirstByte, test.Payload, test.Masked));
    auto frame = client->Receive();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->CloseCode(), test.Code);
    EXPECT_TRUE(client->WaitClosed());
  }
}

// A text frame without FIN starts the message. The ping in the middle is answered at once with a
// pong carrying the same payload, and the unasked pong is ignored. The final 0x80 frame completes
// Text "abcd", so Size is 4.
TEST_F(WebSocketTest, FragmentedMessageIsReassembledAroundAPing) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  OpenSession(*client);
  ASSERT_TRUE(client->SendFrame(0x01, R"({"Response":"Ec)"));
  ASSERT_TRUE(client->SendFrame(0x89, "are you there"));
  auto pong = client->Receive();
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->Opcode, 0x0A);
  EXPECT_EQ(pong->Payload, "are you there");
  ASSERT_TRUE(client->SendFrame(0x00, R"(ho","Text":"ab)"));
  ASSERT_TRUE(client->SendFrame(0x8A, "unasked pong"));
  ASSERT_TRUE(client->SendFrame(0x80, R"(cd"})"));
  auto echo = client->Receive();
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->Payload, R"({"Command":"Echo","Size":4})");
}

TEST_F(WebSocketTest, HandshakeThatIsNotAWebSocketUpgradeGets400) {
  ASSERT_EQ(Start(), "");
  struct TCase {
    const char* Name;
    bool Upgrade;
    std::string Version;
  };
  for (const TCase& test : {TCase{"no Upgrade", false, "13"}, TCase{"version 8", true, "8"},
                            TCase{"no version", true, ""}}) {
    SCOPED_TRACE(test.Name);
    TWebSocketClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", Port(skWS)));
    TWsHandshake options;
    options.Upgrade = test.Upgrade;
    options.Version = test.Version;
    EXPECT_FALSE(client.Handshake(options));
    // Each refusal must name version 13 in its 400 answer, and the socket closes after it.
    EXPECT_EQ(client.AnswerHead().substr(0, 24), "HTTP/1.1 400 Bad Request");
    EXPECT_NE(client.AnswerHead().find("Sec-WebSocket-Version: 13"), std::string::npos);
    EXPECT_TRUE(client.WaitClosed());
  }
  // A count of 0 shows that refused handshakes never entered the connection table.
  EXPECT_EQ(FListeners->ConnectionTable()->TCPCount(), 0u);
}

TEST_F(WebSocketTest, PacketsBeforeSessionOrReconnectAreIgnored) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  // Before a Session packet, everything is dropped, including a well-formed Login, text that is
  // not JSON, and an empty message.
  ASSERT_TRUE(client->SendText(R"({"Response":"Login","Player":"bob"})"));
  ASSERT_TRUE(client->SendText("not json at all"));
  ASSERT_TRUE(client->SendText(""));
  std::string id = OpenSession(*client);
  // Session IDs start at S1. The last activity name then carries the session and the client
  // address.
  EXPECT_EQ(id, "S1");
  // Only the Session packet reached the player layer, after the others.
  EXPECT_EQ(FPlayers->Packets(), std::vector<std::string>{"S1:Session"});
  EXPECT_NE(FListeners->ActivityNames().back().find("WebSocket Player (S1 - 127.0.0.1)"),
            std::string::npos);
}

TEST_F(WebSocketTest, FramesSplitAcrossWritesAndSeveralInOneWriteAreRead) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  OpenSession(*client);
  // Two frames sent byte by byte, then three in one write.
  std::string bytes;
  for (int i = 0; i < 2; ++i) {
    std::string one;
    std::string payload = R"({"Response":"Echo","Text":"ab"})";
    one += static_cast<char>(0x81);
    // The second byte is the mask bit plus a 7-bit length. The 31-byte payload fits in it, so no
    // extended length follows.
    one += static_cast<char>(0x80 | payload.size());
    one += std::string("\x01\x02\x03\x04", 4);
    // Masking XORs payload byte k with key byte k % 4, and the key bytes 01 02 03 04 are exactly k
    // % 4 + 1.
    for (size_t k = 0; k < payload.size(); ++k) one += static_cast<char>(payload[k] ^ (k % 4 + 1));
    bytes += one;
  }
  // Sending one byte per write makes the reader resume after every partial header and partial
  // payload.
  for (char c : bytes) ASSERT_TRUE(client->SendRaw(std::string(1, c)));
  // Both frames are the same size, so half of bytes is exactly one frame. This write carries three
  // whole frames, which makes five echoes in total.
  ASSERT_TRUE(client->SendRaw(bytes + bytes.substr(0, bytes.size() / 2)));
  for (int i = 0; i < 5; ++i) {
    auto frame = client->Receive();
    ASSERT_TRUE(frame) << i;
    EXPECT_EQ(frame->Payload, R"({"Command":"Echo","Size":2})");
  }
}

// A refused origin still gets the 101, and only then a close with code 4000. An Origin on the same
// host but another port is accepted, so the port is not compared.
TEST_F(WebSocketTest, SameOriginPolicyClosesWith4000AfterThe101) {
  ASSERT_EQ(Start(), "");
  struct TCase {
    const char* Name;
    std::optional<std::string> Origin;
    bool Refused;
  };
  for (const TCase& test :
       {TCase{"no origin", std::nullopt, true},
        TCase{"other host", std::string("http://evil.example"), true},
        TCase{"same host, other port", std::string("http://localhost:81"), false}}) {
    SCOPED_TRACE(test.Name);
    TWsHandshake options;
    options.Origin = test.Origin;
    // The origin is checked against this Host, which is why the test sets it explicitly.
    options.Host = "localhost:8080";
    auto client = OpenWs(options);
    if (test.Refused) {
      auto frame = client->Receive();
      ASSERT_TRUE(frame);
      EXPECT_EQ(frame->CloseCode(), 4000);
      EXPECT_TRUE(client->WaitClosed());
    } else {
      EXPECT_EQ(OpenSession(*client).substr(0, 1), "S");
    }
  }
  Set("SameOriginPolicy", "No");
  TWsHandshake noOrigin;
  // Resetting the optional sends the handshake with no Origin line, the case refused above and let
  // through here.
  noOrigin.Origin.reset();
  auto client = OpenWs(noOrigin);
  EXPECT_EQ(OpenSession(*client).substr(0, 1), "S");
}

TEST_F(WebSocketTest, ConnectionLimitsCloseWith4001And4002AndSpareTheWhitelist) {
  Set("MaxWSConnectionsIP", "2");
  ASSERT_EQ(Start(), "");
  // The table counts a connection just after its 101 answer: wait for it.
  auto counted = [&](size_t n) {
    // Eventually polls because the server's thread updates the count after the 101 has already
    // reached the client.
    return Eventually([&] { return FListeners->ConnectionTable()->TCPCount() == n; });
  };
  auto first = OpenWs();
  ASSERT_TRUE(counted(1));
  auto second = OpenWs();
  ASSERT_TRUE(counted(2));
  auto third = OpenWs();
  auto frame = third->Receive();
  ASSERT_TRUE(frame);
  // With MaxWSConnectionsIP at 2, the third connection from the same address is refused with 4002.
  EXPECT_EQ(frame->CloseCode(), 4002);
  EXPECT_TRUE(third->WaitClosed());

  // The whitelist pattern 127.0.*.* covers the test's address, so the fourth connection passes the
  // per-address limit and is counted as the third.
  Set("MaxWhitelist", "10.0.0.1, 127.0.*.*");
  auto fourth = OpenWs();
  EXPECT_EQ(OpenSession(*fourth).substr(0, 1), "S");
  ASSERT_TRUE(counted(3));

  Set("MaxWhitelist", "");
  Set("MaxWSConnectionsIP", "0");
  Set("MaxWSConnections", "3");
  auto fifth = OpenWs();
  frame = fifth->Receive();
  ASSERT_TRUE(frame);
  // Three connections are open, so a total limit of 3 refuses the fifth with 4001.
  EXPECT_EQ(frame->CloseCode(), 4001);
  EXPECT_TRUE(fifth->WaitClosed());

  // Closed connections leave the table.
  first->Close();
  ASSERT_TRUE(counted(2));
  auto sixth = OpenWs();
  EXPECT_EQ(OpenSession(*sixth).substr(0, 1), "S");
  // ClearTCPRejects returns the number of refusals, here the third and fifth connections.
  EXPECT_EQ(FListeners->ConnectionTable()->ClearTCPRejects(), 2u);
}

TEST_F(WebSocketTest, FullSessionListClosesWith4003) {
  // With room for one session, the second Session request is refused with 4003 and the socket is
  // closed.
  FPlayers->MaxSessions = 1;
  ASSERT_EQ(Start(), "");
  auto first = OpenWs();
  OpenSession(*first);
  auto second = OpenWs();
  ASSERT_TRUE(second->SendText(R"({"Response":"Session"})"));
  auto frame = second->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CloseCode(), 4003);
  EXPECT_TRUE(second->WaitClosed());
}

TEST_F(WebSocketTest, ReconnectToAnUnknownSessionGetsTheExpiredMessageAndCloses) {
  // The stub puts quotes in the text, so the reply must carry them JSON-escaped. The expected text
  // shows it was called with language 0.
  Language = [](std::string_view key, int language) {
    return std::string(key) + " in " + std::to_string(language) + " \"quoted\"";
  };
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  ASSERT_TRUE(client->SendText(R"({"Response":"Reconnect","ID":"S99"})"));
  auto frame = client->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(
      frame->Payload,
      R"({"Command":"Message","Text":"MessageSessionExpired in 0 \"quoted\"","Disconnect":"Yes"})");
  EXPECT_TRUE(client->WaitClosed());
}

TEST_F(WebSocketTest, ReconnectToAKnownSessionTakesItOver) {
  ASSERT_EQ(Start(), "");
  auto first = OpenWs();
  std::string id = OpenSession(*first);
  first->Close();
  ASSERT_TRUE(FPlayers->WaitUntil([&] { return FPlayers->FDisconnects.size() == 1; }));

  auto second = OpenWs();
  // The new socket takes over the old session ID, so the player layer logs Session, Reconnect and
  // Echo under the same id.
  ASSERT_TRUE(second->SendText(R"({"Response":"Reconnect","ID":")" + id + R"("})"));
  ASSERT_TRUE(second->SendText(R"({"Response":"Echo","Text":"abc"})"));
  auto frame = second->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Payload, R"({"Command":"Echo","Size":3})");
  EXPECT_EQ(FPlayers->Packets(),
            (std::vector<std::string>{id + ":Session", id + ":Reconnect", id + ":Echo"}));
}

TEST_F(WebSocketTest, SessionThatVanishedLetsTheConnectionStartAgain) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  std::string id = OpenSession(*client);
  // Forget drops the session only in the player layer. The connection then ignores packets until a
  // new Session arrives, and that session gets S2 rather than reusing S1.
  FPlayers->Forget(id);
  ASSERT_TRUE(client->SendText(R"({"Response":"Echo"})"));  // no session: ignored
  EXPECT_EQ(OpenSession(*client), "S2");
}

TEST_F(WebSocketTest, PushFromAnotherThreadWakesTheWriterAndKeepsOrder) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  std::string id = OpenSession(*client);
  TWsConnectionPtr conn = FPlayers->Connection(id);
  ASSERT_TRUE(conn);
  std::thread game([conn] {
    for (int i = 0; i < 300; ++i) conn->Push("{\"N\":" + std::to_string(i) + "}");
  });
  // All 300 pushes are queued before any are read, and they must arrive in push order.
  game.join();
  for (int i = 0; i < 300; ++i) {
    auto frame = client->Receive();
    ASSERT_TRUE(frame) << i;
    ASSERT_EQ(frame->Payload, "{\"N\":" + std::to_string(i) + "}");
  }
  // FramesOut is counted when each write completes, so it can lag behind what the client has
  // already read.
  EXPECT_TRUE(Eventually([&] { return conn->FramesOut() == 300u; })) << conn->FramesOut();
  EXPECT_NE(conn->LastSendTick(), 0u);
}

TEST_F(WebSocketTest, FinishSendsWhatIsQueuedThenTheCloseCode) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  TWsConnectionPtr conn = FPlayers->Connection(OpenSession(*client));
  conn->Push("farewell");
  // Finish sends everything already queued and then the close code. Push returns false once Finish
  // has run.
  conn->Finish(4000);
  EXPECT_FALSE(conn->Push("too late"));
  auto text = client->Receive();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Payload, "farewell");
  auto close = client->Receive();
  ASSERT_TRUE(close);
  EXPECT_EQ(close->CloseCode(), 4000);
  EXPECT_TRUE(client->WaitClosed());
}

TEST_F(WebSocketTest, IdleSessionGetsTheKeepAlivePing) {
  // Two pings 50ms apart show the keep-alive repeats while the session stays silent.
  FTimings.PingInterval = 50ms;
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  OpenSession(*client);
  auto frame = client->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Payload, R"({"Command":"Ping","Pong":"No"})");
  frame = client->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Payload, R"({"Command":"Ping","Pong":"No"})");
}

TEST_F(WebSocketTest, ExceptionInThePlayerLayerIsLoggedAndEndsTheConnection) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  OpenSession(*client);
  // The player layer throws on this packet. The error must be logged once by the player layer and
  // once by the server, with a stack trace line, and the connection is ended.
  ASSERT_TRUE(client->SendText(R"({"Response":"Throw"})"));
  EXPECT_TRUE(client->WaitClosed());
  std::string errors = Errors();
  EXPECT_NE(errors.find("PlayerExecute error: boom"), std::string::npos) << errors;
  EXPECT_NE(errors.find("WSServerExecute error: boom"), std::string::npos) << errors;
  EXPECT_NE(errors.find("WSServerExecute stack trace 7.30: "), std::string::npos) << errors;
}

TEST_F(WebSocketTest, RogueHandshakeIsClosedUnansweredAndLogged) {
  Set("ProxyIPHeader", "X-Forwarded-For");
  ASSERT_EQ(Start(), "");
  TWebSocketClient client;
  ASSERT_TRUE(client.Connect("127.0.0.1", Port(skWS)));
  TWsHandshake options;
  // An empty key makes the handshake rogue. The socket is closed with no answer, and the log names
  // the forwarded address with the real peer as proxy.
  options.Key = "";
  options.ExtraLines = {"X-Forwarded-For: 10.9.8.7"};
  EXPECT_FALSE(client.Handshake(options));
  EXPECT_TRUE(client.Closed());
  EXPECT_EQ(client.AnswerHead(), "");
  std::string expected = "Rogue connection on port " + std::to_string(Port(skWS)) +
                         " rejected from 10.9.8.7 (proxy 127.0.0.1)";
  EXPECT_TRUE(Eventually([&] { return Events().find(expected) != std::string::npos; })) << Events();

  // With LogRogue off the connection is still closed, and the log is not checked.
  Set("LogRogue", "No");
  TWebSocketClient quiet;
  ASSERT_TRUE(quiet.Connect("127.0.0.1", Port(skWS)));
  EXPECT_FALSE(quiet.Handshake(options));
  EXPECT_TRUE(quiet.Closed());
}

TEST_F(WebSocketTest, ProxyHeaderGivesTheClientAddress) {
  // The header name is configured with spaces and sent in lower case with padding around the
  // value, so both are trimmed and the name matches regardless of case.
  Set("ProxyIPHeader", " X-Real-IP ");
  ASSERT_EQ(Start(), "");
  TWsHandshake options;
  options.ExtraLines = {"x-real-ip:   203.0.113.9  "};
  auto client = OpenWs(options);
  TWsConnectionPtr conn = FPlayers->Connection(OpenSession(*client));
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->ClientIP(), "203.0.113.9");
  // The proxy address is the socket's peer, while the client address comes from the header.
  EXPECT_EQ(conn->ProxyIP(), "127.0.0.1");
  EXPECT_EQ(conn->PeerIP(), "127.0.0.1");
  EXPECT_FALSE(conn->Secure());
}

TEST_F(WebSocketTest, PlayersAreRefusedWhileTheGameServerIsDown) {
  // While the game server is down, player handshakes are closed without an answer.
  FState.SetRunning(false);
  ASSERT_EQ(Start(), "");
  TWebSocketClient client;
  ASSERT_TRUE(client.Connect("127.0.0.1", Port(skWS)));
  EXPECT_FALSE(client.Handshake());
  EXPECT_TRUE(client.Closed());
  EXPECT_EQ(client.AnswerHead(), "");
}

// The stub greets each admin connection, answers every message prefixed with "got ", and counts
// disconnects. The count is atomic because the server's thread updates it while the test reads it.
class TTestAdmin : public TAdminGateway {
 public:
  void Connected(const TWsConnectionPtr& conn) override { conn->Push("hello admin"); }
  void Message(const TWsConnectionPtr& conn, const std::string& text) override {
    conn->Push("got " + text);
  }
  void Disconnected(const TWsConnectionPtr&) override { ++Disconnects; }
  std::atomic<int> Disconnects{0};
};

TEST_F(WebSocketTest, AdminConnectionsAreServedOfflineAndNeverCounted) {
  FState.SetRunning(false);
  // Admin connections on /ADMIN are served while the game is down and are not counted, so a limit
  // of 1 still admits the second one.
  Set("MaxWSConnections", "1");
  auto admin = std::make_shared<TTestAdmin>();
  Admin = admin;
  ASSERT_EQ(Start(), "");
  TWsHandshake options;
  options.Path = "/ADMIN";
  auto first = OpenWs(options);
  auto second = OpenWs(options);
  for (auto* client : {first.get(), second.get()}) {
    auto hello = client->Receive();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Payload, "hello admin");
    ASSERT_TRUE(client->SendText("Ping"));
    auto answer = client->Receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Payload, "got Ping");
  }
  EXPECT_EQ(FListeners->ConnectionTable()->TCPCount(), 0u);
  first->Close();
  second->Close();
  EXPECT_TRUE(Eventually([&] { return admin->Disconnects == 2; }));
}

TEST_F(WebSocketTest, IdleSweepClosesSilentConnectionsAndCountsThem) {
  TManualClock clock;
  TClockScope scope(&clock);
  // The manual clock drives the sweep. With ConnectionSweep at 5, four minutes of silence is not
  // enough, but the fifth minute closes the idle connection.
  Set("ConnectionSweep", "5");
  Set("MaxWSConnectionsIP", "1");
  FState.SetRunning(true);
  ASSERT_EQ(Start(), "");
  auto idle = OpenWs();
  ASSERT_TRUE(Eventually([&] { return FListeners->ConnectionTable()->TCPCount() == 1; }));
  // MaxWSConnectionsIP of 1 refuses this one, and the sweep report counts it as one rejection.
  auto refused = OpenWs();  // counted as one rejection
  ASSERT_TRUE(refused->WaitClosed());
  clock.Advance(std::chrono::minutes(4));
  EXPECT_EQ(FListeners->SweepIdleConnections(), 0);
  clock.Advance(std::chrono::minutes(1));
  EXPECT_EQ(FListeners->SweepIdleConnections(), 1);
  EXPECT_TRUE(idle->WaitClosed());
  std::string events = Events();
  EXPECT_NE(events.find("|Connect|WS port sweeps: 1"), std::string::npos) << events;
  EXPECT_NE(events.find("|Connect|WS port rejections: 1"), std::string::npos) << events;
  // Only the WS port is reported, because the HTTP port had no sweeps or rejections.
  EXPECT_EQ(events.find("HTTP port"), std::string::npos) << events;
}

TEST_F(WebSocketTest, TrafficIsCounted) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  OpenSession(*client);
  ASSERT_TRUE(client->SendText(R"({"Response":"Echo","Text":"hello"})"));
  ASSERT_TRUE(client->Receive());
  // Counted once each write completes, which may be just after the client read it.
  EXPECT_TRUE(Eventually([&] { return FState.BytesOut() > 129u + 20u; }))
      << FState.BytesOut() << " bytes: the 101 answer and one frame at least";
  // BytesIn covers the handshake request and the frames the client sent.
  EXPECT_GT(FState.BytesIn(), 150u);
}

TEST_F(WebSocketTest, StopClosesEveryConnectionAndTellsTheGateway) {
  ASSERT_EQ(Start(), "");
  auto a = OpenWs();
  auto b = OpenWs();
  OpenSession(*a);
  OpenSession(*b);
  // Stop closes both sockets, reports two disconnects to the player gateway, and leaves no
  // connections.
  FListeners->Stop();
  EXPECT_TRUE(a->WaitClosed());
  EXPECT_TRUE(b->WaitClosed());
  EXPECT_TRUE(FPlayers->WaitUntil([&] { return FPlayers->FDisconnects.size() == 2; }));
  EXPECT_EQ(FListeners->ConnectionCount(), 0u);
}

TEST_F(WebSocketTest, SessionsMayKeepTheirConnectionAfterTheListenersAreGone) {
  ASSERT_EQ(Start(), "");
  auto client = OpenWs();
  TWsConnectionPtr conn = FPlayers->Connection(OpenSession(*client));
  ASSERT_TRUE(conn);
  // Destroying the listeners puts the connection into closing: Push is refused, while
  // SetSessionID, Finish, Close and ClientIP still work on the object the session keeps.
  FListeners.reset();
  EXPECT_TRUE(conn->Closing());
  EXPECT_FALSE(conn->Push("nobody writes this"));
  conn->SetSessionID("S9");
  conn->Finish(4000);
  conn->Close();
  EXPECT_EQ(conn->ClientIP(), "127.0.0.1");
}

}  // namespace
}  // namespace q7::test
