// The end of a hand through THandPlay on a fake table: the uncontested
// winner's show or muck, a fold that shows cards, the order in which hands
// are turned over, and a player who folds and leaves before the hand ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "table/HandCache.h"
#include "table/HandPlay.h"
#include "table/support/FakeTableHost.h"

namespace q7 {
namespace {

using test::TClick;
using test::TFakeTableHost;
using test::A;
using test::C;
using test::Codes;

class TRecordingHost : public TFakeTableHost {
 public:
  TRecordingHost() {
    // Ann on the button with the queens; bob small blind, cat big blind.
    Sit(1, "ann", 100);
    Sit(2, "bob", 100);
    Sit(3, "cat", 100);
    Generator.Top = Codes("As 2c Qh Ks 7d Qd 3h 8c 9s Jd 4c");
  }
  void StoreHand(const std::string& number, const std::string& text) override {
    Cache.StoreHand(number, text);
  }
  void CreditRakeback(const std::string& player, Amount contributed, Amount, Amount,
                      int) override {
    Rakeback.emplace_back(player, contributed);
  }
  std::string History() { return Cache.FindHand("1001"); }
  bool Has(std::string_view prefix) {
    const auto& lines = AllLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
  }
  int Count(std::string_view prefix) {
    const auto& lines = AllLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.starts_with(prefix);
    }));
  }

  THandCache Cache;
  std::vector<std::pair<std::string, Amount>> Rakeback;
};

// The winner's answer to "Show"/"Muck", given when the buttons come up.
struct TShowCase {
  const char* Name;
  const char* Button;  // nullptr: no answer
  const char* Mask;
  const char* HistoryLine;  // expected, or nullptr for none
  const char* Replay;       // the replay's cards of seat 1
};

TEST(HandShowdownTest, UncontestedWinnerShowsOrMucks) {
  const TShowCase cases[] = {
      {"shows both", "Show", "", "ann shows [Qh Qd]", "[Qh Qd]"},
      {"shows one, keeps one down", "Show", "ud", "ann shows [Qh]", "[Qh ??]"},
      {"mucks", "Muck", "", nullptr, ""},
      {"says nothing", nullptr, "", nullptr, ""},
  };
  for (const TShowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingHost host;
    host.Clicks = {C(1, "Raise", 6), C(2, "Fold"), C(3, "Fold")};
    int offers = 0;
    host.OnWait = [&](TFakeTableHost& h) {
      if (!h.Offered.contains("ann") || h.OfferedButtons["ann"] != "Show,Muck,,") return false;
      h.Offered.erase("ann");
      ++offers;
      if (!c.Button) return false;
      h.Seat(1).Button = c.Button;
      h.Seat(1).ShowMask = c.Mask;
      return true;
    };
    THandPlay play;
    ASSERT_EQ(play.PlayHand(host), hoPlayed);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(host.Seats[0].Chips, A(103));
    const std::string history = host.History();
    if (c.HistoryLine)
      EXPECT_NE(history.find(std::string(c.HistoryLine) + "\r\n"), std::string::npos) << history;
    else
      EXPECT_EQ(history.find("ann shows"), std::string::npos) << history;
    EXPECT_NE(history.find("Seat 1: ann (+3) [Qh Qd] Won without Showdown"), std::string::npos);
    // The dealer's line travels to the table only when shown.
    const auto& lines = host.AllLines();
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.starts_with("Chat ") &&
                                   line.find("ann shows [") != std::string::npos;
                          }),
              c.HistoryLine != nullptr);
    const auto replay = host.LinesOf("Replay");
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_NE(replay[0].find("Cards=" + std::string(c.Replay) + ","), std::string::npos)
        << replay[0];
  }
}

// Cat folds with a show mask that keeps his first card up; the others
// check or call down.
bool CheckDownCatFoldsShowing(TFakeTableHost& h) {
  if (!h.Offered.contains("cat")) return test::CheckDown(h);
  h.Offered.erase("cat");
  h.Seat(3).Button = "Fold";
  h.Seat(3).ShowMask = "ud";
  return true;
}

TEST(HandShowdownTest, AFoldThatShowsItsCards) {
  TRecordingHost host;
  host.Clicks = {C(1, "Raise", 6), C(2, "Call")};
  host.OnWait = CheckDownCatFoldsShowing;
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  const std::string history = host.History();
  EXPECT_NE(history.find("cat folds and shows [2c]\r\n"), std::string::npos) << history;
  EXPECT_EQ(history.find("cat folds\r\n"), std::string::npos);
  EXPECT_NE(history.find("Seat 3: cat (-2) [2c 7d] Folded on PreFlop"), std::string::npos);
  EXPECT_TRUE(host.Has("Cards R:Alpha Cards=2,53,0,0,0,0,0 Seat=3") ||
              host.Has("Cards R:Alpha Cards=" + std::to_string(CardFromText("2c")) +
                       ",53,0,0,0,0,0 Seat=3"));
}

// Cat folds and leaves before the hand ends (the ring table resets his
// seat at once) and dan takes the seat: the summary, the rake line, the
// rakeback figures and the replay still name cat.
TEST(HandShowdownTest, APlayerWhoLeftDuringTheHandIsStillCovered) {
  TRecordingHost host;
  host.Settings.RakePercent.fill(A(10));
  host.Clicks = {C(1, "Raise", 6), C(2, "Call"), C(3, "Fold")};
  bool left = false;
  host.OnWait = [&](TFakeTableHost& h) {
    if (!left && !h.Seat(3).HoldsCards() && h.Seat(3).DealtIn) {
      left = true;
      h.Unseated += h.Seat(3).Chips;
      h.Seat(3).Reset(0, 0);
      h.Sit(3, "dan", 40);
      return true;
    }
    return test::CheckDown(h);
  };
  const Amount before = host.TotalChips();
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  ASSERT_TRUE(left);
  EXPECT_EQ(host.TotalChips() + host.Unseated - A(40), before);
  const std::string history = host.History();
  // 14 in the pot, 10 % rake: 1.
  EXPECT_NE(history.find("Rake (1) Pot (14) Players (ann: 6, bob: 6, cat: 2)"), std::string::npos)
      << history;
  const size_t bob = history.find("Seat 2: bob (-6) [As Ks] Showdown with");
  const size_t cat = history.find("Seat 3: cat (-2) [2c 7d] Folded on PreFlop");
  ASSERT_NE(bob, std::string::npos) << history;
  ASSERT_NE(cat, std::string::npos) << history;
  EXPECT_LT(bob, cat);
  EXPECT_EQ(history.find("dan ("), std::string::npos);
  EXPECT_NE(std::find(host.Rakeback.begin(), host.Rakeback.end(), std::pair<std::string, Amount>{"cat", A(2)}),
            host.Rakeback.end());
  const auto replay = host.LinesOf("Replay");
  ASSERT_EQ(replay.size(), 1u);
  EXPECT_NE(replay[0].find("Name=ann,bob,cat,"), std::string::npos) << replay[0];
  // Dan was not dealt in and keeps his stack.
  EXPECT_EQ(host.Seats[2].Chips, A(40));
  EXPECT_FALSE(host.Seats[2].DealtIn);
}

}  // namespace
}  // namespace q7
