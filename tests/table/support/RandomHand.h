#pragma once
// Plays whole hands with the betting, pot and award pieces and random
// clicks, legal and not, for the soak test and the benchmark. No cards: each
// seat's hand values are drawn at random. Header only.
#include <algorithm>
#include <random>
#include <vector>

#include "table/Betting.h"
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
};

struct THandStats {
  int Actions = 0;
  int Ignored = 0;
  bool Stalled = false;  // a round did not end within its action budget
  bool NegativeStack = false;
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

}  // namespace detail

// Plays one hand at `table`; stacks, button and house change.
inline THandStats PlayRandomHand(std::mt19937& random, TRandomTable& table) {
  THandStats stats;
  const int n = static_cast<int>(table.Stacks.size());
  const TGameRules& rules = table.Rules;
  const TForcedBets forced = ForcedBetsFor(rules, table.Stakes);
  std::vector<TBetSeat> seats(static_cast<size_t>(n));
  int dealt = 0;
  for (int s = 0; s < n; ++s) {
    seats[s].InHand = table.Stacks[s] > Amount();
    seats[s].Stack = table.Stacks[s];
    dealt += seats[s].InHand ? 1 : 0;
  }
  if (dealt < 2) return stats;
  table.Button = detail::NextWithChips(table.Stacks, table.Button);
  const auto post = [&](int s, Amount chips) {
    const Amount put = std::min(chips, seats[s].Stack);
    seats[s].Stack -= put;
    seats[s].Bet += put;
  };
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
      if (seats[s].InHand) post(s, forced.Ante);
    collect(false);
  }
  int firstAfterBlinds = detail::NextWithChips(table.Stacks, table.Button);
  if (rules.Blinds) {
    const int sb = dealt == 2 ? table.Button : firstAfterBlinds;
    const int bb = detail::NextWithChips(table.Stacks, sb);
    post(sb, forced.SmallBlind);
    post(bb, forced.BigBlind);
    firstAfterBlinds = detail::NextWithChips(table.Stacks, bb);
  } else if (rules.ButtonBlind) {
    post(table.Button, forced.ButtonBlind);
  }
  bool ranTwice = false;
  for (int street = 0; street < rules.StreetCount; ++street) {
    const TStreetRule& rule = rules.Streets[static_cast<size_t>(street)];
    TRoundSetup setup = OpenRound(rules, table.Stakes, street, false, random() % 3 == 0);
    setup.Pot = pots.Total();
    setup.StrictLimitCap = random() % 2 == 0;
    setup.FirstToAct = street == 0 && rules.Blinds
                           ? firstAfterBlinds
                           : detail::NextWithChips(table.Stacks, table.Button);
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
