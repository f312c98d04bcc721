/*
 * Builds the demo tables from one template, Game, and reworks the limit games through Limit.
 * AddDemoRingGames then passes each one through the same settings validation, database save and
 * list insertion as an administrator's game. Blind games buy in at 20, 100 and 50 big blinds, and
 * limit games at 10, 50 and 25 small bets.
 */
#include "ring/DemoGames.h"

#include "core/Log.h"
#include "ring/RingGames.h"
#include "ring/RingSettings.h"

namespace q7 {
namespace {

// Shared template: two players to start, a smallest chip of 1 unit, a 20-second turn clock with a
// warning at 10, and a 30-second bank. Example: blinds 1/2 give buy-ins of 40 minimum, 200 maximum
// and 100 default.
TRingGameConfig Game(const char* name, const char* type, int seats, int64_t small, int64_t big) {
  TRingGameConfig c;
  c.GameID = name;
  c.Creator = "Demo";
  c.Description = "Play-money demo table";
  c.AutoStart = true;
  c.GameType = type;
  c.Seats = seats;
  c.StartMin = 2;
  c.PrimaryCurrency = true;
  c.SmallestChip = Amount::FromUnits(1);
  c.SmallBlind = Amount::FromUnits(small);
  c.BigBlind = Amount::FromUnits(big);
  c.BuyInMin = Amount::FromUnits(big * 20);
  c.BuyInMax = Amount::FromUnits(big * 100);
  c.BuyInDef = Amount::FromUnits(big * 50);
  c.TurnClock = 20;
  c.TurnWarning = 10;
  c.BankClock = 30;
  c.SitoutMinutes = 10;
  return c;
}

// Takes the config by value, clears the blinds and derives everything else from the small bet.
// Example: 4 gives bets 4/8 and buy-ins of 40, 200 and 100.
TRingGameConfig Limit(TRingGameConfig c, int64_t smallBet) {
  c.SmallBlind = Amount();
  c.BigBlind = Amount();
  c.SmallBet = Amount::FromUnits(smallBet);
  c.BigBet = Amount::FromUnits(smallBet * 2);
  c.BuyInMin = Amount::FromUnits(smallBet * 10);
  c.BuyInMax = Amount::FromUnits(smallBet * 50);
  c.BuyInDef = Amount::FromUnits(smallBet * 25);
  return c;
}

}  // namespace

std::vector<TRingGameConfig> DemoRingGames() {
  std::vector<TRingGameConfig> games;
  games.push_back(Game("Demo No Limit Hold'em 6-max", "No Limit Hold'em", 6, 1, 2));
  games.push_back(Game("Demo Pot Limit Omaha", "Pot Limit Omaha", 9, 1, 2));
  games.push_back(Game("Demo Pot Limit Omaha Hi-Lo", "Pot Limit Omaha Hi-Lo", 9, 1, 2));
  TRingGameConfig stud = Limit(Game("Demo Limit Stud", "Limit Stud", 8, 0, 0), 4);
  stud.Ante = Amount::FromUnits(1);
  stud.BringIn = Amount::FromUnits(2);
  games.push_back(stud);
  // Game is given 0 blinds here, so its buy-ins come out as 0. They are set below to the same
  // 40/200/100 as the 1/2 tables.
  TRingGameConfig sixPlus = Game("Demo 6+ Hold'em", "No Limit 6+Hold'em", 6, 0, 0);
  sixPlus.Ante = Amount::FromUnits(2);
  sixPlus.BuyInMin = Amount::FromUnits(40);
  sixPlus.BuyInMax = Amount::FromUnits(200);
  sixPlus.BuyInDef = Amount::FromUnits(100);
  games.push_back(sixPlus);
  TRingGameConfig mixed = Limit(Game("Demo Mixed Limit", "Mixed", 6, 0, 0), 4);
  mixed.MixedList = "Limit Hold'em, Limit Omaha Hi-Lo, Limit Razz, Limit Stud, Limit Stud Hi-Lo";
  mixed.MixedHands = 6;
  mixed.Ante = Amount::FromUnits(1);
  mixed.BringIn = Amount::FromUnits(2);
  games.push_back(mixed);
  return games;
}

int AddDemoRingGames(TRingGames& games) {
  // Only an empty list gets the demo games, so starting again with existing games adds none.
  if (games.Count() > 0) return 0;
  int added = 0;
  TRingSettings settings;
  for (TRingGameConfig& game : DemoRingGames()) {
    // One settings object serves every game, and resetting it first keeps one game's values from
    // carrying into the next.
    settings.ResetDefaults();
    settings.LoadFrom(game);
    if (TErrorText error = settings.Validate(false); !error.empty()) {
      AddError("Demo ring game " + game.GameID + " not made: " + error);
      continue;
    }
    // Writes the validated settings back, so the game that is listed is the one that was validated
    // and stored.
    settings.SaveTo(game);
    // A game whose save returns false is neither listed nor counted.
    if (!games.SaveToDB(settings)) continue;
    if (AddConfig(games.List(), game.GameID, game)) ++added;
  }
  return added;
}

}  // namespace q7
