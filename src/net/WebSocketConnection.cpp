/*
 * Serves one WebSocket connection, plain or TLS, from the accept to the close. Run drives Guarded,
 * which runs Serve: TLS start, the handshake lines read under a deadline, then Accept's checks and
 * answer. Serve then spawns the writer coroutine and stays on as the reader, and whatever ends
 * Serve, Guarded shuts down, tells the gateway and removes the connection from its tables. Reader
 * and writer share one executor: the reader hands pongs to the writer through FPong and wakes it
 * by cancelling FWakeTimer. Other threads reach that executor only through posts (WakeWriter,
 * CloseNow, RunAfter), and Shutdown sets FShut, which ends the writer's loop.
 */
#include "net/WebSocketConnection.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Json.h"
#include "core/Log.h"
#include "core/NetText.h"
#include "core/ThreadGuard.h"
#include "core/Version.h"
#include "net/ConnectionLaunch.h"
#include "net/NetStream.h"
#include "net/WebSocketFrame.h"
#include "net/WebSocketHandshake.h"
#include "net/WebSocketMessage.h"
#include "net/WsHandle.h"
#include "platform/Clock.h"

namespace q7 {
namespace {

using std::chrono::steady_clock;

// ReadLine gives up once this many bytes are buffered without a newline.
constexpr size_t kMaxHandshakeLine = 16384;
// The most queued texts the writer takes and frames into one write.
constexpr size_t kWriteBatch = 100;
// Read and write buffers up to this size stay with a connection between uses.
constexpr size_t kKeptBuffer = 4096;
// Sent as a text frame once a player connection with a bound session has written nothing for
// PingInterval.
constexpr std::string_view kPing = R"({"Command":"Ping","Pong":"No"})";

void LogExecuteError(const std::string& message) {
  LogErrorLines("WSServerExecute", "WSServerExecute", message);
}

template <class Stream>
class TWsServerConnection final : public TNetConnection,
                                  public TWsLink,
                                  public std::enable_shared_from_this<TWsServerConnection<Stream>> {
 public:
  // Passed on in TWsAddresses so the handle can tell WSS from WS.
  static constexpr bool kTls = std::is_same_v<Stream, TTlsStream>;

  // The wake timer, and every later post, use the lowest layer's executor. FClientIP starts as the
  // peer address and is replaced in Accept when a proxy header names the client.
  TWsServerConnection(TNetContext& context, Stream stream, std::shared_ptr<asio::ssl::context> tls)
      : FContext(context),
        FTls(std::move(tls)),
        FStream(std::move(stream)),
        FWakeTimer(Lowest(FStream).get_executor()),
        FLastSend(steady_clock::now()) {
    FPeer = PeerAddress(Lowest(FStream));
    FLocalPort = LocalPort(Lowest(FStream));
    FClientIP = FPeer;
    SetName("WebSocket Connect (" + FPeer + ")");
  }

  static asio::awaitable<void> Run(std::shared_ptr<TWsServerConnection> self) {
    co_await self->Guarded();
  }

  // TKillable: the sweep and Stop close the connection.
  void Kill() override { CloseNow(); }

  // TWsLink: what the handle asks. Any thread.
  void WakeWriter() override {
    // The weak capture makes a wake posted after the object is gone do nothing. Cancelling the
    // timer ends the writer's wait, so it looks at the queue again.
    asio::post(Lowest(FStream).get_executor(), [weak = this->weak_from_this()] {
      if (auto self = weak.lock()) self->FWakeTimer.cancel();
    });
  }
  void CloseNow() override {
    // The strong capture keeps the object alive until Shutdown has run on its executor, whichever
    // thread called.
    asio::post(Lowest(FStream).get_executor(),
               [self = this->shared_from_this()] { self->Shutdown(); });
  }
  void RunAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
    // The timer is held by its own handler, so it lives until it fires. The task is skipped on a
    // cancelled wait, on a gone object or on a shut connection, and its exceptions are only
    // logged.
    auto timer = std::make_shared<asio::steady_timer>(Lowest(FStream).get_executor(), delay);
    timer->async_wait([timer, weak = this->weak_from_this(),
                       task = std::move(task)](const boost::system::error_code& ec) {
      auto self = weak.lock();
      if (ec || !self || self->FShut) return;
      try {
        task();
      } catch (const std::exception& e) {
        LogExecuteError(e.what());
      }
    });
  }
  void SessionBound(const std::string& id) override {
    // FRec exists only once Accept has let the connection through, so a bind before that leaves
    // the table's ID unset.
    if (FRec) FContext.Connections.SetID(*FRec, id);
    WakeWriter();  // the keep-alive ping starts or stops
  }

 private:
  // Every exit from Serve comes through here, whether normal, early or by exception. Shutdown runs
  // first, then the gateway's Disconnected, then the connection record and registry entries go.
  asio::awaitable<void> Guarded() {
    try {
      co_await Serve();
    } catch (const std::exception& e) {
      LogExecuteError(e.what());
    }
    Shutdown();
    NotifyDisconnect();
    if (FRec) FContext.Connections.RemoveConn(*FRec);
    FContext.Registry.Remove(*this);
  }

  asio::awaitable<void> Serve() {
    // The deadline is armed for HandshakeTimeout around the TLS start and again around each
    // handshake line, and disarmed after each step.
    TDeadline deadline(Lowest(FStream));
    deadline.Arm(FContext.Timings.HandshakeTimeout);
    boost::system::error_code tlsError = co_await StartTls(FStream);
    bool ok = !tlsError;
    deadline.Disarm();
    if (!ok) co_return;
    // Lines are read until an empty one or the reader's line cap. The proxy header name comes from
    // the ProxyIPHeader setting.
    THandshakeReader reader(FContext.Settings.Text("ProxyIPHeader"));
    while (!reader.Done()) {
      std::string line;
      deadline.Arm(FContext.Timings.HandshakeTimeout);
      ok = co_await ReadLine(line);
      deadline.Disarm();
      if (!ok) co_return;
      reader.AddLine(line);
    }
    bool accepted = co_await Accept(reader.Info());
    if (!accepted) co_return;
    // The writer starts only after a successful upgrade. It holds its own shared_ptr and runs
    // beside this reader on the same executor.
    asio::co_spawn(Lowest(FStream).get_executor(), WriteLoop(this->shared_from_this()),
                   asio::detached);
    // An admin gateway exception here ends the connection before any frame is read.
    // FAdminConnected records that Disconnected is owed later.
    if (FAdmin) {
      try {
        FContext.Admin->Connected(FHandle);
        FAdminConnected = true;
      } catch (const std::exception& e) {
        LogExecuteError(e.what());
        co_return;
      }
    }
    co_await ReadLoop();
  }

  // The handshake's answer and the checks around it; true when the
  // connection goes on to exchange frames.
  asio::awaitable<bool> Accept(const THandshakeInfo& info) {
    // A proxy-supplied address becomes the client, and the socket's peer is then kept as the
    // proxy.
    if (!info.ClientIP.empty()) {
      FClientIP = info.ClientIP;
      FProxyIP = FPeer;
    }
    FAddressText = IPWithProxy(FClientIP, FProxyIP);
    // Without a key nothing is answered and the socket just closes; the event is logged only when
    // LogRogue is set.
    if (info.Key.empty()) {
      SetName("WebSocket Rogue (" + FClientIP + ")");
      if (FContext.Settings.Bool("LogRogue")) {
        AddPeerEvent("Connect", "Rogue connection", "Rogue connection on port " + std::to_string(FLocalPort) +
                                " rejected from " + FAddressText);
      }
      co_return false;
    }
    // A key is present, but the request does not ask for websocket version 13, so it gets the 400
    // answer and then the close.
    if (!info.Valid()) {
      SetName("WebSocket Rogue (" + FClientIP + ")");
      co_await WriteRaw(BadHandshakeAnswer());
      co_return false;
    }
    FAdmin = info.Admin;
    // Admin connections need the admin gateway, and player ones need a running server and the
    // player gateway. Otherwise the connection closes without any answer.
    bool served = FAdmin ? FContext.Admin != nullptr
                         : FContext.State.Running() && FContext.Players != nullptr;
    if (!served) {
      SetName("WebSocket Offline (" + FClientIP + ")");
      co_return false;
    }
    const std::string upgrade = SwitchingProtocolsAnswer(info.Key);
    bool answered = co_await WriteRaw(upgrade);
    if (!answered) co_return false;
    // This check runs after the 101 answer, so a refusal is sent as a 4000 close frame. A request
    // with no Origin line is refused as well.
    if (FContext.Settings.Bool("SameOriginPolicy") &&
        (!info.HasOrigin || info.Origin != info.Host)) {
      co_await CloseWith(4000);
      SetName("WebSocket Origin (" + FClientIP + ")");
      co_return false;
    }
    // FRec and FHandle exist only from here on; NotifyDisconnect and Guarded test them for earlier
    // exits.
    FRec =
        std::make_shared<TConnectRec>(this->weak_from_this(), FClientIP, FProxyIP, false, FAdmin);
    TWsAddresses addresses{FClientIP, FProxyIP, FPeer, FLocalPort, kTls};
    FHandle = std::make_shared<TWsHandle>(
        this->weak_from_this(), std::move(addresses),
        FAdmin ? TWsConnection::kAdminQueueLimit : TWsConnection::kPlayerQueueLimit);
    // Admin connections are not entered in the connection table.
    if (FAdmin) {
      SetName("WebSocket Admin (" + FAddressText + ")");
      co_return true;
    }
    // A refusal is closed with 4000 plus the answer's value; for example, an answer of value 2
    // closes with 4002.
    TConnectAnswer answer = FContext.Connections.AddTCP(FRec);
    if (answer != caAccepted) {
      co_await CloseWith(static_cast<uint16_t>(4000 + answer));
      co_return false;
    }
    SetName("WebSocket Player (" + FAddressText + ")");
    // A player that has bound no session after SessionWait is shut. RunAfter runs this only while
    // the object exists and is not shut.
    RunAfter(FContext.Timings.SessionWait, [this] {
      if (FHandle->SessionID().empty()) Shutdown();
    });
    co_return true;
  }

  asio::awaitable<void> ReadLoop() {
    for (;;) {
      // Each pass parses at most one message from the front of FIn and erases the bytes it used. A
      // partial frame stays buffered for the next read.
      TMessage message = FReader.Next(FIn);
      FIn.erase(0, message.Consumed);
      switch (message.Kind) {
        case mkIncomplete: {
          // An idle connection keeps no read buffer.
          if (FIn.empty() && FIn.capacity() > kKeptBuffer) std::string().swap(FIn);
          // False on a failed wait or read ends the reader.
          bool more = co_await ReadMore(512);
          if (!more) co_return;
          continue;
        }
        case mkPing:
          // Only the last ping's pong is kept: a second ping before the writer runs replaces the
          // first.
          FPong = PongFrame(message.Payload);
          FWakeTimer.cancel();
          continue;
        case mkClose:
        case mkError:
          // The writer answers with the close code and closes after the pause.
          if (message.Kind == mkError) FHandle->ClearQueue();
          FHandle->Finish(message.Code);
          // The reader keeps reading so the client's bytes are taken off the socket. It stops once
          // the writer has set FShut or a read fails.
          co_await DrainUntilShut();
          co_return;
        case mkText:
          break;
      }
      // Once the handle reports closing, text messages are parsed but not handed on; pings are
      // still answered.
      if (FHandle->Closing()) continue;
      // False means a gateway exception; the reader ends and Guarded shuts the connection down.
      bool goOn = FAdmin ? AdminMessage(message.Payload) : PlayerMessage(message.Payload);
      if (!goOn) co_return;
    }
  }

  // Reads and drops what still comes until the writer has closed the socket.
  asio::awaitable<void> DrainUntilShut() {
    while (!FShut) {
      // Nothing is parsed any more, so each chunk is simply discarded.
      FIn.clear();
      bool more = co_await ReadMore(512);
      if (!more) co_return;
    }
  }

  bool AdminMessage(const std::string& text) {
    try {
      FContext.Admin->Message(FHandle, text);
      return true;
    } catch (const std::exception& e) {
      LogExecuteError(e.what());
      return false;
    }
  }

  // With a bound session the packet goes to that session. If ProcessPacket returns false, the ID
  // is cleared and the same packet is tried as a Session or Reconnect response. Any other packet
  // without a session is ignored.
  bool PlayerMessage(const std::string& text) {
    TPlayerGateway& players = *FContext.Players;
    const TWsConnectionPtr self = FHandle;
    try {
      TPacket packet = JSONObjectParse(text);
      std::string id = FHandle->SessionID();
      if (!id.empty()) {
        if (Process(id, packet)) return true;
        FHandle->SetSessionID("");  // the session is gone: wait for Session or Reconnect
      }
      std::string response = packet.Value("Response");
      if (response == "Session") {
        std::string newID = players.CreateSession(self);
        // An empty ID means the gateway made no session; the connection is finished with close
        // code 4003.
        if (newID.empty()) {
          FHandle->Finish(4003);
          return true;
        }
        FHandle->SetSessionID(newID);
        SetName("WebSocket Player (" + newID + " - " + FAddressText + ")");
        Process(newID, packet);
      } else if (response == "Reconnect") {
        std::string oldID = packet.Value("ID");
        if (players.RecordReconnection(oldID, self)) {
          Process(oldID, packet);
        } else {
          // The reconnection was refused: an expiry message marked Disconnect is sent, then
          // Finish(0) closes after the pause without a close frame.
          FHandle->Push(R"({"Command":"Message","Text":)" +
                        JSONQuote(FContext.Text("MessageSessionExpired", 0)) +
                        R"(,"Disconnect":"Yes"})");
          FHandle->Finish(0);
        }
      }
      return true;
    } catch (const std::exception& e) {
      LogExecuteError(e.what());
      return false;
    }
  }

  // ProcessPacket; its exceptions get their own line before the pass's.
  bool Process(const std::string& id, const TPacket& packet) {
    try {
      return FContext.Players->ProcessPacket(id, packet, FHandle);
    } catch (const std::exception& e) {
      AddError(std::string("PlayerExecute error: ") + e.what());
      // The rethrow lets PlayerMessage log it as well and end the connection.
      throw;
    }
  }

  // Runs once, from Guarded. The admin gateway hears Disconnected only if Connected succeeded, and
  // the players gateway only when a session is bound. Exceptions are recorded, not rethrown, so
  // the cleanup goes on.
  void NotifyDisconnect() {
    if (!FHandle) return;
    const TWsConnectionPtr self = FHandle;
    try {
      if (FAdmin) {
        if (FAdminConnected) FContext.Admin->Disconnected(self);
      } else if (FContext.Players) {
        std::string id = FHandle->SessionID();
        if (!id.empty()) FContext.Players->Disconnected(id, self);
      }
    } catch (const std::exception& e) {
      AddError(std::string("WSServerDisconnect error: ") + e.what());
    }
  }

  // The writer: sleeps on FWakeTimer until a push (or the ping) is due.
  static asio::awaitable<void> WriteLoop(std::shared_ptr<TWsServerConnection> self) {
    try {
      co_await self->Write();
    } catch (const std::exception& e) {
      LogExecuteError(e.what());
    }
    // However the writer ends, the whole connection is shut down, so the reader does not go on
    // alone.
    self->Shutdown();
  }

  asio::awaitable<void> Write() {
    std::vector<std::string> batch;
    std::string out;
    const auto pingInterval = FContext.Timings.PingInterval;
    while (!FShut) {
      // A pending pong is written ahead of any queued text.
      if (!FPong.empty()) {
        const std::string pong = std::move(FPong);
        FPong.clear();
        if (!co_await WriteRaw(pong)) co_return;
        continue;
      }
      batch.clear();
      // Up to kWriteBatch texts leave the queue together.
      FHandle->Queue().TakeBatch(batch, kWriteBatch);
      if (batch.empty()) {
        // An idle connection keeps no write buffer: a session's first
        // answers (the language texts) fill some 35 KB once.
        if (out.capacity() > kKeptBuffer) std::string().swap(out);
        if (FHandle->Finishing()) {
          co_await FinishNow();
          co_return;
        }
        // Only a player connection with a bound session and a positive interval pings. Otherwise
        // the due time is max, and only a cancel ends the wait. With a 30 s interval and the last
        // write at t, a wake at t+10 s re-arms for t+30 s, and at t+30 s, with the queue still
        // empty, the ping is sent.
        bool pinging = !FAdmin && pingInterval.count() > 0 && !FHandle->SessionID().empty();
        auto due = pinging ? FLastSend + pingInterval : steady_clock::time_point::max();
        if (!pinging || steady_clock::now() < due) {
          FWakeTimer.expires_at(due);
          boost::system::error_code ec;
          // The error is absorbed: a cancel is the normal wake-up, and the loop looks again.
          co_await FWakeTimer.async_wait(WithError(ec));
          continue;
        }
        batch.emplace_back(kPing);
      }
      out.clear();
      for (const auto& text : batch) AppendTextFrame(out, text);
      bool written = co_await WriteRaw(out);
      if (!written) co_return;
      // The send counters, the ping clock and the table tick advance only after a full write, so
      // any write postpones the next ping.
      FHandle->CountSent(batch.size(), GetTickCount32());
      FLastSend = steady_clock::now();
      FContext.Connections.Tick(*FRec);
      // Up to 64 KB of buffer is kept for the next batch; a larger one is released at once.
      if (out.capacity() > 65536) std::string().swap(out);
    }
  }

  asio::awaitable<void> FinishNow() {
    uint16_t code = FHandle->FinishCode();
    // Code 0 means no close frame, only the pause before the socket closes.
    if (code != 0) {
      co_await CloseWith(code);
    } else {
      co_await Pause(FContext.Timings.ClosePause);
    }
    Shutdown();
  }

  // A close frame, then the pause before the socket closes.
  asio::awaitable<void> CloseWith(uint16_t code) {
    const std::string frame = CloseFrame(code);
    bool written = co_await WriteRaw(frame);
    // The pause runs only when the close frame went out.
    if (written) co_await Pause(FContext.Timings.ClosePause);
  }

  asio::awaitable<bool> WriteRaw(const std::string& bytes) {
    boost::system::error_code ec;
    size_t n = co_await asio::async_write(FStream, asio::buffer(bytes), WithError(ec));
    // The count is whatever async_write transferred, even when the write failed.
    FContext.State.AddBytesOut(n);
    co_return !ec;
  }

  // One line of the opening request, without its line end.
  asio::awaitable<bool> ReadLine(std::string& line) {
    for (;;) {
      size_t end = FIn.find('\n');
      if (end != std::string::npos) {
        line.assign(FIn, 0, end);
        // Stripping the CR accepts both CR LF and bare LF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        FIn.erase(0, end + 1);
        co_return true;
      }
      // The size test runs only when no newline is buffered.
      if (FIn.size() > kMaxHandshakeLine) co_return false;
      bool more = co_await ReadMore(1024);
      if (!more) co_return false;
    }
  }

  asio::awaitable<bool> ReadMore(size_t minimum) {
    // The read waits until the socket is readable, then reads up to ReadSize's size for the
    // minimum. FIn is grown for that read and then trimmed to what arrived.
    boost::system::error_code waitError = co_await WaitReadable(FStream);
    if (waitError) co_return false;
    size_t want = ReadSize(FStream, minimum);
    size_t old = FIn.size();
    FIn.resize(old + want);
    boost::system::error_code ec;
    size_t n =
        co_await FStream.async_read_some(asio::buffer(FIn.data() + old, want), WithError(ec));
    FIn.resize(old + n);
    FContext.State.AddBytesIn(n);
    co_return !ec;
  }

  // On the strand.
  void Shutdown() {
    // The handle is marked and its queue closed on every call. The socket close and timer cancel
    // happen only once, and the cancel lets the writer see FShut.
    if (FHandle) {
      FHandle->MarkClosing();
      FHandle->Queue().Close();
    }
    if (FShut) return;
    FShut = true;
    CloseSocket(Lowest(FStream));
    FWakeTimer.cancel();
  }

  TNetContext& FContext;
  // Keeps the TLS context alive for as long as the stream that uses it.
  const std::shared_ptr<asio::ssl::context> FTls;
  Stream FStream;
  std::string FPeer;
  uint16_t FLocalPort = 0;
  // Fixed before any gateway sees the connection.
  std::string FClientIP;
  std::string FProxyIP;
  std::string FAddressText;
  bool FAdmin = false;
  TConnectRecPtr FRec;
  // The session layers' view; it outlives this object when they keep it.
  std::shared_ptr<TWsHandle> FHandle;

  // On the strand only.
  std::string FIn;
  TMessageReader FReader;
  std::string FPong;  // the answer to the last ping, not yet written
  asio::steady_timer FWakeTimer;
  steady_clock::time_point FLastSend;
  bool FShut = false;
  bool FAdminConnected = false;
};

}  // namespace

// Hands the socket to StartConnection, which builds a TWsServerConnection for it.
void StartWebSocketConnection(TNetContext& context, tcp::socket socket,
                              std::shared_ptr<asio::ssl::context> tls) {
  StartConnection<TWsServerConnection>(context, std::move(socket), std::move(tls));
}

}  // namespace q7
