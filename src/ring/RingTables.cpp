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

TRingGame* TRingTables::Add(TRingGameConfig config, const std::string& source) {
  auto table = std::make_unique<TRingGame>(FContext, std::move(config), source, FPackets);
  table->SetHooks(FHooks);
  TLock lock(FLock);
  if (!FByName.emplace(LowerCase(table->ID()), table.get()).second) return nullptr;
  FTables.push_back(std::move(table));
  return FTables.back().get();
}

bool TRingTables::Remove(std::string_view name) {
  TLock lock(FLock);
  return RetireLocked(name);
}

TRingGame* TRingTables::Rename(std::string_view oldName, TRingGameConfig config) {
  auto table = std::make_unique<TRingGame>(FContext, std::move(config), "", FPackets);
  table->SetHooks(FHooks);
  TLock lock(FLock);
  const auto other = FByName.find(LowerCase(table->ID()));
  if (other != FByName.end() && !SameText(other->second->ID(), oldName)) return nullptr;
  if (!RetireLocked(oldName)) return nullptr;
  FByName.emplace(LowerCase(table->ID()), table.get());
  FTables.push_back(std::move(table));
  return FTables.back().get();
}

bool TRingTables::RetireLocked(std::string_view name) {
  for (size_t i = 0; i < FTables.size(); ++i) {
    if (!SameText(FTables[i]->ID(), name)) continue;
    if (FTables[i]->Status() != rsClosed) return false;
    FByName.erase(LowerCase(FTables[i]->ID()));
    FRetired.push_back(std::move(FTables[i]));
    FTables.erase(FTables.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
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
