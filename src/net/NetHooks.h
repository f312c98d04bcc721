#pragma once
// What the network layer needs from the layers above it, registered by the
// start routine: the shared run state, language texts and the time-outs.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/ServerRun.h"

namespace q7 {

// Returns a language text (`ConnectHTTPMax`, `MessageSessionExpired`, ...) in
// language 0..5. Any thread.
using TLanguageLookup = std::function<std::string(std::string_view key, int language)>;

// The default (language 0) text of the few language texts the listeners use
// themselves; "" for any other key. Used when no lookup is registered.
std::string DefaultNetText(std::string_view key);

// The pauses and time-outs of the connections. Defaults are the designed
// ones; tests shorten them so that nothing waits for seconds.
struct TNetTimings {
  // Between the last frame or refusal page and closing the socket.
  std::chrono::milliseconds ClosePause{1000};
  // An HTTP connection's first request line must arrive within this time;
  // it is also the limit for reading any one request head and body.
  std::chrono::milliseconds FirstLineWait{30000};
  // Each line of a WebSocket opening request, and a TLS handshake.
  std::chrono::milliseconds HandshakeTimeout{10000};
  // A player connection with a session and nothing to send sends
  // {"Command":"Ping","Pong":"No"} after this long.
  std::chrono::milliseconds PingInterval{20000};
  // How often the idle sweep of the connection table runs while the game
  // server is up (0: never; the caller sweeps itself).
  std::chrono::milliseconds SweepInterval{60000};
  // A player connection that has not opened (or resumed) a session within
  // this time after its handshake is closed: idle sockets cost descriptors.
  std::chrono::milliseconds SessionWait{10000};
};

}  // namespace q7
