// The tournament operations: the stored tournament, the settings list and
// the live tournament change together; refusals keep all three; the
// offline request without "now" marks the last run and clears the mark.
#include <gtest/gtest.h>

#include "OpsFixture.h"
#include "operations/TourneyOps.h"
#include "TourneyStatusAccess.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnySettings.h"

namespace q7::test {
namespace {

// Adds the stored and live tournament sets to the fixture's operations context. Teardown releases
// the live set, then the stored set, then hands over to the fixture's own teardown.
class TourneyOpsTest : public OpsFixture {
 protected:
  void SetUp() override {
    OpsFixture::SetUp();
    FStored = std::make_unique<TTournaments>(FDataFolder);
    ASSERT_TRUE(FStored->Load().Succeeded());
    FLive = std::make_unique<TLiveTournaments>(FContext, nullptr);
    FOps.Tournaments = FStored.get();
    FOps.LiveTournaments = FLive.get();
  }
  void TearDown() override {
    FLive.reset();
    FStored.reset();
    OpsFixture::TearDown();
  }
  // Only the name is set; every other setting keeps its default.
  TResult Add(const std::string& name) {
    TTrnySettings s;
    s.GameID.Value = name;
    return AddTournament(FOps, s, "*API*");
  }
  // A separate load of the folder, so the names reflect what was written to disk.
  std::vector<std::string> StoredNames() {
    TTournaments stored(FDataFolder);
    EXPECT_TRUE(stored.Load().Succeeded());
    std::vector<std::string> names;
    for (const auto& t : stored.Games()) names.push_back(t.GameID);
    return names;
  }
  // A callback that changes nothing and reports no error. It is held in a function-local static so
  // every edit can take it by reference.
  const auto& Unchanged() {
    static const std::function<TErrorText(TTrnySettings&)> kNone = [](TTrnySettings&) {
      return TErrorText();
    };
    return kNone;
  }

  std::unique_ptr<TTournaments> FStored;
  std::unique_ptr<TLiveTournaments> FLive;
};

TEST_F(TourneyOpsTest, AddRenameDelete) {
  ASSERT_TRUE(Add("Sunday").Succeeded());
  // The duplicate check ignores case.
  EXPECT_EQ(Add("SUNDAY").Text(), "Tournament already exists");
  ASSERT_TRUE(Add("Monday").Succeeded());
  // A rename onto another tournament's name is refused whatever its case.
  EXPECT_EQ(EditTournament(FOps, "Sunday", std::string("monday"), Unchanged(), "*API*").Text(),
            "Tournament already exists");
  ASSERT_TRUE(EditTournament(FOps, "Sunday", std::string("Friday"), Unchanged(), "*API*")
                  .Succeeded());
  EXPECT_EQ(FindTournament(FOps, "Sunday"), nullptr);
  EXPECT_NE(FindTournament(FOps, "friday"), nullptr);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Friday", "Monday"}));
  EXPECT_NE(FLog->GetAllEvents().find("Friday created from Sunday (*API*)"), std::string::npos);
  // After the rename the old name is unknown, so deleting it fails.
  EXPECT_EQ(DeleteTournament(FOps, "Sunday", "*API*").Text(), "Tournament game not found");
  ASSERT_TRUE(DeleteTournament(FOps, "Friday", "*API*").Succeeded());
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Monday"});
}

TEST_F(TourneyOpsTest, OnlineOfflineAndTheLastRunMark) {
  ASSERT_TRUE(Add("Sunday").Succeeded());
  TTournament& t = *FindTournament(FOps, "Sunday");
  // A closed tournament cannot be sent offline.
  EXPECT_EQ(TournamentOffline(FOps, "Sunday", false, "*API*").Text(),
            "Tournament is already offline");
  // An edit that changes nothing succeeds on a closed tournament and returns empty text.
  EXPECT_EQ(EditTournament(FOps, "Sunday", std::nullopt, Unchanged(), "*API*").Text(), "");
  TTournamentTestAccess::SetStatus(t, tsPlaying);
  EXPECT_EQ(TournamentOnline(FOps, "Sunday", "*API*").Text(), "Tournament is already running");
  EXPECT_EQ(EditTournament(FOps, "Sunday", std::nullopt, Unchanged(), "*API*").Text(),
            "Tournament is online");
  EXPECT_EQ(DeleteTournament(FOps, "Sunday", "*API*").Text(), "Tournament is online");
  // On a playing tournament, offline without "now" succeeds and sets the LastGame mark. A second
  // such request also succeeds and clears it.
  ASSERT_TRUE(TournamentOffline(FOps, "Sunday", false, "*API*").Succeeded());
  EXPECT_TRUE(t.Figures().LastGame);
  ASSERT_TRUE(TournamentOffline(FOps, "Sunday", false, "*API*").Succeeded());
  EXPECT_FALSE(t.Figures().LastGame);
  TTournamentTestAccess::SetStatus(t, tsPaused);
  EXPECT_EQ(TournamentOnline(FOps, "Sunday", "*API*").Text(), "Tournament is paused");
  EXPECT_EQ(TournamentStart(FOps, "Sunday").Text(), "Tournament is paused");
  TTournamentTestAccess::SetStatus(t, tsClosed);
  EXPECT_EQ(TournamentStart(FOps, "Sunday").Text(), "Tournament is not online");
  // Registration needs the tournament online.
  EXPECT_EQ(TournamentRegister(FOps, "Sunday", "Ann", "").Text(), "Tournament is offline");
  EXPECT_EQ(TournamentOnline(FOps, "Nowhere", "*API*").Text(), "Tournament not found");
}

TEST_F(TourneyOpsTest, RegistrationRefusals) {
  ASSERT_TRUE(Add("Sunday").Succeeded());
  TTournament& t = *FindTournament(FOps, "Sunday");
  TTournamentTestAccess::SetStatus(t, tsRegistering);
  // Ann gets an account, so the requests below get past the account lookup.
  Player("Ann", A(0));
  EXPECT_EQ(TournamentRegister(FOps, "Sunday", "Nobody", "").Text(), "Player account not found");
  // The lookup finds Ann as "ann". With "skip" passed as the fourth argument, the buy-in check
  // refuses her.
  EXPECT_EQ(TournamentRegister(FOps, "Sunday", "ann", "skip").Text(),
            "Player cannot meet the buy-in requirement");
  EXPECT_EQ(TournamentUnregister(FOps, "Sunday", "Ann").Text(), "Player not registered");
  // With no one registered, the start is refused for having fewer than two players.
  EXPECT_EQ(TournamentStart(FOps, "Sunday").Text(),
            "Tournament has less than 2 registered players");
  EXPECT_EQ(TournamentRemoveNoShows(FOps, "Sunday").Text(), "No players seated");
  // Puts the tournament back to closed at the end.
  TTournamentTestAccess::SetStatus(t, tsClosed);
}

// Pause and resume answer by the state they find; a refusal leaves it.
TEST_F(TourneyOpsTest, PauseAndResumeByState) {
  ASSERT_TRUE(Add("Sunday").Succeeded());
  TTournament& t = *FindTournament(FOps, "Sunday");
  // tsResetting is the one listed state where pause-now answers "", yet the status still reads
  // tsResetting afterwards.
  const std::vector<std::pair<TTrnyStatus, std::string>> cases = {
      {tsClosed, "Tournament is not running"},
      {tsClosing, "Tournament is closing"},
      {tsRegistering, "Tournament cannot be paused during registration"},
      {tsPaused, "Tournament is already paused"},
      {tsSync, "Tournament cannot be paused during rest break."},
      {tsBreak, "Tournament cannot be paused during rest break."},
      {tsResetting, ""},
  };
  for (const auto& [status, error] : cases) {
    TTournamentTestAccess::SetStatus(t, status);
    EXPECT_EQ(TournamentPause(FOps, "Sunday", true).Text(), error) << status;
    // Whatever the answer, the status stays as it was set.
    EXPECT_EQ(t.Status(), status);
    // Resume is checked in every listed state except tsPaused, where it would succeed and change
    // the state before the next case.
    if (status != tsPaused) {
      EXPECT_EQ(TournamentResume(FOps, "Sunday").Text(), "Tournment is not paused") << status;
    }
  }
  TTournamentTestAccess::SetStatus(t, tsPlaying);
  // Pausing after the hand leaves the tournament playing and sets PauseAfterHand. Pausing now then
  // moves it to paused and clears the flag. Names are matched in any case.
  ASSERT_TRUE(TournamentPause(FOps, "SUNDAY", false).Succeeded());
  EXPECT_EQ(t.Status(), tsPlaying);
  EXPECT_TRUE(t.Figures().PauseAfterHand);
  ASSERT_TRUE(TournamentPause(FOps, "Sunday", true).Succeeded());
  EXPECT_EQ(t.Status(), tsPaused);
  EXPECT_FALSE(t.Figures().PauseAfterHand);
  ASSERT_TRUE(TournamentResume(FOps, "sunday").Succeeded());
  EXPECT_EQ(t.Status(), tsPlaying);
  EXPECT_EQ(TournamentPause(FOps, "Nowhere", true).Text(), "Tournament not found");
  EXPECT_EQ(TournamentResume(FOps, "Nowhere").Text(), "Tournament not found");
  TTournamentTestAccess::SetStatus(t, tsClosed);
}

// Once the game server's stop has begun no tournament goes online, however
// it is asked (the console, the API, a pointer found before a delete),
// until the next server start.
TEST_F(TourneyOpsTest, NoTournamentStartsOnceTheStopHasBegun) {
  ASSERT_TRUE(Add("Sunday").Succeeded());
  ASSERT_TRUE(Add("Monday").Succeeded());
  // The pointer is kept from before the delete, as an earlier caller would hold it.
  TTournament* monday = FindTournament(FOps, "Monday");
  ASSERT_TRUE(DeleteTournament(FOps, "Monday", "*API*").Succeeded());
  // Starting a deleted tournament answers rtGone and leaves it closed.
  EXPECT_EQ(FLive->Start(monday, "Test"), rtGone);  // found before the delete
  EXPECT_EQ(monday->Status(), tsClosed);
  // After CloseAll, going online is refused until StartAutomatic. That call returns 1, with Sunday
  // the only tournament left, and Sunday moves to registering.
  FLive->CloseAll("Server stop");
  TTournament& sunday = *FindTournament(FOps, "Sunday");
  EXPECT_EQ(TournamentOnline(FOps, "Sunday", "*API*").Text(), "Game server is not running");
  EXPECT_EQ(sunday.Status(), tsClosed);
  EXPECT_EQ(FLive->StartAutomatic("Server start"), 1);
  EXPECT_EQ(sunday.Status(), tsRegistering);
  // The immediate offline is waited out before the closed state is checked.
  ASSERT_TRUE(TournamentOffline(FOps, "Sunday", true, "*API*").Succeeded());
  sunday.WaitClosed();
  EXPECT_EQ(sunday.Status(), tsClosed);
}

}  // namespace
}  // namespace q7::test
