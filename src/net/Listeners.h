#pragma once
// The network layer: four servers (HTTP, WS, and with `SSL` on, HTTPS and
// WSS) on a small pool of I/O threads. Every listener and connection is a
// coroutine on that pool; there is no thread per connection and no polling:
// a connection waits on its socket, a session's outbound queue wakes its
// writer. The connection table limits the player connections; routing goes
// to the hooks and gateways registered in the configuration.
//
// Threads: the pool's threads are named "QL_Net #1", "QL_Net #2", ...;
// connections carry the names of the design ("HTTP (peer)", "WebSocket
// Player (ID - address)", listeners "HTTP Listening #1", ...) for the
// diagnostic report (ActivityNames). Hooks and gateways are called on pool
// threads. Start and Stop: the service thread.
//
// This header is light on purpose (no Asio, Beast or OpenSSL): the rest of
// the server includes it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ErrorText.h"
#include "core/SettingReader.h"
#include "net/AdminGateway.h"
#include "net/HttpExchange.h"
#include "net/NetHooks.h"
#include "net/PlayerGateway.h"

namespace q7 {

class TConnectData;

enum TServerKind { skHTTP, skWS, skHTTPS, skWSS };

struct TListenerConfig {
  // System settings, read when needed (ports, `LocalIP`, `SSL*`, limits,
  // `KeepAlive`, `SameOriginPolicy`, ...). Unset: the stored defaults.
  TSettingReader Settings;
  // Language texts for the refusal page and the session-expired message.
  // Unset: the built-in default texts.
  TLanguageLookup Language;
  // Required; owned by the service and outliving the listeners.
  TServerRun* RunState = nullptr;
  THttpHandlers Http;
  std::shared_ptr<TPlayerGateway> Players;
  std::shared_ptr<TAdminGateway> Admin;
  TNetTimings Timings;
  int IoThreads = 2;
};

class TListeners {
 public:
  TListeners();
  ~TListeners();  // Stop()
  TListeners(const TListeners&) = delete;
  TListeners& operator=(const TListeners&) = delete;

  // Sets up and activates the listeners: HTTP, then WS, then (with `SSL`
  // Yes) HTTPS and WSS, each on `LocalIP` ("All": every address; else one
  // binding per address of the ", "-separated list). A server that cannot be
  // activated is logged as "Error starting game server: " + the reason and
  // the others go on; the reasons also come back joined by "; " (empty when
  // every server is up). Once.
  TErrorText Start(TListenerConfig config);
  // Closes the listeners, then every connection (the gateways hear of each
  // disconnect), and ends the I/O threads. Later calls do nothing.
  void Stop();

  // The ports bound for a server, in binding order (empty when inactive).
  // Any thread after Start.
  std::vector<uint16_t> Ports(TServerKind kind) const;
  // The first of them, 0 when inactive.
  uint16_t Port(TServerKind kind) const;

  // The connection table (null before Start). Any thread.
  TConnectData* ConnectionTable() const;
  // The idle sweep and the rejection counts: closes idle connections and
  // writes the "Connect" events "HTTP port sweeps: ", "WS port sweeps: ",
  // "HTTP port rejections: ", "WS port rejections: " (each only above 0).
  // Runs by itself every TNetTimings::SweepInterval while the game server is
  // up. Returns the number of connections closed. Any thread.
  int SweepIdleConnections();

  // Names of the listeners and of the live connections. Any thread.
  std::vector<std::string> ActivityNames() const;
  // Live connections. Any thread.
  size_t ConnectionCount() const;
  // Bytes reserved by the request bodies being read (BodyBudget.h). Any thread.
  uint64_t BodyBytesHeld() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace q7
