#pragma once
// Runs a share of the bots on one thread: one WebSocket per bot, all read
// through one epoll set, each bot ticked every 20 ms. A bot whose
// connection drops (the server stopped or was killed) connects again after
// a second or two and logs in afresh, so a run survives server restarts;
// one refused again and again (a full server) waits longer each time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BotFigures.h"
#include "BotPlayer.h"

namespace q7::bots {

struct TBotTarget {
  std::string Host = "127.0.0.1";
  uint16_t Port = 0;
  // Bot i of a runner first connects at start + i * RampUs.
  int64_t RampUs = 5000;
  // Click-to-packet times count from this long after the start.
  int64_t WarmupUs = 0;
};

class TBotRunner {
 public:
  TBotRunner(TBotTarget target, std::vector<TBotConfig> bots);
  ~TBotRunner();
  TBotRunner(const TBotRunner&) = delete;
  TBotRunner& operator=(const TBotRunner&) = delete;

  // Plays until `stop` is set. Its own thread.
  void Run(const std::atomic<bool>& stop);
  // After Run.
  const TBotFigures& Figures() const { return FFigures; }
  // Bots that could not play at all (refused login) with their reason.
  std::vector<std::string> Failures() const;
  // Connections that failed, or ended before a login.
  int64_t ConnectFailures() const { return FConnectFailures; }

 private:
  struct TConnection;
  void Connect(size_t index, int64_t now);
  void Drop(size_t index, int64_t now);
  void ReadFrom(size_t index, int64_t now);
  void Send(size_t index, const std::vector<std::string>& texts, int64_t now);

  TBotTarget FTarget;
  TBotFigures FFigures;
  std::vector<std::unique_ptr<TConnection>> FBots;
  int FEpoll = -1;
  int64_t FConnectFailures = 0;
};

// Microseconds of the steady clock.
int64_t SteadyMicros();

}  // namespace q7::bots
