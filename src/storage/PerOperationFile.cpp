/*
 * Opens a database file anew for each operation, under one recursive mutex per file. Use opens a
 * local connection, runs the operation on it and returns that operation's text. Update wraps Use
 * in a transaction. LockDatabase holds the same mutex across calls, so no operation can open the
 * file meanwhile.
 */
#include "storage/PerOperationFile.h"

#include <exception>

#include "core/Log.h"
#include "storage/DatabaseOpen.h"

namespace q7 {

TPerOperationFile::TPerOperationFile(TDatabaseSchema schema, std::string folder)
    : FSchema(std::move(schema)), FFolder(std::move(folder)) {}

TErrorText TPerOperationFile::Use(const std::function<TErrorText(TSQLiteDB&)>& operation) {
  std::lock_guard hold(FCS);
  TSQLiteDB db;
  Q7_TRY(OpenDatabaseFile(db, FFolder, FSchema));
  return operation(db);
}

TErrorText TPerOperationFile::Update(const std::function<bool(TSQLiteDB&)>& operation) {
  const TErrorText failed = "Error updating " + FSchema.FileName;
  return Use([&](TSQLiteDB& db) -> TErrorText {
    try {
      if (db.Begin() != kSQLiteOk) {
        AddError(FSchema.FileName + " update error, SQLite code " + std::to_string(db.ErrorCode()) +
                 " (" + db.ErrorMessage() + ")");
        return failed;
      }
      // A false result skips the commit and falls through to the rollback below, with nothing
      // logged here.
      if (operation(db)) {
        if (db.Commit() == kSQLiteOk) return {};
        AddError(FSchema.FileName + " update error, SQLite code " + std::to_string(db.ErrorCode()) +
                 " (" + db.ErrorMessage() + ")");
      }
    } catch (const std::exception& e) {
      AddError(FSchema.FileName + " update error: " + e.what());
    }
    // A false operation, a failed commit or an exception ends here: any open transaction is rolled
    // back and the same text is returned.
    if (db.InTransaction()) db.Rollback();
    return failed;
  });
}

void TPerOperationFile::LockDatabase(bool lock) {
  if (lock) {
    FCS.lock();
  } else {
    FCS.unlock();
  }
}

TErrorText TPerOperationFile::Vacuum() {
  try {
    return Use([&](TSQLiteDB& db) { return VacuumDatabase(db, FSchema.FileName); });
  } catch (const std::exception& e) {
    return FSchema.FileName + " vacuum error: " + e.what();
  }
}

}  // namespace q7
