#pragma once
// System.db, the file of the system settings: one row per setting in
// "Settings (Property, Value)". The stored rows are read once when the file
// opens; from then on the values in memory are the truth and every change is
// written through at once by the thread that makes it.
//
// Lock order: a setting variable's lock, then the file's lock (Hold() of
// TDatabaseFile). Errors met while writing are logged after the file's lock
// is released; a log line written by a thread inside this store reads the
// settings' defaults (InSettingStore()), so the log never waits on a
// variable that this thread is writing.
#include <map>
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "settings/SettingStore.h"
#include "storage/DatabaseFile.h"
#include "storage/SQLite.h"

namespace q7 {

class TSystemDB : public TSettingStore {
 public:
  TSystemDB();
  ~TSystemDB() override;
  TSystemDB(const TSystemDB&) = delete;
  TSystemDB& operator=(const TSystemDB&) = delete;

  // Opens or creates System.db in `folder` and reads every stored row.
  // Otherwise the file stays closed and nothing is written: an error for a
  // file that cannot be created or opened at all (the start must stop), a
  // warning for one whose content is not ours (wrong Meta version, not a
  // database, no Settings table: the server can run on defaults). Start-up
  // thread, once, before the store is shared.
  TResult LoadSettings(const std::string& folder);

  // TSettingStore. Any thread.
  std::string ReadSetting(std::string_view key, std::string_view defaultValue) override;
  void SaveSetting(std::string_view key, std::string_view value) override;

  // Begin and commit one transaction around many saves. Any thread; pairs
  // must not overlap.
  void PauseUpdates();
  void ResumeUpdates();
  // Keeps writers off the file while it is downloaded. Both calls on one thread.
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }

  bool IsReady() const { return FFile.IsReady(); }
  const std::string& Path() const { return FFile.Path(); }

 private:
  TErrorText ReadRows();
  void Close();

  TDatabaseFile FFile;
  TSQLiteStatement FReplace;   // guarded by FFile's lock
  TSQLiteStatement FDropCase;  // guarded by FFile's lock
  // The rows as read at open time; never changed afterwards, so read freely.
  std::map<std::string, std::string> FExact;    // stored name -> value
  std::map<std::string, std::string> FByLower;  // lower-case name -> value
};

// True while the calling thread is inside a System.db call (it may hold a
// setting variable's write lock). Any thread.
bool InSettingStore();

// System.db: the Settings table.
const TDatabaseSchema& SystemSchema();

}  // namespace q7
