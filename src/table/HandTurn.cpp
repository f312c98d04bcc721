// A player's turn: the buttons he is offered, his clock (the turn clock,
// then the time bank he asks for, or the disconnect protection when his
// browser shows no sign of life), and what running out of time does.
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "table/Hand.h"
#include "table/TableHost.h"

namespace q7 {
namespace {

enum TClockMode { cmTurn, cmTimeBank, cmDisconnect };

}  // namespace

void THand::OfferButtons(TBettingRound& round, int s, int timeBank) {
  TTableSeat& seat = SeatAt(s);
  const TLegalActions legal = round.Legal();
  TButtonsOffer offer;
  offer.Buttons[0] = legal.BringInTurn ? "Bring" : "Fold";
  // The bring-in turn has nothing to call: the player brings in or
  // completes, so no button is offered that the round would refuse.
  if (!legal.BringInTurn) offer.Buttons[1] = legal.CanCheck ? "Check" : "Call";
  if (legal.CanRaise) offer.Buttons[2] = legal.RaiseIsBet ? "Bet" : "Raise";
  if (legal.CanDoubleBet) offer.Buttons[3] = offer.Buttons[2];
  offer.Preflop = FStage == "HHEndPreFlop" || FStage == "HHEndStreet3";
  offer.BringIn = legal.BringIn;
  offer.Call = legal.ToCall;
  offer.MinRaise = legal.MinRaiseTo;
  offer.MaxRaise = legal.MaxRaiseTo;
  offer.IncRaise = legal.MaxRaiseTo - legal.MinRaiseTo;
  offer.Multiple = FSettings.Stakes.SmallestChip;
  if (!FRules.FixedLimit()) {
    offer.BB = FForced.BigBlind;
    offer.Bet = seat.Bet;
    offer.Pot = FPots->Total() + round.BetsTotal();
  }
  offer.TimeBank = FSettings.BankSync ? 0 : timeBank;
  FPackets.SendButtons(seat.Player, FAddress, offer);
}

bool THand::Turn(TBettingRound& round, TBetResult& result) {
  const int s = round.ToAct();
  TTableSeat& seat = SeatAt(s);
  seat.Button.clear();
  seat.Amount = Amount();
  seat.ShowMask.clear();
  seat.Show = false;
  seat.Action = paNone;
  seat.Reconnect = false;
  FPackets.SendClear(seat.Player, FAddress);
  OfferButtons(round, s, seat.TimeBank);
  TClockMode mode = cmTurn;
  int left = std::max(FSettings.TurnClock, 1);
  bool warned = false;
  TTableTime pinged{};
  uint32_t next = Tick() + 1000;
  for (;;) {
    if (seat.Status != ssPlaying || Absent(s)) {
      result = round.Absent();
      return true;
    }
    if (!seat.Button.empty()) {
      const std::string button = std::move(seat.Button);
      seat.Button.clear();
      if (button == "Time") {
        if (mode == cmTurn && seat.TimeBank > 0) {
          mode = cmTimeBank;
          FPackets.SendTimeLeft(FAddress, s + 1, seat.TimeBank + left, false);
          DealerChat("DealerHasActivated", {seat.Player});
        }
        continue;
      }
      const TBetButton which = BetButtonFromText(button);
      result = round.Act(s, which, WholeChips(seat.Amount, FSettings.Stakes.SmallestChip));
      if (result.Kind != bkNone) {
        FPackets.SendTimeLeft(FAddress, s + 1, 0, false);
        return true;
      }
      continue;  // a button he does not have: the turn goes on
    }
    if (seat.Reconnect) {
      seat.Reconnect = false;
      if (mode == cmDisconnect) mode = cmTurn;
      warned = false;
      OfferButtons(round, s, seat.TimeBank);
    }
    if (!FHost.WaitUntil(next)) return false;
    if (static_cast<int32_t>(next - Tick()) > 0) continue;  // woken by a command
    // A pause held inside the wait is not counted: the clock moves by one
    // second per deadline reached.
    next = Tick() + 1000;
    // The turn's own seconds go first, then the bank of the mode.
    int* bank = mode == cmTimeBank     ? &seat.TimeBank
                : mode == cmDisconnect ? &seat.DisTimeBank
                                       : nullptr;
    if (left > 0)
      --left;
    else if (bank && *bank > 0)
      --*bank;
    const int remaining = left + (bank ? *bank : 0);
    if (mode == cmTurn && !warned && FSettings.TurnWarning > 0 && left == FSettings.TurnWarning) {
      warned = true;
      if (seat.TimeBank > 0) OfferButtons(round, s, seat.TimeBank);
      FPackets.SendTimeLeft(FAddress, s + 1, left, true);
      DealerChat("DealerSecondsAct", {seat.Player, std::to_string(left)});
    } else if (bank && left == 0 && *bank == FSettings.TurnWarning && FSettings.TurnWarning > 0) {
      FPackets.SendTimeLeft(FAddress, s + 1, *bank, true);
      DealerChat("DealerSecondsAct", {seat.Player, std::to_string(*bank)});
    }
    if (mode == cmTurn && left == 3) pinged = FHost.PlayerActivity(seat.Player, true);
    if (remaining > 0) continue;
    if (mode == cmTurn && seat.DisTimeBank > 0 &&
        FHost.PlayerActivity(seat.Player, false) <= pinged) {
      mode = cmDisconnect;
      FPackets.SendTimeLeft(FAddress, s + 1, seat.DisTimeBank, false);
      DealerChat("DealerDisconnect", {seat.Player});
      continue;
    }
    result = OutOfTime(round);
    return true;
  }
}

TBetResult THand::OutOfTime(TBettingRound& round) {
  const int s = round.ToAct();
  TBetResult result = round.TimeOut(FSettings.System.AutoCheck);
  FPackets.SendTimeLeft(FAddress, s + 1, 0, false);
  if (result.Kind == bkFold) {
    TTableSeat& seat = SeatAt(s);
    // At a tournament table he stays seated, absent: he keeps posting.
    if (!FHost.AbsentPlayersPost()) seat.Status = ssSitOut;
    seat.SitoutStart = FContext.Now();
    DealerChat("DealerHasTimedOut", {seat.Player});
    History("DealerHasTimedOut", {seat.Player});
    OfferReady(s);
  }
  return result;
}

}  // namespace q7
