#pragma once
// The tournaments: Tournaments.db and the tournaments loaded from it at
// start-up.
//
// Tournaments.db holds one row per tournament in the table Games: the name
// and the settings as a JSON object (TTrnySettings::RecordText). The file
// is opened for each operation and closed after it; one lock per process
// (the file's own) serialises the load, saves, deletes, the compaction and
// a download.
//
// Until the live tournament object exists, a loaded tournament is its typed
// settings (TTournamentConfig) in the process-wide list.
//
// Threads: Load runs on the start-up thread before any game thread exists;
// everything else may be called from any thread. Lock order: the list's
// lock before an entry's lock (ObjectList.h); neither is held while the
// file's lock is taken.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigEntry.h"
#include "core/DateTime.h"
#include "core/ErrorText.h"
#include "core/ObjectList.h"
#include "settings/GamesFile.h"
#include "tournaments/TournamentConfig.h"

namespace q7 {

class TTrnySettings;
using TTournamentEntry = TConfigEntry<TTournamentConfig>;

class TTournaments {
 public:
  explicit TTournaments(std::string dataFolder);
  TTournaments(const TTournaments&) = delete;
  TTournaments& operator=(const TTournaments&) = delete;

  // Loads every stored tournament in place of the list: a missing file is
  // created; a file of another version or format loads nothing. Each row's
  // settings start from the defaults and take the stored values by name,
  // the row's key is the name, and rows are not validated. Empty when all
  // is well, else a description; `fatal` tells a file that cannot be
  // created or opened at all. A second tournament whose name differs from a
  // loaded one only in case is logged and skipped. Start-up thread.
  [[nodiscard]] TErrorText Load(bool& fatal);

  // The loaded tournaments, sorted by name without regard to case. Any thread.
  std::vector<TTournamentConfig> Games() const;
  std::optional<TTournamentConfig> Find(std::string_view name) const;
  int Count() const { return FList.Count(); }
  QLObjectList<TTournamentEntry>& List() { return FList; }

  // Strict validation of every tournament that starts automatically, in
  // list order: the first failure as "Error in tournament " + name + ": " +
  // message, else empty. Any thread.
  [[nodiscard]] TErrorText ValidateAutoStart() const;
  // True when a tournament that starts automatically has a start time set
  // that lies before `localNow` (compared as 16-character texts). Any thread.
  bool HasExpiredStartTime(const TDateTime& localNow) const;

  // Stores the settings under their name (replacing a stored row); true when
  // the row was written. A failure is also logged. Any thread.
  bool SaveToDB(const TTrnySettings& settings);
  // Deletes the stored row and writes the event "Table" / name + " deleted
  // (" + source + ")"; true on success. Any thread.
  bool DeleteGame(const std::string& name, const std::string& source);
  // true takes the file's lock and keeps it, false gives it back. Both calls
  // on one thread.
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  // "Tournaments.db vacuum error, SQLite code N (message)" or empty. Any thread.
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }

 private:
  void Add(const TTrnySettings& settings);

  TGamesFile FFile;
  QLObjectList<TTournamentEntry> FList;
};

// The process-wide instance, installed by the start routine once the file
// is loaded; nullptr before that and after shutdown. Any thread.
TTournaments* Tournaments();
void SetTournaments(TTournaments* tournaments);

}  // namespace q7
