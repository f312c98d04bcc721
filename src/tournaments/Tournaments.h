#pragma once
// The tournaments: Tournaments.db and the tournaments loaded from it at
// start-up.
//
// Tournaments.db holds one row per tournament in the table Games: the name
// and the settings as a JSON object (TTrnySettings::RecordText). The file
// is opened for each operation and closed after it; one lock per process
// (the file's own) serialises the load, saves, deletes, the compaction and
// a download. Loading, the list and the operations are those of
// TStoredGames (storage/StoredGames.h); messages name a "tournament".
//
// Until the live tournament object exists, a loaded tournament is its typed
// settings (TTournamentConfig) in the process-wide list.
//
// Threads: Load runs on the start-up thread before any game thread exists;
// everything else may be called from any thread. Lock order: the list's
// lock before an entry's lock (ObjectList.h); neither is held while the
// file's lock is taken.
#include <string>

#include "core/DateTime.h"
#include "storage/StoredGames.h"
#include "tournaments/TournamentConfig.h"

namespace q7 {

class TTrnySettings;
using TTournamentEntry = TConfigEntry<TTournamentConfig>;
extern template class TStoredGames<TTrnySettings, TTournamentConfig>;

class TTournaments : public TStoredGames<TTrnySettings, TTournamentConfig> {
 public:
  explicit TTournaments(std::string dataFolder);

  // True when a tournament that starts automatically has a start time set
  // that lies before `localNow` (compared as 16-character texts). Any thread.
  bool HasExpiredStartTime(const TDateTime& localNow) const;
};

// The process-wide instance, installed by the start routine once the file
// is loaded; nullptr before that and after shutdown. Any thread.
TTournaments* Tournaments();
void SetTournaments(TTournaments* tournaments);

// Tournaments.db: the Games table.
const TDatabaseSchema& TournamentsSchema();

}  // namespace q7
