#include "settings/SystemDB.h"

#include <string_view>

#include "core/Log.h"
#include "core/Strings.h"
#include "storage/DatabaseOpen.h"
#include "storage/DatabaseSchema.h"

namespace q7 {

const TDatabaseSchema& SystemSchema() {
  static const TDatabaseSchema schema{
      "System.db", {"CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT)"}};
  return schema;
}

namespace {

thread_local int tStoreDepth = 0;

// Marks the calling thread as inside the store for the guard's lifetime.
class TStoreGuard {
 public:
  TStoreGuard() { ++tStoreDepth; }
  ~TStoreGuard() { --tStoreDepth; }
  TStoreGuard(const TStoreGuard&) = delete;
  TStoreGuard& operator=(const TStoreGuard&) = delete;
};

constexpr std::string_view kReplace = "REPLACE INTO Settings (Property, Value) VALUES(?, ?)";
// A row stored under another case of the key (edited by hand) would come
// back at the next start in place of the value just saved: it goes.
constexpr std::string_view kDropCase =
    "DELETE FROM Settings WHERE Property = ?1 COLLATE NOCASE AND Property <> ?1";

// Texts of OpenDatabaseFile that mean the file could not be had at all.
std::string CodeText(TSQLiteDB& db, int rc) {
  return "SQLite code " + std::to_string(rc) + " (" + db.ErrorMessage() + ")";
}

bool StepDone(int rc) {
  return rc == kSQLiteOk || rc == kSQLiteDone;
}

}  // namespace

bool InSettingStore() {
  return tStoreDepth > 0;
}

TSystemDB::TSystemDB() : FFile(SystemSchema()) {}

TSystemDB::~TSystemDB() {
  Close();
}

void TSystemDB::Close() {
  auto hold = FFile.Hold();
  FReplace.Finalize();
  FDropCase.Finalize();
  FFile.Close();
}

TResult TSystemDB::LoadSettings(const std::string& folder) {
  TStoreGuard guard;
  auto hold = FFile.Hold();
  TErrorText error = FFile.Open(folder);
  if (!error.empty()) return OpenResult(std::move(error));
  error = ReadRows();
  if (error.empty()) return {};
  Close();
  return TResult::Warning(std::move(error));
}

// Caller holds the file's lock.
TErrorText TSystemDB::ReadRows() {
  TSQLiteDB& db = FFile.DB();
  TSQLiteStatement select;
  int rc = db.Prepare("SELECT Property, Value FROM Settings", select);
  while (rc == kSQLiteOk || rc == kSQLiteRow) {
    rc = select.Step();
    if (rc != kSQLiteRow) break;
    std::string name = select.ColumnText(0);
    std::string value = select.ColumnText(1);
    FByLower.emplace(LowerCase(name), value);  // the first row of a name wins
    FExact[name] = std::move(value);
  }
  if (rc == kSQLiteOk || rc == kSQLiteDone) rc = db.Prepare(kReplace, FReplace);
  if (rc == kSQLiteOk) rc = db.Prepare(kDropCase, FDropCase);
  if (rc != kSQLiteOk) return "Error reading System.db: " + CodeText(db, rc);
  return {};
}

std::string TSystemDB::ReadSetting(std::string_view key, std::string_view defaultValue) {
  TStoreGuard guard;
  if (auto it = FExact.find(std::string(key)); it != FExact.end()) return it->second;
  if (auto it = FByLower.find(LowerCase(key)); it != FByLower.end()) return it->second;
  SaveSetting(key, defaultValue);
  return std::string(defaultValue);
}

void TSystemDB::SaveSetting(std::string_view key, std::string_view value) {
  TStoreGuard guard;
  if (key.empty()) return;
  std::string error;
  {
    auto hold = FFile.Hold();
    if (!FFile.IsReady()) return;
    FDropCase.Reset();
    FDropCase.BindText(1, key);
    int rc = FDropCase.Step();
    FDropCase.Reset();
    if (StepDone(rc)) {
      FReplace.Reset();
      FReplace.BindText(1, key);
      FReplace.BindText(2, value);
      rc = FReplace.Step();
      FReplace.Reset();
    }
    if (!StepDone(rc)) error = "System.db step error, code " + std::to_string(rc);
  }
  if (!error.empty()) AddError(error);
}

void TSystemDB::PauseUpdates() {
  TStoreGuard guard;
  std::string error;
  {
    auto hold = FFile.Hold();
    if (!FFile.IsReady() || FFile.DB().InTransaction()) return;
    int rc = FFile.DB().Begin();
    if (rc != kSQLiteOk) error = "System.db begin error, " + CodeText(FFile.DB(), rc);
  }
  if (!error.empty()) AddError(error);
}

void TSystemDB::ResumeUpdates() {
  TStoreGuard guard;
  std::string error;
  {
    auto hold = FFile.Hold();
    TSQLiteDB& db = FFile.DB();
    if (!FFile.IsReady() || !db.InTransaction()) return;
    int rc = db.Commit();
    if (rc != kSQLiteOk) {
      error = "System.db commit error, " + CodeText(db, rc);
      // A commit that failed may leave the transaction open; later saves
      // must not pile up inside it.
      if (db.InTransaction()) db.Rollback();
    }
  }
  if (!error.empty()) AddError(error);
}

}  // namespace q7
