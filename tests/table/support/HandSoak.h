#pragma once
// A table that plays random hands through THandPlay for the soak test and
// the benchmark: random legal and illegal clicks for the players whose
// buttons are up, players who sit out or leave during a hand, time-outs
// (nobody clicks and the manual clock runs), the time bank, and between
// hands players who come back, bust and buy in again, or take an empty
// seat. Header only.
#include <random>
#include <string>

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "table/HandPlay.h"
#include "table/support/FakeTableHost.h"

namespace q7::test {

struct TSoakStats {
  int Hands = 0;
  int NoHand = 0;
  int Showdowns = 0;
  int TimeOuts = 0;
  int Clicks = 0;
  int Left = 0;
  int RanTwice = 0;
  int LeftFolded = 0;  // players who folded and left before the hand ended
  Amount Rake;         // taken into the house
  TSoakStats& operator+=(const TSoakStats& o) {
    RanTwice += o.RanTwice;
    LeftFolded += o.LeftFolded;
    Rake += o.Rake;
    Hands += o.Hands, NoHand += o.NoHand, Showdowns += o.Showdowns, TimeOuts += o.TimeOuts;
    Clicks += o.Clicks, Left += o.Left;
    return *this;
  }
};

class TSoakTable {
 public:
  TSoakTable(const std::string& game, uint32_t seed) : FRandom(seed) {
    FHost.KeepLines = false;
    FHost.Settings.GameType = game;
    FHost.Settings.MixedList = "Limit Hold'em, Pot Limit Omaha Hi-Lo, Limit Stud, Limit Razz";
    FHost.Settings.MixedHands = 3;
    FHost.Settings.Seats = std::min(3 + static_cast<int>(seed % 8), MaxSeats(game));
    TStakes& stakes = FHost.Settings.Stakes;
    stakes.SmallestChip = Amount::FromUnits(1);
    stakes.Ante = Amount::FromUnits(seed % 2 || IsStudGame(game) || GameIndex(game) >= kMixableGameCount ? 1 : 0);
    stakes.AnteAll = seed % 3 == 0;
    stakes.CapLimit = Amount::FromUnits(60);
    FHost.Settings.AllowStraddle = true;
    FHost.Settings.RunItTwice = true;
    FHost.Settings.TurnClock = 5;
    FHost.Settings.TurnWarning = 2;
    FHost.Settings.BankClock = 4;
    FHost.Settings.DisconBank = 3;
    FHost.Settings.RakePercent.fill(Amount::FromUnits(5));
    FHost.Settings.RakeCap.fill(Amount::FromUnits(3));
    FHost.Settings.System.AutoCheck = seed % 2 == 0;
    for (int s = 1; s <= FHost.Settings.Seats; ++s) SitNew(s);
    FHost.OnWait = [this](TFakeTableHost& host) { return Click(host); };
  }

  // Plays one hand (or finds none to play); false with Failure set when an
  // invariant broke.
  bool PlayOne() {
    Between();
    const Amount before = Total();
    FHost.Waits = 0;
    FHost.CloseAfterWaits = 200000;
    const THandOutcome outcome = FPlay.PlayHand(FHost);
    if (outcome == hoClosing) return Fail("the hand stalled or closed");
    Stats.Hands += outcome == hoPlayed;
    Stats.Rake = FHost.House;
    Stats.Showdowns += FHost.Showdowns;
    Stats.RanTwice += FHost.RanTwice;
    FHost.Showdowns = FHost.RanTwice = 0;
    Stats.NoHand += outcome != hoPlayed;
    if (Total() != before) return Fail("chips not conserved");
    FHost.AllLines();
    if (outcome == hoPlayed && !IsStudGame(FHost.Settings.GameType) && !FHost.LastDeal.empty() &&
        FHost.LastDeal.find("," + FHost.LastDealer + ",") == std::string::npos)
      return Fail("the button was not dealt in");
    for (const TTableSeat& seat : FHost.Seats) {
      if (seat.Chips.IsNegative()) return Fail("negative stack");
      if (seat.Chips.Raw() % FHost.Settings.Stakes.SmallestChip.Raw() != 0)
        return Fail("a fraction of the smallest chip");
      if (seat.HoldsCards() || !seat.Bet.IsZero()) return Fail("cards or bets left");
    }
    return true;
  }

  TSoakStats Stats;
  std::string Failure;
  TFakeTableHost& Host() { return FHost; }

 private:
  // The most seats the table settings allow for the game (the deck must
  // last): Stud and Razz 8, Omaha-5 and Courchevel 9, Omaha-6 7; a mixed
  // table takes the smallest of its games.
  static int MaxSeats(const std::string& game) {
    if (GameIndex(game) >= kMixableGameCount || IsOmaha6(game)) return 7;
    if (IsStudGame(game)) return 8;
    if (IsOmaha5(game) || IsCourchevel(game)) return 9;
    return 10;
  }
  bool Fail(std::string why) {
    Failure = std::move(why) + " at hand " + FPlay.HandNumber();
    return false;
  }
  Amount Total() { return FHost.TotalChips() + FHost.Unseated - FAdded; }

  void SitNew(int number) {
    FHost.Sit(number, "p" + std::to_string(++FPlayers), 1 + static_cast<int64_t>(FRandom() % 150));
    TTableSeat& seat = FHost.Seat(number);
    seat.Hands = static_cast<int>(FRandom() % 2);
    seat.Straddle = FRandom() % 3 == 0;
    seat.RunTwice = FRandom() % 2 == 0;
    seat.WaitForBigBlind = FRandom() % 4 == 0;
    FAdded += seat.Chips;
  }

  // Between hands: players come back, bust and buy in, leave or sit down.
  void Between() {
    for (int s = 1; s <= FHost.Settings.Seats; ++s) {
      TTableSeat& seat = FHost.Seat(s);
      const int roll = static_cast<int>(FRandom() % 100);
      if (seat.IsEmpty()) {
        if (roll < 30) SitNew(s);
      } else if (seat.Chips < Amount::FromUnits(5)) {
        if (roll < 50) {  // a rebuy
          FAdded -= seat.Chips;
          seat.Chips = Amount::FromUnits(5 + static_cast<int64_t>(FRandom() % 150));
          FAdded += seat.Chips;
          seat.Action = paNone;
          seat.Status = ssPlaying;
        }
      } else if (seat.Status == ssSitOut && roll < 60) {
        seat.Action = paNone;
      } else if (roll < 3) {
        seat.SitoutNextBlind = true;
      } else if (roll < 5) {
        seat.SitoutNextHand = true;
      }
    }
  }

  // One answer to a wait: mostly a click for a player whose buttons are up
  // (legal or not), sometimes a click by somebody else, a player sitting out
  // or leaving, or nothing at all, so the clock runs and the turn times out.
  bool Click(TFakeTableHost& host) {
    const int roll = static_cast<int>(FRandom() % 1000);
    if (host.Offered.empty()) return false;
    const std::string player = *std::next(host.Offered.begin(),
                                          static_cast<long>(FRandom() % host.Offered.size()));
    int number = 0;
    for (int s = 1; s <= host.Settings.Seats; ++s)
      if (host.Seat(s).Player == player) number = s;
    if (number == 0) return false;
    TTableSeat& seat = host.Seat(number);
    if (roll < 40) {  // nobody clicks this second
      ++Stats.TimeOuts;
      return false;
    }
    if (roll < 44) {  // leaves or sits out in the middle of the hand
      seat.Status = roll < 42 ? ssSitOut : ssRemove;
      ++Stats.Left;
      return true;
    }
    if (roll < 47) {
      // A player who folded leaves at once, as the ring table lets him: his
      // seat is reset while the hand goes on.
      for (int s = 1; s <= host.Settings.Seats; ++s) {
        TTableSeat& folded = host.Seat(s);
        if (folded.DealtIn && !folded.HoldsCards() && folded.Bet.IsZero()) {
          host.UnseatPlayer(s);
          ++Stats.LeftFolded;
          return true;
        }
      }
    }
    static const char* kButtons[] = {"Fold", "Check", "Call",  "Call", "Call",  "Raise", "Raise",
                                     "Bet",  "Bring", "Time",  "Once", "Twice", "Junk",  ""};
    TClick click;
    click.Seat = roll < 80 ? 1 + static_cast<int>(FRandom() % host.Settings.Seats) : number;
    click.Button = kButtons[FRandom() % std::size(kButtons)];
    // Mostly one of the buttons the player has.
    std::vector<std::string> offered;
    std::string list = host.OfferedButtons[player] + ",";
    for (size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1)
      if (comma > at) offered.push_back(list.substr(at, comma - at));
    if (!offered.empty() && roll % 10 < 7) {
      click.Button = offered[FRandom() % offered.size()];
      if (click.Button == "Once" && roll % 10 < 6) click.Button = "Twice";
    }
    const int64_t stack = seat.Chips.Raw() / Amount::kScale;
    click.Value = roll % 7 == 0 ? Amount::FromRaw(static_cast<int64_t>(FRandom()))
                                : Amount::FromUnits(static_cast<int64_t>(FRandom() % (2 * stack + 3)));
    host.Click(click);
    ++Stats.Clicks;
    return true;
  }

  std::mt19937 FRandom;
  TFakeTableHost FHost;
  THandPlay FPlay;
  Amount FAdded;
  int FPlayers = 0;
};

}  // namespace q7::test
