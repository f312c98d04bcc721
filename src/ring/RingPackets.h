#pragma once
// The packets a ring table keeps ready for other threads: the table view
// ("Table"), the lobby row per language, the player list and player info,
// the waiting list, the balance list; and the packets built on demand: the
// information pane (per language) and a seated player's statistics. Plus the
// short names the browser client uses for the game, and the stakes banner.
//
// The table builds a TRingPacketInput from its own state on its thread and
// rebuilds its lists from these functions under its write lock; readers copy
// the kept text. Every function here is pure: it reads the input and the
// given texts and settings, and keeps nothing. Any thread.
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/Packet.h"
#include "core/TextReaders.h"
#include "ring/RingGameConfig.h"
#include "table/TableSeat.h"

namespace q7 {

// What the packets need from a ring table, taken on its thread.
struct TRingPacketInput {
  TRingPacketInput(const TRingGameConfig& config, const TTableSeats& seats)
      : Config(config), Seats(seats) {}

  const TRingGameConfig& Config;
  // The table's seats 1..10 (index 0 is seat 1); only Config.Seats are shown.
  const TTableSeats& Seats;
  // The game being dealt: the table's game, or for a mixed table the game of
  // the rotation ("Mixed" / "Mixed Choice" before the first hand).
  std::string CurrentGame;
  int Dealer = 0;
  int Special = 0;  // the mixed-choice chooser's seat, 0 none
  int Turn = 0;     // the seat to act, 0 none
  bool StraddleLive = false;
  std::array<Amount, 9> Pots{};  // the pots of the first board
  std::array<int, 5> Board{};    // card codes, 0 none
  std::array<int, 5> Board2{};
  std::vector<std::string> Waiting;  // the waiting list, in order
  std::chrono::system_clock::time_point Now;
};

// --- Kept packets (name=value lines, values JSON) ---------------------------

// The table's state lines of "Table" (without Command, Table, Type).
TPacket RingTablePacket(const TRingPacketInput& in, const TTextReaders& texts);
// One lobby row in `language`.
TPacket RingLobbyPacket(const TRingPacketInput& in, int language, const TTextReaders& texts);
// "PlayerInfo" for the lobby's player list.
TPacket RingPlayerPacket(const TRingPacketInput& in, const TTextReaders& texts);
// Player1=.., Seat1=.., Chips1=.., Net1=.., Away1=.. per seated player and
// Count, for the admin console and the API (plain values, not JSON).
TPacket RingPlayerInfo(const TRingPacketInput& in);
// "Waiting" for the lobby's waiting list.
TPacket RingWaitPacket(const TRingPacketInput& in);
// player=stack per seat with a player (plain values).
TPacket RingBalancePacket(const TRingPacketInput& in);

// --- Built on demand ----------------------------------------------------------

// "TableInfo" in `language`.
TPacket RingInfoPacket(const TRingPacketInput& in, int language, const TTextReaders& texts);
// "PlayerStats" for the player on `seat` (1..10), in `language`.
TPacket RingPlayerStats(const TRingPacketInput& in, int seat, int language,
                        const TTextReaders& texts);

// --- Short names and stakes ---------------------------------------------------

// "holdem", "omaha", "omaha5", "omaha6", "razz", "stud" or "error".
std::string ShortType(std::string_view gameName);
// "fixed", "pot", "no", "cap" or "".
std::string ShortLimit(std::string_view gameName);
// One letter per game of a mixed list ("h", "o", "r", "s"); "" for one game.
std::string ShortMix(std::string_view mixedList);
// "10/20" (bets of a Limit game, else blinds; "0/0" for 6+ Hold'em) in the
// short Amount form, then "/" + the ante when there is one.
std::string GetStakesBanner(const TRingGameConfig& config, std::string_view currentGame);
// The stakes of a hand history: "Stakes 10/20" or "Blinds 5/10", then
// " Ante 1" when there is an ante, in `language`.
std::string GetHHStakes(const TRingGameConfig& config, std::string_view currentGame, int language,
                        const TTextReaders& texts);

}  // namespace q7
