// Whole hands through THandPlay on a fake table: a stacked deck, the manual
// clock and scripted clicks, one table of cases per family; then the turn
// clock, bad clicks and a table that closes in the middle of a hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "table/HandPlay.h"
#include "table/support/FakeTableHost.h"

namespace q7 {
namespace {

using test::TClick;
using test::TFakeTableHost;
using test::A;
using test::C;
using test::Codes;

struct THandCase {
  const char* Name;
  const char* Game;
  std::vector<int64_t> Stacks;  // seats 1.. (0: empty)
  const char* Deck;             // the top of the deck in deal order
  std::vector<TClick> Clicks;
  std::vector<int64_t> Expected;  // stacks after the hand
  std::vector<std::string> Lines;  // lines (or their beginnings) the table must have sent
  void (*Setup)(TFakeTableHost&) = nullptr;
};

void PlayCase(const THandCase& c) {
  SCOPED_TRACE(c.Name);
  TFakeTableHost host;
  host.Settings.GameType = c.Game;
  host.Settings.Stakes.Ante = A(1);
  const char* names[] = {"ann", "bob", "cat", "dan", "eve", "fay", "gus", "hal", "ivy", "jon"};
  for (size_t s = 0; s < c.Stacks.size(); ++s)
    if (c.Stacks[s] > 0) host.Sit(static_cast<int>(s) + 1, names[s], c.Stacks[s]);
  host.Generator.Top = Codes(c.Deck);
  host.Clicks.assign(c.Clicks.begin(), c.Clicks.end());
  if (c.Setup) c.Setup(host);
  const Amount before = host.TotalChips();
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  EXPECT_TRUE(host.Clicks.empty()) << host.Clicks.size() << " clicks left";
  EXPECT_EQ(host.TotalChips(), before);
  for (size_t s = 0; s < c.Expected.size(); ++s)
    EXPECT_EQ(host.Seats[s].Chips, A(c.Expected[s])) << "seat " << s + 1;
  const auto& lines = host.AllLines();
  for (const std::string& want : c.Lines)
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(want); }))
        << "missing: " << want;
}

class HoldemHands : public ::testing::TestWithParam<THandCase> {};
TEST_P(HoldemHands, Play) {
  PlayCase(GetParam());
}

// Three players: seat 1 has the button, 2 the small blind, 3 the big blind;
// the cards go out from seat 2. Heads-up seat 1 is the button and the small
// blind and the cards start at seat 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoldemHands,
    ::testing::Values(
        THandCase{"raise, call, fold, bets to a showdown",
                  "No Limit Hold'em",
                  {100, 100, 100},
                  "As 2c Qh Ks 7d Qd 3h 8c 9s Jd 4c",
                  {C(1, "Raise", 6), C(2, "Call"), C(3, "Fold"), C(2, "Check"), C(1, "Check"),
                   C(2, "Bet", 10), C(1, "Call"), C(2, "Check"), C(1, "Check")},
                  {118, 84, 98},
                  {"Dealer R:Alpha Dealer=1", "Flop R:Alpha Stage=0", "PotAward R:Alpha Pot=1 Board=1 Seats=1:34"}},
        THandCase{"heads-up: the button posts the small blind, acts first before the flop and "
                  "last after it",
                  "No Limit Hold'em",
                  {100, 100},
                  "",
                  {C(1, "Call"), C(2, "Check"), C(2, "Bet", 4), C(1, "Fold")},
                  {98, 102},
                  // The seat's stack goes with each action, not its bet.
                  {"Bet R:Alpha Bet=1 Seat=1", "Bet R:Alpha Bet=2 Seat=2",
                   "ActionChips R:Alpha Sound=Bet Time=2000 Chips=99 Seat=1",
                   "ActionChips R:Alpha Sound=Bet Time=2000 Chips=94 Seat=2",
                   "ActionChips R:Alpha Sound=Fold Time=2000 Chips=98 Seat=1"}},
        THandCase{"limit: after three raises nobody may raise",
                  "Limit Hold'em",
                  {100, 100, 100},
                  "",
                  {C(1, "Raise", 4), C(2, "Raise", 6), C(3, "Raise", 8), C(1, "Call"), C(2, "Fold"),
                   C(3, "Bet", 2), C(1, "Fold")},
                  {92, 94, 114},
                  {"Buttons ann@R:Alpha Buttons=Fold,Call,, "}},
        THandCase{"all-in for less: the main pot and the uncalled rest",
                  "No Limit Hold'em",
                  {100, 100, 5},
                  "2c Ac 7d 3d Ad 8h Ks Qs 4h 5c 9d",
                  {C(1, "Raise", 10), C(2, "Fold"), C(3, "Call")},
                  {95, 99, 11},
                  {"River R:Alpha Stage=0"}},
        THandCase{"straddle: the seat after the big blind straddles, the button acts first",
                  "No Limit Hold'em",
                  {100, 100, 100, 100},
                  "",
                  {C(1, "Fold"), C(2, "Fold"), C(3, "Fold")},
                  {100, 99, 98, 103},
                  {"StraddleLive R:Alpha Live=Yes", "HotSeat R:Alpha Seat=1"},
                  [](TFakeTableHost& host) {
                    host.Settings.AllowStraddle = true;
                    host.Seats[3].Straddle = true;
                  }},
        THandCase{"run it twice: each board takes half",
                  "No Limit Hold'em",
                  {100, 100},
                  "Ac Kc Ad Kd 2h 7s 9c 3d 4s Kh 5s 6s Jh Qh",
                  {C(1, "Raise", 100), C(2, "Call"), C(1, "Twice"), C(2, "Twice")},
                  {100, 100},
                  {"Flop R:Alpha Stage=2", "PotAward R:Alpha Pot=1 Board=2 Seats=1:100",
                   "PotAward R:Alpha Pot=1 Board=1 Seats=2:100"},
                  [](TFakeTableHost& host) {
                    host.Settings.RunItTwice = true;
                    host.Seats[0].RunTwice = host.Seats[1].RunTwice = true;
                  }}),
    [](const auto& param) { return std::to_string(param.index); });

class FamilyHands : public ::testing::TestWithParam<THandCase> {};
TEST_P(FamilyHands, Play) {
  PlayCase(GetParam());
}

// Stud and Razz deal from seat 1: two down cards each, then the door cards.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyHands,
    ::testing::Values(
        THandCase{"stud: the lowest door card brings in, the next player completes",
                  "Limit Stud",
                  {100, 100, 100},
                  "Ah Ac 3c Kh Kc 4c Kd 2c 9h",
                  {C(2, "Bring"), C(3, "Raise", 2), C(1, "Fold"), C(2, "Fold")},
                  {99, 98, 103},
                  {"Buttons bob@R:Alpha Buttons=Bring,,Raise,", "Street R:Alpha Street=3"}},
        THandCase{"stud: an open pair on fourth street acts first and may bet the big bet",
                  "Limit Stud",
                  {100, 100, 100},
                  "Ah Ac 3c Kh Kc 4c Kd 2c 9h Qd 5c 9d",
                  {C(2, "Bring"), C(3, "Raise", 2), C(1, "Call"), C(2, "Call"), C(3, "Bet", 4),
                   C(1, "Fold"), C(2, "Fold")},
                  {97, 97, 106},
                  {"Street R:Alpha Street=4", "Buttons cat@R:Alpha Buttons=Fold,Check,Bet,Bet"}},
        THandCase{"razz: the highest door card brings in, an ace counts low",
                  "Limit Razz",
                  {100, 100, 100},
                  "2c 4c 6c 3c 5c 7c Kd Ad 8d",
                  {C(1, "Bring"), C(2, "Fold"), C(3, "Fold")},
                  {102, 99, 99},
                  {"Buttons ann@R:Alpha Buttons=Bring,"}},
        THandCase{"omaha hi-lo: the high half takes the odd chip",
                  "Pot Limit Omaha Hi-Lo",
                  {100, 100, 100},
                  "Kh Ac Qh Kd 2d Qd Js 9s Td Jc 9c Tc Qs 3h 4d 7s 8h",
                  {C(1, "Call"), C(2, "Fold"), C(3, "Check"), C(3, "Check"), C(1, "Check"),
                   C(3, "Check"), C(1, "Check"), C(3, "Check"), C(1, "Check")},
                  {101, 99, 100},
                  {"PotAward R:Alpha Pot=1 Board=1 Seats=1:3",
                   "PotAward R:Alpha Pot=1 Board=1 Seats=3:2"}},
        THandCase{"6+ hold'em: antes and the button blind, first to act left of the button",
                  "No Limit 6+Hold'em",
                  {100, 100, 100},
                  "",
                  {C(2, "Fold"), C(3, "Fold")},
                  {102, 99, 99},
                  {"Bet R:Alpha Bet=1 Seat=1", "HotSeat R:Alpha Seat=2"}},
        THandCase{"courchevel: one board card before the first round",
                  "Pot Limit Courchevel",
                  {100, 100},
                  "",
                  {C(1, "Fold")},
                  {99, 101},
                  {"PreFlop R:Alpha"}}),
    [](const auto& param) { return std::to_string(param.index); });

// Everybody folds to the big blind, hand after hand, while players sit out
// and come back: the button moves on, a player who missed both blinds posts
// the small blind dead and the big blind live when he comes back.
TEST(HandPlayTest, MissedBlindsArePostedOnReturn) {
  TFakeTableHost host;
  for (int s = 1; s <= 4; ++s) host.Sit(s, std::string(1, static_cast<char>('a' + s)), 100);
  host.OnWait = [](TFakeTableHost& h) {
    for (int s = 1; s <= 4; ++s)
      if (h.Offered.contains(h.Seat(s).Player) && h.Seat(s).Status == ssPlaying &&
          h.OfferedButtons[h.Seat(s).Player].starts_with("Fold")) {
        h.Click({s, "Fold", Amount(), false});
        h.Offered.erase(h.Seat(s).Player);
        return true;
      }
    return false;
  };
  THandPlay play;
  const Amount before = host.TotalChips();
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  EXPECT_EQ(play.Dealer(), 1);
  // Seat 4 sits out for two hands: he misses his big blind, then his small blind.
  host.Seats[3].SitoutNextHand = true;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  EXPECT_EQ(play.Dealer(), 2);
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  EXPECT_EQ(play.Dealer(), 3);
  EXPECT_TRUE(host.Seats[3].OweBB);
  host.Seats[3].Action = paNone;  // "Ready"
  host.ClearLines();
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  const auto posts = host.LinesOf("ActionChips");
  EXPECT_TRUE(std::any_of(posts.begin(), posts.end(), [](const std::string& line) {
    return line.find("Chips=97 Seat=4 Action1=15") != std::string::npos;
  })) << "seat 4 posts small and big blind, 3 of his 100";
  EXPECT_EQ(host.TotalChips(), before);
}

// The turn clock: a player who never clicks is checked when nothing is to
// call and AutoCheck is Yes; facing a bet he is folded and sat out; the
// time bank extends the clock when he asks for it.
TEST(HandPlayTest, TimeOutsCheckOrFoldAndSitOut) {
  for (const bool autoCheck : {true, false}) {
    SCOPED_TRACE(autoCheck);
    TFakeTableHost host;
    host.Settings.System.AutoCheck = autoCheck;
    host.Sit(1, "ann", 100);
    host.Sit(2, "bob", 100);
    // Heads-up: ann (button, small blind) calls, bob never clicks again.
    host.Clicks = {C(1, "Call")};
    THandPlay play;
    ASSERT_EQ(play.PlayHand(host), hoPlayed);
    const auto chat = host.LinesOf("Chat");
    const bool timedOut = std::any_of(chat.begin(), chat.end(), [](const std::string& line) {
      return line.find("bob has timed out") != std::string::npos;
    });
    // Facing nothing bob checks with AutoCheck; ann then times out too on
    // the flop when AutoCheck is off (she has nothing to call either).
    EXPECT_EQ(timedOut, !autoCheck);
    EXPECT_EQ(host.Seats[1].Status, autoCheck ? ssPlaying : ssSitOut);
    EXPECT_EQ(host.TotalChips(), A(200));
  }
}

TEST(HandPlayTest, TimeBankExtendsTheClock) {
  TFakeTableHost host;
  host.Settings.TurnClock = 10;
  host.Settings.BankClock = 30;
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  host.Seats[0].TimeBank = 30;
  host.Clicks = {C(1, "Time")};
  const uint32_t start = host.Clock.TickCount();
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  // ann timed out only after her 10 seconds and the 30 of her bank.
  EXPECT_EQ(host.Seats[0].TimeBank, 0);
  EXPECT_GE(host.Clock.TickCount() - start, 40000u);
  const auto timeLeft = host.LinesOf("TimeLeft");
  EXPECT_FALSE(timeLeft.empty());
}

TEST(HandPlayTest, DisconnectProtectionBeforeTheTimeOut) {
  TFakeTableHost host;
  host.Settings.TurnClock = 10;
  host.Settings.DisconBank = 20;
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  const uint32_t start = host.Clock.TickCount();
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  // ann's browser showed no sign of life after the ping: she got her 20
  // seconds of protection before she was folded.
  EXPECT_EQ(host.Seats[0].DisTimeBank, 0);
  EXPECT_GE(host.Clock.TickCount() - start, 30000u);
  EXPECT_EQ(host.Seats[0].Status, ssSitOut);
}

// Clicks for a player who is not to act, amounts below the minimum, above
// the stack or far beyond any number, buttons the player does not have:
// ignored or clamped, never a stall.
TEST(HandPlayTest, BadClicksAreIgnoredOrClamped) {
  TFakeTableHost host;
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  host.Sit(3, "cat", 100);
  host.Clicks = {{2, "Fold", A(0), true},      // not bob's turn: kept until his turn clears it
                 C(1, "Check"),                 // ann faces the big blind
                 C(1, "Bring"),                 // not a stud hand
                 C(1, "Dance"),                 // no such button
                 C(1, "Raise", 1),              // below the minimum: raised to 4
                 C(2, "Raise", 1000000),        // above the stack: all-in for 100
                 C(3, "Fold"),
                 C(1, "Fold")};
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  EXPECT_TRUE(host.Clicks.empty());
  const auto bets = host.LinesOf("Bet");
  EXPECT_TRUE(std::find(bets.begin(), bets.end(), "Bet R:Alpha Bet=4 Seat=1") != bets.end());
  EXPECT_TRUE(std::find(bets.begin(), bets.end(), "Bet R:Alpha Bet=100 Seat=2") != bets.end());
  EXPECT_EQ(host.Seats[0].Chips, A(96));
  EXPECT_EQ(host.Seats[1].Chips, A(106));
  EXPECT_EQ(host.Seats[2].Chips, A(98));
}

// A table that closes in the middle of a hand stops at its next wait.
TEST(HandPlayTest, ClosingNowEndsTheHandAtTheNextWait) {
  TFakeTableHost host;
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  host.CloseAfterWaits = 5;
  THandPlay play;
  EXPECT_EQ(play.PlayHand(host), hoClosing);
}

// Heads-up, bob asks to sit out before his next blind: with him gone only
// ann is left once the blinds are assigned, so the hand is cancelled: the
// table says so, the history of the announced hand ends with the notice,
// the host hears of it (the table had dealt) and the next hand is a new game.
TEST(HandPlayTest, CancelledHandIsAnnouncedAndStartsANewGame) {
  TFakeTableHost host;
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  host.Clicks = {C(1, "Fold")};
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  host.Seats[1].SitoutNextBlind = true;
  host.ClearLines();
  ASSERT_EQ(play.PlayHand(host), hoCancelled);
  const auto chat = host.LinesOf("Chat");
  EXPECT_TRUE(std::any_of(chat.begin(), chat.end(), [](const std::string& line) {
    return line.find("Hand cancelled") != std::string::npos;
  }));
  const auto history = host.LinesOf("History");
  ASSERT_FALSE(history.empty());
  EXPECT_NE(history.back().find("Hand cancelled"), std::string::npos) << history.back();
  EXPECT_EQ(host.Cancelled, std::vector<bool>{true});
  EXPECT_EQ(play.TableHandCount(), 0);
  EXPECT_TRUE(play.NewGame());
}

TEST(HandPlayTest, NoHandWithFewerThanTwoPlayers) {
  TFakeTableHost host;
  host.Sit(1, "ann", 100);
  THandPlay play;
  EXPECT_EQ(play.PlayHand(host), hoNoHand);
  host.Sit(2, "bob", 1);  // cannot cover the big blind: sits out
  EXPECT_EQ(play.PlayHand(host), hoNoHand);
  EXPECT_EQ(host.Seats[1].Status, ssSitOut);
}

}  // namespace
}  // namespace q7

namespace q7 {
namespace {

// A player who busts gets the rebuy buttons and the table waits up to
// RebuySeconds for him; his click ends the wait. The replay goes out first.
TEST(HandPlayEndTest, BustedPlayerPauseAndReplay) {
  uint32_t took[2] = {};
  for (const bool clicks : {false, true}) {
    SCOPED_TRACE(clicks);
    test::TFakeTableHost host;
    host.Settings.System.RebuySeconds = 30;
    host.Sit(1, "ann", 2);  // the button: calls all-in and loses
    host.Sit(2, "bob", 100);
    host.Generator.Top = {CardFromText("Ac"), CardFromText("2c"), CardFromText("Ad"),
                          CardFromText("3d"), CardFromText("Ah"), CardFromText("As"),
                          CardFromText("Kc"), CardFromText("Kd"), CardFromText("Qh")};
    host.Clicks = {{1, "Call", Amount(), false}};
    if (clicks) host.Clicks.push_back({1, "Sitout", Amount(), false});
    THandPlay play;
    const uint32_t start = host.Clock.TickCount();
    ASSERT_EQ(play.PlayHand(host), hoPlayed);
    EXPECT_EQ(host.Seats[0].Chips, Amount::FromUnits(0));
    EXPECT_EQ(host.Seats[1].Chips, Amount::FromUnits(102));
    EXPECT_FALSE(host.LinesOf("Replay").empty());
    const auto buttons = host.LinesOf("Buttons ann@R:Alpha Buttons=Add Chips,Sitout,Leave,");
    EXPECT_EQ(buttons.size(), 1u);
    took[clicks] = host.Clock.TickCount() - start;
  }
  // The unanswered pause lasted its 30 seconds; the click ended it at once.
  EXPECT_GE(took[0], took[1] + 29000);
}

}  // namespace
}  // namespace q7
