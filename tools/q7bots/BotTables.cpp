/*
 * Writes load-test ring tables into the RingGames.db of a data folder. MakeBotTables makes sure
 * the folder exists and installs a system settings object for its scope. It loads the database,
 * then for each number from 1 to count skips names already there, and validates and saves the
 * rest. The first failure returns 1, and tables saved before it stay stored.
 */
#include "BotTables.h"

#include <cstdio>
#include <filesystem>

#include "ring/RingGames.h"
#include "ring/RingSettings.h"
#include "settings/SystemSettings.h"

namespace q7::bots {
namespace {

std::string TableName(int number) {
  char text[16];
  // Zero-padded to four digits, so name order is number order, e.g. "Bots 0009" before "Bots
  // 0010".
  std::snprintf(text, sizeof text, "Bots %04d", number);
  return text;
}

TRingGameConfig BotTable(int number) {
  TRingGameConfig c;
  c.GameID = TableName(number);
  c.Creator = "q7bots";
  c.Description = "Bot load table";
  c.AutoStart = true;
  c.GameType = "No Limit Hold'em";
  c.Seats = 6;
  c.StartMin = 2;
  c.PrimaryCurrency = true;
  c.SmallestChip = Amount::FromUnits(1);
  c.SmallBlind = Amount::FromUnits(1);
  c.BigBlind = Amount::FromUnits(2);
  c.BuyInMin = Amount::FromUnits(40);
  c.BuyInMax = Amount::FromUnits(200);
  c.BuyInDef = Amount::FromUnits(100);
  c.TurnClock = 20;
  c.TurnWarning = 10;
  c.BankClock = 30;
  c.SitoutMinutes = 10;
  return c;
}

}  // namespace

int MakeBotTables(std::string dataFolder, int count) {
  // The folder is joined directly with file names, as the error message shows, so it must end in a
  // slash.
  if (!dataFolder.empty() && dataFolder.back() != '/') dataFolder += '/';
  std::error_code ignored;
  // Errors are ignored here and not reported.
  std::filesystem::create_directories(dataFolder, ignored);
  TSystemSettings settings;
  TScopedSettings settingsInstall(settings);
  TRingGames games(dataFolder);
  if (const TResult loaded = games.Load(); loaded.Failed()) {
    std::fprintf(stderr, "cannot open %sRingGames.db: %s\n", dataFolder.c_str(),
                 loaded.Text().c_str());
    return 1;
  }
  int added = 0;
  // One record is reused; ResetDefaults before each load keeps fields of the previous table from
  // carrying over.
  TRingSettings record;
  for (int number = 1; number <= count; ++number) {
    TRingGameConfig game = BotTable(number);
    // Existing tables are skipped, so a repeated run adds only the missing ones and counts only
    // those.
    if (games.Find(game.GameID)) continue;
    record.ResetDefaults();
    record.LoadFrom(game);
    if (TErrorText error = record.Validate(false); !error.empty()) {
      std::fprintf(stderr, "%s not made: %s\n", game.GameID.c_str(), error.c_str());
      return 1;
    }
    if (!games.SaveToDB(record)) {
      std::fprintf(stderr, "%s not stored\n", game.GameID.c_str());
      return 1;
    }
    ++added;
  }
  std::printf("tables added %d, %d bot tables in all\n", added, count);
  return 0;
}

}  // namespace q7::bots
