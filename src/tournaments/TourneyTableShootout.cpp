// A shootout table before each hand: it is never balanced. When one player
// is left it names him its round winner ("DealerWinsRound") and deals no
// more; while it waits for the other tables it asks the tournament again at
// every pass, and once every table has its winner it leaves play, letting
// its winner go to the next round (TTournament::ShootoutRound). A winner
// seated at another table for the new round is announced here as moved.
#include <algorithm>

#include "tournaments/TourneyTable.h"

namespace q7 {

bool TTourneyTable::PlayShootout() {
  const TShootoutStep step = FTourney.ShootoutRound(FTableNum, FHands->UTGPos(), SeatStates());
  if (!step.RoundWinner.empty()) {
    SystemChat("DealerWinsRound", {step.RoundWinner}, false, true);
    FHands->HistoryLine("");
  }
  if (!step.Left.empty()) {
    if (const int number = FindSeat(step.Left, FSeats)) ClearSeat(number);
    FRoundLeft = step.Left;
    UpdatePackets();
    SendTable();
    AnnounceRoundMove();
  }
  ShowFinalPicture();
  return !step.Waits;
}

void TTourneyTable::AnnounceRoundMove() {
  if (FRoundLeft.empty()) return;
  // He may have gone out at his new table before this one looked.
  std::vector<TTourneyPlayer> players = FTourney.PlayerList();
  const std::vector<TTourneyPlayer> finished = FTourney.FinishedList();
  players.insert(players.end(), finished.rbegin(), finished.rend());
  const auto p = std::find_if(players.begin(), players.end(),
                              [&](const TTourneyPlayer& q) { return q.Player == FRoundLeft; });
  if (p != players.end() && p->TableNum == 0) return;  // the round has not begun
  if (p != players.end() && p->TableNum != FTableNum) AnnounceMove(p->Player, p->TableNum);
  FRoundLeft.clear();
}

}  // namespace q7
