#pragma once
// The server's figures in the Prometheus text format (version 0.0.4), for
// operators who graph their servers with the tools they already run. The
// status refresh's figures, the sessions, the hand rate, the rake, the
// traffic since the process started and the depths of the queues; served at
// the admin path + "/metrics" when `EnableMetrics` is on. Pure; any thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Amount.h"
#include "panel/StatusRecord.h"

namespace q7 {

struct TMetricsFigures {
  TServerStatus Status;
  int Sessions = 0;             // player sessions, logged in or not
  int Connections = 0;          // live HTTP and WebSocket connections
  int64_t HandNumber = 0;       // the global hand number: hands dealt ever
  Amount Rake, Rake2;           // the rake house account, both currencies
  uint64_t BytesIn = 0;         // since the process started
  uint64_t BytesOut = 0;
  // Queue name and depth ("callbacks", "accounts_writer", ...).
  std::vector<std::pair<std::string, int64_t>> Queues;
};

// Content type of the answer.
inline constexpr const char* kMetricsContentType = "text/plain; version=0.0.4";

std::string MetricsText(const TMetricsFigures& figures);

// Who may read the metrics: this machine always; another address only when
// it matches an entry of the admin whitelist (entries at line breaks and at
// ", "; MatchIP patterns). An empty whitelist admits this machine alone.
bool MetricsAllowed(const std::string& clientIP, const std::string& adminWhitelist);

// The hand rate from samples of the global hand number: keeps the samples
// of the last `window` milliseconds. One owner (the GUI thread).
class THandRate {
 public:
  explicit THandRate(uint32_t windowMs = 60000) : FWindow(windowMs) {}
  // A sample at `tick`; returns the hands per minute over the samples kept
  // (0 until two samples lie at least 10 s apart).
  double Add(uint32_t tick, int64_t handNumber);

 private:
  uint32_t FWindow;
  std::vector<std::pair<uint32_t, int64_t>> FSamples;  // oldest first
};

}  // namespace q7
