#pragma once
// The lobby texts of a tournament: its lobby line per language, the
// information pane ("TableInfo") per language, the lobby's player list
// ("PlayerInfo") and waiting list ("Waiting"), the name/value player list
// and status summary for the console and the API, the players' ranks and
// the stack statistics.
//
// Every function here is pure over a TTourneyLobbyInput taken from the
// tournament in one read (TTournament::LobbyInput), the language strings
// and the system settings; it keeps nothing. Any thread.
#include <string>
#include <string_view>
#include <vector>

#include "core/Packet.h"
#include "core/TextReaders.h"
#include "tournaments/TourneyLobbyInput.h"

namespace q7 {

// The status column of the lobby line: the text shown (T), the text the
// list sorts by (U, numbers as 8 hex digits) and whether the run plays (R).
struct TTourneyStatusText {
  std::string Starts;
  std::string StartsSort;
  bool Running = false;
};
TTourneyStatusText TourneyStatus(const TTourneyLobbyInput& in, int language,
                                 const TTextReaders& texts);

// The sit & go flag: a tournament that starts when full or on demand, when
// the site shows a sit & go tab (SitAndGoTab).
bool TourneyIsSitNGo(const TTournamentConfig& config, const TTextReaders& texts);

// The lobby line in `language`: ID, SnG, Game, GameIndex, Primary,
// Shootout, Buyin, EntryFee, Rebuy, Reentry, Ticket, TS, PreReg, Reg, Max,
// Starts, StartsSort, StartMin, StartTime (UTC, "No" when none),
// StartCode, Running, Tables, Password, VisPerm (values JSON).
TPacket TourneyLobbyPacket(const TTourneyLobbyInput& in, int language, const TTextReaders& texts);

// "TableInfo" in `language` with Table empty (the reader fills it in).
TPacket TourneyInfoPacket(const TTourneyLobbyInput& in, int language, const TTextReaders& texts);

// "PlayerInfo" for the lobby: the players still in (most chips first), then
// those out in finishing order, with table, chips and rank.
TPacket TourneyPlayerPacket(const TTourneyLobbyInput& in, const TTextReaders& texts);
// Time, then Player1, Table1, Seat1, Chips1, Rebuys1, AddOns1, Rank1,
// NoShow1, Away1 ... and Count, for the console and the API (plain values).
TPacket TourneyPlayerInfo(const TTourneyLobbyInput& in);
// Time, LevelNumber, LevelSeconds, Entrants, ... Payouts, Payout1.. (plain).
TPacket TourneyStatusInfo(const TTourneyLobbyInput& in);
// "Waiting" for the lobby: the registered names, " *" after those who voted
// to start now.
TPacket TourneyWaitPacket(const TTourneyLobbyInput& in, const TTextReaders& texts);

// One line per player, in and out: name=rank.
TPacket TourneyPlayerRanks(const TTourneyLobbyInput& in);
// The rank of `player` (his place once out); 0 when he has none.
int TourneyPlayerRank(const TTourneyLobbyInput& in, std::string_view player);

struct TTourneyStacks {
  int64_t Smallest = 0, Average = 0, Largest = 0;
};
TTourneyStacks TourneyStackStats(const TTourneyLobbyInput& in);

// "[9,8,...]": the players at each table, table 1 first.
std::string TourneyPlayerCounts(const TTourneyLobbyInput& in);

// "h:mm" of the whole minutes since the start while the run is on, else "".
std::string TourneyTimeText(const TTourneyLobbyInput& in);

}  // namespace q7
