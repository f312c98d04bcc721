/*
 * Tests for TLobbyLists, which sends ring-game lobby lists and login lists to sessions in batches.
 * Changes are queued through the session list's GameList, and each pass takes a tick in
 * milliseconds. A pass returns -1 when it sent something or nothing is pending. Otherwise it
 * returns how many milliseconds to wait until more than 1000 have passed since the last send: a
 * pass at 5400 after a send at 5000 returns 601. Changes gathered meanwhile go out as one packet.
 * Start and Stop run the passes on threads instead of direct calls.
 */
#include <gtest/gtest.h>

#include "RequestFixture.h"
#include "core/Json.h"
#include "player/LobbyLists.h"
#include "player/LobbyPackets.h"

namespace q7::test {
namespace {

class LobbyListsTest : public RequestFixture {
 protected:
  // The lists are built after the fixture's sessions exist, and are reset before the fixture tears
  // those sessions down.
  void SetUp() override {
    RequestFixture::SetUp();
    FLists = std::make_unique<TLobbyLists>(*FSessions);
  }
  void TearDown() override {
    FLists.reset();
    RequestFixture::TearDown();
  }
  // The packets of `command` among what the connection got.
  static std::vector<TPacket> Of(const std::vector<TPacket>& out, const std::string& command) {
    std::vector<TPacket> found;
    for (const auto& packet : out)
      if (packet.Value("Command") == command) found.push_back(packet);
    return found;
  }

  std::unique_ptr<TLobbyLists> FLists;
};

TEST_F(LobbyListsTest, RingListPacket) {
  FGames.Add("B game");
  FGames.Add("A game");
  FGames.Add("Offline", gsClosed);
  // The packet is columnar: each field is an array with one value per open game, in name order.
  // VisPerm, the last field of a lobby line, comes last. A closed game is left out.
  const TPacket all = JSONObjectParse(BuildRingGameLobby(&FGames, 2, {}));
  EXPECT_EQ(all.Value("Clear"), "Yes");
  EXPECT_EQ(all.Value("Count"), "2");
  EXPECT_EQ(all.Value("ID"), R"(["A game","B game"])");
  EXPECT_EQ(all.Value("Game"), R"(["Hold'em 2","Hold'em 2"])");
  EXPECT_EQ(all.Value("StakesHi"), "[2,2]");
  EXPECT_EQ(all.NameAt(all.Count() - 1), "VisPerm");
  EXPECT_EQ(all.Count(), 18u);
  // A named subset gives Clear "No". Unknown and closed names are skipped.
  const TPacket some = JSONObjectParse(BuildRingGameLobby(&FGames, 0, {"B game", "Gone", "Offline"}));
  EXPECT_EQ(some.Value("Clear"), "No");
  EXPECT_EQ(some.Value("Count"), "1");
  EXPECT_EQ(some.Value("ID"), R"(["B game"])");
}

TEST_F(LobbyListsTest, ChangesWithinASecondGoOutAsOnePacket) {
  for (int i = 0; i < 10; ++i) FGames.Add("Table " + std::to_string(i));
  auto conn = std::make_shared<TFakeConnection>();
  LogIn("Alice", conn);
  uint32_t tick = 5000;
  FSessions->GameList().UpdateRingGame("Table 0");
  EXPECT_EQ(FLists->GameListPass(tick), -1);  // the first change goes out at once
  auto first = Of(conn->Take(), "RingGameLobby");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].Value("Count"), "1");
  // Eleven updates name ten tables, and the repeated one is counted once.
  for (int i = 0; i < 10; ++i) FSessions->GameList().UpdateRingGame("Table " + std::to_string(i));
  FSessions->GameList().UpdateRingGame("Table 3");  // queued once
  EXPECT_EQ(FLists->GameListPass(tick + 400), 601);
  EXPECT_TRUE(conn->Take().empty());
  EXPECT_EQ(FLists->GameListPass(tick + 1001), -1);
  auto folded = Of(conn->Take(), "RingGameLobby");
  ASSERT_EQ(folded.size(), 1u);
  EXPECT_EQ(folded[0].Value("Clear"), "No");
  EXPECT_EQ(folded[0].Value("Count"), "10");
  EXPECT_EQ(FLists->GameListPass(tick + 5000), -1);  // nothing pending
  EXPECT_TRUE(conn->Take().empty());
}

TEST_F(LobbyListsTest, AClosingTableAsksForTheWholeList) {
  FGames.Add("Open");
  FGames.Add("Closing");
  auto conn = std::make_shared<TFakeConnection>();
  LogIn("Alice", conn);
  FSessions->GameList().UpdateRingGame("Open");
  // Add returns the existing record, so this closes the game already listed. The refresh flag
  // makes the next pass send the whole list and clear the flag.
  FGames.Add("Closing").Facts.State = gsClosed;
  FSessions->GameList().SetRefreshRingGameList(true);
  FLists->GameListPass(100);
  auto out = Of(conn->Take(), "RingGameLobby");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Clear"), "Yes");
  EXPECT_EQ(out[0].Value("ID"), R"(["Open"])");
  EXPECT_FALSE(FSessions->GameList().GetRefreshRingGameList());
}

TEST_F(LobbyListsTest, LurkersGetTheListOnlyWhenAllowed) {
  FGames.Add("Open");
  Set(vtLanguage1, "Yes");
  auto anon = std::make_shared<TFakeConnection>("10.5.5.5");
  const std::string anonID = Open(anon);
  // Enabling a second language gives this anonymous session language 1, and its list is built in
  // that language.
  EXPECT_EQ(FSessions->List().GetKeyObject(anonID)->Language(), 1);
  Set(vtAllowLurkers, "No");
  FLists->BroadcastRingGameLobby({});
  EXPECT_TRUE(anon->Take().empty());
  Set(vtAllowLurkers, "Yes");
  FLists->BroadcastRingGameLobby({});
  auto out = Of(anon->Take(), "RingGameLobby");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Game"), R"(["Hold'em 1"])");  // its own language
}

TEST_F(LobbyListsTest, LoginsListWholeOnceThenChanges) {
  // With real names hidden, every entry's real name is sent empty.
  Set(vtClientRealNames, "No");
  auto aliceConn = std::make_shared<TFakeConnection>("10.1.1.1");
  LogIn("Alice", aliceConn);
  FAccounts->GetAccount("Alice")->SetRealName("Alice Liddell");
  EXPECT_EQ(FLists->LoginsPass(1000), -1);
  auto whole = Of(aliceConn->Take(), "Logins");
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].Value("Clear"), "Yes");
  EXPECT_EQ(whole[0].Value("Total"), "1");
  EXPECT_EQ(whole[0].Value("Player"), R"(["Alice"])");
  EXPECT_EQ(whole[0].Value("RealName"), R"([""])");

  auto bobConn = std::make_shared<TFakeConnection>("10.2.2.2");
  // A new login receives only the whole list, while existing sessions receive just the change.
  const std::string bob = LogIn("Bob", bobConn);
  EXPECT_EQ(FLists->LoginsPass(1500), 501);  // a second after the last one
  EXPECT_EQ(FLists->LoginsPass(2001), -1);
  auto change = Of(aliceConn->Take(), "Logins");
  ASSERT_EQ(change.size(), 1u);
  EXPECT_FALSE(change[0].Has("Clear"));
  EXPECT_EQ(change[0].Value("Player"), R"(["Bob"])");
  EXPECT_EQ(change[0].Value("Total"), "2");
  auto bobWhole = Of(bobConn->Take(), "Logins");
  ASSERT_EQ(bobWhole.size(), 1u);  // the whole list, not the change as well
  EXPECT_EQ(bobWhole[0].Value("Clear"), "Yes");
  EXPECT_EQ(bobWhole[0].Value("Total"), "2");

  // Out and in again within one interval: one packet names him in both.
  Request(bob, bobConn, "Logout");
  auto again = std::make_shared<TFakeConnection>("10.2.2.3");
  LogIn("Bob", again);
  FLists->LoginsPass(5000);
  change = Of(aliceConn->Take(), "Logins");
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].Value("Remove"), R"(["Bob"])");
  EXPECT_EQ(change[0].Value("Player"), R"(["Bob"])");
  EXPECT_EQ(change[0].Value("Total"), "2");
}

TEST_F(LobbyListsTest, RefreshLoginsAtMostOnceAMinute) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = LogIn("Alice", conn);
  // The pass sends the whole list and Take clears it. A client request is answered again only once
  // more than a minute has passed.
  FLists->LoginsPass(1000);
  conn->Take();
  EXPECT_TRUE(Request(id, conn, "Logins").empty());  // the whole list came just now
  FClock.Advance(std::chrono::seconds(61));
  EXPECT_EQ(Of(Request(id, conn, "Logins"), "Logins").size(), 1u);
  EXPECT_TRUE(Request(id, conn, "Logins").empty());
}

TEST_F(LobbyListsTest, ThreadsSendWhatIsQueued) {
  FGames.Add("Open");
  auto conn = std::make_shared<TFakeConnection>();
  LogIn("Alice", conn);
  FLists->Start();
  FSessions->GameList().UpdateRingGame("Open");
  std::vector<TPacket> got;
  // Polls for up to 500 times 10 ms. Stop runs before the checks, so no thread is still sending
  // when they run.
  for (int i = 0; i < 500 && (Of(got, "RingGameLobby").empty() || Of(got, "Logins").empty()); ++i) {
    for (auto& packet : conn->Take()) got.push_back(packet);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  FLists->Stop();
  EXPECT_EQ(Of(got, "RingGameLobby").size(), 1u);
  EXPECT_EQ(Of(got, "Logins").size(), 1u);
}

}  // namespace
}  // namespace q7::test
