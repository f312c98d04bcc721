#pragma once
// Tables for load runs: six-seat No Limit Hold'em play-money tables named
// "Bots 0001", "Bots 0002"... added to the RingGames.db of a data folder
// while no server runs on it. They start with the game server.
#include <string>

namespace q7::bots {

// Adds the tables that are missing up to `count`; prints what it did. Exit
// code: 0, or 1 when the file cannot be opened or a table not stored.
int MakeBotTables(std::string dataFolder, int count);

// A play-money No Limit Hold'em tournament for bot runs, added to the
// Tournaments.db of a data folder while no server runs on it: `entrants`
// players at tables of `seats`, starting when full, levels of
// `levelMinutes` (the blinds and payouts the console offers by default),
// online with the game server; with `shootout` each table plays down to one
// player and the winners meet in the next round. Exit code as above; an
// existing tournament of that name is left as it is.
int MakeBotTourney(std::string dataFolder, const std::string& name, int entrants, int seats,
                   int levelMinutes, bool shootout = false);

}  // namespace q7::bots
