#pragma once
// One seat of a table: who sits there, his stack, his choices, and what the
// hand in play keeps for him. Ring and tournament tables both keep ten of
// these; the seating code (ring/RingGame, later the tournament table) and
// the hand play (table/HandPlay) read and change them.
//
// A plain value owned by its table's thread: nothing here is locked. Other
// threads never read a seat; they read the packets and the seat view the
// table publishes after each change.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "core/Amount.h"

namespace q7 {

inline constexpr int kMaxSeats = 10;  // seats 1..10 (index 0..9)
inline constexpr int kMaxPots = 9;    // pots 1..9 (index 0..8)
inline constexpr int kMaxBoards = 2;  // a board run twice has two
inline constexpr int kSeatCards = 7;  // cards 1..7 (index 0..6)
inline constexpr int kLanguages = 6;  // language indexes 0..5

// A point on the wall clock of the table's clock; the zero value means "none".
using TTableTime = std::chrono::system_clock::time_point;

// Seat states, in this order (their numbers reach the clients).
enum TRingSeatStatus : uint8_t {
  ssEmpty,     // nobody
  ssReserved,  // held for an invited player who has not bought in yet
  ssSkip,      // bought in; joins at the next hand (normally waits for the big blind)
  ssPlaying,
  ssRemove,  // leaves when the hand in play ends
  ssSitOut,
};

// The seat's last action, in this order (the numbers reach the clients as
// "Action"; captions in core/Captions).
enum TPlayerAction : uint8_t {
  paNone,
  paAddOn,
  paAllIn,
  paAnte,
  paBB,
  paBet,
  paBlind,
  paBringIn,
  paCall,
  paCheck,
  paFold,
  paRaise,
  paRebuy,
  paReserved,
  paSB,
  paSBBB,
  paSit,
  paStraddle,
  paWait,
};

// What the summary of one hand says about a seat.
struct TSummaryRec {
  std::string Cards;      // "[" + the cards as text + "]"
  std::string ShowCards;  // the same with "??" for cards the others did not see
  Amount Net;             // won or lost this hand
  std::array<std::string, kLanguages> Action;  // how the hand ended, per language
  bool Showdown = false;
};

// Chips a seat put into each pot, per board.
using TSeatPotChips = std::array<std::array<Amount, kMaxPots>, kMaxBoards>;

// `Amount` is also a field name here, so the type is spelt q7::Amount.
struct TTableSeat {
  // --- Seating.
  TRingSeatStatus Status = ssEmpty;
  std::string Player;        // account name; empty when the seat is empty
  std::string IP;            // the address the seat was requested from
  int Lang = 0;              // language index 0..5 (a tournament seat: -1 until known)
  TTableTime SitoutStart{};  // the reservation or the sit-out began; zero = none
  TTableTime StartTime{};    // bought in
  TTableTime LastAction{};   // the player's last activity seen by the turn clock
  q7::Amount Chips;          // the stack
  q7::Amount AutoRebuy;   // automatic top-up target; 0 = off; -1 = on, target from the next rebuy
  q7::Amount BustAdd;     // the last rebuy or buy-in target ("Last")
  bool BustWait = false;  // waiting for a busted player's decision
  std::string Rebuy;      // a pending rebuy: "Min", "Max", "Last" or an amount
  int RebuyCount = 0;
  q7::Amount Added;      // chips added during the hand
  q7::Amount LastChips;  // the stack at the start of the hand in play; 0 outside a hand
  q7::Amount Net;        // the result at this table since buying in

  // --- Statistics and clocks.
  int Hands = 0;
  int Flops = 0;
  int FlopHands = 0;
  int Wins = 0;
  int TimeBank = 0;     // seconds
  int DisTimeBank = 0;  // seconds of disconnect protection

  // --- Profile copies, taken at buy-in.
  int Avatar = 0;
  std::string AvatarCrc;  // 8 hex digits
  std::string Title;
  std::string Level;
  std::string RealName;
  std::string Gender;
  std::string Location;
  std::string Custom;

  // --- The player's choices.
  bool SitoutNextHand = false;
  bool SitoutNextBlind = false;
  bool WaitForBigBlind = false;
  bool Moved = false;  // tournament: newly seated here, not dealt in until the button passes
  bool Straddle = false;
  bool RunTwice = false;
  int Choice = 0;          // mixed-choice answer; -1 = none yet
  bool Reconnect = false;  // reconnected during his turn

  // --- The last button clicked, consumed by the hand play.
  std::string Button;
  q7::Amount Amount;     // the requested total bet
  std::string ShowMask;  // "Fold" and "Show" carry a show mask instead

  // --- The hand in play.
  TPlayerAction Action = paNone;
  q7::Amount Bet;                       // in front of the seat this round
  std::array<int, kSeatCards> Cards{};  // card codes; 0 = none; a folded hand is all 0
  bool DealtIn = false;
  bool HadTurn = false;
  bool Muck = false;
  bool Show = false;
  bool OweBB = false;
  bool OweSB = false;
  bool OweB6 = false;  // owes the 6+ Hold'em button blind
  bool OweStraddle = false;
  bool Prev6 = false;  // played the previous 6+ Hold'em hand
  TSeatPotChips PotChips{};
  int Pots = 0;  // highest pot the seat is eligible for
  q7::Amount Share;
  q7::Amount LoShare;
  TSummaryRec Summary;

  bool IsEmpty() const { return Status == ssEmpty; }
  // Holds cards in the hand in play.
  bool HoldsCards() const {
    for (int card : Cards)
      if (card != 0) return true;
    return false;
  }

  // Clears every field, except the clocks: `TimeBank` := bankClock and
  // `DisTimeBank` := disconBank (the table's settings).
  void Reset(int bankClock, int disconBank) {
    *this = TTableSeat();
    TimeBank = bankClock;
    DisTimeBank = disconBank;
  }
};

using TTableSeats = std::array<TTableSeat, kMaxSeats>;

}  // namespace q7
