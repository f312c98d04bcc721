#pragma once
// The demo tournaments a new site gets with `quillon7 --demo`: a six-seat
// No Limit Hold'em sit-and-go that starts when full, and a freezeout that
// recurs every hour, both for play money and stored in Tournaments.db like
// any tournament the administrator makes.
#include <chrono>
#include <vector>

#include "tournaments/TournamentConfig.h"

namespace q7 {

class TTournaments;

// The demo tournaments' settings; the scheduled one starts at the first
// whole hour after `now` (local time).
std::vector<TTournamentConfig> DemoTournaments(std::chrono::system_clock::time_point now);
// Stores and lists them when the list is empty; the number added (0 when
// tournaments exist already). One that does not validate is logged and left
// out. Start-up thread.
int AddDemoTournaments(TTournaments& tournaments, std::chrono::system_clock::time_point now);

}  // namespace q7
