/*
 * Starts and stops the network side: up to four servers (HTTP, WS and, when SSL is on, HTTPS and
 * WSS), each bound on the configured local addresses. Every acceptor runs an accept coroutine on
 * its own strand that hands sockets to the HTTP or WebSocket connection, and an optional sweep
 * coroutine kills idle connections on a timer. A pool of I/O threads runs the shared io_context.
 * Start may run once. Stop closes the acceptors, kills the connections, waits for them, then stops
 * the threads. The destructor calls Stop, and a second Stop does nothing.
 */
#include "net/Listeners.h"

#include <array>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/Log.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "net/Asio.h"
#include "net/HttpConnection.h"
#include "net/NetContext.h"
#include "net/NetStream.h"
#include "net/TlsContext.h"
#include "net/WebSocketConnection.h"
#include "platform/ThreadName.h"

namespace q7 {
namespace {

struct TServerInfo {
  const char* Label;    // in log lines and listener names
  const char* PortKey;  // the setting with its port
  bool Http;
  bool Tls;
};

// Ports and Port index Servers by a TServerKind, so each entry's position is what that kind
// selects.
constexpr std::array<TServerInfo, 4> kServers{{
    {"HTTP", "HTTPPort", true, false},
    {"WS", "WSPort", false, false},
    {"HTTPS", "HTTPSPort", true, true},
    {"WSS", "WSSPort", false, true},
}};

// How long Stop waits for connections to end after closing them.
constexpr std::chrono::seconds kStopWait{5};
// After a failed accept (out of file handles) the listener waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{50};

struct TBinding {
  std::unique_ptr<tcp::acceptor> Acceptor;
  uint16_t Port = 0;
  std::string Name;
};

struct TServer {
  std::vector<TBinding> Bindings;
  std::shared_ptr<asio::ssl::context> Tls;
};

// The local addresses of `LocalIP`: "All" gives none (every address).
std::vector<std::string> LocalAddresses(const std::string& setting) {
  std::vector<std::string> addresses;
  if (setting == "All") return addresses;
  for (const std::string& line : SplitText(ReplaceAll(setting, ", ", "\n"), "\n")) {
    std::string address(Trim(line));
    if (!address.empty()) addresses.push_back(address);
  }
  return addresses;
}

std::string BindError(const std::string& address, uint16_t port,
                      const boost::system::error_code& ec) {
  return "Could not bind socket to " + address + " port " + std::to_string(port) + ": " +
         ec.message();
}

}  // namespace

struct TListeners::TImpl {
  // Declared in this order so that the acceptors go before the I/O context
  // and the context (which connections refer to) goes last.
  std::unique_ptr<TNetContext> Context;
  asio::io_context Io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Work;
  std::array<TServer, 4> Servers;
  std::vector<std::thread> Threads;
  bool Started = false;
  bool Stopped = false;

  TErrorText Activate(size_t index, const std::vector<std::string>& addresses);
  TErrorText Bind(TServer& server, const std::string& address, uint16_t port);
  asio::awaitable<void> AcceptLoop(tcp::acceptor& acceptor, size_t index);
  asio::awaitable<void> SweepLoop(TListeners& owner);
};

TErrorText TListeners::TImpl::Bind(TServer& server, const std::string& address, uint16_t port) {
  // Each acceptor has its own strand, so its accepts and its close posted by Stop never overlap.
  auto acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(Io));
  boost::system::error_code ec;
  if (address.empty()) {
    // Every address: one dual-stack socket, or IPv4 alone without IPv6.
    acceptor->open(tcp::v6(), ec);
    if (!ec) acceptor->set_option(asio::ip::v6_only(false), ec);
    if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor->bind(tcp::endpoint(tcp::v6(), port), ec);
    // A port in use or a denied port would fail the same way on IPv4, so only other errors (no
    // IPv6 support, for instance) fall back to IPv4.
    if (ec && ec != asio::error::address_in_use && ec != asio::error::access_denied) {
      acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(Io));
      ec.clear();
      acceptor->open(tcp::v4(), ec);
      if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
      if (!ec) acceptor->bind(tcp::endpoint(tcp::v4(), port), ec);
    }
    if (ec) return BindError("every address", port, ec);
  } else {
    asio::ip::address local = asio::ip::make_address(address, ec);
    if (ec) return "Invalid local IP address: " + address;
    tcp::endpoint endpoint(local, port);
    acceptor->open(endpoint.protocol(), ec);
    // A given IPv6 address listens on IPv6 alone, leaving IPv4 to its own entries.
    if (!ec && local.is_v6()) acceptor->set_option(asio::ip::v6_only(true), ec);
    if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (ec) return BindError(address, port, ec);
  }
  acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return BindError(address.empty() ? "every address" : address, port, ec);
  TBinding binding;
  // Read back from the socket, so port 0 records the port the system chose.
  binding.Port = acceptor->local_endpoint(ec).port();
  binding.Acceptor = std::move(acceptor);
  server.Bindings.push_back(std::move(binding));
  return {};
}

TErrorText TListeners::TImpl::Activate(size_t index, const std::vector<std::string>& addresses) {
  const TServerInfo& info = kServers[index];
  TServer& server = Servers[index];
  const TNetSettings& settings = Context->Settings;
  int32_t port = settings.Port(info.PortKey);
  // A negative value is how Port reports a setting that is not a valid port.
  if (port < 0) {
    return std::string("Invalid ") + info.PortKey + ": " + settings.Text(info.PortKey);
  }
  if (info.Tls) {
    TErrorText error;
    server.Tls = MakeTlsContext(settings, error);
    if (!server.Tls) return error;
  }
  std::vector<std::string> targets = addresses.empty() ? std::vector<std::string>{""} : addresses;
  for (const std::string& address : targets) {
    TErrorText error = Bind(server, address, static_cast<uint16_t>(port));
    if (!error.empty()) {
      // One address failing drops every binding of this server; the acceptors already bound close
      // as they are destroyed.
      server.Bindings.clear();
      return std::string(info.Label) + " server: " + error;
    }
  }
  int number = 0;
  for (TBinding& binding : server.Bindings) {
    // Numbered from 1 across the server's addresses: "HTTP Listening #1", "HTTP Listening #2".
    binding.Name = std::string(info.Label) + " Listening #" + std::to_string(++number);
  }
  return {};
}

asio::awaitable<void> TListeners::TImpl::AcceptLoop(tcp::acceptor& acceptor, size_t index) {
  const TServerInfo& info = kServers[index];
  std::shared_ptr<asio::ssl::context> tls = Servers[index].Tls;
  bool reported = false;
  for (;;) {
    // Each accepted socket gets a fresh strand, on which its connection then runs.
    tcp::socket socket(asio::make_strand(Io));
    boost::system::error_code ec;
    co_await acceptor.async_accept(socket, WithError(ec));
    // A closed acceptor or an aborted accept means Stop ran: the loop ends.
    if (!acceptor.is_open() || ec == asio::error::operation_aborted) co_return;
    if (ec) {
      // Out of file handles, most likely: say so once, retry shortly.
      if (!reported)
        AddError(std::string(info.Label) + " listener: accept failed: " + ec.message());
      reported = true;
      co_await Pause(kAcceptRetry);
      continue;
    }
    // Cleared on success, so the next failure is reported again.
    reported = false;
    // A failure to set no-delay is ignored; the connection starts anyway.
    socket.set_option(tcp::no_delay(true), ec);
    if (info.Http) {
      StartHttpConnection(*Context, std::move(socket), tls);
    } else {
      StartWebSocketConnection(*Context, std::move(socket), tls);
    }
  }
}

asio::awaitable<void> TListeners::TImpl::SweepLoop(TListeners& owner) {
  const auto interval = Context->Timings.SweepInterval;
  asio::steady_timer timer(co_await asio::this_coro::executor);
  for (;;) {
    timer.expires_after(interval);
    boost::system::error_code ec;
    co_await timer.async_wait(WithError(ec));
    // Ends when the wait fails, as when the context stops.
    if (ec) co_return;
    // No sweeping while the game server is not running; the timer keeps going.
    if (Context->State.Running()) owner.SweepIdleConnections();
  }
}

TListeners::TListeners() : FImpl(std::make_unique<TImpl>()) {}

TListeners::~TListeners() {
  Stop();
}

TErrorText TListeners::Start(TListenerConfig config) {
  // A null run state or a second Start stops the program through the check.
  Q7_CHECK(config.RunState != nullptr);
  Q7_CHECK(!FImpl->Started);
  FImpl->Started = true;
  TNetSettings settings(config.Settings);
  FImpl->Context = std::make_unique<TNetContext>(
      settings, std::move(config.Language), *config.RunState, std::move(config.Http),
      std::move(config.Players), std::move(config.Admin), config.Timings);

  std::vector<std::string> addresses = LocalAddresses(settings.Text("LocalIP"));
  bool tls = settings.Bool("SSL");
  std::vector<std::string> errors;
  for (size_t index = 0; index < kServers.size(); ++index) {
    // Without SSL the TLS servers stay unbound, so their ports read 0.
    if (kServers[index].Tls && !tls) continue;
    TErrorText error = FImpl->Activate(index, addresses);
    // One server failing leaves the others running; every error is logged and joined into the
    // result.
    if (!error.empty()) {
      AddError("Error starting game server: " + error);
      errors.push_back(error);
    }
  }

  // 0 when HTTPS has no binding, in which case the router falls back to its setting.
  FImpl->Context->Router.SetSecurePort(Port(skHTTPS));
  // Keeps run() from returning while there is nothing to do, until Stop resets it.
  FImpl->Work.emplace(FImpl->Io.get_executor());
  for (size_t index = 0; index < kServers.size(); ++index) {
    for (TBinding& binding : FImpl->Servers[index].Bindings) {
      asio::co_spawn(binding.Acceptor->get_executor(), FImpl->AcceptLoop(*binding.Acceptor, index),
                     asio::detached);
    }
  }
  if (FImpl->Context->Timings.SweepInterval.count() > 0) {
    asio::co_spawn(asio::make_strand(FImpl->Io), FImpl->SweepLoop(*this), asio::detached);
  }
  // At least one thread, named "QL_Net #1" onward.
  int threads = std::max(1, config.IoThreads);
  for (int i = 1; i <= threads; ++i) {
    FImpl->Threads.emplace_back([impl = FImpl.get(), i] {
      std::string name = "QL_Net #" + std::to_string(i);
      SetThreadName(name);
      // A handler that throws past its coroutine is logged; the thread goes on.
      while (!GuardedPass(name, [impl] { impl->Io.run(); })) {
      }
    });
  }
  std::string joined;
  for (const auto& error : errors) joined += (joined.empty() ? "" : "; ") + error;
  return joined;
}

void TListeners::Stop() {
  TImpl& impl = *FImpl;
  if (!impl.Started || impl.Stopped) return;
  impl.Stopped = true;
  for (TServer& server : impl.Servers) {
    for (TBinding& binding : server.Bindings) {
      tcp::acceptor* acceptor = binding.Acceptor.get();
      // Closed on the acceptor's strand, which ends its pending accept and its loop.
      asio::post(acceptor->get_executor(), [acceptor] {
        boost::system::error_code ec;
        acceptor->close(ec);
      });
    }
  }
  impl.Context->Registry.KillAll();
  // Connections leave the registry in their own cleanup on the I/O threads, so those threads keep
  // running while this waits up to five seconds.
  if (!impl.Context->Registry.WaitEmpty(kStopWait)) {
    AddError("Listeners: " + std::to_string(impl.Context->Registry.Count()) +
             " connections did not close in time");
  }
  // Only after the wait does the context stop and the threads join, so connections still open then
  // are abandoned.
  impl.Work.reset();
  impl.Io.stop();
  for (std::thread& thread : impl.Threads) thread.join();
  impl.Threads.clear();
}

std::vector<uint16_t> TListeners::Ports(TServerKind kind) const {
  std::vector<uint16_t> ports;
  for (const TBinding& binding : FImpl->Servers[kind].Bindings) ports.push_back(binding.Port);
  return ports;
}

uint16_t TListeners::Port(TServerKind kind) const {
  const auto& bindings = FImpl->Servers[kind].Bindings;
  // The first binding's port; 0 when the server is not bound.
  return bindings.empty() ? 0 : bindings.front().Port;
}

TConnectData* TListeners::ConnectionTable() const {
  return FImpl->Context ? &FImpl->Context->Connections : nullptr;
}

// Kills idle connections in both tables, then clears their reject counts. Nonzero figures go to
// the Connect event log, and the result is the number of connections killed.
int TListeners::SweepIdleConnections() {
  if (!FImpl->Context) return 0;
  TConnectData& table = FImpl->Context->Connections;
  int http = table.KillIdleHTTP();
  int ws = table.KillIdleTCP();
  uint32_t httpRejects = table.ClearHTTPRejects();
  uint32_t wsRejects = table.ClearTCPRejects();
  if (http > 0) AddEvent("Connect", "HTTP port sweeps: " + std::to_string(http));
  if (ws > 0) AddEvent("Connect", "WS port sweeps: " + std::to_string(ws));
  if (httpRejects > 0) AddEvent("Connect", "HTTP port rejections: " + std::to_string(httpRejects));
  if (wsRejects > 0) AddEvent("Connect", "WS port rejections: " + std::to_string(wsRejects));
  return http + ws;
}

// Listener names come first, then the names of the registered connections.
std::vector<std::string> TListeners::ActivityNames() const {
  std::vector<std::string> names;
  for (const TServer& server : FImpl->Servers) {
    for (const TBinding& binding : server.Bindings) names.push_back(binding.Name);
  }
  if (FImpl->Context) {
    for (std::string& name : FImpl->Context->Registry.Names()) names.push_back(std::move(name));
  }
  return names;
}

uint64_t TListeners::BodyBytesHeld() const {
  return FImpl->Context ? FImpl->Context->Bodies.Held() : 0;
}

size_t TListeners::ConnectionCount() const {
  return FImpl->Context ? FImpl->Context->Registry.Count() : 0;
}

}  // namespace q7
