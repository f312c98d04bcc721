// The tournament lobby through real WebSockets against the real server and
// its demo tournaments: the tournament list at login, the confirmation
// before a registration, the registration with its message and the lists
// that follow it, the refusals (a second registration, too few chips,
// unregistering when not registered), the unregistration with its refund,
// and the information pane.
#include <gtest/gtest.h>

#include <functional>

#include "core/Json.h"
#include "core/Packet.h"
#include "support/ServerTest.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

constexpr const char* kSnG = "Demo Sit & Go 6-max";

class TPlayer : public TTestBrowser {
 public:
  using TTestBrowser::TTestBrowser;
  // Logged in; the whole tournament list it was sent.
  TPacket LogIn(const std::string& name) {
    SendLogin(name);
    EXPECT_EQ(Next("Login").Value("Status"), "Ok");
    return Next("TournamentLobby");
  }
  std::string Message(const std::string& response,
                      const std::vector<std::pair<std::string, std::string>>& fields) {
    Request(response, fields);
    // Lists sent before the answer are kept for the Find that follows.
    return Find("Message", [](const TPacket&) { return true; }).Value("Text");
  }
  // The first packet of `command` that `match` accepts, among those kept
  // and those to come: lists go out on their own schedules, so their order
  // is not fixed. Empty on time-out.
  TPacket Find(const std::string& command, const std::function<bool(const TPacket&)>& match) {
    for (auto it = FKept.begin(); it != FKept.end(); ++it) {
      if (it->Value("Command") != command || !match(*it)) continue;
      TPacket found = *it;
      FKept.erase(it);
      return found;
    }
    for (int i = 0; i < 200; ++i) {
      auto frame = Ws().Receive();
      if (!frame) return {};
      if (frame->Opcode != 1) continue;
      TPacket p = JSONObjectParse(frame->Payload);
      if (p.Value("Command") == command && match(p)) return p;
      FKept.push_back(std::move(p));
    }
    return {};
  }
  // A "Waiting" of the sit & go whose names are `names`.
  bool WaitsFor(const std::string& names) {
    return !Find("Waiting", [&](const TPacket& p) { return p.Value("Wait") == names; }).Empty();
  }

 private:
  std::vector<TPacket> FKept;
};

class TourneyLobbyTest : public TServerTest {
 protected:
  void SetUp() override {
    WriteTestAccounts(MakeServer().DataFolder(), {"Alice", "Carol"}, Amount::FromUnits(500));
    WriteTestAccounts(FServer->DataFolder(), {"Bob"}, Amount::FromUnits(50));
    Launch({"SiteName=Tourney Room", "AllowDupeIPs=Yes", "AllowDupePCs=Yes"}, {"--demo"});
  }
};

TEST_F(TourneyLobbyTest, RegisterUnregisterAndRefusals) {
  TPlayer alice(FWsPort);
  ASSERT_TRUE(alice.Ok());
  const TPacket list = alice.LogIn("Alice");
  EXPECT_EQ(list.Value("Clear"), "Yes");
  const std::vector<std::string> ids = JSONArrayParse(list.Value("ID"));
  ASSERT_EQ(ids.size(), 2u);
  const size_t sng = ids[0] == kSnG ? 0 : 1;
  EXPECT_EQ(JSONArrayParse(list.Value("SnG"))[sng], "Yes");
  EXPECT_EQ(JSONArrayParse(list.Value("Starts"))[sng], "@ starts when full");
  EXPECT_EQ(JSONArrayParse(list.Value("Starts"))[1 - sng], "Time");

  alice.Request("RegisterRequest", {{"Table", kSnG}});
  const TPacket offer = alice.Next("RegisterRequest");
  EXPECT_EQ(offer.Value("Table"), kSnG);
  EXPECT_EQ(offer.Value("BuyIn"), "110");
  EXPECT_EQ(offer.Value("Balance"), "500");
  EXPECT_EQ(offer.Value("HasTicket"), "No");
  EXPECT_EQ(offer.Value("Password"), "No");

  alice.Request("GameSelected", {{"Table", kSnG}, {"Type", "T"}, {"SnG", "Yes"}});
  EXPECT_EQ(alice.Next("Waiting").Value("Wait"), "[]");
  EXPECT_EQ(alice.Message("Register", {{"Table", kSnG}, {"Type", "T"}, {"Password", ""}}),
            "You are registered for Demo Sit &amp; Go 6-max in position 1 of 6.");
  EXPECT_TRUE(alice.WaitsFor(R"(["Alice"])"));
  // The list follows (other changes of the same second may come along).
  EXPECT_FALSE(alice.Find("TournamentLobby", [](const TPacket& p) {
    const std::vector<std::string> names = JSONArrayParse(p.Value("ID"));
    const std::vector<std::string> regs = JSONArrayParse(p.Value("Reg"));
    for (size_t i = 0; i < names.size() && i < regs.size(); ++i)
      if (names[i] == kSnG) return regs[i] == "1";
    return false;
  }).Empty());
  EXPECT_EQ(alice.Message("Register", {{"Table", kSnG}, {"Type", "T"}, {"Password", ""}}),
            "You are already in the waiting list for Demo Sit &amp; Go 6-max");

  TPlayer bob(FWsPort);
  ASSERT_TRUE(bob.Ok());
  bob.LogIn("Bob");
  EXPECT_EQ(bob.Message("Register", {{"Table", kSnG}, {"Type", "T"}, {"Password", ""}}),
            "You do not have enough chips in your account to meet the buy-in requirement.");
  EXPECT_EQ(bob.Message("Unregister", {{"Table", kSnG}, {"Type", "T"}, {"Password", ""}}),
            "You are not in the waiting list for Demo Sit &amp; Go 6-max");

  TPlayer carol(FWsPort);
  ASSERT_TRUE(carol.Ok());
  carol.LogIn("Carol");
  carol.Request("RegisterPay", {{"Table", kSnG}, {"Type", "T"}, {"Password", ""}});
  EXPECT_EQ(carol.Next("Message").Value("Text"),
            "You are registered for Demo Sit &amp; Go 6-max in position 2 of 6.");
  EXPECT_TRUE(alice.WaitsFor(R"(["Alice","Carol"])"));

  alice.Request("Unregister", {{"Table", kSnG}, {"Type", "T"}, {"Password", ""}});
  EXPECT_TRUE(alice.WaitsFor(R"(["Carol"])"));
  // The player's waiting lists held the sit & go, and no longer do.
  EXPECT_FALSE(alice.Find("TablesWaiting", [](const TPacket& p) {
    return p.Value("Tables") == R"(["TDemo Sit & Go 6-max"])";
  }).Empty());
  EXPECT_FALSE(
      alice.Find("TablesWaiting", [](const TPacket& p) { return p.Value("Tables") == "[]"; }).Empty());
  alice.Request("Balance", {});
  EXPECT_EQ(alice.Next("Balance").Value("Available"), "500");
  carol.Request("Balance", {});
  EXPECT_EQ(carol.Next("Balance").Value("Available"), "390");

  alice.Request("TableInfo", {{"Table", kSnG}, {"Type", "T"}});
  const TPacket info = alice.Next("TableInfo");
  EXPECT_EQ(info.Value("Table"), std::string(kSnG) + " - Table 1");
  EXPECT_EQ(info.Value("Target"), "Lobby");
  const std::vector<std::string> lines = JSONArrayParse(info.Value("Line"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("Tournament name:", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace q7::test
