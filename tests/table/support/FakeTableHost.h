#pragma once
// A table for hand-play tests: ten seats, settings a test fills in, a manual
// clock that jumps to each wait's deadline, a generator that deals a
// stacked deck, the recording packets double, and scripted clicks: each
// wait first hands the next scripted click to its seat (and returns at once,
// as a real table wakes on a click), or lets a strategy answer the seat to
// act. Header only.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cards/Cards.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "settings/SystemSettings.h"
#include "support/RecordingTablePackets.h"
#include "table/TableHost.h"
#include "table/TableSeat.h"

namespace q7::test {

// Deals `Top` first (in deal order), then the rest of a fresh deck; the hand
// numbers count from 1000.
class TStackedGenerator : public TGenerator {
 public:
  std::vector<TCardCode> Top;
  int64_t Number = 1000;

  int64_t Shuffle52(TCardDeck& deck) override { return Stack(deck); }
  int64_t Shuffle36(TCardDeck6& deck) override { return Stack(deck); }
  int RandomBelow(int n) override { return n > 0 ? static_cast<int>(Number % n) : 0; }

 private:
  template <class TDeck>
  int64_t Stack(TDeck& deck) {
    std::vector<TCardCode> order;
    for (TCardCode c : Top) order.push_back(c);
    for (TCardCode c : deck)
      if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    std::copy_n(order.begin(), deck.size(), deck.begin());
    return ++Number;
  }
};

struct TClick {
  int Seat = 0;  // seat number
  std::string Button;
  Amount Value;
  // Handed over at the next wait, not only while the player's buttons are up.
  bool Anytime = false;
};

class TFakeTableHost : public TTableHost {
 public:
  TFakeTableHost() {
    Services.Clock = &Clock;
    Services.Settings = &SystemSettings;
    Services.Languages = &LanguageStrings();
    Services.Generator = &Generator;
    Settings.TableName = "Alpha";
    Settings.GameType = "No Limit Hold'em";
    Settings.Seats = 10;
    Settings.Stakes.SmallBlind = Amount::FromUnits(1);
    Settings.Stakes.BigBlind = Amount::FromUnits(2);
    Settings.Stakes.SmallBet = Amount::FromUnits(2);
    Settings.Stakes.BigBet = Amount::FromUnits(4);
    Settings.Stakes.BringIn = Amount::FromUnits(1);
    Settings.TurnClock = 20;
    Settings.System.ShowdownSeconds = 2;
  }

  // Seats a player with a stack, ready to play (he has played here before,
  // so the button does not pass him by).
  void Sit(int number, const std::string& player, int64_t chips) {
    TTableSeat& seat = Seats[static_cast<size_t>(number - 1)];
    seat.Reset(Settings.BankClock, Settings.DisconBank);
    seat.Status = ssPlaying;
    seat.Player = player;
    seat.Chips = Amount::FromUnits(chips);
    seat.Hands = 1;
  }
  Amount TotalChips() const {
    Amount total = House;
    for (const TTableSeat& seat : Seats) total += seat.Chips;
    return total;
  }

  TTableSeat& Seat(int number) override { return Seats.at(static_cast<size_t>(number - 1)); }
  THandSettings HandSettings() override { return Settings; }
  const TServiceContext& Context() override { return Services; }
  TTablePackets& Packets() override { return Recorder; }

  bool WaitUntil(uint32_t deadline) override {
    ++Waits;
    if (CloseAfterWaits > 0 && Waits >= CloseAfterWaits) Closing = true;
    if (Closing) return false;
    Scan();
    if (!Clicks.empty() && (Clicks.front().Anytime || Offered.contains(Seat(Clicks.front().Seat).Player))) {
      Click(Clicks.front());
      Clicks.pop_front();
      return true;
    }
    if (OnWait && OnWait(*this)) return true;
    const uint32_t now = Clock.TickCount();
    if (static_cast<int32_t>(deadline - now) > 0)
      Clock.Advance(std::chrono::milliseconds(deadline - now));
    return true;
  }
  bool Stopping() override { return Closing; }
  bool Paused() override { return false; }
  bool MayDeal(int ready) override { return ready >= 2; }
  void TableIdle(bool hadHands) override { Idle += hadHands; }
  void HandCancelled(bool hadHands) override { Cancelled.push_back(hadHands); }
  void UnseatPlayer(int number) override {
    TTableSeat& seat = Seat(number);
    Unseated += seat.Chips;
    seat.Reset(Settings.BankClock, Settings.DisconBank);
  }
  std::chrono::system_clock::time_point PlayerActivity(const std::string& player,
                                                       bool ping) override {
    return Recorder.PlayerActivity(player, ping);
  }
  void RakeToHouse(Amount rake) override { House += rake; }
  void SaveCrashList() override { ++CrashSaves; }

  void Click(const TClick& click) {
    TTableSeat& seat = Seat(click.Seat);
    seat.Button = click.Button;
    seat.Amount = click.Value;
  }
  // Every line the table sent so far.
  const std::vector<std::string>& AllLines() {
    Scan();
    return Lines;
  }
  std::vector<std::string> LinesOf(std::string_view command) {
    std::vector<std::string> found;
    for (const std::string& line : AllLines())
      if (line.starts_with(std::string(command) + " ")) found.push_back(line);
    return found;
  }
  void ClearLines() {
    Scan();
    Lines.clear();
  }

  // The players whose buttons are up and who have not acted on them yet.
  std::set<std::string> Offered;
  // The buttons each player was offered last, as the packet lists them.
  std::map<std::string, std::string> OfferedButtons;

  TManualClock Clock;
  TSystemSettings SystemSettings;
  TStackedGenerator Generator;
  TRecordingTablePackets Recorder;
  THandSettings Settings;
  TServiceContext Services;
  TTableSeats Seats;
  std::deque<TClick> Clicks;
  // Answers a wait when no scripted click is left; true when it clicked.
  std::function<bool(TFakeTableHost&)> OnWait;
  int Waits = 0;
  int CloseAfterWaits = 0;
  bool Closing = false;
  int Idle = 0;
  std::vector<bool> Cancelled;  // HandCancelled's argument, call by call
  int CrashSaves = 0;
  Amount House;
  Amount Unseated;
  // Keep every line for the test to read (off for long soaks).
  bool KeepLines = true;
  // Hands shown (at a showdown or all-in) and awards of a second board.
  int Showdowns = 0;
  int RanTwice = 0;
  // The button and the seats dealt in of the last hand ("3", ",1,3,4,").
  std::string LastDealer, LastDeal;

 private:
  void Scan() {
    for (std::string& line : Recorder.Take()) {
      if (line.starts_with("Buttons ") || line.starts_with("MixedChoice ")) {
        const size_t space = line.find(' '), at = line.find('@');
        const std::string player = line.substr(space + 1, at - space - 1);
        Offered.insert(player);
        const size_t from = line.find("Buttons=");
        if (from != std::string::npos)
          OfferedButtons[player] = line.substr(from + 8, line.find(' ', from) - from - 8);
      } else if (line.starts_with("ActionChips ") || line.starts_with("HotSeat ")) {
        Offered.clear();
      }
      else if (line.starts_with("Dealer "))
        LastDealer = line.substr(line.find("Dealer=") + 7);
      else if (line.starts_with("Deal "))
        LastDeal = "," + line.substr(line.find("Seats=") + 6) + ",";
      else if (line.starts_with("Cards ") && !line.starts_with("Cards R:Alpha Cards=0,"))
        ++Showdowns;
      else if (line.starts_with("PotAward ") && line.find("Board=2") != std::string::npos)
        ++RanTwice;
      if (KeepLines) Lines.push_back(std::move(line));
    }
  }
  std::vector<std::string> Lines;

};

// A strategy for OnWait: the first player whose buttons are up checks when
// he may, calls otherwise, and brings in on a bring-in turn; offers without
// those buttons ("Show"/"Muck", "Ready") stay unanswered.
inline bool CheckDown(TFakeTableHost& host) {
  for (const std::string& player : host.Offered) {
    const std::string& buttons = host.OfferedButtons[player];
    const char* button = buttons.find("Bring") != std::string::npos   ? "Bring"
                         : buttons.find("Check") != std::string::npos ? "Check"
                         : buttons.find("Call") != std::string::npos  ? "Call"
                                                                      : nullptr;
    if (!button) continue;
    for (int s = 1; s <= kMaxSeats; ++s)
      if (host.Seat(s).Player == player) {
        host.Click({s, button, Amount(), false});
        host.Offered.erase(host.Seat(s).Player);
        return true;
      }
  }
  return false;
}

// Shorthands of the hand tests: whole units, a click, and a deck top given
// as "As 2c Qh ..." in deal order.
inline Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

inline TClick C(int seat, const char* button, int64_t amount = 0) {
  return {seat, button, A(amount), false};
}

inline std::vector<TCardCode> Codes(std::string_view texts) {
  std::vector<TCardCode> codes;
  for (size_t at = 0; at + 1 < texts.size(); at += 3) codes.push_back(CardFromText(texts.substr(at, 2)));
  return codes;
}

}  // namespace q7::test
