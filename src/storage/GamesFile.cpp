/*
 * Reads and writes the Games table. Each call goes through TPerOperationFile::Use, which opens the
 * file, runs one lambda on the fresh connection and closes it. Load passes each row to the
 * handler. Save and Delete share Run, which binds the texts in order and turns SQLite codes or
 * exceptions into text. The callers log that text.
 */
#include "storage/GamesFile.h"

#include <exception>

#include "core/Log.h"
#include "storage/DatabaseOpen.h"

namespace q7 {
namespace {

constexpr std::string_view kSelect = "SELECT GameID, Settings FROM Games";
constexpr std::string_view kReplace = "REPLACE INTO Games (GameID, Settings) VALUES (?, ?)";
constexpr std::string_view kDelete = "DELETE FROM Games WHERE GameID = ?";

std::string CodeText(TSQLiteDB& db) {
  return "SQLite code " + std::to_string(db.ErrorCode()) + " (" + db.ErrorMessage() + ")";
}

}  // namespace

TGamesFile::TGamesFile(TDatabaseSchema schema, std::string folder)
    : FFile(std::move(schema), std::move(folder)) {}

TResult TGamesFile::Load(const TRowHandler& onRow) {
  // Set only once the open has succeeded and the lambda runs, so Load can tell a failed read from
  // a failed open.
  bool opened = false;
  TErrorText error = FFile.Use([&](TSQLiteDB& db) -> TErrorText {
    opened = true;
    TSQLiteStatement select;
    int rc = db.Prepare(kSelect, select);
    // rc is reset to OK after each row so the condition steps again; the loop ends on Done, on a
    // failed Prepare or on the first other code.
    while (rc == kSQLiteOk && (rc = select.Step()) == kSQLiteRow) {
      onRow(select.ColumnText(0), select.ColumnText(1));
      rc = kSQLiteOk;
    }
    if (rc == kSQLiteDone) return {};
    return "Error reading " + FFile.FileName() + ", " + CodeText(db);
  });
  // A read that fails once the file is open is lived with.
  if (opened && !error.empty()) return TResult::Warning(std::move(error));
  // Open texts are graded by OpenResult: create, open and read-only texts become errors, version
  // and format texts warnings.
  return OpenResult(std::move(error));
}

TErrorText TGamesFile::Run(std::string_view sql, std::initializer_list<std::string_view> values,
                           std::string_view what) {
  try {
    return FFile.Use([&](TSQLiteDB& db) -> TErrorText {
      TSQLiteStatement statement;
      int rc = db.Prepare(sql, statement);
      if (rc == kSQLiteOk) {
        int index = 1;
        // Parameters are numbered from 1; the values bind in the order given, so Save binds the ID
        // to 1 and the settings to 2.
        for (std::string_view value : values) statement.BindText(index++, value);
        rc = statement.Step();
      }
      if (rc == kSQLiteOk || rc == kSQLiteDone) return {};
      return FFile.FileName() + " " + std::string(what) + " error, " + CodeText(db);
    });
  } catch (const std::exception& e) {
    return FFile.FileName() + " " + std::string(what) + " error: " + e.what();
  }
}

bool TGamesFile::Save(std::string_view gameID, std::string_view settings) {
  TErrorText error = Run(kReplace, {gameID, settings}, "save");
  if (error.empty()) return true;
  AddError(error);
  return false;
}

bool TGamesFile::Delete(const std::string& gameID, const std::string& source) {
  TErrorText error = Run(kDelete, {gameID}, "delete");
  if (!error.empty()) {
    AddError(error);
    return false;
  }
  AddEvent("Table", gameID + " deleted (" + source + ")");
  return true;
}

}  // namespace q7
