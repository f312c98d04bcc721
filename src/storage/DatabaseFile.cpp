/*
 * Keeps one long-lived connection to a database file behind a recursive lock. Open, Close, Vacuum
 * and LockDatabase all take that lock. The atomic ready flag is set only after an open succeeds,
 * and it is cleared before the connection is closed.
 */
#include "storage/DatabaseFile.h"

#include <exception>

#include "core/Log.h"
#include "storage/DatabaseOpen.h"

namespace q7 {

TDatabaseFile::TDatabaseFile(TDatabaseSchema schema) : FSchema(std::move(schema)) {}

TDatabaseFile::~TDatabaseFile() {
  Close();
}

TErrorText TDatabaseFile::Open(const std::string& folder) {
  auto hold = Hold();
  // Cleared first, so a reopen that fails leaves the file not ready rather than pointing at the
  // old connection.
  FReady = false;
  FPath = DatabasePath(folder, FSchema.FileName);
  TErrorText error = OpenDatabaseFile(FDB, folder, FSchema);
  FReady = error.empty();
  return error;
}

void TDatabaseFile::Close() {
  auto hold = Hold();
  FReady = false;
  FDB.Close();
}

void TDatabaseFile::LockDatabase(bool lock) {
  if (!lock) {
    FCS.unlock();
    return;
  }
  FCS.lock();
  // The file may be copied while locked: fold the write-ahead log into it.
  if (IsReady() && CheckpointDatabase(FDB) != kSQLiteOk) {
    AddError(FSchema.FileName + " checkpoint error, SQLite code " +
             std::to_string(FDB.ErrorCode()) + " (" + FDB.ErrorMessage() + ")");
  }
}

TErrorText TDatabaseFile::Vacuum() {
  try {
    auto hold = Hold();
    if (!IsReady()) return FSchema.FileName + " not open";
    return VacuumDatabase(FDB, FSchema.FileName);
  } catch (const std::exception& e) {
    return FSchema.FileName + " vacuum error: " + e.what();
  }
}

}  // namespace q7
