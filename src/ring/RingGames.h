#pragma once
// The ring games: RingGames.db and the games loaded from it at start-up.
//
// RingGames.db holds one row per game in the table Games: the game ID and
// the settings as a JSON object (TRingSettings::RecordText). The file is
// opened for each operation and closed after it; one lock per process
// (the file's own) serialises the load, saves, deletes, the compaction and
// a download.
//
// Threads: Load runs on the start-up thread before any game thread exists;
// everything else may be called from any thread. Lock order: the list's
// lock before an entry's lock (ObjectList.h); neither is held while the
// file's lock is taken.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"
#include "core/ObjectList.h"
#include "ring/RingGameConfig.h"
#include "ring/RingGameEntry.h"
#include "settings/GamesFile.h"

namespace q7 {

class TRingSettings;

class TRingGames {
 public:
  explicit TRingGames(std::string dataFolder);
  TRingGames(const TRingGames&) = delete;
  TRingGames& operator=(const TRingGames&) = delete;

  // Loads every stored game in place of the list: a missing file is created; a file of another
  // version or format loads nothing. Each row's settings start from the
  // defaults and take the stored values by name (names no longer known are
  // ignored), the row's key is the game ID, and stored games are not
  // validated. Returns the empty text when all is well, else a description;
  // `fatal` tells a file that cannot be created or opened at all. A second
  // game whose ID differs from a loaded one only in case is logged and
  // skipped. Start-up thread.
  [[nodiscard]] TErrorText Load(bool& fatal);

  // The loaded games, sorted by ID without regard to case. Any thread.
  std::vector<TRingGameConfig> Games() const;
  std::optional<TRingGameConfig> Find(std::string_view gameID) const;
  int Count() const { return FList.Count(); }
  QLObjectList<TRingGameEntry>& List() { return FList; }

  // Strict validation of every game that starts automatically, in list
  // order: the first failure as "Error in ring game " + ID + ": " + message,
  // else empty. Any thread.
  [[nodiscard]] TErrorText ValidateAutoStart() const;

  // Stores the settings under their game ID (replacing a stored row);
  // true when the row was written. A failure is also logged. Any thread.
  bool SaveToDB(const TRingSettings& settings);
  // Deletes the stored row and writes the event "Table" / ID + " deleted ("
  // + source + ")"; true on success. Any thread.
  bool DeleteGame(const std::string& gameID, const std::string& source);
  // true takes the file's lock and keeps it, false gives it back (a download
  // keeps writers off the file). Both calls on one thread.
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  // "RingGames.db vacuum error, SQLite code N (message)" or empty. Any thread.
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }

 private:
  // Adds a game read from the file to the list; a name already taken is
  // logged and skipped.
  void Add(const TRingSettings& settings);

  TGamesFile FFile;
  QLObjectList<TRingGameEntry> FList;
};

// The process-wide instance, installed by the start routine once the file
// is loaded; nullptr before that and after shutdown. Any thread.
TRingGames* RingGames();
void SetRingGames(TRingGames* games);

}  // namespace q7
