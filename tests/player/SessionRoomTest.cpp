// Room for new visitors: sessions nobody is logged in to are limited per
// address and give way when the list is full; logged-in players never do.
#include <gtest/gtest.h>

#include "SessionFixture.h"

namespace q7::test {
namespace {

using std::chrono::seconds;
using TConn = std::shared_ptr<TFakeConnection>;

class SessionRoomTest : public SessionFixture {
 protected:
  bool Listed(const std::string& id) { return FSessions->List().IsObject(id); }
};

TEST_F(SessionRoomTest, AnAddressKeepsItsLimitTheDisconnectedGoingFirst) {
  Set(vtMaxSessionsIP, "3");
  std::vector<TConn> conns;
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    conns.push_back(std::make_shared<TFakeConnection>("10.1.1.1"));
    ids.push_back(Open(conns.back()));
    FClock.Advance(seconds(1));
  }
  FSessions->Disconnected(ids[1], conns[1]);
  auto other = std::make_shared<TFakeConnection>("10.2.2.2");
  Open(other);  // another address is not counted
  EXPECT_TRUE(Listed(ids[1]));

  auto fourth = std::make_shared<TFakeConnection>("10.1.1.1");
  std::string id4 = Open(fourth);
  EXPECT_FALSE(Listed(ids[1])) << "the disconnected one gives way";
  EXPECT_TRUE(Listed(ids[0]));

  // Then the one idle longest, told that its session expired.
  auto fifth = std::make_shared<TFakeConnection>("10.1.1.1");
  Open(fifth);
  EXPECT_FALSE(Listed(ids[0]));
  EXPECT_TRUE(conns[0]->Closing());
  EXPECT_EQ(conns[0]->Take().back().Value("Text"), LangText("MessageSessionExpired", 0));
  EXPECT_TRUE(Listed(ids[2]));
  EXPECT_TRUE(Listed(id4));
  EXPECT_NE(Events().find("expired (sessions per IP) for IP 10.1.1.1"), std::string::npos);
}

TEST_F(SessionRoomTest, FullListMakesAnAnonymousSessionGiveWayButNeverAPlayer) {
  Set(vtMaxSessions, "3");
  AddAccount("Alice", "pw", "0A1B2C3D");
  AddAccount("Bob", "pw", "0B0B0B0B");
  auto alice = std::make_shared<TFakeConnection>("10.1.1.1");
  std::string aliceID = Open(alice);
  ASSERT_EQ(Login(aliceID, alice, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  auto anon = std::make_shared<TFakeConnection>("10.6.6.6");
  std::string anonID = Open(anon);
  FSessions->Disconnected(anonID, anon);
  auto bob = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string bobID = Open(bob);

  auto visitor = std::make_shared<TFakeConnection>("10.3.3.3");
  std::string visitorID = Open(visitor);
  EXPECT_FALSE(Listed(anonID));
  ASSERT_EQ(Login(bobID, bob, "Bob", "pw", "0B0B0B0B", "44444444").Value("Status"), "Ok");

  // The visitor's anonymous session gives way to the next one.
  auto next = std::make_shared<TFakeConnection>("10.4.4.4");
  std::string nextID = Open(next);
  EXPECT_FALSE(Listed(visitorID));
  ASSERT_EQ(Login(nextID, next, "Alice", "pw", "11112222", "33334444").Value("Status"), "Ok");
  EXPECT_FALSE(Listed(aliceID)) << "Alice moved to the new session";

  // Three logged-in players... two now; fill the last place and refuse.
  auto carol = std::make_shared<TFakeConnection>("10.5.5.5");
  std::string carolID = Open(carol);
  AddAccount("Carol", "pw", "0C0C0C0C");
  ASSERT_EQ(Login(carolID, carol, "Carol", "pw", "0C0C0C0C", "55555555").Value("Status"), "Ok");
  EXPECT_EQ(FSessions->CreateSession(std::make_shared<TFakeConnection>("10.7.7.7")), "");
}

}  // namespace
}  // namespace q7::test
