/*
 * Builds a round's setup from the rules and stakes (OpenRound) and plays the round in
 * TBettingRound. The constructor picks the first actor, Legal works out what the seat to act may
 * do, and Act, TimeOut and Absent turn a click into Put, Raise or Fold, each ending in Advance,
 * which moves the turn. Legal is recomputed for every action from the seats and the round state
 * (current bet, last raise, raise count, double bet, completion), so these fields must stay in
 * step with each seat's Bet, HadTurn and ActedAt. The turn passes to the next seat by index that
 * still needs to act, and -1 ends the round.
 */
#include "table/Betting.h"

#include <algorithm>
#include <limits>

#include "core/Strings.h"
#include "table/GameRules.h"

namespace q7 {
namespace {

// Matchable returns this when another seat can still add chips; it is large enough that the
// std::min in Legal always picks the seat's own limit instead.
constexpr Amount kUnlimited = Amount::FromRaw(std::numeric_limits<int64_t>::max() / 4);

}  // namespace

TRoundSetup OpenRound(const TGameRules& rules, const TStakes& stakes, int street, bool straddleLive,
                      bool openPair) {
  const TForcedBets forced = ForcedBetsFor(rules, stakes);
  TRoundSetup setup;
  setup.Limit = rules.Limit;
  setup.SmallestChip = stakes.SmallestChip;
  setup.FirstRound = street == 0;
  // An out-of-range street gets a setup with only the form, the chip and FirstRound filled in.
  if (street < 0 || street >= rules.StreetCount) return setup;
  const TStreetRule& rule = rules.Streets[static_cast<size_t>(street)];
  if (rules.FixedLimit()) {
    setup.Unit = rule.BigBetRound ? forced.BigBet : forced.SmallBet;
    if (rule.DoubleBetOnOpenPair && openPair) setup.DoubleUnit = forced.BigBet;
  }
  setup.MinRaise = forced.MinRaise;
  if (rules.Limit == lfCapLimit) setup.CapLimit = stakes.CapLimit;
  // Only the first round opens with a bet to match; later rounds start from 0.
  if (street == 0) {
    setup.CurrentBet = forced.OpeningBet;
    if (rules.Straddle && straddleLive) setup.CurrentBet = forced.Straddle;
  }
  if (rule.FirstToAct == faBringIn) {
    setup.BringIn = forced.BringIn;
    setup.CompleteTo = forced.SmallBet;
  }
  return setup;
}

TBetButton BetButtonFromText(std::string_view text) {
  struct TName {
    std::string_view Text;
    TBetButton Button;
  };
  // Matching ignores case through SameText, and the text "Bring" maps to the bring-in button.
  static constexpr TName kNames[] = {{"Fold", bbFold},     {"Check", bbCheck}, {"Call", bbCall},
                                     {"Bring", bbBringIn}, {"Bet", bbBet},     {"Raise", bbRaise}};
  for (const TName& name : kNames)
    if (SameText(name.Text, text)) return name.Button;
  return bbUnknown;
}

TBettingRound::TBettingRound(const TRoundSetup& setup, std::vector<TBetSeat> seats)
    : FSetup(setup), FSeats(std::move(seats)) {
  for (TBetSeat& seat : FSeats) {
    seat.HadTurn = false;
    seat.ActedAt = Amount();
  }
  FCurrentBet = setup.CurrentBet;
  FLastRaise = FixedLimit() ? setup.Unit : setup.MinRaise;
  const int count = static_cast<int>(FSeats.size());
  const bool bringInStreet = setup.BringInSeat >= 0 && setup.BringInSeat < count;
  // Example: bring-in 1 and CompleteTo 2 leave FCompleted false, so fixed raises aim at CompleteTo
  // until someone completes.
  FCompleted = !bringInStreet || setup.BringIn >= setup.CompleteTo;
  // The bring-in seat acts first only if it holds cards, has chips and at least one other seat can
  // bet against it.
  FBringInPending = bringInStreet && FSeats[setup.BringInSeat].InHand &&
                    Available(setup.BringInSeat) > Amount() && CanBetCount() >= 2;
  // With no seats, or fewer than two in hand, FToAct stays -1 and the round is complete at once.
  if (count == 0 || InHandCount() < 2) return;
  if (FBringInPending) {
    FToAct = setup.BringInSeat;
    return;
  }
  const int start = std::clamp(setup.FirstToAct, 0, count - 1);
  // Searching from the seat before FirstToAct makes FirstToAct the first candidate: with 6 seats
  // and FirstToAct 2 the search starts after 1 and tries 2 first.
  FToAct = NextToAct((start + count - 1) % count);
}

int TBettingRound::InHandCount() const {
  return static_cast<int>(
      std::count_if(FSeats.begin(), FSeats.end(), [](const TBetSeat& s) { return s.InHand; }));
}

int TBettingRound::CanBetCount() const {
  int count = 0;
  for (int s = 0; s < static_cast<int>(FSeats.size()); ++s)
    if (FSeats[s].InHand && Available(s) > Amount()) ++count;
  return count;
}

Amount TBettingRound::Available(int seat) const {
  const TBetSeat& s = FSeats[seat];
  if (FSetup.Limit != lfCapLimit || FSetup.CapLimit <= Amount()) return s.Stack;
  // Example: cap 100, committed 60, bet 30 leaves room 10, clamped to between 0 and the stack.
  const Amount room = FSetup.CapLimit - s.Committed - s.Bet;
  return std::clamp(room, Amount(), s.Stack);
}

Amount TBettingRound::BetsTotal() const {
  Amount total;
  for (const TBetSeat& seat : FSeats) total += seat.Bet;
  return total;
}

bool TBettingRound::CompletingBringIn() const {
  return !FCompleted;
}

bool TBettingRound::NeedsToAct(int seat) const {
  const TBetSeat& s = FSeats[seat];
  // Folded and all-in seats never act.
  if (!s.InHand || Available(seat) <= Amount()) return false;
  if (s.Bet < FCurrentBet) return true;
  // A matched seat still has its option unless nobody is left to bet against.
  return !s.HadTurn && CanBetCount() >= 2;
}

int TBettingRound::NextToAct(int from) const {
  const int count = static_cast<int>(FSeats.size());
  // The search starts at the seat after `from` and ends at `from` itself, so the actor is tried
  // last.
  for (int step = 1; step <= count; ++step) {
    const int seat = (from + step) % count;
    if (NeedsToAct(seat)) return seat;
  }
  return -1;
}

Amount TBettingRound::Matchable(int seat) const {
  Amount largest;
  for (int s = 0; s < static_cast<int>(FSeats.size()); ++s) {
    if (s == seat || !FSeats[s].InHand) continue;
    // When every other seat in hand is all-in, a raise is limited to the largest of their bets:
    // with others all-in for 50 and 80 it returns 80.
    if (Available(s) > Amount()) return kUnlimited;
    largest = std::max(largest, FSeats[s].Bet);
  }
  return largest;
}

bool TBettingRound::RaiseAllowed(int seat) const {
  const TBetSeat& s = FSeats[seat];
  if (s.HadTurn) {
    // Only incomplete raises came since the seat acted: together they must
    // make a full raise before it may raise again.
    const Amount since = FCurrentBet - s.ActedAt;
    // Example in no limit: last raise 100 and the seat acted at 200; raises to 250 and then 300
    // make `since` 100, which reopens it. In fixed limit, half a unit is enough.
    const bool reopened = FixedLimit() ? since * 2 >= Unit() : since >= FLastRaise;
    if (!reopened || since <= Amount()) return false;
  }
  // At the cap a raise is allowed only when exactly two seats have a bet in front (folded seats
  // keep theirs) and StrictLimitCap is off.
  if (FixedLimit() && FRaises == kLimitRaiseCap) {
    const auto withBets = std::count_if(FSeats.begin(), FSeats.end(),
                                        [](const TBetSeat& b) { return b.Bet > Amount(); });
    if (withBets != 2 || FSetup.StrictLimitCap) return false;
  }
  return true;
}

void TBettingRound::FixedRaiseRange(int seat, Amount& minTo, Amount& maxTo,
                                    Amount& doubleTo) const {
  const TBetSeat& s = FSeats[seat];
  // callTo is the seat's bet after a call, limited by what it can still put in.
  const Amount callTo = s.Bet + std::clamp(FCurrentBet - s.Bet, Amount(), Available(seat));
  if (CompletingBringIn()) {
    minTo = FSetup.CompleteTo;
    doubleTo = minTo;
  } else {
    minTo = callTo + Unit();
    // The double bet is offered until it is taken once in the round, as callTo plus the big bet.
    const bool doubleOpen = FSetup.DoubleUnit > Amount() && !FDoubleBet;
    doubleTo = doubleOpen ? callTo + FSetup.DoubleUnit : minTo;
  }
  // Without a double bet maxTo equals minTo, so the fixed raise is a single amount.
  maxTo = doubleTo;
}

void TBettingRound::BigBetRaiseRange(int seat, Amount& minTo, Amount& maxTo) const {
  const TBetSeat& s = FSeats[seat];
  // The minimum repeats the last full raise increment on top of the current bet.
  minTo = FCurrentBet + FLastRaise;
  if (FSetup.Limit == lfPotLimit) {
    // The pot after the call, added on top of the bet to match.
    const Amount toCall = std::clamp(FCurrentBet - s.Bet, Amount(), Available(seat));
    // Example: current 50, pot 100, bets 50 and 20 in front, seat's bet 20: toCall 30 and maxTo 50
    // + 100 + 70 + 30 = 250.
    maxTo = FCurrentBet + FSetup.Pot + BetsTotal() + toCall;
  } else {
    maxTo = s.Bet + Available(seat);
  }
}

TLegalActions TBettingRound::Legal() const {
  TLegalActions legal;
  // A finished round returns empty actions with Seat -1.
  if (FToAct < 0) return legal;
  const int seat = FToAct;
  const TBetSeat& s = FSeats[seat];
  const Amount available = Available(seat);
  legal.Seat = seat;
  legal.BringInTurn = BringInTurn();
  if (legal.BringInTurn) {
    legal.BringIn = std::min(FSetup.BringIn, available);
  } else {
    legal.ToCall = std::clamp(FCurrentBet - s.Bet, Amount(), available);
    legal.CanFold = true;
    legal.CanCheck = legal.ToCall.IsZero();
    legal.CanCall = !legal.CanCheck;
    // In the first round the blinds or the bring-in already count as a bet, so the button reads
    // "Raise".
    legal.RaiseIsBet = legal.CanCheck && !FSetup.FirstRound;
  }
  Amount minTo, maxTo, doubleTo;
  if (FixedLimit()) {
    FixedRaiseRange(seat, minTo, maxTo, doubleTo);
  } else {
    BigBetRaiseRange(seat, minTo, maxTo);
    doubleTo = maxTo;
  }
  // The raise is capped by the seat's own chips and by what the other seats can match.
  const Amount limit = std::min(s.Bet + available, Matchable(seat));
  maxTo = std::min(maxTo, limit);
  // minTo is lowered to maxTo, so a short stack can still raise all-in for less than a full raise.
  minTo = std::min(minTo, maxTo);
  legal.MinRaiseTo = WholeChips(minTo, FSetup.SmallestChip);
  legal.MaxRaiseTo = WholeChips(maxTo, FSetup.SmallestChip);
  const Amount mustPut = s.Bet + (legal.BringInTurn ? legal.BringIn : legal.ToCall);
  // A raise must put in more than the call or bring-in would, otherwise it is not offered.
  legal.CanRaise = RaiseAllowed(seat) && legal.MinRaiseTo > mustPut;
  legal.CanDoubleBet = legal.CanRaise && FixedLimit() && legal.MaxRaiseTo > legal.MinRaiseTo;
  // Both amounts are zeroed so that callers see no range when raising is not allowed.
  if (!legal.CanRaise) legal.MinRaiseTo = legal.MaxRaiseTo = Amount();
  return legal;
}

TBetResult TBettingRound::Act(int seat, TBetButton button, Amount amount) {
  if (FToAct < 0 || seat != FToAct) return {};
  const TLegalActions legal = Legal();
  switch (button) {
    case bbFold:
      return legal.CanFold ? Fold(seat) : TBetResult{};
    case bbCheck:
      return legal.CanCheck ? Put(seat, bkCheck, FSeats[seat].Bet) : TBetResult{};
    case bbCall:
      if (legal.BringInTurn) return {};
      // Calling with nothing to call is recorded as a check.
      return Put(seat, legal.CanCheck ? bkCheck : bkCall, FSeats[seat].Bet + legal.ToCall);
    case bbBringIn:
      if (!legal.BringInTurn) return {};
      return Put(seat, bkBringIn, FSeats[seat].Bet + legal.BringIn);
    case bbBet:
    case bbRaise:
      // Bet and Raise share one path; Raise decides which kind it records.
      return legal.CanRaise ? Raise(seat, legal, amount) : TBetResult{};
    case bbUnknown:
      break;
  }
  return {};
}

TBetResult TBettingRound::TimeOut(bool autoCheck) {
  if (FToAct < 0) return {};
  const TLegalActions legal = Legal();
  // A bring-in turn always brings in, even when the clock runs out.
  if (legal.BringInTurn) return Act(FToAct, bbBringIn);
  if (legal.CanCheck && autoCheck) return Act(FToAct, bbCheck);
  return Fold(FToAct);
}

TBetResult TBettingRound::Absent() {
  if (FToAct < 0) return {};
  if (BringInTurn()) return Act(FToAct, bbBringIn);
  return Fold(FToAct);
}

TBetResult TBettingRound::Raise(int seat, const TLegalActions& legal, Amount amount) {
  amount = WholeChips(amount, FSetup.SmallestChip);
  // An amount that rounds to 0 folds, except on the bring-in turn, where the click is ignored
  // because that turn has no fold.
  if (amount <= Amount()) return legal.BringInTurn ? TBetResult{} : Fold(seat);
  Amount raiseTo;
  bool takesDouble = false;
  if (legal.CanDoubleBet) {
    // With the double bet offered only two totals exist: asking for the maximum or more takes the
    // double, and anything less takes the single raise.
    takesDouble = amount >= legal.MaxRaiseTo;
    raiseTo = takesDouble ? legal.MaxRaiseTo : legal.MinRaiseTo;
  } else {
    raiseTo = std::clamp(amount, legal.MinRaiseTo, legal.MaxRaiseTo);
  }
  const bool completing = FixedLimit() && CompletingBringIn();
  // A bet (nothing to match, not the first round) does not count toward the raise cap.
  const bool isBet = FCurrentBet.IsZero() && !FSetup.FirstRound;
  // FDoubleBet is set before the completeness test so that Unit() below already means the double
  // unit.
  if (takesDouble) FDoubleBet = true;
  // A completion is measured from nothing: the bring-in is not a bet.
  const Amount increment = raiseTo - (completing ? Amount() : FCurrentBet);
  // Example in no limit: current 100, last raise 100, all-in to 150 gives increment 50, which is
  // incomplete and leaves FLastRaise at 100.
  const bool complete = FixedLimit() ? increment * 2 >= Unit() : increment >= FLastRaise;
  if (completing && raiseTo >= FSetup.CompleteTo) FCompleted = true;
  if (!isBet) ++FRaises;
  if (complete) {
    FLastRaise = FixedLimit() ? Unit() : increment;
    FPartialRaise = false;
    // A full raise clears HadTurn, so every other seat must act again; the raiser's own flag is
    // set again in Put.
    for (TBetSeat& other : FSeats) other.HadTurn = false;
  } else {
    FPartialRaise = true;
  }
  TBetResult result = Put(seat, isBet ? bkBet : bkRaise, raiseTo);
  result.Incomplete = !complete;
  result.DoubleBet = takesDouble;
  return result;
}

TBetResult TBettingRound::Put(int seat, TBetKind kind, Amount betTo) {
  TBetSeat& s = FSeats[seat];
  TBetResult result;
  result.Kind = kind;
  result.Seat = seat;
  result.Added = betTo - s.Bet;
  s.Stack -= result.Added;
  s.Bet = betTo;
  FCurrentBet = std::max(FCurrentBet, betTo);
  s.HadTurn = true;
  // ActedAt records the bet this seat has now matched, which RaiseAllowed uses to measure later
  // incomplete raises.
  s.ActedAt = FCurrentBet;
  result.BetTo = betTo;
  // AllIn is reported only when chips were added by this action, so a check by a seat already
  // all-in does not report it.
  result.AllIn = s.Stack.IsZero() && result.Added > Amount();
  Advance(seat);
  return result;
}

TBetResult TBettingRound::Fold(int seat) {
  TBetSeat& s = FSeats[seat];
  s.InHand = false;
  s.HadTurn = true;
  TBetResult result;
  result.Kind = bkFold;
  result.Seat = seat;
  // The folded seat's bet stays in front of it and still counts in BetsTotal.
  result.BetTo = s.Bet;
  Advance(seat);
  return result;
}

void TBettingRound::Advance(int actor) {
  // Any action by the bring-in seat ends the pending bring-in, including a completion or a fold.
  if (actor == FSetup.BringInSeat) FBringInPending = false;
  // With fewer than two seats in hand the round ends, whoever is still owed an action.
  FToAct = InHandCount() < 2 ? -1 : NextToAct(actor);
}

}  // namespace q7
