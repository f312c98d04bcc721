/*
 * Owns the roster of live tournaments and builds each one with the shared context, packet sink and
 * hooks. Starts run through the roster, so StopStarts in CloseAll blocks later starts until
 * StartAutomatic calls AllowStarts. CloseAll first asks every online tournament to stop and only
 * then joins their threads, so all of them wind down at the same time rather than one after
 * another.
 */
#include "tournaments/LiveTournaments.h"

#include "tournaments/Tournaments.h"

namespace q7 {

TLiveTournaments::TLiveTournaments(const TServiceContext& context, TTablePackets* packets,
                                   TTourneyHooks hooks)
    : FContext(context),
      FPackets(packets),
      FHooks(std::move(hooks)),
      FTournaments([](const TTournament& t) { return t.Status() == tsClosed; }) {}

TLiveTournaments::~TLiveTournaments() {
  // An empty source: the close is part of teardown, not an operator's action.
  CloseAll("");
}

void TLiveTournaments::CreateAll(const TTournaments& stored) {
  for (TTournamentConfig& config : stored.Games()) {
    // Existing names are skipped, so running CreateAll again adds only the missing ones.
    if (Find(config.GameID)) continue;
    auto tournament = std::make_unique<TTournament>(FContext, std::move(config), "", FPackets);
    tournament->SetHooks(FHooks);
    FTournaments.Add(std::move(tournament));
  }
}

TTournament* TLiveTournaments::Add(TTournamentConfig config, const std::string& source) {
  auto t = std::make_unique<TTournament>(FContext, std::move(config), source, FPackets);
  t->SetHooks(FHooks);
  return FTournaments.Add(std::move(t));
}

bool TLiveTournaments::Remove(std::string_view name) {
  return FTournaments.Remove(name);
}

TTournament* TLiveTournaments::Rename(std::string_view oldName, TTournamentConfig config) {
  auto t = std::make_unique<TTournament>(FContext, std::move(config), "", FPackets);
  t->SetHooks(FHooks);
  // Rename builds a fresh object and puts it in the old one's place; nothing is renamed in place.
  return FTournaments.Replace(oldName, std::move(t));
}

TRosterStart TLiveTournaments::Start(TTournament* tournament, const std::string& source) {
  return FTournaments.Start(tournament, [&source](TTournament& t) { t.StartGame(source); });
}

int TLiveTournaments::StartAutomatic(const std::string& source) {
  FTournaments.AllowStarts();
  int started = 0;
  for (TTournament* t : All()) {
    // Only closed tournaments marked AutoStart count, and only those whose Start reports
    // rtStarted.
    if (!t->Config().AutoStart || t->Status() != tsClosed) continue;
    if (Start(t, source) == rtStarted) ++started;
  }
  return started;
}

void TLiveTournaments::CloseAll(const std::string& source) {
  const std::vector<TTournament*> all = FTournaments.StopStarts();
  for (TTournament* t : all)
    if (t->Status() != tsClosed) t->StopGame(source);
  // Joined only after every stop was requested, so no thread waits behind another's shutdown.
  for (TTournament* t : all) t->WaitClosed();
}

void TLiveTournaments::MinuteCheck() {
  for (TTournament* t : All()) t->MinuteCheck();
}

TTournament* TLiveTournaments::Find(std::string_view name) const {
  return FTournaments.Find(name);
}

std::vector<TTournament*> TLiveTournaments::All() const {
  return FTournaments.All();
}

}  // namespace q7
