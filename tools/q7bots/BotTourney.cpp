/*
 * Adds one bot tournament to the Tournaments.db of a data folder. It copies the first demo
 * tournament's configuration and overrides its name, table size, entrant count, level length and
 * shootout flag. It then validates and saves it the way the table tool does. A name already
 * present returns 0 and changes nothing.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "BotTables.h"
#include "settings/SystemSettings.h"
#include "tournaments/DemoTournaments.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnySettings.h"

namespace q7::bots {

int MakeBotTourney(std::string dataFolder, const std::string& name, int entrants, int seats,
                   int levelMinutes, bool shootout) {
  if (!dataFolder.empty() && dataFolder.back() != '/') dataFolder += '/';
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder, ignored);
  TSystemSettings settings;
  TScopedSettings settingsInstall(settings);
  TTournaments tournaments(dataFolder);
  if (const TResult loaded = tournaments.Load(); loaded.Failed()) {
    std::fprintf(stderr, "cannot open %sTournaments.db: %s\n", dataFolder.c_str(),
                 loaded.Text().c_str());
    return 1;
  }
  // An existing tournament is left as it is even when the arguments differ from its settings.
  if (tournaments.Find(name)) {
    std::printf("tournament %s exists\n", name.c_str());
    return 0;
  }
  // The demo sit & go's play-money settings, grown to the size asked for.
  TTournamentConfig c = DemoTournaments(std::chrono::system_clock::now()).front();
  c.GameID = name;
  c.Creator = "q7bots";
  c.Description = "Bot tournament";
  c.Seats = seats;
  c.MaxEntrants = entrants;
  c.LevelDuration = levelMinutes;
  c.Shootout = shootout;
  TTrnySettings record;
  record.ResetDefaults();
  record.LoadFrom(c);
  // Seats, entrants and level length are checked only here; a refusal prints the reason and stores
  // nothing.
  if (TErrorText error = record.Validate(false); !error.empty()) {
    std::fprintf(stderr, "%s not made: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  if (!tournaments.SaveToDB(record)) {
    std::fprintf(stderr, "%s not stored\n", name.c_str());
    return 1;
  }
  std::printf("tournament %s added: %d players, %d seats a table%s\n", name.c_str(), entrants, seats,
              shootout ? ", shootout" : "");
  return 0;
}

}  // namespace q7::bots
