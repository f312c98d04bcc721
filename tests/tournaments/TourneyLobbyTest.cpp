// The live tournament's lobby side: what it reads for its lobby texts, and
// the notices that tell the lobby which of its lists changed.
#include <mutex>

#include "tournaments/TournamentFixture.h"
#include "tournaments/TourneyPackets.h"

namespace q7::test {
namespace {

class TourneyLobbyTest : public TournamentFixture {
 protected:
  // The tournament with hooks that record each notice as "kind name".
  TTournament& Watched(TTournamentConfig config = Config()) {
    TTournament& t = Tourney(std::move(config));
    TTourneyHooks hooks;
    hooks.Results = &FResults;
    hooks.LobbyChanged = [this](const std::string& n) { FNotices.push_back("lobby " + n); };
    hooks.PlayersChanged = [this](const std::string& n) { FNotices.push_back("players " + n); };
    hooks.WaitersChanged = [this](const std::string& n) { FNotices.push_back("waiters " + n); };
    t.SetHooks(std::move(hooks));
    return t;
  }
  std::vector<std::string> Notices() { return std::exchange(FNotices, {}); }

  std::vector<std::string> FNotices;
};

TEST_F(TourneyLobbyTest, RegistrationsTellTheLobbyWhatChanged) {
  Player("Ann", A(500));
  Player("Bob", A(500));
  TTournament& t = Watched();
  Register("Ann");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"lobby Sunday", "players Sunday",
                                                 "waiters Sunday"}));
  Register("Bob");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"lobby Sunday", "waiters Sunday"}));
  Do("Command=StartNow|Player=Bob|Checked=Yes");
  EXPECT_EQ(Notices(), std::vector<std::string>{"waiters Sunday"});
  Register("Bob");  // already waiting: nothing changes
  EXPECT_TRUE(Notices().empty());

  const TTourneyLobbyInput in = t.LobbyInput(false);
  EXPECT_EQ(in.Waiting.size(), 2u);
  EXPECT_TRUE(in.Waiting[1].Vote);
  EXPECT_EQ(in.Status, tsRegistering);
  TTextReaders texts;
  EXPECT_EQ(TourneyWaitPacket(in, texts).Value("Wait"), R"(["Ann","Bob *"])");
  ExpectTotalsZero();
}

TEST_F(TourneyLobbyTest, ChipsAfterAHandRankEqualStacksByName) {
  TTournamentConfig c = Config();
  c.StartFull = true;
  c.MaxEntrants = c.Seats = 4;
  for (const char* name : {"dora", "Ann", "Cyd", "bob"}) Player(name, A(500));
  TTournament& t = Watched(c);
  for (const char* name : {"dora", "Ann", "Cyd", "bob"}) Register(name);
  ASSERT_TRUE(t.StartCheck());
  Notices();
  // The start has not been told yet: the first look after it tells all.
  t.UpdateChips({{"Ann", 1000}, {"bob", 2000}, {"Cyd", 2000}, {"dora", 1000}});
  EXPECT_EQ(Notices(), (std::vector<std::string>{"lobby Sunday", "players Sunday",
                                                 "waiters Sunday"}));
  t.UpdateChips({{"Ann", 1500}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"players Sunday"});
  t.UpdateChips({{"Ann", 1000}});
  const TTourneyLobbyInput in = t.LobbyInput(true);
  ASSERT_EQ(in.Players.size(), 4u);
  EXPECT_EQ(TourneyPlayerRanks(in).Join("|"), "bob=1|Cyd=2|Ann=3|dora=4");
  EXPECT_EQ(in.Entrants, 4);
  EXPECT_EQ(in.TableCounts, std::vector<int>{4});
  Notices();
  t.UpdateChips({{"Ann", 1000}});  // the same standings: nothing to tell
  EXPECT_TRUE(Notices().empty());
  // A player out keeps his finishing place as his rank.
  t.UnseatPlayers({"dora"});
  const TTourneyLobbyInput after = t.LobbyInput(true);
  EXPECT_EQ(TourneyPlayerRank(after, "dora"), 4);
  EXPECT_EQ(TourneyPlayerRank(after, "Ann"), 3);
  EXPECT_EQ(TourneyPlayerCounts(after), "[3]");
}

// A partial lobby list leaves a closed tournament out, so the players'
// lobbies drop it with the whole list, which the tournament asks for as it
// goes offline, after telling its own line changed.
TEST_F(TourneyLobbyTest, GoingOfflineAsksForTheWholeList) {
  std::mutex lock;
  FTourney = std::make_unique<TTournament>(FContext, Config(), "", nullptr, &FTimer);
  TTourneyHooks hooks;
  hooks.Results = &FResults;
  hooks.LobbyChanged = [&](const std::string& n) {
    std::lock_guard<std::mutex> guard(lock);
    FNotices.push_back("lobby " + n);
  };
  hooks.LobbyRefresh = [&] {
    std::lock_guard<std::mutex> guard(lock);
    FNotices.push_back("whole list");
  };
  FTourney->SetHooks(std::move(hooks));
  FTourney->StartGame("Test");
  FTourney->StopGame("Test");
  FTourney->WaitClosed();
  EXPECT_EQ(FTourney->Status(), tsClosed);
  const std::vector<std::string> notices = Notices();
  ASSERT_GE(notices.size(), 2u);
  EXPECT_EQ(notices[notices.size() - 2], "lobby Sunday");
  EXPECT_EQ(notices.back(), "whole list");
}

}  // namespace
}  // namespace q7::test
