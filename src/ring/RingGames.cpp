/*
 * Backs the ring game list with RingGames.db: the schema is built once on first use, the shared
 * stored-games template is instantiated here, and the process-wide pointer is published with
 * release and read with acquire.
 */
#include "ring/RingGames.h"

#include <atomic>

#include "ring/RingSettings.h"
#include "storage/DatabaseSchema.h"

namespace q7 {

const TDatabaseSchema& RingGamesSchema() {
  static const TDatabaseSchema schema{
      "RingGames.db", {"CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT)"}};
  return schema;
}

// This is the one instantiation; the header's extern template declaration stops other files from
// making their own.
template class TStoredGames<TRingSettings, TRingGameConfig>;

namespace {

std::atomic<TRingGames*> gRingGames{nullptr};

}  // namespace

TRingGames* RingGames() {
  return gRingGames.load(std::memory_order_acquire);
}

void SetRingGames(TRingGames* games) {
  gRingGames.store(games, std::memory_order_release);
}

TRingGames::TRingGames(std::string dataFolder)
    : TStoredGames(RingGamesSchema(), std::move(dataFolder), "ring game", "game") {}

}  // namespace q7
