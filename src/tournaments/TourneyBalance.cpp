// Balancing at the tables: each table, between its own hands, seats the
// players queued for it and, before a hand, levels itself or closes
// (Balancing.h); here the tournament applies what the seating rules decided
// to its players under its write lock, and wakes the tables that received
// players, which seat them between their own hands.
#include <algorithm>
#include <set>

#include "context/ServiceContext.h"
#include "core/Strings.h"
#include "tournaments/Balancing.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

// Returns an empty result when there is no seating or the table is unknown. Otherwise it records
// the table's UTG position, then either levels the table against the others or only seats its
// queue, and copies the outcome into the player list. The lobby is notified and the receiving
// tables are woken only after the write lock is released.
TTableBalance TTournament::BalanceTable(int table, int utgPos, bool balance,
                                        const std::vector<TTourneySeatState>& seats) {
  TTableBalance out;
  std::set<int> receivers;
  {
    TWriteLock lock(FLock);
    if (!FSeating || !FSeating->Table(table)) return out;
    // The position is clamped to 1..seat count: 0 becomes 1, and 12 on a 9-seat table becomes 9.
    FSeating->SetUTGPos(table, std::clamp(utgPos, 1, FSeating->Table(table)->Seats()));
    TBalance result;
    if (balance)
      result = BalanceTables(*FSeating, table);
    else
      result.Seated = FSeating->SeatQueued(table);
    for (const TSeatAssignment& a : result.Seated) {
      TTourneyPlayer* p = SeatEntry(a.Player);
      if (p == nullptr) continue;
      p->TableNum = a.TableNum;
      p->SeatNum = a.SeatNum;
      p->TableLast = a.TableLast;
      const std::string& name = p->Player;
      // A seated player whose name already appears among the finished is reported as a re-entry.
      const bool reentry = std::any_of(FFinishedList.begin(), FFinishedList.end(),
                                       [&name](const TTourneyPlayer& f) { return f.Player == name; });
      out.Seated.push_back({name, a.SeatNum, a.TableLast, reentry});
    }
    for (const TSeatMove& m : result.Moves) {
      TTourneyPlayer* p = SeatEntry(m.Player);
      if (p == nullptr) continue;
      p->TableNum = m.ToTable;
      // The seat stays 0 until the receiving table seats the player; chips and clocks come from
      // this table's seat states.
      p->SeatNum = 0;
      p->TableLast = table;
      TakeSeatState(*p, seats);
      out.Moved.emplace_back(p->Player, m.ToTable);
      receivers.insert(m.ToTable);
      FContext.Event("Table", p->Player + " moves to " + FID + " - Table " +
                                  std::to_string(m.ToTable));
    }
    out.Closed = result.Closed;
    out.FinalTable = result.FinalTable;
    if (result.FinalTable) FFinalFormed = true;
    if (result.Closed) FContext.Event("Table", FID + " - Table " + std::to_string(table) + " closed");
  }
  if (!out.Moved.empty() || !out.Seated.empty()) NoteLobbyChanges();
  for (int number : receivers)
    if (const auto receiver = Table(number)) receiver->Wake();
  return out;
}

// A player absent from the seat list keeps the chips and clocks already held.
void TTournament::TakeSeatState(TTourneyPlayer& p, const std::vector<TTourneySeatState>& seats) {
  const auto seat = std::find_if(seats.begin(), seats.end(),
                                 [&p](const TTourneySeatState& s) { return s.Player == p.Player; });
  if (seat == seats.end()) return;
  p.Chips = seat->Chips;
  p.TimeBank = seat->TimeBank;
  p.DisTimeBank = seat->DisTimeBank;
  p.SitoutStart = seat->SitoutStart;
  p.SitOutNextHand = seat->SitOutNextHand;
}

TTourneyPlayer* TTournament::SeatEntry(TPlayerId id) {
  // Ids index FSeatIds. An id out of range, or a name no longer in the player list, gives nullptr,
  // which callers skip.
  if (id < 0 || static_cast<size_t>(id) >= FSeatIds.size()) return nullptr;
  const std::string& name = FSeatIds[static_cast<size_t>(id)];
  for (TTourneyPlayer& p : FPlayerList)
    if (p.Player == name) return &p;
  return nullptr;
}

int TTournament::FinalTable() const {
  TReadLock lock(FLock);
  // Gives 0 unless a final table has formed, late registration is over and exactly one table is
  // active; then it gives that table's number.
  if (!FFinalFormed || FLateRegPeriod || !FSeating || FSeating->ActiveTables().size() != 1)
    return 0;
  return FSeating->ActiveTables().front();
}

}  // namespace q7
