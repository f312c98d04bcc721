#pragma once
// The ring games: RingGames.db and the games loaded from it at start-up.
//
// RingGames.db holds one row per game in the table Games: the game ID and
// the settings as a JSON object (TRingSettings::RecordText). The file is
// opened for each operation and closed after it; one lock per process
// (the file's own) serialises the load, saves, deletes, the compaction and
// a download. Loading, the list and the operations are those of
// TStoredGames (storage/StoredGames.h); messages name a "ring game".
//
// Threads: Load runs on the start-up thread before any game thread exists;
// everything else may be called from any thread. Lock order: the list's
// lock before an entry's lock (ObjectList.h); neither is held while the
// file's lock is taken.
#include <string>

#include "ring/RingGameConfig.h"
#include "ring/RingGameEntry.h"
#include "storage/StoredGames.h"

namespace q7 {

class TRingSettings;
extern template class TStoredGames<TRingSettings, TRingGameConfig>;

class TRingGames : public TStoredGames<TRingSettings, TRingGameConfig> {
 public:
  explicit TRingGames(std::string dataFolder);
};

// The process-wide instance, installed by the start routine once the file
// is loaded; nullptr before that and after shutdown. Any thread.
TRingGames* RingGames();
void SetRingGames(TRingGames* games);

// RingGames.db: the Games table.
const TDatabaseSchema& RingGamesSchema();

}  // namespace q7
