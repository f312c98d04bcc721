#pragma once
// A tournament of many real tables driven from the test thread under the
// manual clock: the entrants are bots of mixed styles (TablesBots.h), every
// table the first seating uses exists, and a check after each pass that
// nobody sits twice, nobody seated is out, and everybody sits at the table
// the tournament gives him once that table has had a pass.
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tournaments/TournamentFixture.h"
#include "tournaments/TourneyTable.h"
#include "tournaments/support/TablesBots.h"

namespace q7::test {

class ManyTablesFixture : public TournamentFixture {
 protected:
  void SetUp() override {
    TournamentFixture::SetUp();
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});
    Set(vtCrashRecovery, "No");
  }

  // `entrants` bots at tables of `seats`, 1,000 starting chips, the run
  // begun; `c` gives the rest of the settings.
  TTournament& StartBig(int entrants, int seats, TTournamentConfig c = Config()) {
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

  // The places as above; `chips` the chips in play. With `tableless` a
  // player may be at no table (a shootout round winner waiting for the next
  // round); otherwise everybody has one.
  void CheckPlaces(int64_t& chips, bool tableless = false) {
    const std::vector<TTourneyPlayer> players = FTourney->PlayerList();
    std::map<std::string, const TTourneyPlayer*> byName;
    chips = 0;
    for (const TTourneyPlayer& p : players) {
      ASSERT_TRUE(byName.emplace(p.Player, &p).second) << p.Player << " listed twice";
      if (!tableless) {
        ASSERT_GT(p.TableNum, 0) << p.Player << " has no table";
      }
      chips += p.Chips;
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
  }

  // Every place from 1 to `entrants` was given once, and the money adds up.
  void ExpectEveryPlacePaid(int entrants) {
    const std::vector<TTourneyPlayer> finished = FTourney->FinishedList();
    ASSERT_EQ(finished.size(), static_cast<size_t>(entrants));
    std::set<int> places;
    for (const TTourneyPlayer& p : finished) places.insert(p.Place);
    EXPECT_EQ(places.size(), static_cast<size_t>(entrants));
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), entrants);
    ExpectTotalsZero();
  }

  std::vector<std::unique_ptr<TTourneyTable>> FTables;
  std::set<int> FPassed;  // tables that have had a pass
  TTablesBots FBots;
};

}  // namespace q7::test
