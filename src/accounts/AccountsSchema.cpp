/*
 * Describes Accounts.db for the file and writer layers: three tables, with the Players columns
 * generated from the account field list and the House table seeded with one "0" row per named
 * total. It also supplies the SQL behind each writer entry name. PlayerUpdate's placeholders
 * follow the field list's order, the same order PlayerUpdateEntry fills them.
 */
#include "accounts/AccountsSchema.h"

#include <string>

#include "accounts/AccountFields.h"

namespace q7 {
namespace {

// "CREATE TABLE Players (Player TEXT PRIMARY KEY, Creator TEXT, ...)".
std::string CreatePlayersSQL() {
  const auto fields = AccountFields();
  std::string sql = "CREATE TABLE Players (Player TEXT PRIMARY KEY";
  // Every column after Player is TEXT; Player alone is the primary key, so REPLACE overwrites an
  // account's row.
  for (size_t i = 1; i < fields.size(); ++i) sql += std::string(", ") + fields[i].Name + " TEXT";
  return sql + ")";
}

// "REPLACE INTO Players (Player, ...) VALUES(?, ...)".
std::string ReplacePlayerSQL() {
  const auto fields = AccountFields();
  std::string names = fields[0].Name;
  std::string marks = "?";
  // One placeholder per field, so the 42 texts after the entry name bind in order.
  for (size_t i = 1; i < fields.size(); ++i) {
    names += std::string(", ") + fields[i].Name;
    marks += ", ?";
  }
  return "REPLACE INTO Players (" + names + ") VALUES(" + marks + ")";
}

TDatabaseSchema MakeSchema() {
  TDatabaseSchema schema{
      "Accounts.db",
      {"CREATE TABLE Admin (Name TEXT PRIMARY KEY, Value TEXT)", CreatePlayersSQL(),
       "CREATE TABLE House (Name TEXT PRIMARY KEY, Value TEXT)"}};
  // Each House row starts at "0" when the file is created.
  for (const char* row :
       {"MasterAccount", "MasterAccount2", "RingAccount", "RingAccount2", "TourneyAccount",
        "TourneyAccount2", "RakeAccount", "RakeAccount2", "EntryFeeAccount", "EntryFeeAccount2",
        "LastHandNumber", "LastTournamentNumber"}) {
    schema.CreateStatements.push_back(std::string("INSERT INTO House (Name, Value) VALUES(\"") +
                                      row + "\", \"0\")");
  }
  return schema;
}

}  // namespace

const TDatabaseSchema& AccountsSchema() {
  // Built once on first use; C++ initialises a function-local static in a thread-safe way.
  static const TDatabaseSchema schema = MakeSchema();
  return schema;
}

std::vector<TWriterStatement> AccountsStatements() {
  // The first string of each pair matches the first element of a queued entry, as in
  // "PlayerUpdate".
  return {{"PlayerUpdate", ReplacePlayerSQL()},
          {"PlayerDelete", "DELETE FROM Players WHERE Player = ?"},
          {"AdminUpdate", "REPLACE INTO Admin (Name, Value) VALUES(?, ?)"},
          {"AdminDelete", "DELETE FROM Admin WHERE Name = ?"},
          {"HouseUpdate", "REPLACE INTO House (Name, Value) VALUES(?, ?)"}};
}

}  // namespace q7
