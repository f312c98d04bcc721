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

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

std::vector<TCardCode> Codes(std::string_view texts) {
  std::vector<TCardCode> codes;
  for (size_t at = 0; at < texts.size(); at += 3) codes.push_back(CardFromText(texts.substr(at, 2)));
  return codes;
}

TClick C(int seat, const char* button, int64_t amount = 0) {
  return {seat, button, A(amount), false};
}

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
                  {"Bet R:Alpha Bet=1 Seat=1", "Bet R:Alpha Bet=2 Seat=2"}},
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

}  // namespace
}  // namespace q7
