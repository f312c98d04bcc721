#pragma once
// The lobby list packets, built once per language and shared by every
// session of that language. Pure over the game directory; any thread.
#include <string>
#include <vector>

#include "player/GameDirectory.h"

namespace q7 {

// Languages a packet is built in (0 the default, 1..5 the custom ones).
inline constexpr int kLobbyLanguages = kLangColumns;

// "RingGameLobby" in `lang`: Clear "Yes" with every ring game when `games`
// is empty (the client replaces its list), else "No" with the named ones.
// Closed and vanished games are left out; without a directory (no games
// are up) the list is empty. `Count`, then one array per lobby
// field (ID, Game, GameIndex, Primary, Seats, StartCode, StakesLo,
// StakesHi, Ante, BuyinMin, BuyinMax, Players, Waiting, Password, VisPerm).
std::string BuildRingGameLobby(const TGameDirectory* games, int lang,
                               const std::vector<std::string>& names);

// "TournamentLobby" the same way over the tournaments' lobby lines: `Count`,
// then the arrays ID, SnG, Shootout, Game, GameIndex, Primary, Buyin,
// EntryFee, Ticket, Rebuy, Reentry, TS, PreReg, Reg, Max, Starts,
// StartsSort, StartMin, StartTime, StartCode, Running, Tables, Password,
// VisPerm.
std::string BuildTournamentLobby(const TTourneyDirectory* tourneys, int lang,
                                 const std::vector<std::string>& names);

}  // namespace q7
