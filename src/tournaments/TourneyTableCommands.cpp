// The command table of a tournament table: every command text queued on the
// table is read here on the table thread. Seats are found by the exact
// name; a command for a player without a seat here does nothing.
#include <algorithm>

#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "table/GameRules.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

void TTourneyTable::ServiceTable() {
  while (auto text = QueueNext()) Execute(*text);
  // A rebuy asked for by a player who holds no cards is served at once.
  if (std::any_of(FRebuyAsk.begin(), FRebuyAsk.end(), [](bool ask) { return ask; }))
    ServeChips(false);
}

void TTourneyTable::QueueHistoryLine(std::string_view line) {
  TPacket command;
  command.Add("Command", "HistoryLine").Add("Text", std::string(line));
  QueueAdd(CommandText(command));
}

void TTourneyTable::Execute(const std::string& text) {
  const TPacket cmd = ParseCommand(text);
  const std::string name = cmd.Value("Command");
  if (SameText(name, "HistoryLine")) return FHands->HistoryLine(cmd.Value("Text"));
  const int number = FindSeat(cmd.Value("Player"), FSeats);
  if (number == 0) return;
  TTableSeat& seat = SeatAt(number);
  const TTableAddress address = TTableAddress::Tourney(FID);
  const size_t i = static_cast<size_t>(number - 1);
  if (SameText(name, "ButtonClick")) {
    const std::string button = cmd.Value("Button");
    FTourney.PlayerPresent(seat.Player);
    if (button == "Ready") {
      seat.SitoutNextHand = false;
      seat.SitoutStart = {};
      if (!seat.HoldsCards()) seat.Action = paNone;
      UpdatePackets();
      FPackets.SendSitOut(seat.Player, address, true);
      SendTable();
    } else if (button == "Fold" || button == "Show") {
      seat.Button = button;
      seat.Amount = Amount();
      seat.ShowMask = cmd.Value("Amount");
    } else {
      seat.Button = button;
      seat.Amount = WholeChips(StrToAmount(cmd.Value("Amount")), Amount::FromUnits(1));
    }
  } else if (SameText(name, "SitOut")) {
    if (cmd.Value("Box") == "SitHand") seat.SitoutNextHand = cmd.Value("Checked") == "Yes";
  } else if (SameText(name, "Rebuy")) {
    FRebuyAsk[i] = true;
  } else if (SameText(name, "AddOn")) {
    FAddOnAsk[i] = true;
  } else if (SameText(name, "Resign")) {
    // He goes out after the hand in play, or at once between hands.
    FResigned[i] = FTourney.Config().CanResign;
  } else if (SameText(name, "EndBreak")) {
    FEndBreakVote[i] = cmd.Bool("Checked", false);
    CountEndBreak();
  } else if (SameText(name, "ICMChop")) {
    FChopTick[static_cast<size_t>(number - 1)] = cmd.Bool("Checked", false);
    RefreshChop();
  } else if (SameText(name, "ICMChopSelect")) {
    FChopAnswer[static_cast<size_t>(number - 1)] = cmd.Value("Select");
  } else if (SameText(name, "Reconnect")) {
    if (seat.HoldsCards()) {
      std::array<int, 6> own{};
      for (size_t k = 0; k < own.size(); ++k) own[k] = seat.Cards[k];
      FPackets.SendECards(seat.Player, address, FHands->HandNumber(), own, false);
    }
    if (seat.SitoutStart != TTableTime{}) {
      OfferReady(number);
    } else {
      FPackets.SendSitOut(seat.Player, address, true);
      if (FHands->View().Turn == number) seat.Reconnect = true;
    }
  }
}

}  // namespace q7
