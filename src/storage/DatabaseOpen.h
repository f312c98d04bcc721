#pragma once
// The rules every database file follows when it is opened.
//
// A missing file is created: the Meta table, its "Version" row ("7.00") and
// the file's own tables, in one transaction, so a crash during creation
// leaves an empty file and never a half-built one; a file with no tables at
// all (such an empty file) is created the same way. An existing file must
// carry Meta "Version" = "7.00" exactly; anything else (another version, no
// Version row, no Meta table, a file that is not a database at all) leaves
// it closed and untouched with the messages below.
//
// Every connection runs with the settings that make a committed transaction
// survive a power cut (docs/database.md): a write-ahead log synced at every
// commit (journal_mode WAL, synchronous FULL; a rollback journal with
// synchronous EXTRA where the file system cannot hold a write-ahead log), and
// a 5 s busy timeout so that a backup tool reading the file briefly does not
// fail a write. Closing the last connection folds the log back into the file.
#include <string>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "storage/DatabaseSchema.h"
#include "storage/SQLite.h"

namespace q7 {

inline constexpr int kBusyTimeoutMs = 5000;

// Data folder + file name (a path separator is put between them when the
// folder does not end with one).
std::string DatabasePath(const std::string& folder, const std::string& fileName);

// Opens (or creates) the schema's file in `folder` on `db`. Returns the empty
// text on success, with `db` open; otherwise `db` is closed and the text is
// one of:
//   "Error creating database file: " + path
//   "Unexpected System.db version found: " + version
//   "Unknown System.db format found"
//   "Error opening database file: " + path + ", SQLite code N (message)"
//   "Database file is read-only: " + path
// (with the file's own name in place of System.db). Any thread; the caller
// holds the file's lock.
[[nodiscard]] TErrorText OpenDatabaseFile(TSQLiteDB& db, const std::string& folder,
                                          const TDatabaseSchema& schema);

// True for the texts of a file that cannot be created or opened at all, as
// opposed to a file of another version or format, which is left alone and
// lived with.
bool IsFatalOpenError(const TErrorText& text);
// The result of opening and reading a file: success for no text, an error
// for a file that cannot be created or opened at all, else a warning (the
// server lives with a file of another version or format).
TResult OpenResult(TErrorText text);

// The value of the first Meta row named "Version" (any case), "" when there
// is none or the table cannot be read.
std::string ReadMetaVersion(TSQLiteDB& db);

// "System.db vacuum error, SQLite code N (message)" or "" after running VACUUM.
// Caller holds the file's lock.
[[nodiscard]] TErrorText VacuumDatabase(TSQLiteDB& db, const std::string& fileName);

// Copies every committed page from the write-ahead log into the file and
// empties the log, so that the file alone holds everything committed.
// Returns SQLite's code. Caller holds the file's lock.
int CheckpointDatabase(TSQLiteDB& db);

}  // namespace q7
