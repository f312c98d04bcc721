/*
 * Keeps the live ring tables in a TGameRoster, whose predicate treats a table as closed when its
 * Status is rsClosed. Every table is built with the shared context, packet sink and hooks before
 * it enters the roster. Starts go through the roster, so that CloseAll's StopStarts can block them
 * until StartAutomatic allows starts again. Closing first tells every table to stop and only then
 * waits, so the tables shut down side by side.
 */
#include "ring/RingTables.h"

#include "ring/RingGames.h"

namespace q7 {

TRingTables::TRingTables(const TServiceContext& context, TTablePackets* packets,
                         TRingHooks hooks)
    : FContext(context),
      FPackets(packets),
      FHooks(std::move(hooks)),
      FTables([](const TRingGame& table) { return table.Status() == rsClosed; }) {}

// Destroying this object closes every table with an empty source.
TRingTables::~TRingTables() {
  CloseAll("");
}

void TRingTables::CreateTables(const TRingGames& games) {
  for (TRingGameConfig& config : games.Games()) {
    // Names already in the roster are skipped, so a second call adds only new games.
    if (Find(config.GameID)) continue;
    auto table = std::make_unique<TRingGame>(FContext, std::move(config), "", FPackets);
    table->SetHooks(FHooks);
    FTables.Add(std::move(table));
  }
}

TRingGame* TRingTables::Add(TRingGameConfig config, const std::string& source) {
  auto table = std::make_unique<TRingGame>(FContext, std::move(config), source, FPackets);
  table->SetHooks(FHooks);
  return FTables.Add(std::move(table));
}

bool TRingTables::Remove(std::string_view name) {
  return FTables.Remove(name);
}

TRingGame* TRingTables::Rename(std::string_view oldName, TRingGameConfig config) {
  auto table = std::make_unique<TRingGame>(FContext, std::move(config), "", FPackets);
  table->SetHooks(FHooks);
  return FTables.Replace(oldName, std::move(table));
}

TRosterStart TRingTables::Start(TRingGame* table, const std::string& source) {
  return FTables.Start(table, [&source](TRingGame& t) { t.StartGame(source); });
}

int TRingTables::StartAutomatic(const std::string& source) {
  // This lifts the block left by an earlier CloseAll before any start is tried.
  FTables.AllowStarts();
  int started = 0;
  for (TRingGame* table : Tables()) {
    // Only closed tables with AutoStart on are tried, and only rtStarted results are counted.
    if (!table->Config().AutoStart || table->Status() != rsClosed) continue;
    if (Start(table, source) == rtStarted) ++started;
  }
  return started;
}

void TRingTables::CloseAll(const std::string& source) {
  const std::vector<TRingGame*> tables = FTables.StopStarts();
  // Every table is told to stop before any wait, so one slow table does not delay the others'
  // stop.
  for (TRingGame* table : tables) table->StopGameNow(source);
  for (TRingGame* table : tables) table->WaitClosed();
}

TRingGame* TRingTables::Find(std::string_view name) const {
  return FTables.Find(name);
}

std::vector<TRingGame*> TRingTables::Tables() const {
  return FTables.All();
}

}  // namespace q7
