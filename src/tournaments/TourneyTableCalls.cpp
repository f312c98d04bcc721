// What the tournament and its tables ask of each other between hands: the
// level clock the tables show, the early end of a break the players voted
// for, the tournament's wait until every table in play has finished its
// hand and stopped for a break or a synchronisation, the knockouts and
// their bounties, the players who showed up, and the standings the
// statistics show.
#include <algorithm>

#include "core/Log.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyTable.h"

namespace q7 {
namespace {

TTourneyPlayer* Entry(std::vector<TTourneyPlayer>& list, std::string_view name) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->Player == name) return &*it;
  return nullptr;
}

}  // namespace

int TTournament::LevelSecondsLeft() const {
  TReadLock lock(FLock);
  if (FStatus < tsStarting || FStatus == tsResetting) return 0;
  const int64_t levelMs = int64_t{FConfig.LevelDuration} * 60000;
  const int64_t inLevel = FStatus == tsStarting ? 0 : int64_t{FTimer->Tick() - FLevelStart};
  return static_cast<int>(std::max<int64_t>(0, levelMs - inLevel) / 1000);
}

void TTournament::EndBreakNow() {
  {
    TWriteLock lock(FLock);
    if (FStatus != tsBreak) return;
    FEndBreakEarly = true;
  }
  FQueue.Wake();
}

int TTournament::TablesInPlay() const {
  int count = 0;
  for (const auto& table : Tables()) count += !table->Seated().empty();
  return count;
}

void TTournament::WakeTables() {
  for (const auto& table : Tables()) table->Wake();
}

bool TTournament::TablesReached(bool (TTourneyTable::*reached)() const) const {
  const auto tables = Tables();
  return std::all_of(tables.begin(), tables.end(), [&](const auto& table) {
    return !table->ThreadRunning() || table->HasClosed() || table->Seated().empty() ||
           ((*table).*reached)();
  });
}

void TTournament::WaitForTables(TTrnyStatus status, bool (TTourneyTable::*reached)() const) {
  WakeTables();
  // A hand ends within minutes; a table that never reports (its thread
  // stuck) holds the tournament no longer than this.
  constexpr uint32_t kLongestHandMs = 30 * 60000;
  WaitTicks(
      kLongestHandMs, [&] { return Status() != status || TablesReached(reached); }, 50);
}

std::vector<TTourneyKnockout> TTournament::SettleKnockouts(
    std::vector<TTourneyKnockout> knockouts) {
  TWriteLock lock(FLock);
  const int64_t unit = std::max<int64_t>(1, FMinPrize.Raw());
  std::vector<std::pair<std::string, Amount>> payments;
  for (TTourneyKnockout& ko : knockouts) {
    TTourneyPlayer* victim = Entry(FFinishedList, ko.Player);
    if (!victim) victim = Entry(FPlayerList, ko.Player);
    if (!victim) continue;
    victim->KO = ko.KO;
    ko.Place = victim->Place;
    const Amount bounty = victim->OwnBounty;
    TTourneyPlayer* knocker = ko.KO == victim->Player ? victim : Entry(FPlayerList, ko.KO);
    if (!knocker) continue;  // "[resigned]" pays nobody
    ko.Paid = bounty;
    if (FConfig.PKOBounty && knocker != victim) {
      const int64_t units = (bounty.Raw() + unit / 2) / unit;
      ko.Paid = Amount::FromRaw(units / 2 * unit);
      knocker->OwnBounty += bounty - ko.Paid;
    }
    knocker->Bounties += ko.Paid;
    ++knocker->KOCount;
    if (ko.Paid > Amount()) payments.emplace_back(ko.KO, ko.Paid);
  }
  // The bounties in play changed: so did what the crash run list holds.
  RebuildRunList();
  bool saved = false;
  if (FConfig.Bounty > Amount())
    for (const auto& [player, amount] : payments)
      saved = PayPlayer(player, amount, Amount(), "", FID + " bounty",
                        player + " bounty from " + FID) ||
              saved;
  if (!saved && CrashOn()) FCrashRun.SaveFile();
  return knockouts;
}

void TTournament::PlayerPresent(std::string_view player) {
  TWriteLock lock(FLock);
  if (TTourneyPlayer* p = Entry(FPlayerList, player)) p->NoShow = false;
}

TTournament::TStackFigures TTournament::StackFigures(std::string_view player) const {
  TReadLock lock(FLock);
  TStackFigures f;
  f.Remaining = static_cast<int>(FPlayerList.size());
  f.Entrants = FEntrants;
  if (FTrnyStart != 0 && FStatus >= tsPaused && FStatus <= tsPlaying)
    f.RunSeconds = static_cast<int>((FTimer->Tick() - FTrnyStart) / 1000);
  if (FPlayerList.empty()) return f;
  int64_t total = 0;
  for (size_t i = 0; i < FPlayerList.size(); ++i) {
    total += FPlayerList[i].LastChips;
    if (FPlayerList[i].Player == player) f.Rank = static_cast<int>(i) + 1;
  }
  f.Largest = FPlayerList.front().LastChips;
  f.Smallest = FPlayerList.back().LastChips;
  f.Average = total / static_cast<int64_t>(FPlayerList.size());
  return f;
}

}  // namespace q7
