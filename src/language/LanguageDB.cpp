/*
 * Keeps the custom language columns in an SQLite table, together with a map of the rows read once
 * at open. LoadSettings opens the file under its lock and fills FRows by lower-cased key;
 * ReadSettingsList then copies those rows into the entries and writes a row for every key that was
 * not found. Writes go through TRowWriter, which first deletes rows holding the same key in
 * another case and then replaces the row. SaveSettings writes one row, while SaveSettingsList
 * wraps many in one transaction through Write. While the file is not ready, writes do nothing.
 */
#include "language/LanguageDB.h"

#include <exception>
#include <vector>

#include "core/Log.h"
#include "core/Strings.h"
#include "storage/DatabaseOpen.h"
#include "storage/DatabaseSchema.h"

namespace q7 {

const TDatabaseSchema& LanguageSchema() {
  static const TDatabaseSchema schema{
      "Language.db",
      {"CREATE TABLE Language (Property TEXT PRIMARY KEY, Lang1 TEXT, Lang2 TEXT, Lang3 TEXT, "
       "Lang4 TEXT, Lang5 TEXT)"}};
  return schema;
}

namespace {

constexpr std::string_view kSelect =
    "SELECT Property, Lang1, Lang2, Lang3, Lang4, Lang5 FROM Language";
constexpr std::string_view kReplace =
    "REPLACE INTO Language (Property, Lang1, Lang2, Lang3, Lang4, Lang5) VALUES(?, ?, ?, ?, ?, ?)";
// A row stored under another case of the key (edited by hand) would come
// back at the next start in place of the texts just saved: it goes.
constexpr std::string_view kDropCase =
    "DELETE FROM Language WHERE Property = ?1 COLLATE NOCASE AND Property <> ?1";

// A statement that returns no rows can finish with either code, so both count as success.
bool StepDone(int rc) {
  return rc == kSQLiteOk || rc == kSQLiteDone;
}

std::string CodeText(TSQLiteDB& db, int rc) {
  return "SQLite code " + std::to_string(rc) + " (" + db.ErrorMessage() + ")";
}

// The two statements of one write, prepared under the file's lock.
class TRowWriter {
 public:
  // If the first prepare fails, the second is skipped; callers check PrepareResult before calling
  // Write.
  explicit TRowWriter(TSQLiteDB& db) {
    FRc = db.Prepare(kDropCase, FDrop);
    if (FRc == kSQLiteOk) FRc = db.Prepare(kReplace, FReplace);
  }
  int PrepareResult() const { return FRc; }

  template <typename TRowT>
  int Write(const TRowT& row) {
    // kDropCase uses ?1 twice, so binding parameter 1 once covers both places.
    FDrop.BindText(1, row.Key);
    int rc = FDrop.Step();
    // Resetting after each step lets the same statement serve the next row of a batch.
    FDrop.Reset();
    if (!StepDone(rc)) return rc;
    // Bindings are cleared so that no value from the previous row can remain.
    FReplace.ClearBindings();
    FReplace.BindText(1, row.Key);
    // Columns map to parameters 2 to 6: Columns[0] goes to Lang1.
    for (size_t i = 0; i < row.Columns.size(); ++i)
      FReplace.BindText(static_cast<int>(i) + 2, row.Columns[i]);
    rc = FReplace.Step();
    FReplace.Reset();
    return rc;
  }

 private:
  TSQLiteStatement FDrop;
  TSQLiteStatement FReplace;
  int FRc = kSQLiteOk;
};

}  // namespace

TLanguageDB::TLanguageDB() : FFile(LanguageSchema()) {}

TResult TLanguageDB::LoadSettings(const std::string& folder) {
  auto hold = FFile.Hold();
  // A second call succeeds without rereading, so FRows stays as first read.
  if (FFile.IsReady()) return {};
  TErrorText error = FFile.Open(folder);
  if (!error.empty()) return OpenResult(std::move(error));
  error = ReadRows();
  if (error.empty()) return {};
  // Closing makes IsReady false, so later saves write nothing into a file whose content was
  // unexpected.
  FFile.Close();
  return TResult::Warning(std::move(error));
}

// Caller holds the file's lock.
TErrorText TLanguageDB::ReadRows() {
  TSQLiteDB& db = FFile.DB();
  TSQLiteStatement select;
  int rc = db.Prepare(kSelect, select);
  // The loop runs while the prepare succeeded or a row came back; any other code ends it.
  while (rc == kSQLiteOk || rc == kSQLiteRow) {
    rc = select.Step();
    if (rc != kSQLiteRow) break;
    TColumns columns;
    for (size_t i = 0; i < columns.size(); ++i)
      columns[i] = select.ColumnText(static_cast<int>(i) + 1);
    // emplace keeps the first row of a key, so a later row differing only in case is ignored.
    FRows.emplace(LowerCase(select.ColumnText(0)), std::move(columns));
  }
  // A failed prepare also ends up here, because its code is never the done code.
  if (rc != kSQLiteDone) {
    FRows.clear();
    return "Error reading Language.db: " + CodeText(db, rc);
  }
  return {};
}

void TLanguageDB::ReadSettings(TLangVar& entry) {
  // A one-element array lets the single-entry case reuse the list path.
  TLangVar* one[] = {&entry};
  ReadSettingsList(one);
}

void TLanguageDB::ReadSettingsList(std::span<TLangVar* const> entries) {
  std::vector<const TLangVar*> missing;
  for (TLangVar* entry : entries) {
    if (entry->IsCaption()) continue;
    const auto found = FRows.find(LowerCase(entry->GetKey()));
    for (int i = 1; i < kLangColumns; ++i)
      entry->SetValue(i, found == FRows.end() ? std::string() : found->second[i - 1]);
    if (found == FRows.end()) missing.push_back(entry);
  }
  // A single missing entry is written by SaveSettings, without a transaction.
  if (missing.size() == 1) {
    SaveSettings(*missing.front());
  } else if (!missing.empty()) {
    (void)SaveSettingsList(missing);  // logged there
  }
}

void TLanguageDB::SaveSettings(const TLangVar& entry) {
  if (entry.IsCaption()) return;
  TRow row{entry.GetKey(), {}};
  for (int i = 1; i < kLangColumns; ++i) row.Columns[i - 1] = entry.Value(i, true);
  TErrorText error;
  try {
    auto hold = FFile.Hold();
    // While the file is not open, the save returns silently and logs nothing.
    if (!FFile.IsReady()) return;
    TRowWriter writer(FFile.DB());
    int rc = writer.PrepareResult();
    if (rc == kSQLiteOk) rc = writer.Write(row);
    if (!StepDone(rc)) error = "Language.db step error, code " + std::to_string(rc);
  } catch (const std::exception& e) {
    error = std::string("Language.db write error: ") + e.what();
  }
  if (!error.empty()) AddError(error);
}

TErrorText TLanguageDB::SaveSettingsList(std::span<const TLangVar* const> entries) {
  std::vector<TRow> rows;
  rows.reserve(entries.size());
  for (const TLangVar* entry : entries) {
    if (entry->IsCaption()) continue;
    TRow& row = rows.emplace_back(TRow{entry->GetKey(), {}});
    for (int i = 1; i < kLangColumns; ++i) row.Columns[i - 1] = entry->Value(i, true);
  }
  TErrorText error;
  try {
    error = Write(rows);
  } catch (const std::exception& e) {
    error = std::string("Language.db write error: ") + e.what();
  }
  if (!error.empty()) AddError(error);
  return error;
}

// One transaction; the rows before a failing one are committed.
TErrorText TLanguageDB::Write(std::span<const TRow> rows) {
  auto hold = FFile.Hold();
  // An empty batch starts no transaction.
  if (!FFile.IsReady() || rows.empty()) return {};
  TSQLiteDB& db = FFile.DB();
  TRowWriter writer(db);
  int rc = writer.PrepareResult();
  if (rc == kSQLiteOk) rc = db.Begin();
  if (rc != kSQLiteOk) return "Language.db write error, code " + std::to_string(rc);
  TErrorText error;
  for (const TRow& row : rows) {
    rc = writer.Write(row);
    if (!StepDone(rc)) {
      error = "Language.db write error, code " + std::to_string(rc);
      break;
    }
  }
  rc = db.Commit();
  if (rc != kSQLiteOk) {
    // An earlier row error takes precedence over a commit error in the returned text.
    if (error.empty()) error = "Language.db commit error, " + CodeText(db, rc);
    // Rollback is attempted only when the failed commit left a transaction open.
    if (db.InTransaction()) db.Rollback();
  }
  return error;
}

TErrorText TLanguageDB::Vacuum() {
  if (!FFile.IsReady()) return "Langauge.db not open";
  return FFile.Vacuum();
}

void TLanguageDB::Close() {
  FFile.Close();
}

}  // namespace q7
