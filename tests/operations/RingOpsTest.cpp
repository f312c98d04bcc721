// The ring game operations: the stored game, the settings list and the live
// table change together; refusals keep all three as they were; the state
// requests answer from the state they found.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "OpsFixture.h"
#include "core/EventLog.h"
#include "ring/RingSettings.h"
#include "ring/RingStatus.h"

namespace q7::test {
namespace {

// Helpers over the fixture's operations context. Add builds ring settings, StoredNames rereads the
// data folder, and Game finds the live table, so each test can compare the stored game, the
// settings list and the table.
class RingOpsTest : public OpsFixture {
 protected:
  // Only the name and creator are filled in. The optional change alters the settings before the
  // add, so a test can build an invalid game (eleven seats, say) and see AddRingGame refuse it.
  TResult Add(const std::string& name, std::function<void(TRingSettings&)> change = {}) {
    TRingSettings s;
    s.GameID.Value = name;
    s.Creator.Value = "*API*";
    if (change) change(s);
    return AddRingGame(FOps, s, "*API*");
  }
  // The names stored in RingGames.db, read back by a fresh load.
  std::vector<std::string> StoredNames() {
    // This is a separate TRingGames over the same folder, so the names come from what was written
    // to disk and not from FGames in memory.
    TRingGames games(FDataFolder);
    EXPECT_TRUE(games.Load().Succeeded());
    std::vector<std::string> names;
    for (const auto& game : games.Games()) names.push_back(game.GameID);
    return names;
  }
  // Lookups ignore case, so tests pass "oak" or "Oak" for a game added as "Oak".
  TRingGame& Game(const std::string& name) {
    TRingGame* table = FindRingGame(FOps, name);
    EXPECT_NE(table, nullptr) << name;
    return *table;
  }
};

// Names are stored as written but matched without regard to case. "oak" and "OAK" both find "Oak",
// and a second add as "OAK" is refused without making a second table.
TEST_F(RingOpsTest, AddStoresTheGameAndMakesAClosedTable) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  EXPECT_EQ(Game("oak").Status(), rsClosed);
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Oak"});
  EXPECT_TRUE(FGames->Find("OAK"));
  EXPECT_EQ(Add("OAK").Text(), "Ring game already exists");
  EXPECT_EQ(FTables->Tables().size(), 1u);
}

TEST_F(RingOpsTest, AnInvalidGameIsRefusedWithTheValidationMessage) {
  // Eleven seats fails validation. The refusal leaves neither a live table nor a stored entry
  // behind.
  const TResult r = Add("Elm", [](TRingSettings& s) { s.Seats.Value = "11"; });
  EXPECT_TRUE(r.Failed());
  EXPECT_FALSE(r.Text().empty());
  EXPECT_EQ(FindRingGame(FOps, "Elm"), nullptr);
  EXPECT_TRUE(StoredNames().empty());
}

TEST_F(RingOpsTest, EditChangesTheTableAndTheStoredGame) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  // With no new name (std::nullopt), only the callback changes the game. The empty TErrorText it
  // returns lets the edit go ahead.
  const TResult r = EditRingGame(
      FOps, "Oak", std::nullopt,
      [](TRingSettings& s) {
        s.Description.Value = "Cosy";
        return TErrorText();
      },
      "*API*");
  ASSERT_TRUE(r.Succeeded()) << r.Text();
  EXPECT_EQ(Game("Oak").Config().Description, "Cosy");
  // A fresh load proves the edit was written to disk, not only applied to the live table.
  TRingGames games(FDataFolder);
  ASSERT_TRUE(games.Load().Succeeded());
  EXPECT_EQ(games.Find("Oak")->Description, "Cosy");
}

TEST_F(RingOpsTest, ARenameReplacesTheNameEverywhereAndIsLogged) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  ASSERT_TRUE(Add("Elm").Succeeded());
  // A rename onto another game's name is refused whatever its case: "elm" clashes with "Elm".
  EXPECT_EQ(EditRingGame(
                FOps, "Oak", std::string("elm"), [](TRingSettings&) { return TErrorText(); },
                "*API*")
                .Text(),
            "Ring game already exists");
  // Renaming a game to its own name, in the same case, is also refused as existing.
  EXPECT_EQ(EditRingGame(
                FOps, "Oak", std::string("Oak"), [](TRingSettings&) { return TErrorText(); },
                "*API*")
                .Text(),
            "Ring game already exists");
  // After a real rename the old name is gone from every lookup. The table reports the new ID, the
  // stored list reads Ash then Elm, and the event log names the old game and the requester.
  ASSERT_TRUE(EditRingGame(
                  FOps, "Oak", std::string("Ash"), [](TRingSettings&) { return TErrorText(); },
                  "*API*")
                  .Succeeded());
  EXPECT_EQ(FindRingGame(FOps, "Oak"), nullptr);
  EXPECT_EQ(Game("Ash").ID(), "Ash");
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ash", "Elm"}));
  EXPECT_FALSE(FGames->Find("Oak"));
  EXPECT_NE(FLog->GetAllEvents().find("Ash created from Oak (*API*)"), std::string::npos);
}

TEST_F(RingOpsTest, TheNameAsWrittenRenamesByCase) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  // A request that writes the name in another case, with no new name given, takes the case as
  // written: the ID becomes "OAK" on the table and on disk.
  ASSERT_TRUE(EditRingGame(
                  FOps, "OAK", std::nullopt, [](TRingSettings&) { return TErrorText(); }, "*API*")
                  .Succeeded());
  EXPECT_EQ(Game("oak").ID(), "OAK");
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"OAK"});
}

TEST_F(RingOpsTest, OnlineGamesCannotBeEditedOrDeleted) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  // Edit and delete are both refused while the table runs.
  ASSERT_TRUE(RingGameOnline(FOps, "Oak", "*API*").Succeeded());
  EXPECT_EQ(Game("Oak").Status(), rsRunning);
  EXPECT_EQ(EditRingGame(
                FOps, "Oak", std::nullopt, [](TRingSettings&) { return TErrorText(); }, "*API*")
                .Text(),
            "Ring game is online");
  EXPECT_EQ(DeleteRingGame(FOps, "Oak", "*API*").Text(), "Ring game is online");
  ASSERT_TRUE(RingGameOffline(FOps, "Oak", true, "*API*").Succeeded());
  // The immediate offline is waited out, so the delete below does not meet a table that is still
  // closing.
  Game("Oak").WaitClosed();
  ASSERT_TRUE(DeleteRingGame(FOps, "Oak", "*API*").Succeeded());
  EXPECT_EQ(FindRingGame(FOps, "Oak"), nullptr);
  EXPECT_TRUE(StoredNames().empty());
  // Once the game is deleted, a second delete finds nothing.
  EXPECT_EQ(DeleteRingGame(FOps, "Oak", "*API*").Text(), "Ring game not found");
}

// Each state request against each state: the message, or "" for done, and
// the state after.
TEST_F(RingOpsTest, StateRequestsAnswerFromTheStateTheyFound) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  using TOp = std::function<TResult()>;
  // Each request is wrapped as a callable over "Oak" so the case table can pair any start state
  // with any request. The bool argument picks now (true) or after the hand (false).
  const TOp online = [&] { return RingGameOnline(FOps, "Oak", "*API*"); };
  const TOp offNow = [&] { return RingGameOffline(FOps, "Oak", true, "*API*"); };
  const TOp offAfter = [&] { return RingGameOffline(FOps, "Oak", false, "*API*"); };
  const TOp pauseNow = [&] { return RingGamePause(FOps, "Oak", true); };
  const TOp pauseAfter = [&] { return RingGamePause(FOps, "Oak", false); };
  const TOp resume = [&] { return RingGameResume(FOps, "Oak"); };
  const TOp start = [&] { return RingGameStart(FOps, "Oak"); };
  // One case: the state forced before the request, the request, the expected text ("" for success)
  // and the state expected after.
  struct TCase {
    TRingStatus From;
    const TOp* Op;
    std::string Error;
    TRingStatus After;
  };
  // Two traced cases: a running table asked to go offline after the hand answers "" and becomes
  // rsCloseHand, while a waiting table asked to pause now answers "" and still reads rsWaiting.
  const TCase cases[] = {
      {rsCloseNow, &online, "Ring game is closing", rsCloseNow},
      {rsCloseHand, &online, "Ring game is closing", rsCloseHand},
      {rsPaused, &online, "Ring game is paused", rsPaused},
      {rsRunning, &online, "Ring game is already running", rsRunning},
      {rsWaiting, &online, "Ring game is already running", rsWaiting},
      {rsClosed, &offNow, "Ring game is already offline", rsClosed},
      {rsCloseNow, &offAfter, "Ring game is already closing.", rsCloseNow},
      {rsCloseHand, &offAfter, "Ring game is already closing after current hand", rsCloseHand},
      {rsCloseHand, &offNow, "", rsCloseNow},
      {rsRunning, &offAfter, "", rsCloseHand},
      {rsClosed, &pauseNow, "Ring game is not running", rsClosed},
      {rsCloseNow, &pauseNow, "Ring game is closing", rsCloseNow},
      {rsPaused, &pauseNow, "Ring game is already paused", rsPaused},
      {rsRunning, &pauseNow, "", rsPaused},
      {rsCloseHand, &pauseNow, "", rsPaused},
      {rsWaiting, &pauseNow, "", rsWaiting},  // pauses before its next hand
      {rsRunning, &pauseAfter, "", rsRunning},
      {rsPaused, &resume, "", rsRunning},
      {rsRunning, &resume, "Ring game is not paused", rsRunning},
      {rsWaiting, &resume, "Ring game is not paused", rsWaiting},
      {rsWaiting, &start, "", rsRunning},
      {rsPaused, &start, "Ring game is not in wait mode", rsPaused},
  };
  for (const TCase& c : cases) {
    // The state is set through the test access, not reached by play, so each case starts from
    // exactly From whatever the previous case left.
    TRingGameTestAccess::SetStatus(Game("Oak"), c.From);
    const TResult r = (*c.Op)();
    // The streamed state and message identify the failing case in the output.
    EXPECT_EQ(r.Text(), c.Error) << int(c.From) << " -> " << c.Error;
    EXPECT_EQ(Game("Oak").Status(), c.After) << int(c.From) << " -> " << c.Error;
  }
  // Puts the table back to closed once the cases are done.
  TRingGameTestAccess::SetStatus(Game("Oak"), rsClosed);
  // An unknown name is answered before any state is looked at.
  EXPECT_EQ(RingGameOnline(FOps, "Pine", "*API*").Text(), "Ring game not found");
}

TEST_F(RingOpsTest, ASecondaryCurrencyGameNeedsTheSetting) {
  // PrimaryCurrency "No" makes this a secondary-currency game. Turning the server's
  // secondary-currency setting off then blocks going online, and the table stays closed.
  ASSERT_TRUE(Add("Oak", [](TRingSettings& s) { s.PrimaryCurrency.Value = "No"; }).Succeeded());
  Set(vtSecondaryCurrency, "No");
  EXPECT_EQ(RingGameOnline(FOps, "Oak", "*API*").Text(), "Secondary currency setting not enabled");
  EXPECT_EQ(Game("Oak").Status(), rsClosed);
}

TEST_F(RingOpsTest, EjectNeedsAPlayerWhoIsThere) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  // A name of spaces only counts as missing.
  EXPECT_EQ(RingGameEject(FOps, "Oak", "  ").Text(), "Missing Player parameter");
  EXPECT_EQ(RingGameEject(FOps, "Pine", "Ann").Text(), "Ring game not found");
  // Oak exists, but nobody named Ann is at the table.
  EXPECT_EQ(RingGameEject(FOps, "Oak", "Ann").Text(), "Player not found");
}

// Once the game server's stop has begun no table starts, however the start
// comes (the console, the API, a pointer found before a delete), until the
// next server start lets them start again.
TEST_F(RingOpsTest, NoTableStartsOnceTheStopHasBegun) {
  ASSERT_TRUE(Add("Oak").Succeeded());
  ASSERT_TRUE(Add("Pine").Succeeded());
  // The pointer is taken before the delete, as a caller that had already found the table would
  // hold it.
  TRingGame* pine = &Game("Pine");
  ASSERT_TRUE(DeleteRingGame(FOps, "Pine", "*API*").Succeeded());
  // Starting through that old pointer answers rtGone and leaves the table closed instead of
  // reviving a deleted game.
  EXPECT_EQ(FTables->Start(pine, "Test"), rtGone);  // found before the delete
  EXPECT_EQ(pine->Status(), rsClosed);
  // CloseAll begins the server stop. After it, both the operation and a direct Start on the table
  // are refused, and no table thread runs.
  FTables->CloseAll("Server stop");
  EXPECT_EQ(RingGameOnline(FOps, "Oak", "*API*").Text(), "Game server is not running");
  EXPECT_EQ(FTables->Start(&Game("Oak"), "Test"), rtStopped);
  EXPECT_EQ(Game("Oak").Status(), rsClosed);
  EXPECT_FALSE(Game("Oak").ThreadRunning());
  // StartAutomatic ends the stop and returns 1, with Oak the only game left, and Oak runs. After
  // that, offline and online work as usual.
  EXPECT_EQ(FTables->StartAutomatic("Server start"), 1);
  EXPECT_EQ(Game("Oak").Status(), rsRunning);
  ASSERT_TRUE(RingGameOffline(FOps, "Oak", true, "*API*").Succeeded());
  Game("Oak").WaitClosed();
  EXPECT_TRUE(RingGameOnline(FOps, "Oak", "*API*").Succeeded());
}

// Operators put tables on and off line from their own threads while the
// server stops: the stop waits for a start under way, closes every table
// and waits for their threads; afterwards no table is open or comes back.
TEST_F(RingOpsTest, TheServerStopIsNeverOvertakenByAnOperator) {
  const std::vector<std::string> names = {"Oak", "Pine", "Elm"};
  for (const std::string& name : names) ASSERT_TRUE(Add(name).Succeeded());
  // One counter per operator, read by moreRounds to see progress. They are atomics because
  // operator threads write them while the main thread reads them.
  std::vector<std::atomic<int>> rounds(names.size());
  std::atomic<bool> done{false};
  std::vector<std::thread> operators;
  // Operator i toggles table i offline (now on even rounds, after the hand on odd rounds) and back
  // online, then also brings table (i+1) mod 3 online. For example, operator 2 also works table 0.
  for (size_t i = 0; i < names.size(); ++i)
    operators.emplace_back([&, i] {
      // Two operators per table, so that starts and joins meet on one table.
      for (int round = 0; !done; ++round) {
        (void)RingGameOffline(FOps, names[i], round % 2 == 0, "Test");
        (void)RingGameOnline(FOps, names[i], "Test");
        (void)RingGameOnline(FOps, names[(i + 1) % names.size()], "Test");
        ++rounds[i];
      }
    });
  // Waits until every operator has done `more` rounds more than now.
  const auto moreRounds = [&](int more) {
    std::vector<int> from;
    for (auto& r : rounds) from.push_back(r);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (size_t i = 0; i < rounds.size(); ++i)
      while (rounds[i] < from[i] + more && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    for (size_t i = 0; i < rounds.size(); ++i) EXPECT_GE(rounds[i], from[i] + more) << i;
  };
  // Five rounds first, so starts and closes are under way when CloseAll runs.
  moreRounds(5);
  FTables->CloseAll("Server stop");
  const auto allClosed = [&](const char* when) {
    for (const std::string& name : names) {
      EXPECT_EQ(Game(name).Status(), rsClosed) << name << " " << when;
      EXPECT_FALSE(Game(name).ThreadRunning()) << name << " " << when;
    }
  };
  // Checked the moment CloseAll returns: no table open and no thread still running.
  allClosed("as the stop returns");
  // Five more rounds in which every online request must fail.
  moreRounds(5);  // the operators go on asking
  // Each operator checks done at the top of its loop, so join waits only for the round in
  // progress.
  done = true;
  for (std::thread& t : operators) t.join();
  allClosed("after the operators");
}

}  // namespace
}  // namespace q7::test
