#include "ring/RingTables.h"

#include "core/Strings.h"
#include "ring/RingGames.h"

namespace q7 {

TRingTables::TRingTables(const TServiceContext& context, TTablePackets* packets,
                         TRingHooks hooks)
    : FContext(context), FPackets(packets), FHooks(std::move(hooks)) {}

TRingTables::~TRingTables() {
  CloseAll("");
}

void TRingTables::CreateTables(const TRingGames& games) {
  for (TRingGameConfig& config : games.Games()) {
    if (Find(config.GameID)) continue;
    auto table = std::make_unique<TRingGame>(FContext, std::move(config), "", FPackets);
    table->SetHooks(FHooks);
    TLock lock(FLock);
    FByName.emplace(LowerCase(table->ID()), table.get());
    FTables.push_back(std::move(table));
  }
}

int TRingTables::StartAutomatic(const std::string& source) {
  int started = 0;
  for (TRingGame* table : Tables()) {
    if (!table->Config().AutoStart || table->Status() != rsClosed) continue;
    table->StartGame(source);
    ++started;
  }
  return started;
}

void TRingTables::CloseAll(const std::string& source) {
  const std::vector<TRingGame*> tables = Tables();
  for (TRingGame* table : tables) table->StopGameNow(source);
  for (TRingGame* table : tables) table->WaitClosed();
}

TRingGame* TRingTables::Find(std::string_view name) const {
  const std::string key = LowerCase(name);
  TLock lock(FLock);
  const auto found = FByName.find(key);
  return found == FByName.end() ? nullptr : found->second;
}

std::vector<TRingGame*> TRingTables::Tables() const {
  TLock lock(FLock);
  std::vector<TRingGame*> tables;
  for (const auto& table : FTables) tables.push_back(table.get());
  return tables;
}

}  // namespace q7
