#include "tournaments/LiveTournaments.h"

#include "core/Strings.h"
#include "tournaments/Tournaments.h"

namespace q7 {

TLiveTournaments::TLiveTournaments(const TServiceContext& context, TTablePackets* packets,
                                   TTourneyHooks hooks)
    : FContext(context), FPackets(packets), FHooks(std::move(hooks)) {}

TLiveTournaments::~TLiveTournaments() {
  CloseAll("");
}

void TLiveTournaments::CreateAll(const TTournaments& stored) {
  for (TTournamentConfig& config : stored.Games()) {
    if (Find(config.GameID)) continue;
    auto tournament = std::make_unique<TTournament>(FContext, std::move(config), "", FPackets);
    tournament->SetHooks(FHooks);
    TLock lock(FLock);
    FTournaments.push_back(std::move(tournament));
  }
}

TTournament* TLiveTournaments::Add(TTournamentConfig config, const std::string& source) {
  auto t = std::make_unique<TTournament>(FContext, std::move(config), source, FPackets);
  t->SetHooks(FHooks);
  TLock lock(FLock);
  if (FindLocked(t->ID())) return nullptr;
  FTournaments.push_back(std::move(t));
  return FTournaments.back().get();
}

bool TLiveTournaments::Remove(std::string_view name) {
  TLock lock(FLock);
  return RetireLocked(name);
}

TTournament* TLiveTournaments::Rename(std::string_view oldName, TTournamentConfig config) {
  auto t = std::make_unique<TTournament>(FContext, std::move(config), "", FPackets);
  t->SetHooks(FHooks);
  TLock lock(FLock);
  const TTournament* other = FindLocked(t->ID());
  if (other && !SameText(other->ID(), oldName)) return nullptr;
  if (!RetireLocked(oldName)) return nullptr;
  FTournaments.push_back(std::move(t));
  return FTournaments.back().get();
}

TTournament* TLiveTournaments::FindLocked(std::string_view name) const {
  for (const auto& t : FTournaments)
    if (SameText(t->ID(), name)) return t.get();
  return nullptr;
}

bool TLiveTournaments::RetireLocked(std::string_view name) {
  for (size_t i = 0; i < FTournaments.size(); ++i) {
    if (!SameText(FTournaments[i]->ID(), name)) continue;
    if (FTournaments[i]->Status() != tsClosed) return false;
    FRetired.push_back(std::move(FTournaments[i]));
    FTournaments.erase(FTournaments.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

int TLiveTournaments::StartAutomatic(const std::string& source) {
  int started = 0;
  for (TTournament* t : All()) {
    if (!t->Config().AutoStart || t->Status() != tsClosed) continue;
    t->StartGame(source);
    ++started;
  }
  return started;
}

void TLiveTournaments::CloseAll(const std::string& source) {
  const std::vector<TTournament*> all = All();
  for (TTournament* t : all)
    if (t->Status() != tsClosed) t->StopGame(source);
  for (TTournament* t : all) t->WaitClosed();
}

void TLiveTournaments::MinuteCheck() {
  for (TTournament* t : All()) t->MinuteCheck();
}

TTournament* TLiveTournaments::Find(std::string_view name) const {
  TLock lock(FLock);
  return FindLocked(name);
}

std::vector<TTournament*> TLiveTournaments::All() const {
  TLock lock(FLock);
  std::vector<TTournament*> all;
  for (const auto& t : FTournaments) all.push_back(t.get());
  return all;
}

}  // namespace q7
