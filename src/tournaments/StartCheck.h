#pragma once
// The start check a registering tournament runs on every pass of its
// thread: whether the waiting list starts a run now, and with how many
// players. Pure.
#include "tournaments/StartReason.h"
#include "tournaments/TournamentConfig.h"

namespace q7 {

struct TStartDecision {
  TStartReason Reason = srNone;  // srNone: keep waiting
  int Players = 0;               // the waiting players seated (the rest overflow)
};

// `waiting`: players in the waiting list; `startNowVotes`: how many of them
// ticked Start Now; `setFromOutside`: a reason already set by the timer, an
// administrator, the start code, a remote command or the API (srNone when
// none). Nothing starts with fewer than two players to seat. A reason set
// from outside starts with whoever is there; otherwise, in this order:
// enough Start Now votes (the setting above 0), Start when full with every
// place taken, Start on demand with Minimum players reached.
[[nodiscard]] TStartDecision CheckStart(const TTournamentConfig& config, int waiting,
                                        int startNowVotes, TStartReason setFromOutside);

}  // namespace q7
