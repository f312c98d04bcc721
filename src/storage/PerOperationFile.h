#pragma once
// A database file opened for each operation and closed after it (RingGames.db,
// Tournaments.db, EMailLists.db, Blacklist.db): a load at start-up, the
// replace or delete of one row, or a rewrite of the whole list. One lock per
// file is held for the whole operation.
#include <functional>
#include <mutex>
#include <string>

#include "core/ErrorText.h"
#include "storage/DatabaseSchema.h"
#include "storage/SQLite.h"

namespace q7 {

class TPerOperationFile {
 public:
  TPerOperationFile(TDatabaseSchema schema, std::string folder);
  TPerOperationFile(const TPerOperationFile&) = delete;
  TPerOperationFile& operator=(const TPerOperationFile&) = delete;

  const std::string& FileName() const { return FSchema.FileName; }

  // Opens the file (creating it when missing; DatabaseOpen.h gives the texts),
  // runs `operation` on the fresh connection and closes it. Returns the open
  // error or the operation's text. Any thread.
  [[nodiscard]] TErrorText Use(const std::function<TErrorText(TSQLiteDB&)>& operation);
  // The same inside one transaction: when `operation` returns false or the
  // commit fails, everything is rolled back and the text is "Error updating "
  // + file name. Any thread.
  [[nodiscard]] TErrorText Update(const std::function<bool(TSQLiteDB&)>& operation);
  // Takes (true) or gives back (false) the file's lock; both calls on one thread.
  void LockDatabase(bool lock);
  // Compacts the file on a fresh connection ("System.db vacuum error, ..."
  // texts of VacuumDatabase). Any thread.
  [[nodiscard]] TErrorText Vacuum();

 private:
  const TDatabaseSchema FSchema;
  const std::string FFolder;
  std::recursive_mutex FCS;  // held for each whole operation
};

}  // namespace q7
