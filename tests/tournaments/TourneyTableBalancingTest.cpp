// A large tournament played on its real tables under the manual clock,
// down to its winner: every table balances itself before its hands, moves
// its players to the smallest table and closes when the players fit on
// fewer tables, until the final table. After every hand at every table no
// player sits twice or is lost, the chips in play stay those of the
// entrants, the table that played obeyed the levelling rule, and the button
// never stopped on a player newly seated at its table; at the end every
// place was paid once and the money adds up.
#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "support/RecordingTablePackets.h"
#include "tournaments/support/BotClick.h"
#include "tournaments/TournamentFixture.h"
#include "tournaments/TourneyTable.h"

namespace q7::test {
namespace {

// Answers every offer of buttons at once on the table it came from, in the
// player's style: "shove" (raises all in), "call" (checks or calls) or
// "fold" (checks when free, else folds).
class TTablesBots : public TRecordingTablePackets {
 public:
  std::map<std::string, TTourneyTable*> Tables;  // by table ID
  std::map<std::string, std::string> Style;
  // Who sat at each table before its pass, and whether the button of the
  // hand it played went to one of them.
  std::map<std::string, std::vector<std::string>> Before;
  std::map<std::string, bool> ButtonSettled;

  void SendDealer(const TTableAddress& t, int dealer) override {
    const TTourneyTable* table = Tables[t.Table];
    const std::vector<std::string>& before = Before[t.Table];
    ButtonSettled[t.Table] = std::any_of(before.begin(), before.end(), [&](const std::string& name) {
      return table->SeatOf(name) == dealer;
    });
  }
  void SendButtons(std::string_view player, const TTableAddress& t,
                   const TButtonsOffer& offer) override {
    const auto table = Tables.find(t.Table);
    if (table == Tables.end()) return;
    table->second->QueueAdd(BotClick(player, offer, Style[std::string(player)]));
  }
};

class TourneyTableBalancingTest : public TournamentFixture {
 protected:
  void SetUp() override {
    TournamentFixture::SetUp();
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});
    Set(vtCrashRecovery, "No");
  }

  TTournament& StartBig(int entrants, int seats) {
    TTournamentConfig c = Config();
    c.Seats = seats;
    c.MaxEntrants = entrants;
    c.StartingChips = 1000;
    c.Payout = "2-1000, 40.00, 25.00, 15.00, 10.00, 10.00";
    std::vector<std::string> names;
    std::mt19937 random(7);
    const char* styles[] = {"shove", "call", "call", "fold", "fold"};
    for (int i = 1; i <= entrants; ++i) {
      names.push_back("player" + std::to_string(i));
      FBots.Style[names.back()] = styles[random() % 5];
    }
    TTournament& t = Started(c, names);
    for (int n = 1; n <= (entrants + seats - 1) / seats; ++n) {
      FTables.push_back(std::make_unique<TTourneyTable>(FContext, t, n, FBots, &FTimer));
      FBots.Tables[FTables.back()->ID()] = FTables.back().get();
    }
    return t;
  }

  // Players at each table as the tournament's list says (seated or queued).
  std::map<int, int> Counts() const {
    std::map<int, int> counts;
    for (const TTourneyPlayer& p : FTourney->PlayerList()) ++counts[p.TableNum];
    return counts;
  }

  void CheckPlaces(int64_t chips) {
    const std::vector<TTourneyPlayer> players = FTourney->PlayerList();
    std::map<std::string, const TTourneyPlayer*> byName;
    int64_t total = 0;
    for (const TTourneyPlayer& p : players) {
      ASSERT_TRUE(byName.emplace(p.Player, &p).second) << p.Player << " listed twice";
      ASSERT_GT(p.TableNum, 0) << p.Player << " has no table";
      total += p.Chips;
    }
    std::set<std::string> seated;
    for (const auto& table : FTables) {
      for (const std::string& name : table->Seated()) {
        ASSERT_TRUE(seated.insert(name).second) << name << " seated twice";
        const auto it = byName.find(name);
        ASSERT_NE(it, byName.end()) << name << " seated but out";
        ASSERT_EQ(it->second->TableNum, table->TableNum()) << name;
      }
    }
    // A player with a seat number sits there once his table has had a pass.
    for (const TTourneyPlayer& p : players) {
      if (p.SeatNum > 0 && FPassed.count(p.TableNum)) {
        ASSERT_TRUE(seated.count(p.Player)) << p.Player << " lost";
      }
    }
    if (!players.empty()) {
      ASSERT_EQ(total, chips);
    }
  }

  std::vector<std::unique_ptr<TTourneyTable>> FTables;
  std::set<int> FPassed;  // tables that have had a pass
  TTablesBots FBots;
};

TEST_F(TourneyTableBalancingTest, ThousandEntrantsPlayDownToTheFinalTableAndItsWinner) {
  constexpr int kEntrants = 1000, kSeats = 10;
  TTournament& t = StartBig(kEntrants, kSeats);
  std::mt19937 random(11);
  int hands = 0, passes = 0, closed = 0;
  std::vector<size_t> order(FTables.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  while (t.Status() == tsPlaying && !HasFailure()) {
    ASSERT_LT(++passes, 5000) << "no winner after " << hands << " hands";
    std::shuffle(order.begin(), order.end(), random);
    for (size_t i : order) {
      TTourneyTable& table = *FTables[i];
      const std::map<int, int> before = Counts();
      const int remainingBefore = t.PlayersRemaining();
      FBots.Before[table.ID()] = table.Seated();
      FBots.ButtonSettled.erase(table.ID());
      const THandOutcome outcome = table.PlayOneHand();
      const bool first = FPassed.insert(table.TableNum()).second;
      if (outcome == hoPlayed) {
        ++hands;
        // After its first hand the button goes to a player who sat here
        // before this pass.
        ASSERT_TRUE(FBots.ButtonSettled.count(table.ID()));
        if (!first) {
          EXPECT_TRUE(FBots.ButtonSettled[table.ID()]) << table.ID() << " hand " << hands;
        }
        // Levelling: unless the players fit on fewer tables, this table kept
        // no more than its share or one more than the smallest other table.
        const std::map<int, int> after = Counts();
        const int tables = static_cast<int>(before.size());
        const int out = remainingBefore - t.PlayersRemaining();
        if (tables >= 2 && (remainingBefore + kSeats - 1) / kSeats >= tables &&
            after.count(table.TableNum())) {
          int smallest = kSeats + 1;
          for (const auto& [number, count] : after)
            if (number != table.TableNum()) smallest = std::min(smallest, count);
          const int kept = after.at(table.TableNum()) + out;
          EXPECT_TRUE(kept <= remainingBefore / tables || kept <= smallest + 1)
              << table.ID() << " kept " << kept << ", smallest " << smallest;
        }
      }
      if (before.count(table.TableNum()) && !Counts().count(table.TableNum())) ++closed;
      CheckPlaces(int64_t{kEntrants} * 1000);
      if (HasFailure()) break;
      t.ServiceQueue();
      t.PlayPass();
      if (t.Status() != tsPlaying) break;
    }
    FBots.Clear();
  }
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(t.Status(), tsResetting);
  EXPECT_GE(closed, 99);
  const std::vector<TTourneyPlayer> finished = t.FinishedList();
  ASSERT_EQ(finished.size(), static_cast<size_t>(kEntrants));
  std::set<int> places;
  for (const TTourneyPlayer& p : finished) places.insert(p.Place);
  EXPECT_EQ(places.size(), static_cast<size_t>(kEntrants));
  EXPECT_EQ(*places.begin(), 1);
  EXPECT_EQ(*places.rbegin(), kEntrants);
  ExpectTotalsZero();
  std::cout << "hands: " << hands << ", passes: " << passes << "\n";
}

}  // namespace
}  // namespace q7::test
