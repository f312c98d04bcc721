#pragma once
// One betting round over a table's seats: who acts, what he may do (fold,
// check, call, bring in, bet or raise with a minimum and a maximum), and what
// his click does to the bets. Fixed limit (small and big bet, the raise cap
// and its lifting heads-up, the stud double bet), Pot Limit, No Limit and
// Cap Limit sizing, incomplete raises, the stud bring-in and its completion.
// The rules are written down in docs/betting.md.
//
// A plain value owned by the table thread that plays the hand; nothing here
// waits, sends or keeps time. Amounts are rounded down to whole smallest
// chips.
#include <span>
#include <string_view>
#include <vector>

#include "core/Amount.h"
#include "core/GameNames.h"
#include "table/GameRules.h"

namespace q7 {

// Fixed limit: raises allowed in one betting round (a bet after the blinds or
// the bring-in counts as one); lifted heads-up unless StrictLimitCap is Yes.
inline constexpr int kLimitRaiseCap = 3;

// One seat as the betting sees it; index = seat number - 1.
struct TBetSeat {
  bool InHand = false;  // holds cards
  Amount Stack;         // chips behind
  Amount Bet;           // in front of the seat this round; stays after a fold
  // Chips put in earlier in the hand (antes, dead blinds, earlier rounds):
  // with Bet, what counts against a Cap Limit.
  Amount Committed;
  bool HadTurn = false;
  // The bet to match when the seat last acted: an incomplete raise reopens
  // the betting to a seat that has acted only once the raises since then
  // add up to a full raise.
  Amount ActedAt;
};

// How a round opens; TForcedBets (table/GameRules.h) gives most of it.
struct TRoundSetup {
  TLimitForm Limit = lfNoLimit;
  Amount SmallestChip = Amount::FromUnits(1);
  // Fixed limit: the unit of this round (the small or the big bet), and the
  // big bet when an open pair on Stud fourth street allows it (else 0).
  Amount Unit;
  Amount DoubleUnit;
  Amount CurrentBet;  // the big blind (twice it with a straddle), the 6+ ante, else 0
  Amount MinRaise;    // the opening minimum raise increment (big-bet games)
  Amount CapLimit;    // Cap Limit: the most one player puts in during the hand
  Amount Pot;         // chips already in the pots (Pot Limit sizing)
  bool FirstRound = false;
  bool StrictLimitCap = false;
  int FirstToAct = 0;  // seat index where the search for the first actor starts
  // Stud third street: the seat that brings in acts first; completing means
  // raising the bring-in to CompleteTo (the small bet).
  int BringInSeat = -1;
  Amount BringIn;
  Amount CompleteTo;
};

// The setup of betting round `street` (0 = the first) of a hand of `rules` at
// `stakes`: form, unit (and the stud double bet when `openPair` shows on a
// street that allows it), opening bet (the big blind, twice it with a live
// straddle, the 6+ button blind; 0 after the first round and in stud),
// minimum raise, cap, and on stud third street the bring-in and the
// completion. The caller adds the seat to act first, the bring-in seat, the
// chips in the pots and StrictLimitCap.
TRoundSetup OpenRound(const TGameRules& rules, const TStakes& stakes, int street, bool straddleLive,
                      bool openPair);

enum TBetButton { bbFold, bbCheck, bbCall, bbBringIn, bbBet, bbRaise, bbUnknown };
// "Fold", "Check", "Call", "Bring", "Bet", "Raise" (case ignored); bbUnknown
// for anything else.
TBetButton BetButtonFromText(std::string_view text);

// What the player to act may do.
struct TLegalActions {
  int Seat = -1;
  bool BringInTurn = false;  // "Bring" instead of "Fold", no check
  bool CanFold = false;
  bool CanCheck = false;
  bool CanCall = false;
  bool CanRaise = false;
  bool RaiseIsBet = false;    // the button reads "Bet": nothing to call, not the first round
  bool CanDoubleBet = false;  // a second raise button for the stud double bet
  Amount ToCall;              // chips a call adds (at most the stack)
  Amount BringIn;             // chips a bring-in adds
  Amount MinRaiseTo;          // total bet of the smallest raise
  Amount MaxRaiseTo;          // total bet of the largest (the double bet when offered)
};

enum TBetKind { bkNone, bkFold, bkCheck, bkCall, bkBringIn, bkBet, bkRaise };

// What an action did; bkNone when the click was ignored.
struct TBetResult {
  TBetKind Kind = bkNone;
  int Seat = -1;
  Amount Added;             // chips moved from the stack to the bet
  Amount BetTo;             // the seat's bet afterwards (the raise-to of a bet or raise)
  bool AllIn = false;       // the stack is now empty
  bool Incomplete = false;  // a raise short of a full raise: no new raise for seats that acted
  bool DoubleBet = false;   // the stud double bet was taken
};

class TBettingRound {
 public:
  // `seats` is copied; HadTurn and ActedAt are cleared.
  TBettingRound(const TRoundSetup& setup, std::vector<TBetSeat> seats);

  // The seat to act, -1 when the round is complete.
  int ToAct() const { return FToAct; }
  bool Complete() const { return FToAct < 0; }
  TLegalActions Legal() const;

  // The player to act clicked `button` (`amount` is the total bet asked for
  // with Bet or Raise). A button he does not have is ignored (bkNone); an
  // amount is clamped to the minimum and the maximum; a bet or raise of 0
  // folds. `seat` must be the seat to act, else the click is ignored.
  TBetResult Act(int seat, TBetButton button, Amount amount = {});
  // The turn clock ran out: the bring-in brings in; with nothing to call and
  // `autoCheck` the player checks; otherwise he folds.
  TBetResult TimeOut(bool autoCheck);
  // The player is no longer playing (sat out or left): he folds, or brings
  // in when it is his bring-in.
  TBetResult Absent();

  std::span<const TBetSeat> Seats() const { return FSeats; }
  Amount CurrentBet() const { return FCurrentBet; }
  Amount LastRaise() const { return FLastRaise; }
  int Raises() const { return FRaises; }
  bool PartialRaise() const { return FPartialRaise; }
  bool DoubleBetTaken() const { return FDoubleBet; }
  // Seats holding cards, and those of them that can still put chips in.
  int InHandCount() const;
  int CanBetCount() const;
  // Chips the seat can still put in: its stack, in Cap Limit no more than
  // the cap allows.
  Amount Available(int seat) const;
  // Sum of the bets in front of the seats.
  Amount BetsTotal() const;

 private:
  bool FixedLimit() const { return FSetup.Limit == lfLimit; }
  Amount Unit() const { return FDoubleBet ? FSetup.DoubleUnit : FSetup.Unit; }
  bool BringInTurn() const { return FBringInPending && FToAct == FSetup.BringInSeat; }
  bool CompletingBringIn() const;
  bool NeedsToAct(int seat) const;
  int NextToAct(int from) const;
  bool RaiseAllowed(int seat) const;
  Amount Matchable(int seat) const;
  void FixedRaiseRange(int seat, Amount& minTo, Amount& maxTo, Amount& doubleTo) const;
  void BigBetRaiseRange(int seat, Amount& minTo, Amount& maxTo) const;
  TBetResult Put(int seat, TBetKind kind, Amount betTo);
  TBetResult Fold(int seat);
  TBetResult Raise(int seat, const TLegalActions& legal, Amount amount);
  void Advance(int actor);

  TRoundSetup FSetup;
  std::vector<TBetSeat> FSeats;
  int FToAct = -1;
  Amount FCurrentBet;
  Amount FLastRaise;
  int FRaises = 0;
  bool FPartialRaise = false;
  bool FDoubleBet = false;
  bool FBringInPending = false;
  bool FCompleted = false;  // stud third street: the bring-in has been completed
};

}  // namespace q7
