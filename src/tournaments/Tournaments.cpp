/*
 * Defines the tournaments' database schema, instantiates the stored-games template once for
 * tournaments, and keeps the process-wide instance pointer with release on store and acquire on
 * load, so a thread that sees the pointer also sees what was written before it was set.
 */
#include "tournaments/Tournaments.h"

#include <atomic>

#include "storage/DatabaseSchema.h"
#include "tournaments/TrnySettings.h"

namespace q7 {

const TDatabaseSchema& TournamentsSchema() {
  static const TDatabaseSchema schema{
      "Tournaments.db", {"CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT)"}};
  return schema;
}

template class TStoredGames<TTrnySettings, TTournamentConfig>;

namespace {

std::atomic<TTournaments*> gTournaments{nullptr};

// This is the same text as the config's default StartTime, so a fresh record counts as having no
// start time.
constexpr std::string_view kNoStartTime = "0000-00-00 00:00";

}  // namespace

TTournaments* Tournaments() {
  return gTournaments.load(std::memory_order_acquire);
}

void SetTournaments(TTournaments* tournaments) {
  gTournaments.store(tournaments, std::memory_order_release);
}

TTournaments::TTournaments(std::string dataFolder)
    : TStoredGames(TournamentsSchema(), std::move(dataFolder), "tournament", "tournament") {}

bool TTournaments::HasExpiredStartTime(const TDateTime& localNow) const {
  const std::string now = DateTimeToText(16, localNow);
  for (const TTournamentConfig& game : Games()) {
    // The texts are compared directly, character by character, against now rendered to the same
    // 16-character length.
    if (game.AutoStart && game.StartTime != kNoStartTime && game.StartTime < now) return true;
  }
  return false;
}

}  // namespace q7
