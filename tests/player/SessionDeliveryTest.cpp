/*
 * Checks that the session list's indexes of open tables, selected games and player names answer
 * exactly as a walk over the whole list would, and stay in step as sessions open, close, log in,
 * log out, leave the list or are destroyed. Viewers come from AddViewer with a player name (empty
 * for anonymous) and a language number, and FViewers keeps them in creation order. A session
 * removed from the list but still held is skipped by every lookup, and its index entries are gone
 * once its last holder releases it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "player/ViewerFixture.h"

namespace q7::test {
namespace {

class SessionDeliveryTest : public TViewerFixture {
 protected:
  // The sessions a walk over the whole list finds with the table open, in
  // list order: what delivery through the index must match.
  std::vector<std::string> Walk(const std::string& entry) {
    std::vector<std::string> ids;
    for (const auto& id : FSessions->List().GetKeys())
      if (auto s = FSessions->List().GetKeyObject(id); s && IsOpen(*s, entry))
        ids.push_back(id);
    return ids;
  }
  // ForEachViewer is the indexed path; its order is compared, not just its members.
  std::vector<std::string> Delivered(const std::string& entry) {
    std::vector<std::string> ids;
    FSessions->ForEachViewer(entry, [&](TPlayerSession& s) { ids.push_back(s.ID()); });
    return ids;
  }
};

TEST_F(SessionDeliveryTest, IndexReachesTheSameSessionsInTheSameOrderAsAWalk) {
  const std::vector<std::string> tables = {"RAlpha", "RBeta", "TCup - Table 1", "Ralpha"};
  // Every third viewer is anonymous and languages run 0 to 5; viewer 2, for example, opens
  // "RAlpha" (2 % 2 == 0) and "RBeta" (3 % 3 == 0).
  for (int i = 0; i < 40; ++i) {
    auto& v = AddViewer(i % 3 ? "p" + std::to_string(i) : "", i % 6);
    for (size_t t = 0; t < tables.size(); ++t)
      if ((i + t) % (t + 2) == 0) Open(*v.Session, tables[t]);
  }
  // Churn: some close a table, some sessions go.
  for (int i = 0; i < 40; i += 7) Close(*FViewers[i]->Session, "RAlpha");
  // Viewers 3, 12, 21, 30 and 39 leave the list and are then released.
  for (int i = 3; i < 40; i += 9) {
    FSessions->List().RemoveObject(FViewers[i]->Session.Get());
    FViewers[i]->Session.Reset();  // the session is destroyed with its last holder
  }
  for (const auto& table : tables) {
    EXPECT_EQ(Delivered(table), Walk(table)) << table;
  }
  // Guards against both sides being empty, which would make the comparison pass trivially.
  EXPECT_FALSE(Walk("RAlpha").empty());
  // Entries are exact: "Ralpha" is another table than "RAlpha".
  EXPECT_NE(Walk("RAlpha"), Walk("Ralpha"));
}

TEST_F(SessionDeliveryTest, ASessionThatLeftTheListIsSkippedWhileStillHeld) {
  auto& a = AddViewer("ann", 0, {"RAlpha"});
  auto& b = AddViewer("bob", 0, {"RAlpha"});
  FSessions->List().RemoveObject(a.Session.Get());  // still held by the test
  FSessions->SendToTable("RAlpha", "{\"Command\":\"X\"}");
  EXPECT_TRUE(a.Conn->Take().empty());
  EXPECT_EQ(b.Conn->Take(), std::vector<std::string>{"{\"Command\":\"X\"}"});
  a.Session.Reset();
  EXPECT_EQ(FSessions->Indexes().OpenTables.Sessions("RAlpha"), std::vector<std::string>{b.ID});
}

TEST_F(SessionDeliveryTest, ClosingTheLastViewerForgetsTheTable) {
  auto& a = AddViewer("ann", 0, {"RAlpha", "RBeta"});
  // One session with two tables gives two keys.
  EXPECT_EQ(FSessions->Indexes().OpenTables.KeyCount(), 2u);
  Close(*a.Session, "RAlpha");
  // A second close of the same table is harmless.
  Close(*a.Session, "RAlpha");
  EXPECT_FALSE(IsOpen(*a.Session, "RAlpha"));
  EXPECT_EQ(FSessions->Indexes().OpenTables.KeyCount(), 1u);
  // Opening twice keeps one entry.
  Open(*a.Session, "RGamma");
  Open(*a.Session, "RGamma");
  EXPECT_EQ(FSessions->Indexes().OpenTables.Sessions("RGamma").size(), 1u);
}

TEST_F(SessionDeliveryTest, APacketForManySessionsIsBuiltOncePerLanguageInUse) {
  // Twelve viewers alternate languages 0 and 3, so the builder runs once for each; language 5
  // watches "RBeta" only and is never built.
  for (int i = 0; i < 12; ++i) AddViewer("p" + std::to_string(i), i % 2 ? 3 : 0, {"RAlpha"});
  AddViewer("x", 5, {"RBeta"});  // watches another table
  std::map<int, int> builds;
  FSessions->SendToTableByLanguage("RAlpha", [&](int language) {
    ++builds[language];
    return "L" + std::to_string(language);
  });
  EXPECT_EQ(builds, (std::map<int, int>{{0, 1}, {3, 1}}));
  EXPECT_EQ(FViewers[0]->Conn->Take(), std::vector<std::string>{"L0"});
  EXPECT_EQ(FViewers[1]->Conn->Take(), std::vector<std::string>{"L3"});
  EXPECT_TRUE(FViewers[12]->Conn->Take().empty());
}

TEST_F(SessionDeliveryTest, PlayerQuestions) {
  auto& anon = AddViewer("", 2);
  auto& ann = AddViewer("Ann", 4);
  AddViewer("ann2", 1);
  // Anonymous sessions are not counted.
  EXPECT_EQ(FSessions->LoggedInCount(), 2);
  EXPECT_EQ(FSessions->PlayerLanguage("ANN"), 4);  // any case
  EXPECT_EQ(FSessions->PlayerLanguage("nobody"), -1);
  EXPECT_EQ(FSessions->PlayerLanguage(""), -1);

  // Activity matches the name exactly and pings on the way.
  EXPECT_EQ(FSessions->PlayerActivity("ANN", true), TTimePoint());
  EXPECT_TRUE(ann.Conn->Take().empty());
  EXPECT_EQ(FSessions->PlayerActivity("Ann", true), ann.Session->LastAction());
  EXPECT_EQ(ann.Conn->Take(), std::vector<std::string>{R"({"Command":"Ping","Pong":"Yes"})"});
  EXPECT_TRUE(anon.Conn->Take().empty());

  // Lines of key="value" ending in CR or CRLF arrive as one JSON object with Count as a number;
  // "ann" finds "Ann", not "ann2".
  FSessions->SendPlayerText("ann", "Command=\"PlayerStats\"\rCount=2\r\n");
  EXPECT_EQ(ann.Conn->Take(), std::vector<std::string>{R"({"Command":"PlayerStats","Count":2})"});
}

TEST_F(SessionDeliveryTest, WatchersAreTheSessionsWithTheGameSelectedNow) {
  auto& ann = AddViewer("ann", 0);
  auto& bob = AddViewer("bob", 0);
  auto& cy = AddViewer("", 0);
  // Selections are kept per type: ann's later "T" choice leaves her "R" Alpha in place, while
  // bob's second "R" choice replaces his first.
  ann.Session->SetCurrentGame("R", false, "Alpha");
  bob.Session->SetCurrentGame("R", false, "Alpha");
  bob.Session->SetCurrentGame("R", false, "Beta");  // moves on: no longer Alpha's
  cy.Session->SetCurrentGame("T", false, "Cup");
  // cy chose "T" Cup twice, once on each tab, yet is listed once.
  cy.Session->SetCurrentGame("T", true, "Cup");  // the sit & go tab: heard once
  ann.Session->SetCurrentGame("T", true, "Cup");
  bob.Session->SetCurrentGame("T", false, "Cup");
  // Sorted, so only membership is compared here.
  const auto watchers = [&](std::string_view type, std::string_view game) {
    std::vector<std::string> ids;
    FSessions->ForEachWatcher(type, game, [&](TPlayerSession& s) { ids.push_back(s.ID()); });
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  const auto sorted = [](std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  struct TCase {
    std::string Type, Game;
    std::vector<std::string> IDs;
  };
  const TCase cases[] = {
      {"R", "Alpha", {ann.ID}},
      {"R", "Beta", {bob.ID}},
      {"R", "alpha", {}},  // names are exact
      {"T", "Cup", sorted({ann.ID, bob.ID, cy.ID})},
      {"R", "Cup", {}},
      {"S", "Cup", {}},  // only "R" and "T" are asked for
      {"T", "", {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(watchers(c.Type, c.Game), c.IDs) << c.Type << c.Game;

  // Deselecting and going away both leave the index.
  ann.Session->SetCurrentGame("R", false, "");
  EXPECT_TRUE(watchers("R", "Alpha").empty());
  FSessions->List().RemoveObject(bob.Session.Get());
  EXPECT_EQ(watchers("R", "Beta"), std::vector<std::string>{});  // skipped while still held
  bob.Session.Reset();
  // Index keys are the type followed by the game name.
  EXPECT_TRUE(FSessions->Indexes().Watchers.Sessions("RBeta").empty());
  EXPECT_EQ(watchers("T", "Cup"), sorted({ann.ID, cy.ID}));
}

TEST_F(SessionDeliveryTest, APlayersSessionIsFoundByNameInAnyCase) {
  AddViewer("", 0);
  auto& ann = AddViewer("Ann", 0);
  auto& zoe = AddViewer("Żaneta", 0);
  struct TCase {
    std::string Name;
    TPlayerSession* Found;
  };
  // Case folding covers non-ASCII letters; a malformed byte, a longer name or an empty name finds
  // nothing.
  const TCase cases[] = {{"Ann", ann.Session.Get()},  {"aNN", ann.Session.Get()},
                         {"żANETA", zoe.Session.Get()}, {"Anna", nullptr},
                         {"", nullptr},                 {"\xFF" "ann", nullptr}};
  for (const TCase& c : cases)
    EXPECT_EQ(FSessions->FindPlayerSession(c.Name).Get(), c.Found) << c.Name;

  // A new login, a logout and a session that leaves are followed at once.
  ann.Session->SetLogin("Bea", "key", "seed", "", "", FContext.Now());
  EXPECT_FALSE(FSessions->FindPlayerSession("ann"));
  EXPECT_EQ(FSessions->FindPlayerSession("BEA").Get(), ann.Session.Get());
  ann.Session->ClearLogin();
  EXPECT_FALSE(FSessions->FindPlayerSession("bea"));
  FSessions->List().RemoveObject(zoe.Session.Get());
  EXPECT_FALSE(FSessions->FindPlayerSession("Żaneta"));
  zoe.Session.Reset();
  // Nothing is left under a name: the anonymous viewer never had one, ann logged out and zoe was
  // destroyed.
  EXPECT_EQ(FSessions->Indexes().Players.KeyCount(), 0u);

  // Two sessions of one player: the first in list order answers, as a walk
  // over the list would find it.
  auto& first = AddViewer("dup", 0);
  AddViewer("DUP", 0);
  EXPECT_EQ(FSessions->FindPlayerSession("Dup").Get(), first.Session.Get());
}

TEST_F(SessionDeliveryTest, PlayerKeysFoldCaseAndKeepMalformedBytes) {
  // Letters are lowercased, non-ASCII ones included, and an invalid byte is kept as it stands.
  EXPECT_EQ(PlayerKey("AnN"), "ann");
  EXPECT_EQ(PlayerKey("ŻANETA"), "żaneta");
  EXPECT_EQ(PlayerKey("A\xFF"), "a\xFF");
  EXPECT_EQ(PlayerKey(""), "");
}

TEST_F(SessionDeliveryTest, SittingAndWaitingListsAsJSON) {
  auto& ann = AddViewer("ann", 0);
  // Entries are type then name, sorted, each kept once, with the waiting list kept apart.
  EXPECT_EQ(ann.Session->GetSitting(), "[]");
  ann.Session->AddSitting("Beta", "R");
  ann.Session->AddSitting("Alpha", "R");
  ann.Session->AddSitting("Alpha", "R");
  ann.Session->AddWaiting("Cup", "T");
  EXPECT_EQ(ann.Session->GetSitting(), R"(["RAlpha","RBeta"])");
  ann.Session->RemoveSitting("Alpha", "R");
  EXPECT_EQ(ann.Session->GetSitting(), R"(["RBeta"])");
  EXPECT_EQ(ann.Session->GetWaiting(), R"(["TCup"])");
}

}  // namespace
}  // namespace q7::test
