#pragma once
// A file of stored games (RingGames.db, Tournaments.db): the table Games
// holds one row per game, its ID and its settings as a JSON object. The file
// is opened for each operation and closed after it; its one lock per process
// serialises the load, saves, deletes, the compaction and a download.
#include <functional>
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "storage/DatabaseSchema.h"
#include "storage/PerOperationFile.h"

namespace q7 {

class TGamesFile {
 public:
  // Called for each stored row with the game ID and the settings text.
  using TRowHandler = std::function<void(const std::string& gameID, const std::string& settings)>;

  TGamesFile(TDatabaseSchema schema, std::string folder);
  TGamesFile(const TGamesFile&) = delete;
  TGamesFile& operator=(const TGamesFile&) = delete;

  const std::string& FileName() const { return FFile.FileName(); }

  // Creates a missing file; reads every row of a file of our version. An
  // error for a file that cannot be created or opened at all, a warning
  // ("Unexpected <file> version found: 6.00", "Unknown <file> format found",
  // "Error reading <file>, SQLite code N (message)") for one the server
  // lives without. Any thread.
  TResult Load(const TRowHandler& onRow);
  // "REPLACE INTO Games (GameID, Settings) VALUES (?, ?)"; true when the row
  // was written. A failure is also logged. Any thread.
  bool Save(std::string_view gameID, std::string_view settings);
  // "DELETE FROM Games WHERE GameID = ?" and the event "Table" / ID + "
  // deleted (" + source + ")"; true on success. Any thread.
  bool Delete(const std::string& gameID, const std::string& source);
  // true takes the file's lock and keeps it, false gives it back (a download
  // keeps writers off the file). Both calls on one thread.
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  // "<file> vacuum error, SQLite code N (message)" or empty. Any thread.
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }

 private:
  // One statement with the texts bound; empty when it completed, else
  // "<file> " + what + " error, SQLite code N (message)".
  TErrorText Run(std::string_view sql, std::initializer_list<std::string_view> values,
                 std::string_view what);

  TPerOperationFile FFile;
};

}  // namespace q7
