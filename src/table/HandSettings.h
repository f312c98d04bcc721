#pragma once
// What one hand needs to know about the table it is played on: the game (or
// the mixed rotation), the stakes, the seats, the clocks, the rake lists and
// the system settings that shape a hand. The table fills a fresh copy before
// every hand (THandPlay reads it once at the start of the hand), so a
// settings edit takes effect at the next hand. A plain value; any thread.
#include <array>
#include <cstdint>
#include <string>

#include "core/Amount.h"
#include "table/GameRules.h"

namespace q7 {

class TSystemSettings;

// One amount for each number of players dealt in, 2 to 10 (index 0 is two).
inline constexpr int kRakeLevels = 9;
using TRakeLevels = std::array<Amount, kRakeLevels>;

// The system settings a hand reads.
struct THandSystemSettings {
  bool AutoCheck = true;         // a player out of time with nothing to call checks
  bool StrictLimitCap = false;   // the limit raise cap holds heads-up too
  int AllInPauseSeconds = 0;     // before each street of an all-in run-out
  int RunTwiceSeconds = 15;      // the players' time to agree to run it twice
  int ShowdownSeconds = 2;       // after each pot of a showdown
  int RebuySeconds = 10;         // the busted players' pause, 0 for none
  bool HistorySave = true;       // write the hand-history files
  std::string SiteName;          // the history's "Site:" line
  std::string DataFolder;        // the history files go to its "HandHistory" folder
  bool CallbackEnable = false;   // with each event's own switch below
  bool CallbackHand = false;
  bool CallbackRingGameStart = false;
};
// Reads them from the system settings. Any thread.
THandSystemSettings ReadHandSystemSettings(const TSystemSettings& settings);

struct THandSettings {
  std::string TableName;
  std::string TableType = "R";  // "R" ring table, "T" tournament table
  // How the "Hand" event names the table: a tournament table gives its
  // tournament and its number; empty: the table's name and "1".
  std::string EventName;
  std::string EventTable;
  std::string GameType;         // a game name, "Mixed" or "Mixed Choice"
  std::string MixedList;        // the rotation of a mixed table, names joined by ", "
  int MixedHands = 0;           // hands per game of the rotation, 0 = one per seat
  int Seats = 10;               // seats at the table, 2 to 10
  TStakes Stakes;
  Amount BuyInMin;              // the history's game line
  Amount BuyInMax;
  TRakeLevels RakePercent{};    // 5.5 is 5.5 %; all 0 at a tournament table
  TRakeLevels RakeCap{};        // 0 is no cap
  int TurnClock = 30;           // seconds
  int TurnWarning = 0;          // seconds left when the player is warned, 0 = never
  int BankClock = 60;           // seconds of time bank a seat starts with
  bool BankSync = false;        // the time bank is not shown in the buttons
  int BankReset = 0;            // hands after which the time bank is refilled, 0 = never
  int DisconBank = 0;           // seconds of disconnect protection a seat starts with
  bool AllowStraddle = false;
  bool RunItTwice = false;
  bool SuspendChatAllIn = false;
  bool PrimaryCurrency = false;
  int StartMin = 0;             // players ready before a waiting table deals
  THandSystemSettings System;
};

}  // namespace q7
