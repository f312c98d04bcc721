#pragma once
// What creates a database file of the data folder: its name and its
// statements. Each file's schema lives with the subsystem that owns the
// file (System.db in settings, Language.db in language, RingGames.db in
// ring, Tournaments.db in tournaments, Accounts.db and PlayerData.db in
// accounts, Blacklist.db in protection); the two files whose owners are
// still to come are described here. Every file also holds the Meta table
// with its "Version" row, which the opening rules (DatabaseOpen.h) create
// and check; every column is TEXT.
#include <string>
#include <vector>

namespace q7 {

struct TDatabaseSchema {
  std::string FileName;                       // "System.db"
  std::vector<std::string> CreateStatements;  // run in order after the Meta row
};

const TDatabaseSchema& AdminDataSchema();
const TDatabaseSchema& EMailListsSchema();

// The Meta table and its one row.
inline constexpr const char* kCreateMeta = "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT)";
inline constexpr const char* kInsertVersion =
    "INSERT INTO Meta (Name, Value) VALUES(\"Version\", \"7.00\")";

}  // namespace q7
