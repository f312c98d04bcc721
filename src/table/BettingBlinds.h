#pragma once
// Who has the button and who posts which blind in a game with blinds, with
// missed-blind tracking, players waiting for the big blind, players sitting
// out before the next blind, the heads-up rule (the button posts the small
// blind) and the straddle; then what each seat posts, with a dead small
// blind for a player coming back after missing both blinds. Stud, Razz and
// 6+ Hold'em has the button blind instead (AssignButtonBlind). Pure; the table thread applies the
// plan to its seats and sends the packets and chat lines it implies.
#include <span>
#include <vector>

#include "core/Amount.h"
#include "table/GameRules.h"

namespace q7 {

// One seat before the blinds; index = seat number - 1.
struct TBlindSeat {
  bool Occupied = false;
  bool Playing = false;    // ready to be dealt in
  bool HasPlayed = false;  // has played a hand at this table
  bool OweSB = false;      // must post the small blind
  bool OweBB = false;      // must post the big blind
  bool WaitForBigBlind = false;
  bool SitoutNextBlind = false;  // wants to sit out before his next blind
  bool Straddle = false;         // ticked "straddle"
  bool OweStraddle = false;      // straddles this hand (set by the plan)
  bool Prev6 = false;            // 6+: played the previous hand
  bool OweB6 = false;            // 6+: owes the button blind
  bool Moved = false;            // tournament: newly seated, waits for the button to pass
  Amount Stack;
};

struct TBlindPlan {
  // Fewer than two players can be dealt in: no hand, and the button stays
  // where it was for the next try (HoldButton).
  bool Cancelled = false;
  int Button = -1;
  int SmallBlind = -1;  // the seat of this hand's small blind (heads-up: the button)
  int BigBlind = -1;
  int Straddle = -1;
  std::vector<TBlindSeat> Seats;  // owed blinds, playing and waiting updated
  std::vector<int> Skipped;       // sit this hand out until the big blind reaches them
  std::vector<int> SatOut;        // wanted to sit out before a blind they owe
  std::vector<int> OfferedReady;  // sitting-out seats that missed a blind: "Ready" / "Wait"
  std::vector<int> PlaysAfter;    // tournament: moved in behind the button, dealt in next hand
};

// `oldButton`: the previous hand's button, -1 for none; `holdButton`: the
// last hand was cancelled after the blinds were assigned (start one seat
// earlier).
TBlindPlan AssignBlinds(std::span<const TBlindSeat> seats, int oldButton, bool holdButton,
                        bool allowStraddle);

// What one seat posts: `Live` stays in front of it as its bet, `Dead` goes
// straight into the pot (TPots::AddDeadMoney).
struct TBlindPost {
  int Seat = -1;
  bool SmallBlind = false;
  bool BigBlind = false;
  bool Straddle = false;
  bool ButtonBlind = false;
  Amount Live;
  Amount Dead;
  bool AllIn = false;
};

// The posts in table order: round from the button (heads-up from the big
// blind) once. A short stack posts what it has. A small blind owed by a seat
// that also owes the big blind, or that is not this hand's small blind, is
// dead unless it takes the seat's last chips; the big blind is posted only
// with chips left; a straddle (twice the big blind) only with the chips for
// it, else it is forgotten. The caller clears the owed blinds of the seats
// in the plan once they have posted.
std::vector<TBlindPost> PostBlinds(const TBlindPlan& plan, const TForcedBets& bets);

// 6+ Hold'em: the button moves to the next playing seat that played the
// previous hand (on the first hand, the next playing seat); every sitting-out
// seat it passes owes the button blind, and a button seat that wants to sit
// out before the next blind sits out owing it. The plan has no small or big
// blind; every seat still playing gets Prev6 for the next hand.
TBlindPlan AssignButtonBlind(std::span<const TBlindSeat> seats, int oldButton);
// The button and every playing seat owing the button blind post the ante
// amount (all-in when short), in table order from the seat after the button.
std::vector<TBlindPost> PostButtonBlinds(const TBlindPlan& plan, const TForcedBets& bets);

}  // namespace q7
