// Balancing at a tournament table, on its own thread between its hands: it
// seats the players queued for it (moved here or entering late) from its
// under-the-gun seat, each marked as newly seated so that he is dealt in
// once the button has passed him; before a hand it levels itself against
// the smallest table or closes, sending its players on and announcing each
// move; and it shows the final table's picture once it is the last table.
#include <algorithm>

#include "context/ServiceContext.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

std::vector<TTourneySeatState> TTourneyTable::SeatStates() const {
  std::vector<TTourneySeatState> seats;
  for (int n = 1; n <= FSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    if (seat.IsEmpty()) continue;
    seats.push_back({seat.Player, seat.Chips.Raw() / Amount::kScale, seat.TimeBank,
                     seat.DisTimeBank, seat.SitoutStart, seat.SitoutNextHand});
  }
  return seats;
}

void TTourneyTable::Balance(bool balance) {
  const TTableBalance result =
      FTourney.BalanceTable(FTableNum, FHands->UTGPos(), balance, SeatStates());
  if (!result.Seated.empty()) {
    const std::vector<TTourneyPlayer> players = FTourney.PlayerList();
    for (const TTableBalance::TSeated& s : result.Seated) {
      const auto p = std::find_if(players.begin(), players.end(),
                                  [&](const TTourneyPlayer& q) { return q.Player == s.Player; });
      if (p != players.end()) SeatArrival(s, *p);
    }
  }
  for (const auto& [player, table] : result.Moved) {
    if (const int number = FindSeat(player, FSeats)) ClearSeat(number);
    AnnounceMove(player, table);
  }
  if (!result.Seated.empty() || !result.Moved.empty() || result.Closed) {
    UpdatePackets();
    SendTable();
  }
  ShowFinalPicture();
}

void TTourneyTable::SeatArrival(const TTableBalance::TSeated& s, const TTourneyPlayer& p) {
  int number = s.Seat;
  if (number < 1 || number > FSeats || !SeatAt(number).IsEmpty())
    number = FreeSeatFrom(std::max(FHands->UTGPos(), 1) - 1);
  if (number == 0) return;
  SeatPlayer(number, p);
  SeatAt(number).Moved = true;
  const std::string from = std::to_string(s.TableLast);
  if (s.TableLast > 0)
    SystemChat("DealerMovedFrom", {s.Player, from}, false, true);
  else
    SystemChat(s.Reentry ? "DealerLateReenter" : "DealerLateRegNew", {s.Player}, false, true);
}

void TTourneyTable::AnnounceMove(const std::string& player, int table) {
  SystemChat("DealerMovedTo", {player, std::to_string(table)}, false, true);
  FHands->HistoryLine("");
}

std::string TTourneyTable::Graphic() const {
  const TTournamentConfig config = FTourney.Config();
  if (!config.TableGraphicFinal.empty() && FTourney.FinalTable() == FTableNum)
    return config.TableGraphicFinal;
  return config.TableGraphic;
}

void TTourneyTable::ShowFinalPicture() {
  const bool final = FTourney.FinalTable() == FTableNum;
  if (final == FFinalShown) return;
  FFinalShown = final;
  const TTournamentConfig config = FTourney.Config();
  if (final && !config.TableGraphicFinal.empty() &&
      config.TableGraphicFinal != config.TableGraphic)
    FPackets.SendTableImage(TTableAddress::Tourney(FID), config.TableGraphicFinal);
}

}  // namespace q7
