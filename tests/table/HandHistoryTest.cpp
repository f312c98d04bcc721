// The history of a hand: the day's file byte for byte (byte-order mark,
// CR LF, an empty line after each hand), the hand cache and the file's
// failure path.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/DateTime.h"
#include "table/HandCache.h"
#include "table/HandHistoryFile.h"
#include "table/HandPlay.h"
#include "table/support/FakeTableHost.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::TClick;
using test::TFakeTableHost;
using test::A;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TStoringHost : public TFakeTableHost {
 public:
  void StoreHand(const std::string& number, const std::string& text) override {
    Cache.StoreHand(number, text);
  }
  THandCache Cache;
};

// No Limit Hold'em, three players: ann raises on the button, bob calls, cat
// folds; checks and a called bet to the river; ann's queens win.
TEST(HandHistoryTest, HoldemHandFileByteForByte) {
  test::TTempDir dir;
  TStoringHost host;
  host.Settings.System.DataFolder = dir.Path().string();
  host.Settings.System.SiteName = "Test Site";
  host.Settings.BuyInMin = A(40);
  host.Settings.BuyInMax = A(200);
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  host.Sit(3, "cat", 100);
  host.Generator.Top.clear();
  for (const char* card : {"As", "2c", "Qh", "Ks", "7d", "Qd", "3h", "8c", "9s", "Jd", "4c"})
    host.Generator.Top.push_back(CardFromText(card));
  auto C = [](int seat, const char* button, int64_t amount = 0) {
    return TClick{seat, button, A(amount), false};
  };
  host.Clicks = {C(1, "Raise", 6), C(2, "Call"), C(3, "Fold"), C(2, "Check"), C(1, "Check"),
                 C(2, "Bet", 10),  C(1, "Call"), C(2, "Check"), C(1, "Check")};
  // A whole second, so the hand's first pauses stay within it.
  host.Clock.SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(1797163200)));
  const std::string when = DateTimeToText(19, ToLocal(host.Clock.Now()));
  const std::string date = when.substr(0, 10);
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  play.CloseHistory();
  const std::string hand =
      "Hand #1001-1 - " + when + "\r\n" +
      "Game: NL Hold'em (40 - 200) - Blinds 1/2\r\n"
      "Site: Test Site\r\n"
      "Table: Alpha\r\n"
      "Seat 1: ann (100)\r\n"
      "Seat 2: bob (100)\r\n"
      "Seat 3: cat (100)\r\n"
      "ann has the dealer button\r\n"
      "bob posts small blind 1\r\n"
      "cat posts big blind 2\r\n"
      "** Hole Cards ** [3 players]\r\n"
      "ann raises to 6\r\n"
      "bob calls 5\r\n"
      "cat folds\r\n"
      "** Flop ** [3h 8c 9s]\r\n"
      "bob checks\r\n"
      "ann checks\r\n"
      "** Turn ** [3h 8c 9s Jd]\r\n"
      "bob bets 10\r\n"
      "ann calls 10\r\n"
      "** River ** [3h 8c 9s Jd 4c]\r\n"
      "bob checks\r\n"
      "ann checks\r\n"
      "** Pot Show Down ** [3h 8c 9s Jd 4c]\r\n"
      "ann wins Pot (34) with a Pair of Queens +J98\r\n"
      "Rake (0) Pot (34) Players (ann: 16, bob: 16, cat: 2)\r\n"
      "** Summary **\r\n"
      "Board: [3h 8c 9s Jd 4c], Rabbit: [], Players: 3, Pots: 1, Total: 34, Rake: 0, End: "
      "Showdown\r\n"
      "Seat 1: ann (+18) [Qh Qd] Showdown with a Pair of Queens +J98\r\n"
      "Seat 2: bob (-16) [As Ks] Showdown with High Card Ace +KJ98\r\n"
      "Seat 3: cat (-2) [2c 7d] Folded on PreFlop\r\n";
  const std::string path = dir.File("HandHistory/HH" + date + " Alpha.txt");
  EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBF" + hand + "\r\n");
  // The cache keeps the hand under its global number.
  EXPECT_EQ(host.Cache.FindHand("1001-7"), hand);
}

TEST(HandHistoryTest, CacheKeepsTheLastThousandHands) {
  THandCache cache;
  for (int n = 1; n <= 1001; ++n) cache.StoreHand(std::to_string(n) + "-1", "hand " + std::to_string(n));
  EXPECT_EQ(cache.FindHand("1"), "");
  EXPECT_EQ(cache.FindHand("2-5"), "hand 2");
  EXPECT_EQ(cache.FindHand("1001"), "hand 1001");
}

TEST(HandHistoryTest, FileAppendsHandsAndReportsFailures) {
  test::TTempDir dir;
  THandHistoryFile file(dir.File("HandHistory"), "A/B");
  const std::vector<std::string> one = {"first"}, two = {"second"};
  EXPECT_EQ(file.Append("2026-12-13", one), "");
  EXPECT_EQ(file.Append("2026-12-13", two), "");
  file.Close();
  EXPECT_EQ(ReadAll(file.Path("2026-12-13")), "\xEF\xBB\xBF" "first\r\n\r\nsecond\r\n\r\n");
  // An existing file gets no second byte-order mark.
  EXPECT_EQ(file.Append("2026-12-13", one), "");
  file.Close();
  EXPECT_EQ(ReadAll(file.Path("2026-12-13")),
            "\xEF\xBB\xBF" "first\r\n\r\nsecond\r\n\r\nfirst\r\n\r\n");
  THandHistoryFile blocked(dir.File("HandHistory/HH2026-12-13 A%2FB.txt"), "X");
  EXPECT_NE(blocked.Append("2026-12-13", one), "");
}

}  // namespace
}  // namespace q7
