#include "storage/DatabaseOpen.h"

#include <sqlite3.h>

#include <exception>
#include <filesystem>

#include "core/Log.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "core/Version.h"

namespace q7 {
namespace {

// A version text from the file as it may be shown: file content is untrusted,
// so it is cut to 100 bytes, made valid UTF-8 and stripped of control
// characters before it reaches the logs and the admin console.
std::string ShownVersion(std::string version) {
  if (version.size() > 100) version.resize(100);
  for (char& c : version) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return MakeValidUtf8(version);
}

std::string CodeText(TSQLiteDB& db, int rc) {
  return "SQLite code " + std::to_string(rc) + " (" + db.ErrorMessage() + ")";
}

TErrorText OpenError(TSQLiteDB& db, const std::string& path, int rc) {
  TErrorText text = "Error opening database file: " + path + ", " + CodeText(db, rc);
  db.Close();
  return text;
}

// Codes that say the bytes are not a database we can read, as opposed to a
// file we could not get at (permissions, I/O, locks).
bool IsFormatError(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Write-ahead log, synced at every commit. Where the file system cannot hold
// a write-ahead log the file keeps its rollback journal, and EXTRA also syncs
// the folder after the journal is deleted, which is what makes such a commit
// durable.
int ApplyDurableSettings(TSQLiteDB& db) {
  TSQLiteStatement mode;
  int rc = db.Prepare("PRAGMA journal_mode=WAL", mode);
  if (rc != kSQLiteOk) return rc;
  rc = mode.Step();
  if (rc != kSQLiteRow) return rc;
  bool wal = LowerCase(mode.ColumnText(0)) == "wal";
  mode.Finalize();
  return db.Exec(wal ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA");
}

int SetBusyTimeout(TSQLiteDB& db) {
  return db.Exec("PRAGMA busy_timeout=" + std::to_string(kBusyTimeoutMs));
}

// Builds Meta, its Version row and the file's tables in one transaction on an
// open connection. Returns the failing code, or 0.
int CreateTables(TSQLiteDB& db, const TDatabaseSchema& schema) {
  int rc = ApplyDurableSettings(db);
  if (rc == kSQLiteOk) rc = db.Begin();
  if (rc != kSQLiteOk) return rc;
  rc = db.Exec(kCreateMeta);
  if (rc == kSQLiteOk) rc = db.Exec(kInsertVersion);
  for (size_t i = 0; rc == kSQLiteOk && i < schema.CreateStatements.size(); ++i) {
    rc = db.Exec(schema.CreateStatements[i]);
  }
  if (rc == kSQLiteOk) rc = db.Commit();
  return rc;
}

TErrorText CreateFailed(TSQLiteDB& db, const std::string& path, const TDatabaseSchema& schema,
                        int rc) {
  AddError(schema.FileName + " create error, " + CodeText(db, rc));
  if (db.InTransaction()) db.Rollback();
  db.Close();
  return "Error creating database file: " + path;
}

TErrorText CreateNew(TSQLiteDB& db, const std::string& path, const TDatabaseSchema& schema) {
  int rc = db.Open(path, true);
  if (rc == kSQLiteOk) rc = SetBusyTimeout(db);
  if (rc == kSQLiteOk) rc = CreateTables(db, schema);
  return rc == kSQLiteOk ? TErrorText() : CreateFailed(db, path, schema, rc);
}

// Number of tables, indexes and views in the file; -1 with `rc` set when the
// catalogue cannot be read.
int64_t CountSchemaObjects(TSQLiteDB& db, int& rc) {
  TSQLiteStatement count;
  rc = db.Prepare("SELECT count(*) FROM sqlite_master", count);
  if (rc != kSQLiteOk) return -1;
  rc = count.Step();
  if (rc != kSQLiteRow) return -1;
  rc = kSQLiteOk;
  return std::stoll("0" + count.ColumnText(0));
}

TErrorText OpenExisting(TSQLiteDB& db, const std::string& path, const TDatabaseSchema& schema) {
  int rc = db.Open(path, false);
  if (rc == kSQLiteOk) rc = SetBusyTimeout(db);
  if (rc != kSQLiteOk) return OpenError(db, path, rc);

  const std::string& name = schema.FileName;
  int64_t objects = CountSchemaObjects(db, rc);
  if (rc != kSQLiteOk) {
    if (!IsFormatError(rc)) return OpenError(db, path, rc);
    db.Close();
    return "Unknown " + name + " format found";
  }
  // Nothing at all in it: a creation that was cut short. Nothing can be lost
  // by building the tables now.
  if (objects == 0) {
    rc = CreateTables(db, schema);
    return rc == kSQLiteOk ? TErrorText() : CreateFailed(db, path, schema, rc);
  }

  std::string version = ReadMetaVersion(db);
  if (version != kDatabaseVersion) {
    db.Close();
    if (version.empty()) return "Unknown " + name + " format found";
    return "Unexpected " + name + " version found: " + ShownVersion(version);
  }
  if (db.IsReadOnly()) {
    db.Close();
    return "Database file is read-only: " + path;
  }
  rc = ApplyDurableSettings(db);
  if (rc != kSQLiteOk) return OpenError(db, path, rc);
  return {};
}

}  // namespace

std::string DatabasePath(const std::string& folder, const std::string& fileName) {
  if (folder.empty() || folder.back() == '/') return folder + fileName;
  return folder + "/" + fileName;
}

bool IsFatalOpenError(const TErrorText& text) {
  return StartsWithText(text, "Error creating database file: ") ||
         StartsWithText(text, "Error opening database file: ") ||
         StartsWithText(text, "Database file is read-only: ");
}

TResult OpenResult(TErrorText text) {
  if (text.empty()) return {};
  if (IsFatalOpenError(text)) return TResult::Error(std::move(text));
  return TResult::Warning(std::move(text));
}

std::string ReadMetaVersion(TSQLiteDB& db) {
  TSQLiteStatement meta;
  if (db.Prepare("SELECT Name, Value FROM Meta", meta) != kSQLiteOk) return {};
  while (meta.Step() == kSQLiteRow) {
    if (SameText(meta.ColumnText(0), "Version")) return meta.ColumnText(1);
  }
  return {};
}

TErrorText OpenDatabaseFile(TSQLiteDB& db, const std::string& folder,
                            const TDatabaseSchema& schema) {
  std::string path = DatabasePath(folder, schema.FileName);
  try {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return CreateNew(db, path, schema);
    return OpenExisting(db, path, schema);
  } catch (const std::exception& e) {
    db.Close();
    return "Error opening database file: " + path + ", " + e.what();
  }
}

int CheckpointDatabase(TSQLiteDB& db) {
  return db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

TErrorText VacuumDatabase(TSQLiteDB& db, const std::string& fileName) {
  int rc = db.Exec("VACUUM");
  if (rc == kSQLiteOk) return {};
  return fileName + " vacuum error, " + CodeText(db, rc);
}

}  // namespace q7
