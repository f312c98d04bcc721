#pragma once
// What the lobby texts of a tournament are built from (TourneyPackets.h):
// a copy of its settings and run figures taken under its lock in one read
// (TTournament::LobbyInput), so the texts are built without the lock. A
// plain value; any thread.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tournaments/TournamentConfig.h"
#include "tournaments/TourneyPlayer.h"
#include "tournaments/TourneyPrizes.h"
#include "tournaments/TrnyBlinds.h"
#include "tournaments/TrnyStatus.h"

namespace q7 {

// One registration as the waiting list shows it.
struct TTourneyWaiter {
  std::string Player;
  bool Vote = false;  // pressed Start Now
};

struct TTourneyLobbyInput {
  TTournamentConfig Config;
  TTrnyStatus Status = tsClosed;
  bool LastGame = false;
  bool PreRegPeriod = false;
  bool LateRegPeriod = false;
  int Entrants = 0;
  int Remaining = 0;  // players still in
  int LateEntrants = 0;
  int NoShowCount = 0;
  int RebuyCount = 0;
  int AddOnCount = 0;
  int Level = 0;
  // Seconds left in the level: without the pauses (the lobby clock) and
  // counting them (the status list); 0 before the run plays.
  int64_t LevelSeconds = 0;
  int64_t LevelSecondsRaw = 0;
  int64_t RunSeconds = 0;     // since the run started playing
  int64_t NextBreak = -1;     // seconds to the next break, -1 none
  int64_t StartMinutes = -1;  // whole minutes since the start, -1 unknown
  TPrizeResult Prizes;
  std::vector<std::string> TicketPrizes;
  std::vector<TTourneyWaiter> Waiting;
  // Taken only when asked for (the lobby line needs none of them).
  std::vector<TTourneyPlayer> Players;   // still in, most chips first
  std::vector<TTourneyPlayer> Finished;  // in finishing order
  std::vector<int> TableCounts;          // players at tables 1.. (queued count)
  int TablesActive = 0;
  std::chrono::system_clock::time_point Now;
};

}  // namespace q7
