#include "table/Betting.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace q7 {
namespace {

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

// Seats from (stack, bet) pairs in whole chips; all hold cards.
std::vector<TBetSeat> Seats(std::initializer_list<std::pair<int, int>> stackBet) {
  std::vector<TBetSeat> seats;
  for (const auto& [stack, bet] : stackBet) {
    TBetSeat seat;
    seat.InHand = true;
    seat.Stack = A(stack);
    seat.Bet = A(bet);
    seats.push_back(seat);
  }
  return seats;
}

TRoundSetup NoLimit(int currentBet, int minRaise, int firstToAct, bool firstRound = true) {
  TRoundSetup setup;
  setup.Limit = lfNoLimit;
  setup.CurrentBet = A(currentBet);
  setup.MinRaise = A(minRaise);
  setup.FirstToAct = firstToAct;
  setup.FirstRound = firstRound;
  return setup;
}

TRoundSetup FixedLimit(int unit, int currentBet, int firstToAct, bool firstRound = true) {
  TRoundSetup setup;
  setup.Limit = lfLimit;
  setup.Unit = A(unit);
  setup.CurrentBet = A(currentBet);
  setup.FirstToAct = firstToAct;
  setup.FirstRound = firstRound;
  return setup;
}

// One click and what it must do; Kind bkNone means it is ignored.
struct TStep {
  int Seat;
  TBetButton Button;
  int Amount;
  TBetKind Kind;
  int BetTo;
  bool Incomplete = false;
};

void Play(TBettingRound& round, std::initializer_list<TStep> steps) {
  int n = 0;
  for (const TStep& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    const int before = round.ToAct();
    const TBetResult result = round.Act(step.Seat, step.Button, A(step.Amount));
    EXPECT_EQ(result.Kind, step.Kind);
    if (step.Kind == bkNone) {
      EXPECT_EQ(round.ToAct(), before);
      continue;
    }
    EXPECT_EQ(result.Seat, step.Seat);
    EXPECT_EQ(result.BetTo, A(step.BetTo));
    EXPECT_EQ(result.Incomplete, step.Incomplete);
  }
}

TEST(BettingTest, NoLimitPreflopRaiseCallAndTheBigBlindOption) {
  // Button seat 0, small blind 1 posts 1, big blind 2 posts 2.
  TBettingRound round(NoLimit(2, 2, 0), Seats({{100, 0}, {99, 1}, {98, 2}}));
  ASSERT_EQ(round.ToAct(), 0);
  TLegalActions legal = round.Legal();
  EXPECT_TRUE(legal.CanFold);
  EXPECT_TRUE(legal.CanCall);
  EXPECT_FALSE(legal.CanCheck);
  EXPECT_EQ(legal.ToCall, A(2));
  EXPECT_TRUE(legal.CanRaise);
  EXPECT_FALSE(legal.RaiseIsBet);
  EXPECT_EQ(legal.MinRaiseTo, A(4));
  EXPECT_EQ(legal.MaxRaiseTo, A(100));
  Play(round, {{0, bbRaise, 7, bkRaise, 7}, {1, bbCall, 0, bkCall, 7}});
  legal = round.Legal();
  EXPECT_EQ(legal.Seat, 2);
  EXPECT_EQ(legal.ToCall, A(5));
  EXPECT_EQ(legal.MinRaiseTo, A(12));  // the last raise was 5
  Play(round, {{2, bbCall, 0, bkCall, 7}});
  EXPECT_TRUE(round.Complete());
  EXPECT_EQ(round.BetsTotal(), A(21));
  EXPECT_EQ(round.Seats()[2].Stack, A(93));

  // Everybody calls: the big blind still has his option, to check or raise.
  TBettingRound limped(NoLimit(2, 2, 0), Seats({{100, 0}, {99, 1}, {98, 2}}));
  Play(limped, {{0, bbCall, 0, bkCall, 2}, {1, bbCall, 0, bkCall, 2}});
  legal = limped.Legal();
  EXPECT_EQ(legal.Seat, 2);
  EXPECT_TRUE(legal.CanCheck);
  EXPECT_TRUE(legal.CanRaise);
  EXPECT_FALSE(legal.RaiseIsBet);
  Play(limped, {{2, bbCheck, 0, bkCheck, 2}});
  EXPECT_TRUE(limped.Complete());
}

TEST(BettingTest, LaterRoundOpensWithABetThatIsNotARaise) {
  TBettingRound round(NoLimit(0, 2, 1, false), Seats({{50, 0}, {50, 0}, {50, 0}}));
  ASSERT_EQ(round.ToAct(), 1);
  TLegalActions legal = round.Legal();
  EXPECT_TRUE(legal.RaiseIsBet);
  EXPECT_EQ(legal.MinRaiseTo, A(2));
  Play(round,
       {{1, bbCheck, 0, bkCheck, 0}, {2, bbBet, 10, bkBet, 10}, {0, bbRaise, 25, bkRaise, 25}});
  EXPECT_EQ(round.Raises(), 1);
  EXPECT_EQ(round.LastRaise(), A(15));
  Play(round, {{1, bbFold, 0, bkFold, 0}, {2, bbCall, 0, bkCall, 25}});
  EXPECT_TRUE(round.Complete());
  EXPECT_EQ(round.InHandCount(), 2);
}

TEST(BettingTest, HeadsUpTheButtonActsFirstBeforeTheFlop) {
  // Heads-up the button posts the small blind and the first to act is left of
  // the big blind: the button again.
  TBettingRound round(NoLimit(2, 2, 0), Seats({{99, 1}, {98, 2}}));
  EXPECT_EQ(round.ToAct(), 0);
  Play(round, {{0, bbCall, 0, bkCall, 2}, {1, bbCheck, 0, bkCheck, 2}});
  EXPECT_TRUE(round.Complete());
}

TEST(BettingTest, PotLimitSizing) {
  TRoundSetup setup = NoLimit(2, 2, 0);
  setup.Limit = lfPotLimit;
  TBettingRound round(setup, Seats({{100, 0}, {99, 1}, {98, 2}}));
  // Pot 3 in blinds, 2 to call: the pot after the call is 5, raise to 2 + 5.
  EXPECT_EQ(round.Legal().MaxRaiseTo, A(7));
  Play(round, {{0, bbRaise, 50, bkRaise, 7}});  // clamped to the pot
  // Small blind: 6 to call; pot after the call 7 + 1 + 2 + 6 = 16; raise to 23.
  EXPECT_EQ(round.Legal().MaxRaiseTo, A(23));
  EXPECT_EQ(round.Legal().MinRaiseTo, A(12));

  // A later round with 30 in the pot: bet up to 30; facing 30, raise up to 120.
  TRoundSetup later = NoLimit(0, 2, 0, false);
  later.Limit = lfPotLimit;
  later.Pot = A(30);
  TBettingRound flop(later, Seats({{500, 0}, {500, 0}}));
  EXPECT_EQ(flop.Legal().MaxRaiseTo, A(30));
  Play(flop, {{0, bbBet, 30, bkBet, 30}});
  EXPECT_EQ(flop.Legal().MaxRaiseTo, A(120));
  EXPECT_EQ(flop.Legal().MinRaiseTo, A(60));
}

TEST(BettingTest, CapLimitStopsAtTheCapAndCountsAsAllIn) {
  TRoundSetup setup = NoLimit(2, 2, 0);
  setup.Limit = lfCapLimit;
  setup.CapLimit = A(20);
  std::vector<TBetSeat> seats = Seats({{100, 0}, {99, 1}, {98, 2}});
  TBettingRound round(setup, seats);
  EXPECT_EQ(round.Legal().MaxRaiseTo, A(20));
  Play(round, {{0, bbRaise, 500, bkRaise, 20}});
  EXPECT_EQ(round.Available(0), A(0));
  Play(round, {{1, bbCall, 0, bkCall, 20}, {2, bbCall, 0, bkCall, 20}});
  EXPECT_TRUE(round.Complete());
  EXPECT_EQ(round.CanBetCount(), 0);

  // Chips from earlier rounds count against the cap.
  TRoundSetup later = setup;
  later.CurrentBet = A(0);
  later.FirstRound = false;
  std::vector<TBetSeat> flopSeats = Seats({{90, 0}, {90, 0}});
  flopSeats[0].Committed = A(10);
  flopSeats[1].Committed = A(10);
  TBettingRound flop(later, flopSeats);
  EXPECT_EQ(flop.Legal().MaxRaiseTo, A(10));
}

struct TCapCase {
  const char* Name;
  int Players;
  bool Strict;
  bool FourthRaise;  // a fourth raise is offered
};

TEST(BettingTest, LimitRaiseCapAndItsLiftingHeadsUp) {
  const TCapCase cases[] = {
      {"three players with bets", 3, false, false},
      {"two players with bets", 2, false, true},
      {"two players, strict cap", 2, true, false},
  };
  for (const TCapCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRoundSetup setup = FixedLimit(10, 0, 0, false);
    setup.StrictLimitCap = c.Strict;
    TBettingRound round(setup, c.Players == 3 ? Seats({{500, 0}, {500, 0}, {500, 0}})
                                              : Seats({{500, 0}, {500, 0}}));
    Play(round, {{0, bbBet, 10, bkBet, 10}});
    if (c.Players == 3) {
      Play(round, {{1, bbRaise, 20, bkRaise, 20},
                   {2, bbRaise, 30, bkRaise, 30},
                   {0, bbRaise, 40, bkRaise, 40}});
    } else {
      Play(round, {{1, bbRaise, 20, bkRaise, 20},
                   {0, bbRaise, 30, bkRaise, 30},
                   {1, bbRaise, 40, bkRaise, 40}});
    }
    EXPECT_EQ(round.Raises(), 3);
    EXPECT_EQ(round.Legal().CanRaise, c.FourthRaise);
    // Raising past the cap is ignored, never a crash.
    const int seat = round.ToAct();
    Play(round, {{seat, bbRaise, 50, c.FourthRaise ? bkRaise : bkNone, 50}});
  }

  // A seat that bet and then folded still counts as a seat with a bet.
  TBettingRound round(FixedLimit(10, 0, 0, false), Seats({{500, 0}, {500, 0}, {500, 0}}));
  Play(round, {{0, bbBet, 10, bkBet, 10},
               {1, bbRaise, 20, bkRaise, 20},
               {2, bbRaise, 30, bkRaise, 30},
               {0, bbFold, 0, bkFold, 10},
               {1, bbRaise, 40, bkRaise, 40}});
  EXPECT_EQ(round.Raises(), 3);
  EXPECT_EQ(round.ToAct(), 2);
  EXPECT_FALSE(round.Legal().CanRaise);
}

TEST(BettingTest, LimitSizesFollowTheUnitAndTheStack) {
  TBettingRound round(FixedLimit(20, 0, 0, false), Seats({{500, 0}, {35, 0}}));
  TLegalActions legal = round.Legal();
  EXPECT_EQ(legal.MinRaiseTo, A(20));
  EXPECT_EQ(legal.MaxRaiseTo, A(20));
  Play(round, {{0, bbBet, 3, bkBet, 20}});  // any amount becomes the one size
  legal = round.Legal();
  EXPECT_EQ(legal.MinRaiseTo, A(35));  // all-in for less than the raise
  Play(round, {{1, bbRaise, 40, bkRaise, 35}});
  EXPECT_TRUE(round.Seats()[1].Stack.IsZero());
}

struct TIncompleteCase {
  const char* Name;
  TRoundSetup Setup;
  std::vector<TBetSeat> Seats;
  std::vector<TStep> Steps;
  int Seat;       // the seat asked next
  bool CanRaise;  // may it raise?
};

TEST(BettingTest, ShortAllInRaisesDoNotReopenTheBetting) {
  const TIncompleteCase cases[] = {
      // A bets 100, B is all-in for 150: A has acted and may only call or fold.
      {"no limit, one short raise",
       NoLimit(0, 10, 0, false),
       Seats({{500, 0}, {150, 0}, {500, 0}}),
       {{0, bbBet, 100, bkBet, 100},
        {1, bbRaise, 150, bkRaise, 150, true},
        {2, bbCall, 0, bkCall, 150}},
       0,
       false},
      // C has not acted: he may raise.
      {"no limit, a seat yet to act",
       NoLimit(0, 10, 0, false),
       Seats({{500, 0}, {150, 0}, {500, 0}}),
       {{0, bbBet, 100, bkBet, 100}, {1, bbRaise, 150, bkRaise, 150, true}},
       2,
       true},
      // Two short raises that add up to a full raise reopen it for A.
      {"no limit, short raises adding up",
       NoLimit(0, 10, 0, false),
       Seats({{500, 0}, {150, 0}, {210, 0}, {500, 0}}),
       {{0, bbBet, 100, bkBet, 100},
        {1, bbRaise, 150, bkRaise, 150, true},
        {2, bbRaise, 210, bkRaise, 210, true},
        {3, bbCall, 0, bkCall, 210}},
       0,
       true},
      // Limit: an all-in of less than half a bet does not reopen...
      {"limit, less than half a bet",
       FixedLimit(10, 0, 0, false),
       Seats({{500, 0}, {14, 0}, {500, 0}}),
       {{0, bbBet, 10, bkBet, 10}, {1, bbRaise, 14, bkRaise, 14, true}, {2, bbCall, 0, bkCall, 14}},
       0,
       false},
      // ...half a bet or more is a full raise.
      {"limit, half a bet",
       FixedLimit(10, 0, 0, false),
       Seats({{500, 0}, {15, 0}, {500, 0}}),
       {{0, bbBet, 10, bkBet, 10}, {1, bbRaise, 15, bkRaise, 15}, {2, bbCall, 0, bkCall, 15}},
       0,
       true},
  };
  for (const TIncompleteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBettingRound round(c.Setup, c.Seats);
    for (const TStep& step : c.Steps) Play(round, {step});
    ASSERT_EQ(round.ToAct(), c.Seat);
    const TLegalActions legal = round.Legal();
    EXPECT_TRUE(legal.CanCall);
    EXPECT_EQ(legal.CanRaise, c.CanRaise);
  }
}

TRoundSetup StudThirdStreet(int bringInSeat) {
  TRoundSetup setup = FixedLimit(4, 0, bringInSeat);
  setup.BringInSeat = bringInSeat;
  setup.BringIn = A(1);
  setup.CompleteTo = A(4);
  return setup;
}

TEST(BettingTest, StudBringInAndCompletion) {
  TBettingRound round(StudThirdStreet(1), Seats({{100, 0}, {100, 0}, {100, 0}, {100, 0}}));
  ASSERT_EQ(round.ToAct(), 1);
  TLegalActions legal = round.Legal();
  EXPECT_TRUE(legal.BringInTurn);
  EXPECT_FALSE(legal.CanFold);
  EXPECT_FALSE(legal.CanCheck);
  EXPECT_EQ(legal.BringIn, A(1));
  EXPECT_TRUE(legal.CanRaise);
  EXPECT_EQ(legal.MinRaiseTo, A(4));
  // The bring-in cannot fold or check.
  Play(round,
       {{1, bbFold, 0, bkNone, 0}, {1, bbCheck, 0, bkNone, 0}, {1, bbBringIn, 0, bkBringIn, 1}});
  legal = round.Legal();
  EXPECT_EQ(legal.Seat, 2);
  EXPECT_EQ(legal.ToCall, A(1));
  EXPECT_EQ(legal.MinRaiseTo, A(4));  // completes to exactly the small bet
  EXPECT_EQ(legal.MaxRaiseTo, A(4));
  Play(round, {{2, bbRaise, 9, bkRaise, 4}});
  EXPECT_EQ(round.Raises(), 1);
  EXPECT_EQ(round.Legal().MinRaiseTo, A(8));
  Play(round, {{3, bbCall, 0, bkCall, 4}, {0, bbFold, 0, bkFold, 0}, {1, bbCall, 0, bkCall, 4}});
  EXPECT_TRUE(round.Complete());
}

TEST(BettingTest, StudBringInMayCompleteAndTimesOutByBringingIn) {
  TBettingRound completes(StudThirdStreet(0), Seats({{100, 0}, {100, 0}}));
  Play(completes, {{0, bbRaise, 4, bkRaise, 4}});
  EXPECT_EQ(completes.Legal().ToCall, A(4));

  TBettingRound timesOut(StudThirdStreet(0), Seats({{100, 0}, {100, 0}}));
  const TBetResult result = timesOut.TimeOut(false);
  EXPECT_EQ(result.Kind, bkBringIn);
  EXPECT_EQ(result.BetTo, A(1));
  TBettingRound absent(StudThirdStreet(0), Seats({{100, 0}, {100, 0}}));
  EXPECT_EQ(absent.Absent().Kind, bkBringIn);
}

TEST(BettingTest, StudDoubleBetOnAnOpenPair) {
  TRoundSetup setup = FixedLimit(4, 0, 0, false);
  setup.DoubleUnit = A(8);
  TBettingRound round(setup, Seats({{100, 0}, {100, 0}, {100, 0}}));
  TLegalActions legal = round.Legal();
  EXPECT_TRUE(legal.CanDoubleBet);
  EXPECT_EQ(legal.MinRaiseTo, A(4));
  EXPECT_EQ(legal.MaxRaiseTo, A(8));
  // Below the maximum is the small bet; the maximum takes the double bet.
  Play(round, {{0, bbBet, 6, bkBet, 4}});
  legal = round.Legal();
  EXPECT_EQ(legal.MinRaiseTo, A(8));
  EXPECT_EQ(legal.MaxRaiseTo, A(12));
  const TBetResult result = round.Act(1, bbRaise, A(12));
  EXPECT_TRUE(result.DoubleBet);
  EXPECT_TRUE(round.DoubleBetTaken());
  legal = round.Legal();
  EXPECT_FALSE(legal.CanDoubleBet);
  EXPECT_EQ(legal.MinRaiseTo, A(20));  // big bets from now on
}

TEST(BettingTest, BadClicksAreIgnoredOrClamped) {
  TBettingRound round(NoLimit(0, 10, 0, false), Seats({{100, 0}, {100, 0}}));
  Play(round, {
                  {1, bbBet, 20, bkNone, 0},         // not his turn
                  {0, bbCall, 0, bkCheck, 0},        // nothing to call: a check
                  {1, bbUnknown, 20, bkNone, 0},     // no such button
                  {1, bbBringIn, 0, bkNone, 0},      // not a bring-in turn
                  {1, bbBet, 3, bkBet, 10},          // raised to the minimum
                  {0, bbCheck, 0, bkNone, 0},        // a bet to call: no check
                  {0, bbRaise, 5000, bkRaise, 100},  // lowered to the stack
              });
  EXPECT_TRUE(round.Seats()[0].Stack.IsZero());
  Play(round, {{1, bbRaise, 200, bkNone, 0}});  // nobody left to raise
  const TLegalActions legal = round.Legal();
  EXPECT_FALSE(legal.CanRaise);
  EXPECT_EQ(legal.ToCall, A(90));
  // A raise of 0 is a fold.
  TBettingRound zero(NoLimit(0, 10, 0, false), Seats({{100, 0}, {100, 0}}));
  Play(zero, {{0, bbBet, 0, bkFold, 0}});
  EXPECT_TRUE(zero.Complete());
  // Amounts are whole smallest chips.
  TRoundSetup cents = NoLimit(0, 10, 0, false);
  cents.SmallestChip = A(5);
  TBettingRound rounded(cents, Seats({{100, 0}, {100, 0}}));
  const TBetResult result = rounded.Act(0, bbBet, A(23));
  EXPECT_EQ(result.BetTo, A(20));
}

TEST(BettingTest, TimeOutChecksOrFolds) {
  TBettingRound check(NoLimit(0, 10, 0, false), Seats({{100, 0}, {100, 0}}));
  EXPECT_EQ(check.TimeOut(true).Kind, bkCheck);
  EXPECT_EQ(check.TimeOut(false).Kind, bkFold);
  EXPECT_TRUE(check.Complete());
  TBettingRound facing(NoLimit(0, 10, 0, false), Seats({{100, 0}, {100, 0}}));
  Play(facing, {{0, bbBet, 10, bkBet, 10}});
  EXPECT_EQ(facing.TimeOut(true).Kind, bkFold);
}

TEST(BettingTest, RoundEndsWhenNobodyIsLeftToBetAgainst) {
  // The big blind is all-in for less; the small blind's call closes the round.
  TBettingRound shortBlind(NoLimit(2, 2, 0), Seats({{99, 1}, {0, 1}}));
  EXPECT_EQ(shortBlind.ToAct(), 0);
  Play(shortBlind, {{0, bbCall, 0, bkCall, 2}});
  EXPECT_TRUE(shortBlind.Complete());

  // One player all-in from an earlier round, one with chips: nothing to do.
  TBettingRound runOut(NoLimit(0, 2, 0, false), Seats({{0, 0}, {50, 0}}));
  EXPECT_TRUE(runOut.Complete());

  // An all-in raise must be answered by the last player with chips, who may
  // not raise further.
  TBettingRound allIn(NoLimit(0, 2, 0, false), Seats({{40, 0}, {100, 0}}));
  Play(allIn, {{0, bbBet, 40, bkBet, 40}});
  EXPECT_EQ(allIn.ToAct(), 1);
  EXPECT_FALSE(allIn.Legal().CanRaise);
  Play(allIn, {{1, bbCall, 0, bkCall, 40}});
  EXPECT_TRUE(allIn.Complete());

  // Everyone but one folds.
  TBettingRound folds(NoLimit(2, 2, 0), Seats({{100, 0}, {99, 1}, {98, 2}}));
  Play(folds, {{0, bbFold, 0, bkFold, 0}, {1, bbFold, 0, bkFold, 1}});
  EXPECT_TRUE(folds.Complete());
  EXPECT_EQ(folds.InHandCount(), 1);
}

// A player all-in from an earlier round never gets a turn: the others
// checking round must still end the round.
TEST(BettingTest, AnAllInFromAnEarlierRoundDoesNotHoldTheRoundOpen) {
  TBettingRound round(NoLimit(0, 2, 1, false), Seats({{0, 0}, {50, 0}, {50, 0}}));
  ASSERT_EQ(round.ToAct(), 1);
  Play(round, {{1, bbCheck, 0, bkCheck, 0}, {2, bbCheck, 0, bkCheck, 0}});
  EXPECT_TRUE(round.Complete());
  EXPECT_FALSE(round.Seats()[0].HadTurn);
}

// On a big-bet street of a fixed-limit game half a bet is half the big bet,
// not half the small bet the round's blinds were measured in.
TEST(BettingTest, LimitHalfBetRuleUsesTheUnitOfTheRound) {
  TBettingRound round(FixedLimit(20, 0, 0, false), Seats({{500, 0}, {28, 0}, {500, 0}}));
  Play(round, {{0, bbBet, 20, bkBet, 20},
               {1, bbRaise, 28, bkRaise, 28, true},  // 8 more: under half of 20
               {2, bbCall, 0, bkCall, 28}});
  ASSERT_EQ(round.ToAct(), 0);
  EXPECT_FALSE(round.Legal().CanRaise);
  EXPECT_TRUE(round.PartialRaise());
}

TEST(BettingTest, OpenRoundFromTheGameRules) {
  const TStakes stakes{.SmallBlind = A(1),
                       .BigBlind = A(2),
                       .SmallBet = A(4),
                       .BigBet = A(8),
                       .Ante = A(1),
                       .BringIn = A(1),
                       .CapLimit = A(50)};
  struct TCase {
    const char* Game;
    int Street;
    bool Straddle, OpenPair;
    Amount Unit, DoubleUnit, CurrentBet, MinRaise, CapLimit, BringIn, CompleteTo;
  };
  const TCase cases[] = {
      {"No Limit Hold'em", 0, false, false, {}, {}, A(2), A(2), {}, {}, {}},
      {"No Limit Hold'em", 0, true, false, {}, {}, A(4), A(2), {}, {}, {}},
      {"No Limit Hold'em", 1, true, false, {}, {}, {}, A(2), {}, {}, {}},
      {"Cap Limit Omaha", 2, false, false, {}, {}, {}, A(2), A(50), {}, {}},
      {"Pot Limit 6+Hold'em", 0, true, false, {}, {}, A(1), A(1), {}, {}, {}},
      {"Limit Hold'em", 0, false, false, A(4), {}, A(4), A(4), {}, {}, {}},
      {"Limit Hold'em", 2, false, false, A(8), {}, {}, A(4), {}, {}, {}},
      {"Limit Stud", 0, false, false, A(4), {}, {}, A(4), {}, A(1), A(4)},
      {"Limit Stud", 1, false, true, A(4), A(8), {}, A(4), {}, {}, {}},
      {"Limit Stud Hi-Lo", 1, false, true, A(4), {}, {}, A(4), {}, {}, {}},
      {"Limit Razz", 4, false, false, A(8), {}, {}, A(4), {}, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Game) + " street " + std::to_string(c.Street));
    const TGameRules rules = *GameRulesFor(std::string_view(c.Game));
    const TRoundSetup setup = OpenRound(rules, stakes, c.Street, c.Straddle, c.OpenPair);
    EXPECT_EQ(setup.Limit, rules.Limit);
    EXPECT_EQ(setup.FirstRound, c.Street == 0);
    EXPECT_EQ(setup.Unit, c.Unit);
    EXPECT_EQ(setup.DoubleUnit, c.DoubleUnit);
    EXPECT_EQ(setup.CurrentBet, c.CurrentBet);
    EXPECT_EQ(setup.MinRaise, c.MinRaise);
    EXPECT_EQ(setup.CapLimit, c.CapLimit);
    EXPECT_EQ(setup.BringIn, c.BringIn);
    EXPECT_EQ(setup.CompleteTo, c.CompleteTo);
  }
}

TEST(BettingTest, StraddleMakesTheOpeningBetTwiceTheBigBlind) {
  // Button 0, blinds 1 and 2, straddle on seat 3: seat 4 acts first facing 4,
  // and the straddler has the last option.
  TRoundSetup setup = NoLimit(4, 2, 4);
  TBettingRound round(setup, Seats({{100, 0}, {99, 1}, {98, 2}, {96, 4}, {100, 0}}));
  ASSERT_EQ(round.ToAct(), 4);
  EXPECT_EQ(round.Legal().ToCall, A(4));
  EXPECT_EQ(round.Legal().MinRaiseTo, A(6));
  Play(round, {{4, bbCall, 0, bkCall, 4},
               {0, bbCall, 0, bkCall, 4},
               {1, bbCall, 0, bkCall, 4},
               {2, bbCall, 0, bkCall, 4}});
  EXPECT_EQ(round.ToAct(), 3);
  EXPECT_TRUE(round.Legal().CanCheck);
  EXPECT_TRUE(round.Legal().CanRaise);
}

TEST(BettingTest, ButtonTexts) {
  EXPECT_EQ(BetButtonFromText("fold"), bbFold);
  EXPECT_EQ(BetButtonFromText("Bring"), bbBringIn);
  EXPECT_EQ(BetButtonFromText("RAISE"), bbRaise);
  EXPECT_EQ(BetButtonFromText("Time"), bbUnknown);
  EXPECT_EQ(BetButtonFromText(""), bbUnknown);
}

}  // namespace
}  // namespace q7
