#pragma once
// TTourneyPlayer: one entry of a player in a running tournament, from the
// moment he is seated (or registers late) until the run resets. A player who
// re-enters has one entry per time he went in. A plain value owned by its
// tournament and guarded by the tournament's lock; the table fields are
// written by the tournament's tables between hands.
#include <chrono>
#include <cstdint>
#include <string>

#include "core/Amount.h"

namespace q7 {

struct TTourneyPlayer {
  std::string Player;
  int Lang = 0;
  int64_t Chips = 0;      // tournament chips are whole numbers
  int64_t LastChips = 0;  // at the start of the last hand
  int LastPosition = 0;
  int SeatNum = 0;
  int TableNum = 0;
  int TableLast = 0;  // table before a move
  int Place = 0;      // finishing place, 0 while playing
  Amount Winnings;    // prize paid
  Amount Bounties;    // bounty money won
  Amount OwnBounty;   // bounty on this player's head
  std::string KO;     // who knocked him out, or "[removed]"
  int KOCount = 0;
  Amount PaidChips;  // buy-in + fee paid for this entry
  bool PaidTicket = false;
  std::string TicketWon;
  int RebuyCount = 0;
  int AddOnCount = 0;
  Amount ICMShare;
  bool NoShow = true;  // never pressed Ready
  bool Removed = false;
  bool Resigned = false;
  bool Moved = false;
  int TimeBank = 0;
  int DisTimeBank = 0;
  std::chrono::system_clock::time_point SitoutStart{};
  bool SitOutNextHand = false;
  // Display details taken from the account.
  int32_t Avatar = 0;
  std::string AvatarCrc;
  std::string Gender;
  std::string Location;
  std::string Custom;
  std::string RealName;
  std::string Title;
  std::string Level;
};

}  // namespace q7
