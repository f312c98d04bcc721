// A sit-and-go through real WebSockets against the real server with its
// demo tournaments: six players register from their browsers, the run
// starts when it is full, the table opens in every browser, the players
// answer the buttons they are offered (Ready, then all in or call) until
// one of them has every chip, and the prizes reach the accounts: the whole
// pool is paid out and only the entry fees stay with the house.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "core/AmountText.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "support/ServerTest.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kTourney = "Demo Sit & Go 6-max";
const std::string kTable = kTourney + " - Table 1";
const Amount kStart = Amount::FromUnits(1000);

class TPlayerBrowser : public TTestBrowser {
 public:
  using TTestBrowser::TTestBrowser;

  std::optional<TPacket> Poll(std::chrono::milliseconds wait) {
    auto frame = Ws().Receive(wait);
    if (!frame || frame->Opcode != 1) return std::nullopt;
    Seen.push_back(JSONObjectParse(frame->Payload));
    return Seen.back();
  }
  TPacket Until(const std::string& command, std::chrono::seconds wait = std::chrono::seconds(20)) {
    const auto deadline = Clock::now() + wait;
    while (Clock::now() < deadline) {
      auto p = Poll(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
      if (p && p->Value("Command") == command) return *p;
    }
    return {};
  }
  bool SawText(const std::string& part) const {
    for (const TPacket& p : Seen)
      if (p.Value("Command") == "Chat" && p.Value("Text").find(part) != std::string::npos)
        return true;
    return false;
  }
  std::vector<TPacket> Seen;
};

class TourneyPlayTest : public TServerTest {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 6; ++i) FNames.push_back("Player" + std::to_string(i));
    WriteTestAccounts(MakeServer().DataFolder(), FNames, kStart);
    Launch({"SiteName=Tourney Room", "AllowDupeIPs=Yes", "AllowDupePCs=Yes", "ShowdownSeconds=0",
            "TourneyStartSeconds=10", "AllInPause=0"},
           {"--demo", "--table-speed", "20"});
  }
  std::vector<std::string> FNames;
};

TEST_F(TourneyPlayTest, SixPlayersPlayTheSitAndGoToItsWinnerAndThePrizesArePaid) {
  std::vector<std::unique_ptr<TPlayerBrowser>> players;
  for (const std::string& name : FNames) {
    players.push_back(std::make_unique<TPlayerBrowser>(FWsPort));
    TPlayerBrowser& p = *players.back();
    ASSERT_TRUE(p.Ok());
    p.SendLogin(name);
    ASSERT_EQ(p.Until("Login").Value("Status"), "Ok") << name;
  }
  for (auto& p : players)
    p->Request("Register", {{"Table", kTourney}, {"Type", "T"}, {"Password", ""}});
  // The run starts when full: everybody's browser opens the table.
  for (auto& p : players) {
    const TPacket open = p->Until("OpenTable");
    ASSERT_FALSE(open.Empty()) << "no table opened";
    EXPECT_EQ(open.Value("Table"), kTable);
    EXPECT_EQ(open.Value("Type"), "T");
  }

  // Odd players push all in whenever they may, the others call; everybody
  // clicks Ready when he is offered it.
  bool won = false;
  const auto deadline = Clock::now() + std::chrono::seconds(240);
  while (!won && Clock::now() < deadline) {
    for (size_t i = 0; i < players.size(); ++i) {
      TPlayerBrowser& p = *players[i];
      auto packet = p.Poll(std::chrono::milliseconds(5));
      if (!packet) continue;
      if (packet->Value("Command") == "Chat" &&
          packet->Value("Text").find("place #1") != std::string::npos)
        won = true;
      if (packet->Value("Command") != "Buttons" || packet->Value("Table") != kTable) continue;
      std::string button = packet->Value("Button1"), amount = "0";
      if (button != "Ready") {
        if (i % 2 == 0 && !packet->Value("Button3").empty()) {
          button = packet->Value("Button3");
          amount = packet->Value("MaxRaise");
        } else if (!packet->Value("Button2").empty()) {
          button = packet->Value("Button2");
          amount = packet->Value("Call");
        }
      }
      p.Request("Button", {{"Table", kTable}, {"Type", "T"}, {"Button", button},
                           {"Amount", amount}});
    }
  }
  ASSERT_TRUE(won) << "the sit-and-go found no winner";

  // The pool (6 x 100) is paid out in full; the fees (6 x 10) stay with the
  // house. Prizes are paid as players finish, so every balance is final.
  Amount total;
  int winners = 0;
  for (size_t i = 0; i < players.size(); ++i) {
    players[i]->Request("Balance", {});
    const TPacket balance = players[i]->Until("Balance");
    ASSERT_FALSE(balance.Empty());
    const Amount available = StrToAmount(balance.Value("Available"));
    EXPECT_EQ(balance.Value("InPlay"), "0") << FNames[i];
    total += available;
    winners += available > kStart - Amount::FromUnits(110);
  }
  EXPECT_EQ(AmountToStr(total), "5940");
  EXPECT_GE(winners, 1);
}

}  // namespace
}  // namespace q7::test
