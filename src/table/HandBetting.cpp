// The streets and their betting rounds: who opens each round, the clicks
// applied to the seats, and the bets swept into the pots after each round.
#include <stdexcept>

#include "cards/HandRules.h"
#include "context/ServiceContext.h"
#include "table/Hand.h"
#include "table/PotAward.h"
#include "table/Showdown.h"
#include "table/TableHost.h"

namespace q7 {

// Runs the streets in order and returns true when they are done or the hand is down to one holder.
// From the second street on it stops once fewer than two seats hold cards, and with AllInRunOut it
// returns what RunOut gives once fewer than two seats can still bet. Only later streets call
// DealStreet, since street 0 is dealt by DealHoleCards.
bool THand::PlayStreets() {
  for (int street = 0; street < FRules.StreetCount; ++street) {
    if (street > 0) {
      if (HoldingCount() < 2) break;
      if (FRules.AllInRunOut && CanBetCount() < 2) return RunOut(street);
      DealStreet(street);
    }
    if (!BettingRound(street) || !Wait(500) || !Wait(500)) return false;
    if (HoldingCount() < 2) break;
  }
  return true;
}

// Opens a round from the street rule and the stakes, adds the current pot and the limit-cap
// setting, then picks the first seat to act: the bring-in seat, the best showing hand, the seat
// after the straddle or big blind, or the seat after the button.
TRoundSetup THand::RoundSetup(int street) {
  const TStreetRule& rule = FRules.Streets[static_cast<size_t>(street)];
  const int n = Count();
  bool openPair = false;
  // On stud streets whose rule allows it, one open pair among the seats in hand is enough to allow
  // the double bet, and the dealer announces it once.
  if (FRules.IsStud() && rule.DoubleBetOnOpenPair) {
    for (int s : InHandSeats()) {
      TSeatCards cards;
      for (size_t k = 0; k < 7; ++k) cards.Cards[k] = static_cast<TCardCode>(SeatAt(s).Cards[k]);
      openPair = openPair || OpenPairAllowsDoubleBet(FRules.Flags, ShowingHighValue(cards));
    }
    if (openPair) DealerChat("DealerStudPair", {});
  }
  TRoundSetup setup = OpenRound(FRules, FSettings.Stakes, street, FStraddleLive, openPair);
  setup.Pot = FPots->Total();
  setup.StrictLimitCap = FSettings.System.StrictLimitCap;
  const bool razz = FRules.Family == gfRazz;
  if (rule.FirstToAct == faBringIn) {
    std::array<TCardCode, kMaxSeats> doors{};
    for (int s : InHandSeats()) doors[static_cast<size_t>(s)] = static_cast<TCardCode>(SeatAt(s).Cards[2]);
    int seat = BringInIndex(std::span(doors).first(static_cast<size_t>(n)), razz);
    // An all-in bring-in seat passes it on to the next seat with chips.
    for (int step = 0; seat >= 0 && step < n; ++step) {
      // Example with 6 seats: bring-in seat 4 is all in and seat 5 has chips. Step 0 tests seat 4
      // and fails, and step 1 makes seat 5 the bring-in. If no seat qualifies, the seat from
      // BringInIndex stays.
      const int s = (seat + step) % n;
      if (SeatAt(s).HoldsCards() && SeatAt(s).Chips > Amount()) {
        seat = s;
        break;
      }
    }
    FBringInPos = seat;
    setup.BringInSeat = seat;
    // A negative bring-in seat is kept in FBringInPos, but the round then starts at seat 0.
    setup.FirstToAct = std::max(seat, 0);
  } else if (rule.FirstToAct == faBestShowing) {
    std::array<THandValue, kMaxSeats> showing;
    showing.fill(-1);
    for (int s : InHandSeats()) {
      TSeatCards cards;
      for (size_t k = 2; k < 6; ++k) cards.Cards[k] = static_cast<TCardCode>(SeatAt(s).Cards[k]);
      showing[static_cast<size_t>(s)] = razz ? ShowingRazzValue(cards) : ShowingHighValue(cards);
    }
    setup.FirstToAct = std::max(FirstToActIndex(std::span(showing).first(static_cast<size_t>(n)), razz), 0);
  } else if (rule.FirstToAct == faLeftOfBigBlind && FBBPos >= 0) {
    // While a straddle is live, the action starts left of the straddler instead of the big blind.
    setup.FirstToAct = NextSeat(FStraddleLive && FStraddlePos >= 0 ? FStraddlePos : FBBPos);
  } else {
    // FDealer is 1-based, so FDealer - 1 is the button's index and the first seat after it opens.
    setup.FirstToAct = NextSeat(FPlay.FDealer - 1);
  }
  return setup;
}

// Snapshots every seat into a TBettingRound and loops until the round reports it is complete,
// taking and applying one action per turn. Afterwards absent players may be folded and the bets go
// to the pots. Returns false when a turn or the collection fails.
bool THand::BettingRound(int street) {
  const TRoundSetup setup = RoundSetup(street);
  std::vector<TBetSeat> seats(static_cast<size_t>(Count()));
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    seat.HadTurn = false;
    seats[static_cast<size_t>(s)] = {seat.HoldsCards(), seat.Chips, seat.Bet,
                                     FCommitted[static_cast<size_t>(s)], false, Amount()};
  }
  TBettingRound round(setup, std::move(seats));
  // FFirstToAct and FLastAggressor are read by PlanShowdown when it orders the showdown.
  FFirstToAct = round.ToAct();
  FLastAggressor = -1;
  // Every action moves the round on, and a click that is ignored leaves the
  // turn with the same player: the number of actions is bounded by the
  // raises the stacks allow, so a round that goes on beyond this is a fault.
  for (int actions = 0; !round.Complete(); ++actions) {
    if (actions > 10000) throw std::logic_error("Betting round does not end");
    const int s = round.ToAct();
    TTableSeat& seat = SeatAt(s);
    // Every other seat with chips is told the call it would face, capped at its stack: a current
    // bet of 40, an own bet of 10 and 20 chips left gives 20.
    for (int other = 0; other < Count(); ++other) {
      const TTableSeat& o = SeatAt(other);
      if (other != s && o.HoldsCards() && o.Chips > Amount())
        FPackets.SendNextMove(o.Player, FAddress,
                              std::min(round.CurrentBet() - o.Bet, o.Chips));
    }
    FTurn = s;
    UpdatePackets();
    // Seats go out 1-based; the 0 sent after the round clears the hot seat.
    FPackets.SendHotSeat(FAddress, s + 1);
    TBetResult result;
    if (seat.Status != ssPlaying || Absent(s)) {
      result = round.Absent();
    } else if (!Turn(round, result)) {
      return false;
    }
    // A turn that yields no action is handled as absent, so the round still moves on.
    if (result.Kind == bkNone) result = round.Absent();
    Apply(result);
  }
  FTurn = -1;
  FoldAbsentPlayers();
  // Only street 0 counts as the first round for MayRake.
  if (!CollectBets(street == 0)) return false;
  UpdatePackets();
  FPackets.SendHotSeat(FAddress, 0);
  return true;
}

// A tournament table: absent players never reach a showdown against a
// present one, even all in; only when every player holding cards is absent
// do they show down.
void THand::FoldAbsentPlayers() {
  if (!FHost.AbsentPlayersPost()) return;
  bool present = false;
  for (int s : InHandSeats()) present = present || !Absent(s);
  if (!present) return;
  for (int s : InHandSeats()) {
    if (!Absent(s)) continue;
    // An empty show mask makes the fold below keep the cards down.
    SeatAt(s).ShowMask.clear();
    TBetResult fold;
    fold.Kind = bkFold;
    fold.Seat = s;
    Apply(fold);
    FPackets.SendActionChips(FAddress, "", 0, SeatAt(s).Chips, s + 1, paSit, paFold);
  }
}

// Books one action on its seat. A fold clears the cards and may show some of them. Any other kind
// moves the added chips from stack to bet, writes the history line and tells the table.
void THand::Apply(const TBetResult& r) {
  if (r.Kind == bkNone || r.Seat < 0) return;
  TTableSeat& seat = SeatAt(r.Seat);
  seat.HadTurn = true;
  if (r.Kind == bkFold) {
    // A fold may show cards: a mask that keeps at least one card up.
    const bool shows = seat.ShowMask.find_first_not_of('d') != std::string::npos;
    if (shows)
      ShowCards(r.Seat, "DealerShowsFold", "DealerShowsFold");
    else
      History("HHFolds", {seat.Player});
    seat.Cards = {};
    seat.Action = paFold;
    for (int lang = 0; lang < kLanguages; ++lang)
      seat.Summary.Action[static_cast<size_t>(lang)] =
          FContext.Format("HHFolded", lang, {FContext.Text(FStage, lang)});
    // Copied to FVacated so that a replay of a player who leaves later still shows the fold.
    FVacated[static_cast<size_t>(r.Seat)].Summary = seat.Summary;
    FPackets.SendFoldCards(seat.Player, FAddress, true);
    if (!shows) FPackets.SendCards(FAddress, {}, r.Seat + 1);
    FPackets.SendActionChips(FAddress, "Fold", 2000, seat.Chips, r.Seat + 1, paFold, paFold);
    return;
  }
  // Added is what this action puts in, but bets and raises are logged at BetTo: raising to 60 over
  // an own bet of 20 adds 40 and shows 60.
  seat.Chips -= r.Added;
  seat.Bet += r.Added;
  const bool allIn = seat.Chips.IsZero();
  std::string key;
  Amount shown = r.Added;
  switch (r.Kind) {
    case bkCheck: key = "HHChecks"; seat.Action = paCheck; break;
    case bkCall: key = "HHCalls"; seat.Action = paCall; break;
    case bkBringIn: key = "HHBringsIn"; seat.Action = paBringIn; break;
    case bkBet: key = "HHBets"; seat.Action = paBet; shown = r.BetTo; break;
    default: key = "HHRaises"; seat.Action = paRaise; shown = r.BetTo; break;
  }
  if (r.Kind == bkBet || r.Kind == bkRaise) FLastAggressor = r.Seat;
  if (allIn && r.Kind != bkCheck) key += "AllIn";
  if (r.Kind == bkCheck)
    History(key, {seat.Player});
  else
    History(key, {seat.Player, Chips(shown)});
  FPackets.SendBet(FAddress, seat.Bet, r.Seat + 1);
  SendTotal();
  FPackets.SendActionChips(FAddress, r.Added.IsZero() ? "Check" : "Bet", 2000, seat.Chips, r.Seat + 1,
                           seat.Action, allIn ? paAllIn : paNone);
  // Set after the packet, which carries the action and the all-in flag separately.
  if (allIn) seat.Action = paAllIn;
  if (allIn && FSettings.SuspendChatAllIn) FPackets.SendSuspendChat(FAddress, true);
}

// Moves every seat's bet into FCommitted and lets the pots split the bets into layers, showing
// each layer with a 500 ms pause. It then returns refunds, takes rake when MayRake allows it and
// checks for an all-in showdown.
bool THand::CollectBets(bool firstRound) {
  const int n = Count();
  std::vector<TPotSeat> pots(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    TTableSeat& seat = SeatAt(s);
    pots[static_cast<size_t>(s)] = {seat.HoldsCards(), seat.Chips.IsZero(), seat.Bet};
    FCommitted[static_cast<size_t>(s)] += seat.Bet;
    seat.Bet = Amount();
  }
  const TCollectResult result = FPots->Collect(pots);
  for (const TPotLayer& layer : result.Layers) {
    std::vector<TSeatAmount> seats;
    for (const auto& [s, chips] : layer.Seats) seats.push_back({s + 1, chips});
    FPackets.SendBetCollection(FAddress, layer.Pot, seats);
    UpdatePackets();
    if (!Wait(500)) return false;
  }
  for (const auto& [s, chips] : result.Refunds) {
    TTableSeat& seat = SeatAt(s);
    seat.Chips += chips;
    FCommitted[static_cast<size_t>(s)] -= chips;
    History("HHRefunded", {seat.Player, Chips(chips)});
    FPackets.SendBet(FAddress, Amount(), s + 1);
    FPackets.SendActionChips(FAddress, "", 0, seat.Chips, s + 1, seat.Action, seat.Action);
  }
  const int holding = HoldingCount();
  if (MayRake(firstRound, holding)) {
    const TRakeRule rule = RakeRuleFor(FSettings.RakePercent, FSettings.RakeCap, FDealt);
    for (const TRakeChange& change : FPots->TakeRake(rule))
      FPackets.SendPotRake(FAddress, change.Pot, change.Chips, FPots->Total(),
                           FPots->RakeTotal());
  }
  SendTotal();
  // Checked after each collection, so the hands turn up as soon as AllInShowdown reports it.
  ShowAllInHands();
  return true;
}

void THand::ShowAllInHands() {
  // FFacesUp makes the turn-up happen at most once a hand.
  if (FFacesUp) return;
  std::vector<TShowdownSeat> seats(static_cast<size_t>(Count()));
  for (int s = 0; s < Count(); ++s)
    seats[static_cast<size_t>(s)] = {SeatAt(s).HoldsCards(), SeatAt(s).Chips > Amount(), 0, false};
  if (!AllInShowdown(seats)) return;
  FFacesUp = true;
  for (int s : InHandSeats()) {
    SeatAt(s).Show = true;
    FPackets.SendCards(FAddress, SeatAt(s).Cards, s + 1);
  }
}

}  // namespace q7
