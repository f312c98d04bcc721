#pragma once
// A database file that stays open from start-up to shutdown (System.db,
// Language.db, Accounts.db, PlayerData.db, AdminData.db). Its owner opens it
// once, checks IsReady() before every operation, and runs every statement
// while holding Hold(); a queued writer holds it around each batch, so reads
// made by request threads wait while a batch is written.
//
// Lock order: the file's lock before a queued writer's queue lock; a setting
// variable's lock before the file's lock.
#include <atomic>
#include <mutex>
#include <string>

#include "core/ErrorText.h"
#include "storage/DatabaseSchema.h"
#include "storage/SQLite.h"

namespace q7 {

class TDatabaseFile {
 public:
  explicit TDatabaseFile(TDatabaseSchema schema);
  ~TDatabaseFile();
  TDatabaseFile(const TDatabaseFile&) = delete;
  TDatabaseFile& operator=(const TDatabaseFile&) = delete;

  // Opens or creates the file in the data folder (DatabaseOpen.h gives the
  // rules and the texts); ready only when the text is empty. Start-up thread.
  [[nodiscard]] TErrorText Open(const std::string& folder);
  // Closes the connection; the file is no longer ready. A queued writer on
  // the file is stopped first (its statements must be gone). Any thread.
  void Close();
  // Any thread.
  bool IsReady() const { return FReady.load(std::memory_order_acquire); }
  const std::string& FileName() const { return FSchema.FileName; }
  const std::string& Path() const { return FPath; }

  // The file's lock, held around every statement. Recursive: an operation may
  // call another one of the same owner. Any thread.
  std::unique_lock<std::recursive_mutex> Hold() {
    return std::unique_lock<std::recursive_mutex>(FCS);
  }
  // The connection; only while holding Hold() and while ready.
  TSQLiteDB& DB() { return FDB; }

  // true takes the file's lock and keeps it, false gives it back: a download
  // keeps writers off the file while it is sent. Taking it also folds the
  // write-ahead log into the file, so the file alone holds every commit while
  // it is locked. Both calls on one thread.
  void LockDatabase(bool lock);
  // Compacts the file: "System.db not open" when not ready, else the texts
  // of VacuumDatabase (or "System.db vacuum error: " + exception text).
  [[nodiscard]] TErrorText Vacuum();

 private:
  const TDatabaseSchema FSchema;
  std::recursive_mutex FCS;
  TSQLiteDB FDB;      // guarded by FCS
  std::string FPath;  // set by Open
  std::atomic<bool> FReady{false};
};

}  // namespace q7
