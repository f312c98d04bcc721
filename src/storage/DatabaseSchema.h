#pragma once
// The database files of the data folder and the statements that create each
// one. Every file also holds the Meta table with its "Version" row, which the
// opening rules (DatabaseOpen.h) create and check; every column is TEXT.
#include <string>
#include <vector>

namespace q7 {

struct TDatabaseSchema {
  std::string FileName;                       // "System.db"
  std::vector<std::string> CreateStatements;  // run in order after the Meta row
};

const TDatabaseSchema& SystemSchema();
const TDatabaseSchema& LanguageSchema();
const TDatabaseSchema& RingGamesSchema();
const TDatabaseSchema& TournamentsSchema();
// The Players table is built from the account field list by the account owner.
TDatabaseSchema AccountsSchema(const std::string& createPlayers);
const TDatabaseSchema& PlayerDataSchema();
const TDatabaseSchema& AdminDataSchema();
const TDatabaseSchema& EMailListsSchema();
const TDatabaseSchema& BlacklistSchema();

// The Meta table and its one row.
inline constexpr const char* kCreateMeta = "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT)";
inline constexpr const char* kInsertVersion =
    "INSERT INTO Meta (Name, Value) VALUES(\"Version\", \"7.00\")";

}  // namespace q7
