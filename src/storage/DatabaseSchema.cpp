#include "storage/DatabaseSchema.h"

namespace q7 {

const TDatabaseSchema& SystemSchema() {
  static const TDatabaseSchema schema{
      "System.db", {"CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT)"}};
  return schema;
}

const TDatabaseSchema& LanguageSchema() {
  static const TDatabaseSchema schema{
      "Language.db",
      {"CREATE TABLE Language (Property TEXT PRIMARY KEY, Lang1 TEXT, Lang2 TEXT, Lang3 TEXT, "
       "Lang4 TEXT, Lang5 TEXT)"}};
  return schema;
}

const TDatabaseSchema& RingGamesSchema() {
  static const TDatabaseSchema schema{
      "RingGames.db", {"CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT)"}};
  return schema;
}

const TDatabaseSchema& TournamentsSchema() {
  static const TDatabaseSchema schema{
      "Tournaments.db", {"CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT)"}};
  return schema;
}

TDatabaseSchema AccountsSchema(const std::string& createPlayers) {
  return TDatabaseSchema{"Accounts.db",
                         {"CREATE TABLE Admin (Name TEXT PRIMARY KEY, Value TEXT)", createPlayers,
                          "CREATE TABLE House (Name TEXT PRIMARY KEY, Value TEXT)"}};
}

const TDatabaseSchema& PlayerDataSchema() {
  static const TDatabaseSchema schema{
      "PlayerData.db",
      {"CREATE TABLE Notes (Author TEXT, Subject TEXT, Color TEXT, Chat TEXT, Note TEXT, "
       "PRIMARY KEY (Author, Subject))",
       "CREATE TABLE Settings (Player TEXT PRIMARY KEY, Value TEXT)",
       "CREATE TABLE Transactions (Date TEXT, Player TEXT, Currency TEXT, Change TEXT, "
       "Balance TEXT, Source TEXT)",
       "CREATE INDEX Date_Player ON Transactions (Date, Player)"}};
  return schema;
}

const TDatabaseSchema& AdminDataSchema() {
  static const TDatabaseSchema schema{
      "AdminData.db", {"CREATE TABLE Settings (Admin TEXT PRIMARY KEY, Value TEXT)"}};
  return schema;
}

const TDatabaseSchema& EMailListsSchema() {
  static const TDatabaseSchema schema{"EMailLists.db",
                                      {"CREATE TABLE Emails (Name TEXT PRIMARY KEY, List TEXT)"}};
  return schema;
}

const TDatabaseSchema& BlacklistSchema() {
  static const TDatabaseSchema schema{
      "Blacklist.db",
      {"CREATE TABLE Blacklist (Date TEXT, Player TEXT, IP TEXT, PC TEXT, Match TEXT, "
       "Note TEXT)"}};
  return schema;
}

}  // namespace q7
