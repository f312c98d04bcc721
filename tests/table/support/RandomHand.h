#pragma once
// Plays whole hands with the betting, pot and award pieces and random
// clicks, legal and not, for the soak test and the benchmark. No cards: each
// seat's hand values are drawn at random. Header only.
#include <algorithm>
#include <random>
#include <vector>

#include "table/Betting.h"
#include "table/BettingBlinds.h"
#include "table/GameRules.h"
#include "table/PotAward.h"
#include "table/Pots.h"
#include "table/Showdown.h"

namespace q7::testing {

struct TRandomTable {
  TGameRules Rules;
  TStakes Stakes;
  TRakeRule Rake;
  std::vector<Amount> Stacks;  // one per seat; 0 = not dealt in
  int Button = 0;
  Amount House;  // rake taken so far
  // Seat states for the button and blinds: players sit out, come back, wait
  // for the big blind and ask to sit out before their next blind at random.
  std::vector<TBlindSeat> Blinds;
  bool HoldButton = false;
};

struct THandStats {
  int Actions = 0;
  int Ignored = 0;
  bool Stalled = false;  // a round did not end within its action budget
  bool NegativeStack = false;
  bool BadBlinds = false;  // a button or blind on a seat that is not playing
  bool Cancelled = false;  // too few players after the blinds
  // What the hand went through, so a soak can tell it covered the paths.
  int Pots = 0;
  bool RanTwice = false;
  bool Showdown = false;
  bool Split = false;  // an award shared by several winners or halved hi/lo
};

namespace detail {

inline int NextWithChips(const std::vector<Amount>& stacks, int from) {
  const int n = static_cast<int>(stacks.size());
  for (int step = 1; step <= n; ++step) {
    const int s = (from + step) % n;
    if (stacks[s] > Amount()) return s;
  }
  return from;
}

// A random click: mostly the buttons the player has, sometimes one he has
// not, for another seat, or an amount out of range.
inline void Click(std::mt19937& random, TBettingRound& round, THandStats& stats) {
  const TLegalActions legal = round.Legal();
  const int roll = static_cast<int>(random() % 100);
  const Amount span = legal.MaxRaiseTo - legal.MinRaiseTo;
  const Amount amount =
      roll < 5 ? Amount::FromUnits(static_cast<int64_t>(random() % 100000))
               : legal.MinRaiseTo +
                     Amount::FromRaw(
                         span.Raw() > 0 ? static_cast<int64_t>(random() % (span.Raw() + 1)) : 0);
  const int seat = roll < 8 ? static_cast<int>(random() % round.Seats().size()) : legal.Seat;
  TBetButton button;
  if (roll < 15) {
    button = static_cast<TBetButton>(random() % 7);
  } else if (legal.BringInTurn) {
    button = roll < 70 ? bbBringIn : bbRaise;
  } else if (roll < 30) {
    button = bbFold;
  } else if (roll < 70) {
    button = legal.CanCheck ? bbCheck : bbCall;
  } else {
    button = legal.RaiseIsBet ? bbBet : bbRaise;
  }
  ++stats.Actions;
  if (roll >= 97) {
    round.TimeOut(roll == 99);
    return;
  }
  if (round.Act(seat, button, amount).Kind == bkNone) ++stats.Ignored;
}

// Moves the seats' states at random and decides the button and blinds (or
// the 6+ button blind, or, in stud, just who plays).
inline TBlindPlan Seating(std::mt19937& random, TRandomTable& table) {
  const int n = static_cast<int>(table.Stacks.size());
  table.Blinds.resize(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    TBlindSeat& seat = table.Blinds[s];
    seat.Occupied = true;
    seat.Stack = table.Stacks[s];
    const int roll = static_cast<int>(random() % 100);
    if (seat.Stack.IsZero())
      seat.Playing = false;
    else if (!seat.Playing)
      seat.Playing = roll < 40;
    else if (roll < 4)
      seat.Playing = false;
    if (roll >= 90 && roll < 93) seat.WaitForBigBlind = seat.Playing;
    if (roll >= 93 && roll < 96) seat.SitoutNextBlind = seat.Playing;
    seat.Straddle = roll % 2 == 0;
  }
  TBlindPlan plan;
  if (table.Rules.Blinds) {
    plan = AssignBlinds(table.Blinds, table.Button, table.HoldButton, true);
    table.HoldButton = plan.Cancelled;
  } else if (table.Rules.ButtonBlind) {
    plan = AssignButtonBlind(table.Blinds, table.Button);
  } else {
    plan.Seats = table.Blinds;
    for (TBlindSeat& seat : plan.Seats) seat.WaitForBigBlind = seat.SitoutNextBlind = false;
    plan.Cancelled = std::count_if(plan.Seats.begin(), plan.Seats.end(),
                                   [](const TBlindSeat& b) { return b.Playing; }) < 2;
    plan.Button = NextWithChips(table.Stacks, table.Button);
  }
  for (int s : plan.SatOut) plan.Seats[s].SitoutNextBlind = false;
  table.Blinds = plan.Seats;
  return plan;
}

// A button or blind on a seat that is not playing, or the blinds on one seat.
inline bool BadBlinds(const TBlindPlan& plan) {
  const auto playing = [&](int s) {
    return s >= 0 && s < static_cast<int>(plan.Seats.size()) && plan.Seats[s].Playing;
  };
  if (!playing(plan.Button)) return true;
  if (plan.BigBlind < 0) return false;
  return !playing(plan.BigBlind) || plan.SmallBlind == plan.BigBlind ||
         (plan.BigBlind == plan.Button);
}

}  // namespace detail

// Plays one hand at `table`; stacks, seat states, button and house change.
inline THandStats PlayRandomHand(std::mt19937& random, TRandomTable& table) {
  THandStats stats;
  const int n = static_cast<int>(table.Stacks.size());
  const TGameRules& rules = table.Rules;
  const TForcedBets forced = ForcedBetsFor(rules, table.Stakes);
  TBlindPlan plan = detail::Seating(random, table);
  if (plan.Cancelled) {
    stats.Cancelled = true;
    return stats;
  }
  stats.BadBlinds = (rules.Blinds || rules.ButtonBlind) && detail::BadBlinds(plan);
  table.Button = plan.Button;
  std::vector<TBetSeat> seats(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    seats[s].InHand = plan.Seats[s].Playing;
    seats[s].Stack = table.Stacks[s];
  }
  TPots pots(n, table.Stakes.SmallestChip);
  const auto collect = [&](bool mayRake) {
    std::vector<TPotSeat> potSeats(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s) {
      potSeats[s] = {seats[s].InHand, seats[s].Stack.IsZero(), seats[s].Bet};
      seats[s].Committed += seats[s].Bet;
      seats[s].Bet = Amount();
    }
    for (const auto& [s, chips] : pots.Collect(potSeats).Refunds) {
      seats[s].Stack += chips;
      seats[s].Committed -= chips;
    }
    if (mayRake) pots.TakeRake(table.Rake);
  };
  if (forced.Ante > Amount()) {
    for (int s = 0; s < n; ++s)
      if (seats[s].InHand) {
        const Amount ante = std::min(forced.Ante, seats[s].Stack);
        seats[s].Stack -= ante;
        seats[s].Bet += ante;
      }
    collect(false);
  }
  for (int s = 0; s < n; ++s) plan.Seats[s].Stack = seats[s].Stack;
  const std::vector<TBlindPost> posts =
      rules.ButtonBlind ? PostButtonBlinds(plan, forced) : PostBlinds(plan, forced);
  bool straddled = false;
  for (const TBlindPost& post : posts) {
    TBetSeat& seat = seats[post.Seat];
    seat.Stack -= post.Live + post.Dead;
    seat.Bet += post.Live;
    seat.Committed += post.Dead;
    pots.AddDeadMoney(post.Seat, post.Dead);
    straddled = straddled || post.Straddle;
    TBlindSeat& state = table.Blinds[post.Seat];
    state.OweSB = state.OweBB = state.OweB6 = false;
  }
  for (TBlindSeat& state : table.Blinds) state.OweStraddle = false;
  const int lastBlind = straddled ? plan.Straddle : plan.BigBlind;
  const int firstAfterBlinds = lastBlind >= 0 ? (lastBlind + 1) % n : (plan.Button + 1) % n;
  bool ranTwice = false;
  for (int street = 0; street < rules.StreetCount; ++street) {
    const TStreetRule& rule = rules.Streets[static_cast<size_t>(street)];
    TRoundSetup setup = OpenRound(rules, table.Stakes, street, straddled, random() % 3 == 0);
    setup.Pot = pots.Total();
    setup.StrictLimitCap = random() % 2 == 0;
    setup.FirstToAct = street == 0 && rules.Blinds ? firstAfterBlinds : (table.Button + 1) % n;
    if (rule.FirstToAct == faBringIn) {
      std::vector<int> candidates;
      for (int s = 0; s < n; ++s)
        if (seats[s].InHand && seats[s].Stack > Amount()) candidates.push_back(s);
      if (!candidates.empty()) setup.BringInSeat = candidates[random() % candidates.size()];
    }
    TBettingRound round(setup, seats);
    for (int budget = 2000; !round.Complete() && budget > 0; --budget)
      detail::Click(random, round, stats);
    stats.Stalled = stats.Stalled || !round.Complete();
    seats.assign(round.Seats().begin(), round.Seats().end());
    const int holding = round.InHandCount();
    collect(MayRake(street == 0, holding));
    if (holding < 2) break;
    std::vector<TShowdownSeat> showdown(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s)
      showdown[s] = {seats[s].InHand, seats[s].Stack > Amount(), 0, false};
    if (!ranTwice && !rules.IsStud() && AllInShowdown(showdown) && random() % 2 == 0) {
      pots.RunTwice();
      ranTwice = true;
    }
  }
  std::vector<std::vector<TSeatValues>> values(2, std::vector<TSeatValues>(static_cast<size_t>(n)));
  for (auto& board : values)
    for (TSeatValues& v : board) {
      v.High = static_cast<THandValue>(random() % 5);
      v.Low = random() % 3 == 0 ? kNoLow : static_cast<THandValue>(random() % 4);
    }
  bool inHand[16] = {};
  for (int s = 0; s < n; ++s) inHand[s] = seats[s].InHand;
  TAwardRules award;
  award.HiLo = rules.HiLo;
  award.Razz = rules.Family == gfRazz;
  award.OddChipStart = detail::NextWithChips(table.Stacks, table.Button);
  stats.Pots = pots.Count();
  stats.RanTwice = ranTwice;
  const std::span<const bool> holding(inHand, static_cast<size_t>(n));
  for (const TPotAward& a : AwardPots(pots, holding, values, award)) {
    stats.Showdown = stats.Showdown || !a.Uncontested;
    stats.Split = stats.Split || a.Shares.size() > 1 || a.Half != phWhole;
    for (const auto& [s, chips] : a.Shares) seats[s].Stack += chips;
  }
  table.House += pots.RakeTotal();
  for (int s = 0; s < n; ++s) {
    table.Stacks[s] = seats[s].Stack;
    stats.NegativeStack = stats.NegativeStack || seats[s].Stack.IsNegative();
  }
  return stats;
}

}  // namespace q7::testing
