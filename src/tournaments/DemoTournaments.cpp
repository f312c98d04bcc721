/*
 * Builds the two demo tournament configurations from shared defaults. AddDemoTournaments adds them
 * only when no tournament exists yet. For each one it loads the configuration into one reused
 * settings object, validates it and writes it back. It then saves it to the database and adds it
 * to the list.
 */
#include "tournaments/DemoTournaments.h"

#include "core/DateTime.h"
#include "core/Log.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnyPickLists.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

TTournamentConfig Demo(const char* name, int seats, int maxEntrants) {
  TTournamentConfig c;
  c.GameID = name;
  c.Creator = "Demo";
  c.AutoStart = true;
  c.GameType = "No Limit Hold'em";
  c.Seats = seats;
  c.MaxEntrants = maxEntrants;
  c.PrimaryCurrency = true;
  c.BuyIn = Amount::FromUnits(100);
  c.EntryFee = Amount::FromUnits(10);
  c.StartingChips = 1500;
  c.LevelDuration = 5;
  c.MinPlayers = 2;
  c.ResetSeconds = 30;
  c.Blinds = kTrnyDefaultBlinds;
  c.Payout = kTrnyDefaultPayout;
  return c;
}

}  // namespace

std::vector<TTournamentConfig> DemoTournaments(std::chrono::system_clock::time_point now) {
  std::vector<TTournamentConfig> list;
  TTournamentConfig sitAndGo = Demo("Demo Sit & Go 6-max", 6, 6);
  sitAndGo.Description = "Play-money sit-and-go: starts when six players have registered";
  sitAndGo.StartFull = true;
  list.push_back(sitAndGo);

  TTournamentConfig hourly = Demo("Demo Hourly Freezeout", 9, 90);
  hourly.Description = "Play-money tournament every hour on the hour";
  // The hour after now with minutes and smaller fields cleared: 14:20 gives 15:00, and exactly
  // 14:00 also gives 15:00.
  TDateTime next = ToLocal(now + std::chrono::hours(1));
  next.Minute = next.Second = next.Millisecond = 0;
  hourly.StartTime = DateTimeToText(16, next);
  hourly.RecurMinutes = 60;
  hourly.LateRegMinutes = 10;
  hourly.LevelDuration = 8;
  list.push_back(hourly);
  return list;
}

int AddDemoTournaments(TTournaments& tournaments, std::chrono::system_clock::time_point now) {
  if (tournaments.Count() > 0) return 0;
  int added = 0;
  TTrnySettings settings;
  for (TTournamentConfig& game : DemoTournaments(now)) {
    // Resets first so no value of the previous game carries into this one.
    settings.ResetDefaults();
    settings.LoadFrom(game);
    if (TErrorText error = settings.Validate(false); !error.empty()) {
      AddError("Demo tournament " + game.GameID + " not made: " + error);
      continue;
    }
    // Writes the validated settings back into the config that is listed below.
    settings.SaveTo(game);
    // A game the database did not take is neither listed nor counted.
    if (!tournaments.SaveToDB(settings)) continue;
    if (AddConfig(tournaments.List(), game.GameID, game)) ++added;
  }
  return added;
}

}  // namespace q7
