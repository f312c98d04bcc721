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
  for (const auto& t : FTournaments)
    if (SameText(t->ID(), name)) return t.get();
  return nullptr;
}

std::vector<TTournament*> TLiveTournaments::All() const {
  TLock lock(FLock);
  std::vector<TTournament*> all;
  for (const auto& t : FTournaments) all.push_back(t.get());
  return all;
}

}  // namespace q7
