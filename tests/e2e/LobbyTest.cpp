// The lobby through real WebSockets against the real server: the logins
// list (whole once, then changes), the ring game list, lobby chat between
// two players with the text escaped, and the balance request.
#include <gtest/gtest.h>

#include "core/Packet.h"
#include "support/ServerTest.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

// Each helper sends its packet and then blocks on Next for the reply packet it names.
class TPlayer : public TTestBrowser {
 public:
  using TTestBrowser::TTestBrowser;
  TPacket LogIn(const std::string& name) {
    SendLogin(name);
    return Next("Login");
  }
  TPacket Ask(const std::string& response, const std::vector<std::pair<std::string, std::string>>& fields,
              const std::string& answer) {
    Request(response, fields);
    return Next(answer);
  }
};

class LobbyTest : public TServerTest {
 protected:
  void SetUp() override {
    // Alice's and Bob's accounts are written to the data folder before the server starts.
    WriteTestAccounts(MakeServer().DataFolder(), {"Alice", "Bob"});
    Launch({"SiteName=Lobby Room", "AllowLurkers=No", "AllowDupeIPs=Yes", "AllowDupePCs=Yes", "LobbyChatSave=No"});
  }
};

TEST_F(LobbyTest, LoginsListRingListChatAndBalance) {
  TPlayer alice(FWsPort);
  ASSERT_TRUE(alice.Ok());
  EXPECT_EQ(alice.LogIn("Alice").Value("Status"), "Ok");
  // After login, the ring list comes cleared with a count of 0, then the whole logins list with
  // Clear=Yes.
  TPacket ring = alice.Next("RingGameLobby");
  EXPECT_EQ(ring.Value("Clear"), "Yes");
  EXPECT_EQ(ring.Value("Count"), "0");
  TPacket whole = alice.Next("Logins");
  EXPECT_EQ(whole.Value("Clear"), "Yes");
  EXPECT_EQ(whole.Value("Player"), R"(["Alice"])");

  TPlayer bob(FWsPort);
  ASSERT_TRUE(bob.Ok());
  EXPECT_EQ(bob.LogIn("Bob").Value("Status"), "Ok");
  // Later logins updates carry only the change, without Clear, plus the new total.
  TPacket change = alice.Next("Logins");
  EXPECT_FALSE(change.Has("Clear"));
  EXPECT_EQ(change.Value("Player"), R"(["Bob"])");
  EXPECT_EQ(change.Value("Total"), "2");
  EXPECT_EQ(bob.Next("Logins").Value("Total"), "2");

  // Alice waits for her own chat line coming back; Bob gets the same text HTML-escaped.
  TPacket line = alice.Ask("LobbyChat", {{"Text", "hi <b>Bob</b>"}}, "LobbyChat");
  EXPECT_EQ(line.Value("Player"), "Alice");
  TPacket heard = bob.Next("LobbyChat");
  EXPECT_EQ(heard.Value("Text"), "hi &lt;b&gt;Bob&lt;/b&gt;");

  // A fresh account has nothing available and nothing in play.
  TPacket balance = bob.Ask("Balance", {}, "Balance");
  EXPECT_EQ(balance.Value("Available"), "0");
  EXPECT_EQ(balance.Value("InPlay"), "0");
}

}  // namespace
}  // namespace q7::test
