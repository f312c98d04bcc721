// Shootout rounds at the tables: no table is balanced; each plays down to
// one player, its round winner, and then deals no more. Once every table in
// play has its winner, the tables leave play one by one as they call, and
// the last of them seats the winners anew at random (Shootout.h) on as few
// tables as they fill, each with the starting chips, and play starts again
// at level 1. The tournament applies the rules' decisions to its players
// under its write lock and wakes the tables, which seat their players (and
// let go of the winners who left) between their own hands.
#include <algorithm>

#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "tournaments/FirstSeating.h"
#include "tournaments/Shootout.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

TShootoutStep TTournament::ShootoutRound(int table, int utgPos,
                                         const std::vector<TTourneySeatState>& seats) {
  TShootoutStep out;
  {
    TWriteLock lock(FLock);
    // The last player of all wins the tournament, not a round.
    if (!FSeating || !FSeating->Table(table) || FPlayerList.size() < 2) return out;
    FSeating->SetUTGPos(table, std::clamp(utgPos, 1, FSeating->Table(table)->Seats()));
    if (FSeating->Table(table)->RoundWinner() == 0) {
      const TPlayerId winner = MarkRoundWinner(*FSeating, table);
      const TTourneyPlayer* p = SeatEntry(winner);
      if (p == nullptr) return out;
      out.RoundWinner = p->Player;
      out.Waits = true;
      FContext.Event("Table", p->Player + " wins " + FID + " - Table " + std::to_string(table));
    } else {
      out.Waits = true;
      // The new round's shuffle starts from the standings.
      std::vector<TPlayerId> order;
      for (const TTourneyPlayer& p : FPlayerList) {
        const auto id = std::find(FSeatIds.rbegin(), FSeatIds.rend(), p.Player);
        if (id != FSeatIds.rend())
          order.push_back(static_cast<TPlayerId>(FSeatIds.rend() - id - 1));
      }
      TGenerator fallback;
      TGenerator& generator = FContext.Generator ? *FContext.Generator : fallback;
      const TNextRound next = NextRound(*FSeating, table, order, generator);
      if (!next.TableLeft) return out;
      if (TTourneyPlayer* p = SeatEntry(next.Winner)) {
        TakeSeatState(*p, seats);
        p->TableNum = p->SeatNum = 0;
        p->TableLast = table;
        out.Left = p->Player;
      }
      if (next.RoundStarted)
        StartShootoutRound(next.Seating);
      else if (!next.Seating.Error.empty())
        FContext.Error("Tournament " + FID + " seating: " + next.Seating.Error);
      out.RoundStarted = next.RoundStarted;
    }
  }
  FlushNotices();
  // The tables that wait for this one (or for their new players) look again.
  WakeTables();
  FQueue.Wake();
  return out;
}

void TTournament::StartShootoutRound(const TFirstSeating& seating) {
  for (const TSeatAssignment& a : seating.Seated) {
    TTourneyPlayer* p = SeatEntry(a.Player);
    if (p == nullptr) continue;
    p->TableNum = a.TableNum;
    p->SeatNum = a.SeatNum;
    p->TableLast = a.TableLast;
    p->Chips = p->LastChips = FConfig.StartingChips;
    FContext.Event("Table",
                   p->Player + " joins " + FID + " - Table " + std::to_string(a.TableNum));
  }
  if (seating.FinalTable) FFinalFormed = true;
  FLevel = 1;
  FLevelStart = FTimer->Tick();
  FGameListIndex = 0;
  SortPlayerList();
  Dealer("DealerNewShootout");
}

}  // namespace q7
