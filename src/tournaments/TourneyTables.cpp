// The tables of a run: made when the seating first uses their number, their
// threads started while the run plays and stopped (and waited for) before
// the run ends, so no table changes a stack once the run's end pays the
// players. A table lives until the tournament goes away; the next run
// starts its thread again.
//
// FTablesLock guards only the list; a table is never called while it is
// held (the list is copied first), so it is a leaf below FLock.
#include <set>

#include "tournaments/Tournament.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

std::vector<std::shared_ptr<TTourneyTable>> TTournament::Tables() const {
  TLock lock(FTablesLock);
  return FTables;
}

std::shared_ptr<TTourneyTable> TTournament::Table(int number) const {
  TLock lock(FTablesLock);
  for (const auto& table : FTables)
    if (table->TableNum() == number) return table;
  return nullptr;
}

int TTournament::TableCount() const {
  TLock lock(FTablesLock);
  return static_cast<int>(FTables.size());
}

void TTournament::StartTables() {
  if (!FPackets) return;  // a tournament that cannot talk to browsers has no tables
  std::set<int> used;
  for (const TTourneyPlayer& p : PlayerList())
    if (p.TableNum > 0) used.insert(p.TableNum);
  std::vector<std::shared_ptr<TTourneyTable>> tables;
  {
    TLock lock(FTablesLock);
    for (int number : used) {
      const bool known = std::any_of(FTables.begin(), FTables.end(),
                                     [&](const auto& t) { return t->TableNum() == number; });
      if (!known)
        FTables.push_back(
            std::make_shared<TTourneyTable>(FContext, *this, number, *FPackets, FTimer));
    }
    tables = FTables;
  }
  for (const auto& table : tables) {
    if (!table->ThreadRunning()) table->Start();
    table->Wake();
  }
}

void TTournament::StopTables() {
  for (const auto& table : Tables()) table->Stop();
  for (const auto& table : Tables()) table->WaitClosed();
}

}  // namespace q7
