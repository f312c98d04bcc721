#pragma once
// Tables for load runs: six-seat No Limit Hold'em play-money tables named
// "Bots 0001", "Bots 0002"... added to the RingGames.db of a data folder
// while no server runs on it. They start with the game server.
#include <string>

namespace q7::bots {

// Adds the tables that are missing up to `count`; prints what it did. Exit
// code: 0, or 1 when the file cannot be opened or a table not stored.
int MakeBotTables(std::string dataFolder, int count);

}  // namespace q7::bots
