// One fixture hand of every game family played through THandPlay, its day's
// hand-history file compared byte for byte with a golden file (byte-order
// mark, CR LF, the empty line after the hand), and the tracker export of the
// Hold'em, Omaha Hi-Lo and Stud hands compared with theirs.
//
// Run with Q7_UPDATE_GOLDEN=1 to write the golden files anew (then read the
// differences before committing them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/DateTime.h"
#include "language/LanguageStrings.h"
#include "support/TempDir.h"
#include "table/HandCache.h"
#include "table/HandPlay.h"
#include "table/TrackerExport.h"
#include "table/support/FakeTableHost.h"

namespace q7 {
namespace {

using test::TClick;
using test::TFakeTableHost;
using test::A;
using test::C;
using test::Codes;

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(Q7_SOURCE_DIR) / "tests" / "table" / "golden" / name;
}

// Compares `text` with the golden file, or writes the file when asked to.
void ExpectGolden(const std::string& name, const std::string& text) {
  const std::filesystem::path path = GoldenPath(name);
  if (std::getenv("Q7_UPDATE_GOLDEN")) {
    test::WriteFile(path, text);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(test::ReadFile(path), text) << "golden file " << name;
}

class TStoringHost : public TFakeTableHost {
 public:
  void StoreHand(const std::string& number, const std::string& text) override {
    Cache.StoreHand(number, text);
  }
  THandCache Cache;
};

struct TFixture {
  const char* Name;  // golden file stem
  const char* Game;
  std::vector<int64_t> Stacks;  // seats 1.. (0: empty; negative: sitting out)
  const char* Deck;             // the top of the deck in deal order
  std::vector<TClick> Clicks;   // none: every player checks or calls down
  bool Rake = false;            // 5 % with a cap of 3
  const char* Hero = nullptr;   // tracker export for this player
};

const TFixture kFixtures[] = {
    // Cat is all in before the flop with a set to come; ann's queens take
    // the side pot from bob; dan sits out. The main pot pays the capped rake.
    {"holdem",
     "No Limit Hold'em",
     {100, 100, 30, -50},
     "As 9d Qh Ks 9h Qd 3h 8c 9s Jd 4c",
     {C(1, "Raise", 6), C(2, "Call"), C(3, "Raise", 30), C(1, "Call"), C(2, "Call"),
      C(2, "Bet", 20), C(1, "Call"), C(2, "Check"), C(1, "Check"), C(2, "Check"), C(1, "Check")},
     true,
     "ann"},
    // Bob's three aces win high, cat's 7-4-3-2-A low; the odd chip goes high.
    {"omaha-hilo",
     "Pot Limit Omaha Hi-Lo",
     {100, 100, 100},
     "Ac 3c Kh Ad 4d Kd 5c Qh 8c 6c Qs 8d As 2d 7h Kc 9s",
     {C(1, "Call"), C(2, "Call"), C(3, "Check"), C(2, "Check"), C(3, "Bet", 3), C(1, "Call"),
      C(2, "Call"), C(2, "Check"), C(3, "Check"), C(1, "Check"), C(2, "Check"), C(3, "Check"),
      C(1, "Check")},
     false,
     "cat"},
    // Bob's deuce brings in, cat completes, bob folds; cat's spades fill on
    // seventh street against ann's aces up.
    {"stud",
     "Limit Stud",
     {100, 100, 100},
     "Ah 2c Qs Ad 7d Js Kc 2h Ts 5c 9s 5d 2s 6h 3s 8c 4s",
     {C(2, "Bring"), C(3, "Raise", 2), C(1, "Call"), C(2, "Fold"), C(1, "Check"), C(3, "Bet", 2),
      C(1, "Call"), C(1, "Bet", 4), C(3, "Call"), C(1, "Check"), C(3, "Check"), C(1, "Check"),
      C(3, "Bet", 4), C(1, "Call")},
     false,
     "ann"},
    {"sixplus", "No Limit 6+Hold'em", {60, 60, 60}, "Ah Kd Qc Jh Th 9s 8d 7c 6s 6h 7h 8h Ac", {}},
    // Heads-up: the first board card comes before the first round; bob's
    // kings win high, ann's 7-5-4-3-2 low.
    {"courchevel",
     "Pot Limit Courchevel Hi-Lo",
     {80, 80},
     "Ah 2c Kh 3d Qh 8s Jh 8d 9c Kc Th 4s 7d 5c Ks",
     {}},
    {"razz", "Limit Razz", {50, 50, 50}, "", {}},
};

class HandHistoryGolden : public ::testing::TestWithParam<TFixture> {
 protected:
  void SetUp() override {
    // The history's times are local: the golden files are written in UTC.
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_P(HandHistoryGolden, FileAndTrackerExport) {
  const TFixture& f = GetParam();
  test::TTempDir dir;
  TStoringHost host;
  host.Settings.System.DataFolder = dir.Path().string();
  host.Settings.System.SiteName = "Test Site";
  host.Settings.GameType = f.Game;
  host.Settings.BuyInMin = A(40);
  host.Settings.BuyInMax = A(200);
  host.Settings.Stakes.SmallestChip = A(1);
  host.Settings.Stakes.Ante = A(1);
  host.Settings.Stakes.AnteAll = false;
  if (f.Rake) {
    host.Settings.RakePercent.fill(A(5));
    host.Settings.RakeCap.fill(A(3));
  }
  const char* names[] = {"ann", "bob", "cat", "dan", "eve", "fay"};
  for (size_t s = 0; s < f.Stacks.size(); ++s) {
    host.Sit(static_cast<int>(s) + 1, names[s], std::abs(f.Stacks[s]));
    if (f.Stacks[s] < 0) {
      host.Seats[s].Status = ssSitOut;
      host.Seats[s].Action = paSit;
    }
  }
  host.Generator.Top = Codes(f.Deck);
  host.Clicks.assign(f.Clicks.begin(), f.Clicks.end());
  if (f.Clicks.empty()) host.OnWait = test::CheckDown;
  host.Clock.SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(1797163200)));
  const std::string date = DateTimeToText(10, ToLocal(host.Clock.Now()));
  const Amount before = host.TotalChips();
  THandPlay play;
  ASSERT_EQ(play.PlayHand(host), hoPlayed);
  play.CloseHistory();
  EXPECT_TRUE(host.Clicks.empty()) << host.Clicks.size() << " clicks left";
  EXPECT_EQ(host.TotalChips(), before);
  ExpectGolden(std::string(f.Name) + ".txt",
               test::ReadFile(dir.File("HandHistory/HH" + date + " Alpha.txt")));
  if (!f.Hero) return;
  TTrackerOptions options;
  options.Hero = f.Hero;
  options.Currency = "$";
  options.CurrencyCode = "USD";
  const TTrackerHand exported =
      ExportTrackerHand(host.Cache.FindHand(play.HandNumber()), LangText, options);
  ASSERT_EQ(exported.Error, "");
  ExpectGolden(std::string(f.Name) + ".tracker.txt", exported.Text);
}

INSTANTIATE_TEST_SUITE_P(Families, HandHistoryGolden, ::testing::ValuesIn(kFixtures),
                         [](const auto& param) {
                           std::string name = param.param.Name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace q7
