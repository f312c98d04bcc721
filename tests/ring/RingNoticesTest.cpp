// What a ring table keeps for other threads and tells the browsers as
// players come, buy in, wait and go: the kept packets (lobby row, player
// list, waiting list, balance list, table view), the notices to the table
// and to the player, and the lobby hooks.
#include <functional>

#include "core/GUIUpdate.h"
#include "ring/RingFixture.h"
#include "support/RecordingTablePackets.h"

namespace q7::test {
namespace {

// Builds its table wired to a packet recorder and to hooks that log lobby and console-view
// notices, so tests can check what was told.
class RingNoticesTest : public RingFixture {
 protected:
  TRingGame& Recorded(TRingGameConfig config = Config()) {
    FTable = std::make_unique<TRingGame>(FContext, std::move(config), "Test", &FPackets, &FTimer);
    TRingHooks hooks;
    hooks.LobbyChanged = [this](const std::string& game) { FLobby.push_back(game); };
    hooks.LobbyRefresh = [this] { FLobby.push_back("*"); };
    hooks.PlayersChanged = [this](const std::string& game, const std::string& players) {
      FViewLines.push_back(game + " players " + players);
    };
    hooks.WaitingChanged = [this](const std::string& game, const std::string& waiting) {
      FViewLines.push_back(game + " waiting " + waiting);
    };
    FTable->SetHooks(std::move(hooks));
    TRingGameTestAccess::Open(*FTable);
    return *FTable;
  }
  // True when any recorded packet line equals the given line exactly.
  bool Recorded(const std::string& line) const {
    for (const std::string& l : FPackets.Snapshot())
      if (l == line) return true;
    return false;
  }
  // True when a packet of that command contains the given text. An empty text matches any such
  // packet, so Has(command, "") only asks whether one was sent.
  bool Has(const std::string& command, const std::string& part) const {
    for (const std::string& l : FPackets.Of(command))
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  TRecordingTablePackets FPackets;
  std::vector<std::string> FLobby;
  std::vector<std::string> FViewLines;  // what the consoles' table view heard
};

// A reservation sends the Reserve and the Invite with a 30-second timer and the buy-in limits. It
// then counts as a player holding 0 chips in the balance packet, the lobby row and the player
// list. The lobby hears of it once.
TEST_F(RingNoticesTest, ASeatRequestReservesInvitesAndIsListedWithNoChips) {
  Player("Ann", A(1000));
  TRingGame& table = Recorded();
  ASSERT_FALSE(FLobby.empty());  // opened: the row appears
  EXPECT_EQ(FLobby.back(), "Oak");
  FLobby.clear();
  FPackets.Clear();
  Do("Command=SeatRequest|Player=Ann|Seat=2|IP=10.0.0.1");
  EXPECT_TRUE(Recorded("Reserve R:Oak Player=Ann Seat=2"));
  EXPECT_TRUE(Recorded("Invite Ann@R:Oak Timer=30 MinBuyIn=400 MaxBuyIn=1000 DefBuyIn=600 "
                       "Primary=Yes Rathole=No"));
  EXPECT_TRUE(Has("TableMessage", "Seated=Ann"));
  // A reservation counts as a player everywhere, with no chips yet.
  EXPECT_EQ(table.GetBalancePacket(), "Ann=0");
  EXPECT_EQ(table.GetLobbyPacket(0).Value("Players"), "1");
  EXPECT_EQ(table.GetPlayerPacket().Value("Chips"), "[0]");
  EXPECT_EQ(table.PlayerToSeat("Ann"), 0);  // reserved is not seated
  EXPECT_EQ(FLobby, std::vector<std::string>{"Oak"});
  EXPECT_FALSE(FPackets.Of("CurrentGamePlayers").empty());
}

// Buying in out of a reservation adds the table to Ann's sitting list and sends her buttons and
// sit-out state. It resends the table with the current line count, sends her statistics once, and
// lists her chips.
TEST_F(RingNoticesTest, ABuyInSeatsThePlayerAndTellsEverybody) {
  Player("Ann", A(1000));
  TRingGame& table = Recorded();
  Do("Command=SeatRequest|Player=Ann|Seat=2|IP=10.0.0.1");
  FPackets.Clear();
  Do("Command=SeatPlayer|Player=Ann|BuyIn=500|Lang=0");
  EXPECT_TRUE(Recorded("TablesSitting Ann@R:Oak Change=Add"));
  EXPECT_TRUE(Has("Buttons", "Ann@R:Oak Buttons=Start,,,"));
  EXPECT_TRUE(Has("SitOut", "Ann@R:Oak Show=No"));
  EXPECT_TRUE(Recorded("Table R:Oak Lines=" + std::to_string(table.GetTablePacket().size()) +
                       " Closed=No"));
  EXPECT_EQ(FPackets.Of("PlayerText").size(), 1u);  // the player's statistics
  EXPECT_EQ(table.GetBalancePacket(), "Ann=500");
  EXPECT_EQ(table.GetPlayerPacket().Value("Chips"), "[500]");
  // A lowercase name still finds Ann's seat.
  EXPECT_EQ(table.PlayerToSeat("ann"), 2);
  // The table view shows the player on seat 2 of 6.
  const TPacket view = ParseLines(table.GetTablePacket());
  EXPECT_EQ(view.Value("Player"), R"(["","Ann","","","",""])");
  EXPECT_EQ(view.Value("Chips"), R"(["",500,"","","",""])");
  ExpectMoneyExact();
}

// Ann holds 100 but asks to buy in for 500, so she gets a message and no seat. The reservation is
// no longer listed either, so the balance packet is empty.
TEST_F(RingNoticesTest, RefusedBuyInsSayWhy) {
  Player("Ann", A(100));
  Recorded();
  Do("Command=SeatRequest|Player=Ann|Seat=1");
  FPackets.Clear();
  Do("Command=SeatPlayer|Player=Ann|BuyIn=500|Lang=0");
  EXPECT_TRUE(Has("Message", "Ann@R:Oak Text="));
  EXPECT_TRUE(FPackets.Of("TablesSitting").empty());
  EXPECT_EQ(FTable->GetBalancePacket(), "");
  ExpectMoneyExact();
}

// With two seats, Ann sitting and Cid's reservation kept, the table is full, so Bob goes to the
// waiting list. TableMessageFor gives Bob his place in line, gives a seated player nothing, and
// offers an unnamed viewer the join text.
TEST_F(RingNoticesTest, TheWaitingListIsKeptAndTold) {
  for (const char* name : {"Ann", "Bob"}) Player(name, A(1000));
  TRingGameConfig config = Config();
  config.Seats = 2;
  TRingGame& table = Recorded(config);
  Sit("Ann", 1, 500);
  Do("Command=SeatRequest|Player=Cid|Seat=2");  // no account: the reservation stays
  FPackets.Clear();
  Do("Command=Register|Player=Bob|IP=10.0.0.2|Lang=0");
  EXPECT_TRUE(Recorded("TablesWaiting Bob@R:Oak Change=Add"));
  EXPECT_EQ(table.GetWaitPacket().Value("Wait"), R"(["Bob"])");
  EXPECT_EQ(table.GetLobbyPacket(3).Value("Waiting"), "1");
  EXPECT_FALSE(FPackets.Of("CurrentGameWaiting").empty());
  EXPECT_EQ(table.TableMessageFor("bob", 0),
            LangFormat("TableMessagePosition", 0, {"1"}));
  EXPECT_EQ(table.TableMessageFor("Ann", 0), "");
  EXPECT_EQ(table.TableMessageFor("", 0), LangText("TableMessageJoin", 0));
  Do("Command=Unregister|Player=Bob|Lang=0");
  EXPECT_TRUE(Recorded("TablesWaiting Bob@R:Oak Change=Remove"));
  EXPECT_EQ(table.GetWaitPacket().Value("Count"), "0");
}

// The console view hears the full player info after a seat change and the waiting list as name=IP
// lines. Emptying the list sends an empty one.
TEST_F(RingNoticesTest, TheConsolesTableViewHearsOfSeatAndWaitingListChanges) {
  for (const char* name : {"Ann", "Bob"}) Player(name, A(1000));
  TRingGameConfig config = Config();
  config.Seats = 2;
  TRingGame& table = Recorded(config);
  FViewLines.clear();
  Sit("Ann", 1, 500);
  ASSERT_FALSE(FViewLines.empty());
  EXPECT_EQ(FViewLines.back(), "Oak players " + table.GetPlayerInfo());
  EXPECT_NE(FViewLines.back().find("Ann"), std::string::npos);
  Do("Command=SeatRequest|Player=Cid|Seat=2");
  FViewLines.clear();
  Do("Command=Register|Player=Bob|IP=10.0.0.2|Lang=0");
  EXPECT_EQ(FViewLines, std::vector<std::string>{"Oak waiting Bob=10.0.0.2\r\n"});
  FViewLines.clear();
  Do("Command=Unregister|Player=Bob|Lang=0");
  EXPECT_EQ(FViewLines, std::vector<std::string>{"Oak waiting "});
}

// Leaving removes Ann from her sitting list and pays her 500 back. Closing then removes Bob the
// same way, tells the table in chat, marks the table closed and asks the lobby for a full refresh.
// Nothing is left in the ring total.
TEST_F(RingNoticesTest, LeavingAndClosingTellThePlayersAndTheLobby) {
  for (const char* name : {"Ann", "Bob"}) Player(name, A(1000));
  TRingGame& table = Recorded();
  Sit("Ann", 1, 500);
  Sit("Bob", 3, 400);
  FPackets.Clear();
  Do("Command=UnseatPlayer|Player=Ann");
  EXPECT_TRUE(Recorded("TablesSitting Ann@R:Oak Change=Remove"));
  EXPECT_EQ(table.GetBalancePacket(), "Bob=400");
  EXPECT_EQ(Balance("Ann"), A(1000));
  FLobby.clear();
  FPackets.Clear();
  TRingGameTestAccess::SetStatus(table, rsCloseNow);
  table.CloseTable();
  EXPECT_TRUE(Recorded("TablesSitting Bob@R:Oak Change=Remove"));
  EXPECT_FALSE(FPackets.Of("Chat").empty());
  EXPECT_TRUE(Has("Table", "Closed=Yes"));
  EXPECT_EQ(FLobby.back(), "*");  // the whole list goes out again
  EXPECT_TRUE(table.GetLobbyPacket(0).Value("Players") == "0");
  EXPECT_EQ(Balance("Bob"), A(1000));
  EXPECT_EQ(Ring(), Amount());
}

// The browser's opening values and banners come from the game type: Cap Limit Omaha gives "omaha"
// and "cap", and the left banner adds the cap of 200. The right banner shows Config()'s blinds. No
// hand has been dealt, so the hand number is empty.
TEST_F(RingNoticesTest, WhatABrowserGetsOnOpeningTheTable) {
  TRingGameConfig config = Config();
  config.GameType = "Cap Limit Omaha";
  config.CapLimit = A(200);
  config.TableColorOn = "#FFFFFF";
  TRingGame& table = Recorded(config);
  const TOpenTableValues v = table.OpenValues();
  EXPECT_EQ(v.Game, "omaha");
  EXPECT_EQ(v.Limit, "cap");
  EXPECT_EQ(v.Mix, "");
  EXPECT_EQ(v.OnColor, "#FFFFFF");
  EXPECT_TRUE(v.Primary);
  EXPECT_EQ(v.MinChip, A(1));
  const TRingBanners banners = table.Banners(0);
  EXPECT_EQ(banners.Left, GameCaption("Cap Limit Omaha", 0, FContext.Readers().LangText) + " - 200");
  EXPECT_EQ(banners.Right, "10/20");
  EXPECT_EQ(table.GetInfoPacket(0).Value("Command"), "\"TableInfo\"");
  EXPECT_EQ(table.GetHandNumber(), "");
}

// StartMin 3 with two players keeps MayDeal false. The table is resent only once 60 seconds have
// passed. At 0 and 59 seconds nothing is sent, at 60 one packet goes out, and a second ask at the
// same moment or 30 seconds later adds none. At 120 seconds a second packet goes out.
TEST_F(RingNoticesTest, AWaitingTableSendsItselfAgainAtMostOnceAMinute) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  TRingGameConfig config = Config();
  config.StartMin = 3;
  TRingGame& table = Recorded(config);
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 500);
  TRingGameTestAccess::SetStatus(table, rsWaiting);
  struct TStep {
    int Seconds;  // advanced before asking to deal
    size_t Tables;  // "Table" packets sent by then
  } steps[] = {{0, 0}, {59, 0}, {1, 1}, {0, 1}, {30, 1}, {30, 2}};
  FPackets.Clear();
  for (const TStep& step : steps) {
    FClock.Advance(std::chrono::seconds(step.Seconds));
    EXPECT_FALSE(table.MayDeal(2));
    EXPECT_EQ(FPackets.Of("Table").size(), step.Tables);
  }
  EXPECT_EQ(table.Status(), rsWaiting);
}

// Each real change of state says one chat line and resends the banners once. Pausing a paused
// table or resuming a running one says nothing. PauseAfterHand keeps the table running until
// PrepareTable, between hands, pauses it. Resume(true) is reported as done by code.
TEST_F(RingNoticesTest, PauseAndResumeTellTheTable) {
  TRingGame& table = Recorded();
  struct TStep {
    std::function<void()> Act;
    TRingStatus After;
    const char* Chat;  // "" when nothing is said
  } steps[] = {
      {[&] { table.PauseNow(); }, rsPaused, "paused by the Administrator"},
      {[&] { table.PauseNow(); }, rsPaused, ""},  // already paused
      {[&] { table.Resume(); }, rsRunning, "restarted by the Administrator"},
      {[&] { table.Resume(); }, rsRunning, ""},  // not paused
      {[&] { table.PauseAfterHand(); }, rsRunning, ""},
      {[&] { table.PrepareTable(); }, rsPaused, "paused by the Administrator"},
      {[&] { table.Resume(true); }, rsRunning, "restarted by code"},
  };
  for (const TStep& step : steps) {
    FPackets.Clear();
    step.Act();
    EXPECT_EQ(table.Status(), step.After);
    const std::string chat = step.Chat;
    EXPECT_EQ(FPackets.Of("Chat").size(), chat.empty() ? 0u : 1u);
    EXPECT_EQ(FPackets.Of("TableBanners").size(), chat.empty() ? 0u : 1u);
    if (!chat.empty()) {
      EXPECT_TRUE(Has("Chat", chat)) << chat;
    }
  }
  // At least one banner packet went out in the last step.
  EXPECT_TRUE(Has("TableBanners", ""));
}

// The consoles' ring game row shows the table's state, which its lobby row
// does not carry: every change of state queues the row's refresh, also the
// ones the table makes on its own (waiting for players, dealing again,
// pausing after the hand, closing), so a console never keeps a stale state.
TEST_F(RingNoticesTest, EveryChangeOfStateRefreshesTheConsolesRow) {
  TRingGame& table = Recorded();
  // Drains the whole console queue and reports whether a refresh of Oak was in it, so each step
  // sees only what it queued itself.
  const auto refreshed = [] {
    bool found = false;
    std::string command, key;
    while (GUIRingGames().QueueNext(command, key)) found = found || (command == "Ref" && key == "Oak");
    return found;
  };
  (void)refreshed();
  struct TStep {
    const char* What;
    std::function<void()> Act;
    TRingStatus After;
    bool Refresh;
  } steps[] = {
      {"too few players", [&] { table.TableIdle(false); }, rsWaiting, true},
      {"still too few", [&] { table.TableIdle(false); }, rsWaiting, false},
      {"enough to deal", [&] { EXPECT_TRUE(table.MayDeal(2)); }, rsRunning, true},
      {"dealing on", [&] { EXPECT_TRUE(table.MayDeal(2)); }, rsRunning, false},
      {"pause asked", [&] { table.PauseAfterHand(); }, rsRunning, false},
      {"paused after the hand", [&] { table.PrepareTable(); }, rsPaused, true},
      {"resumed", [&] { table.Resume(); }, rsRunning, true},
      {"closing", [&] { table.StopGameNow("Test"); }, rsCloseNow, true},
      {"closed", [&] { table.CloseTable(); }, rsClosed, true},
  };
  // A step that leaves the state as it was, such as a second TableIdle or a second MayDeal, must
  // queue no refresh.
  for (const TStep& step : steps) {
    step.Act();
    EXPECT_EQ(table.Status(), step.After) << step.What;
    EXPECT_EQ(refreshed(), step.Refresh) << step.What;
  }
}

}  // namespace
}  // namespace q7::test
