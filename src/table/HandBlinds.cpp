// The button, the blinds and the antes: the plan comes from BettingBlinds
// (or the 6+ button blind); this file applies it to the seats, posts the
// antes and the blinds and tells the table.
#include "context/ServiceContext.h"
#include "core/Packet.h"
#include "table/Hand.h"
#include "table/MovedBlinds.h"
#include "table/TableHost.h"

namespace q7 {

// Copies each seat's blind state into a TBlindSeat and lets the plan for the game kind choose the
// button, the blinds and who waits. It then writes the debts back, acts on skipped, sat-out and
// waiting seats, and keeps the plan for PostBlinds. Returns false when the hand is cancelled or
// the host is stopping.
bool THand::AssignButton() {
  const int n = Count();
  std::vector<TBlindSeat> seats(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    const TTableSeat& seat = SeatAt(s);
    TBlindSeat& b = seats[static_cast<size_t>(s)];
    b.Occupied = seat.Status != ssEmpty && seat.Status != ssReserved;
    b.Playing = seat.Status == ssPlaying;
    // Where absent players post, every seat counts as having played.
    b.HasPlayed = seat.Hands > 0 || FHost.AbsentPlayersPost();
    b.OweSB = seat.OweSB;
    b.OweBB = seat.OweBB;
    b.OweB6 = seat.OweB6;
    b.Prev6 = seat.Prev6;
    b.WaitForBigBlind = seat.WaitForBigBlind;
    b.SitoutNextBlind = seat.SitoutNextBlind;
    b.Straddle = seat.Straddle;
    b.Moved = seat.Moved;
    b.Stack = seat.Chips;
  }
  const int oldButton = FPlay.FDealer - 1;
  TBlindPlan plan;
  if (FRules.Blinds && FHost.AbsentPlayersPost()) {
    plan = AssignMovedBlinds(seats, oldButton);
  } else if (FRules.Blinds) {
    plan = AssignBlinds(seats, oldButton, FPlay.FHoldButton,
                        FSettings.AllowStraddle && FRules.Straddle);
    // A held button applies to one assignment only.
    FPlay.FHoldButton = false;
  } else if (FRules.ButtonBlind) {
    plan = AssignButtonBlind(seats, oldButton);
  } else {
    // Stud and Razz: no button and no blinds; a seat waiting for the big
    // blind comes back at once. The button only marks where the odd chips
    // and the next 6+ or blind game start.
    plan.Seats = seats;
    for (TBlindSeat& b : plan.Seats) b.WaitForBigBlind = false;
    plan.Button = oldButton;
    // The + n keeps the index non-negative. With 6 seats and an old button of 4, seats 5, 0, 1 and
    // onward are tried, and the first playing one gets the button.
    for (int step = 1; step <= n; ++step)
      if (plan.Seats[static_cast<size_t>((oldButton + step + n) % n)].Playing) {
        plan.Button = (oldButton + step + n) % n;
        break;
      }
    int playing = 0;
    for (const TBlindSeat& b : plan.Seats) playing += b.Playing;
    // Fewer than two playing seats cancel the hand.
    plan.Cancelled = playing < 2;
  }
  for (int s = 0; s < n; ++s) {
    TTableSeat& seat = SeatAt(s);
    const TBlindSeat& b = plan.Seats[static_cast<size_t>(s)];
    seat.OweSB = b.OweSB;
    seat.OweBB = b.OweBB;
    seat.OweB6 = b.OweB6;
    seat.Prev6 = b.Prev6;
    seat.OweStraddle = b.OweStraddle;
    // Games without blinds deal a newly seated player in at once.
    seat.Moved = FRules.Blinds && b.Moved;
    // Only a playing seat drops its wait once the plan lifts it.
    if (seat.WaitForBigBlind && !b.WaitForBigBlind && seat.Status == ssPlaying)
      seat.WaitForBigBlind = false;
  }
  for (int s : plan.Skipped) {
    SeatAt(s).Status = ssSkip;
    DealerChat("DealerWillPlay", {Name(s)});
  }
  for (int s : plan.SatOut) SitOut(s);
  for (int s : plan.OfferedReady) OfferReady(s);
  for (int s : plan.PlaysAfter) {
    DealerChat("DealerPlaysAfter", {Name(s)});
    History("DealerPlaysAfter", {Name(s)});
  }
  if (plan.Cancelled) {
    // Blind games keep the button for the next try.
    FPlay.FHoldButton = FRules.Blinds;
    FPlay.FNewGame = true;
    return false;
  }
  FPlay.FDealer = plan.Button + 1;
  for (int s = 0; s < n; ++s)
    FDealtIn[static_cast<size_t>(s)] = Playing(s) && !SeatAt(s).Moved;
  FBBPos = plan.BigBlind;
  if (plan.BigBlind >= 0) {
    // UTG is the first dealt-in seat after the big blind, stored 1-based.
    for (int step = 1; step <= n; ++step) {
      const int s = (plan.BigBlind + step) % n;
      if (FDealtIn[static_cast<size_t>(s)]) {
        FPlay.FUTGPos = s + 1;
        break;
      }
    }
  }
  FStraddlePos = -1;
  UpdatePackets();
  FPackets.SendDealer(FAddress, FPlay.FDealer);
  // Posted in table order: the plan lists the posts, Post applies them.
  FBlindPlan = std::move(plan);
  // Only the table's first hand queues the ring game start.
  if (FRules.Blinds && FPlay.FTableHandCount == 1 && FSettings.System.CallbackEnable &&
      FSettings.System.CallbackRingGameStart && FContext.QueueCallback)
  {
    TPacket record;
    record.Add("Event", "RingGameStart").Add("Name", FSettings.TableName);
    record.Add("Hand", FPlay.FHandNumber);
    FContext.QueueCallback(record);
  }
  return !FHost.Stopping();
}

// Writes the seat lines and, except in stud, the button line with a 1.5 s pause. It then takes the
// ante from each dealt-in seat and collects it at once. Returns false when a pause fails.
bool THand::PostAntes() {
  HistorySeats();
  if (!FRules.IsStud()) {
    History("HHHasButton", {Name(FPlay.FDealer - 1)});
    if (!Wait(1500)) return false;
  }
  // Without a positive ante, only the history lines are written.
  if (FForced.Ante <= Amount()) return true;
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    if (!FDealtIn[static_cast<size_t>(s)]) continue;
    // A short stack antes what it has: an ante of 10 against 6 chips posts 6 and is all in.
    const Amount ante = std::min(FForced.Ante, seat.Chips);
    seat.Chips -= ante;
    seat.Bet += ante;
    History(seat.Chips.IsZero() ? "HHPostsAnteAllIn" : "HHPostsAnte", {seat.Player, Chips(ante)});
    FPackets.SendBet(FAddress, seat.Bet, s + 1);
    FPackets.SendActionChips(FAddress, "Bet", 1500, seat.Chips, s + 1, paAnte,
                             seat.Chips.IsZero() ? paAllIn : paNone);
    if (seat.Chips.IsZero() && FSettings.SuspendChatAllIn) FPackets.SendSuspendChat(FAddress, true);
  }
  SendTotal();
  UpdatePackets();
  FHost.SendTableState();
  // Swept at once, so a short ante starts a side pot.
  std::vector<TPotSeat> pots(static_cast<size_t>(Count()));
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    pots[static_cast<size_t>(s)] = {FDealtIn[static_cast<size_t>(s)], seat.Chips.IsZero(),
                                    seat.Bet};
    FCommitted[static_cast<size_t>(s)] += seat.Bet;
    seat.Bet = Amount();
  }
  // Refunds from the collection go straight back to the stacks.
  for (const auto& [s, chips] : FPots->Collect(pots).Refunds) {
    SeatAt(s).Chips += chips;
    FCommitted[static_cast<size_t>(s)] -= chips;
  }
  return Wait(500);
}

// Asks the plan for the posts of a button blind or blind game and applies them in that order, 500
// ms apart except for button blinds. It then clears straddle debts.
bool THand::PostBlinds() {
  // The antes may have shortened the stacks the plan was made with.
  for (int s = 0; s < Count(); ++s)
    FBlindPlan.Seats[static_cast<size_t>(s)].Stack = SeatAt(s).Chips;
  const std::vector<TBlindPost> posts =
      FRules.ButtonBlind ? PostButtonBlinds(FBlindPlan, FForced)
      : FRules.Blinds    ? q7::PostBlinds(FBlindPlan, FForced)
                         : std::vector<TBlindPost>();
  for (const TBlindPost& post : posts) {
    Post(post);
    if (!Wait(post.ButtonBlind ? 0 : 500)) return false;
  }
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    seat.OweStraddle = false;
    // Prev6 remembers who was dealt in, for the next button blind plan.
    if (FRules.ButtonBlind) seat.Prev6 = FDealtIn[static_cast<size_t>(s)];
  }
  return true;
}

// Takes live plus dead from the stack. Live goes into the bet and is swept with the round; dead
// goes straight to the pots. With live 20 and dead 10, the stack loses 30, the bet gains 20 and
// committed gains 10 now.
void THand::Post(const TBlindPost& post) {
  TTableSeat& seat = SeatAt(post.Seat);
  const Amount total = post.Live + post.Dead;
  seat.Chips -= total;
  seat.Bet += post.Live;
  if (post.Dead > Amount()) {
    FPots->AddDeadMoney(post.Seat, post.Dead);
    FCommitted[static_cast<size_t>(post.Seat)] += post.Dead;
  }
  const bool allIn = seat.Chips.IsZero();
  TPlayerAction action = paBB;
  std::string_view key;
  if (post.ButtonBlind) {
    key = allIn ? "HHPostsBB6AllIn" : "HHPostsBB6";
    action = paBlind;
    seat.OweB6 = false;
  } else if (post.Straddle) {
    key = allIn ? "HHPostsStraddleAllIn" : "HHPostsStraddle";
    action = paStraddle;
    // Recorded so that the first round starts left of the straddler.
    FStraddlePos = post.Seat;
    FStraddleLive = true;
    FPackets.SendStraddleLive(FAddress, true);
  } else if (post.SmallBlind && post.BigBlind) {
    key = allIn ? "HHPostsSBBBAllIn" : "HHPostsSBBB";
    action = paSBBB;
  } else if (post.SmallBlind) {
    key = allIn ? "HHPostsSBAllIn" : "HHPostsSB";
    action = paSB;
  } else {
    key = allIn ? "HHPostsBBAllIn" : "HHPostsBB";
  }
  // A button blind clears only OweB6; every other post clears both blind debts.
  if (!post.ButtonBlind) seat.OweSB = seat.OweBB = false;
  History(key, {seat.Player, Chips(total)});
  // Only an all-in post carries an action into the round.
  seat.Action = allIn ? paAllIn : paNone;
  FPackets.SendBet(FAddress, seat.Bet, post.Seat + 1);
  FPackets.SendActionChips(FAddress, "Bet", post.ButtonBlind ? 1500 : 2000, seat.Chips,
                           post.Seat + 1,
                           action, allIn ? paAllIn : paNone);
  if (allIn && FSettings.SuspendChatAllIn) FPackets.SendSuspendChat(FAddress, true);
  SendTotal();
  UpdatePackets();
}

}  // namespace q7
