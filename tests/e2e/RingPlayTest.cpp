// A hand of ring poker through real WebSockets against the real server with
// its demo games: two players find a table in the lobby list, open it, take
// seats, buy in, play a hand to the end with the requests the browser
// client sends, and leave; a third session watches. Afterwards every
// balance and the house ring balance are right to the cent, and the watcher
// has seen the public packets and never a hidden card.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "accounts/AccountsManager.h"
#include "accounts/HouseAccounts.h"
#include "core/AmountText.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "support/ServerTest.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kTable = "Demo No Limit Hold'em 6-max";
const Amount kStart = Amount::FromUnits(1000);
constexpr const char* kAdminPassword = "adm1n";

// A browser that keeps every packet it was sent, in order.
class TTableBrowser : public TTestBrowser {
 public:
  using TTestBrowser::TTestBrowser;

  TPacket LogIn(const std::string& name) {
    SendLogin(name);
    return Until("Login");
  }

  void AtTable(const std::string& response, std::vector<std::pair<std::string, std::string>> fields = {}) {
    fields.insert(fields.begin(), {{"Table", kTable}, {"Type", "R"}});
    Request(response, fields);
  }

  // One packet if any arrives within `wait`; kept in Seen.
  std::optional<TPacket> Poll(std::chrono::milliseconds wait) {
    auto frame = Ws().Receive(wait);
    if (!frame || frame->Opcode != 1) return std::nullopt;
    Seen.push_back(JSONObjectParse(frame->Payload));
    return Seen.back();
  }
  // The next packet with that command (and for this table when it names
  // one) that `match` accepts; empty after 20 s.
  TPacket Until(const std::string& command,
                const std::function<bool(const TPacket&)>& match = nullptr) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
      auto p = Poll(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
      if (!p || p->Value("Command") != command) continue;
      if (p->Has("Table") && p->Value("Table") != kTable && command != "Login") continue;
      if (!match || match(*p)) return *p;
    }
    return {};
  }
  std::vector<TPacket> All(const std::string& command) const {
    std::vector<TPacket> found;
    for (const TPacket& p : Seen)
      if (p.Value("Command") == command) found.push_back(p);
    return found;
  }

  std::vector<TPacket> Seen;
};

// Card i of an "ECards" packet with the mask taken off.
int Unmask(const TPacket& ecards, int i) {
  const std::string hash = SHA256Hex(TestLoginSeed() + ecards.Value("Salt"));
  const int mask = std::stoi(hash.substr(static_cast<size_t>(2 * (i - 1)), 2), nullptr, 16);
  const int code = std::stoi(ecards.Value("Card" + std::to_string(i)), nullptr, 16);
  return code ^ mask;
}

// Every card code of a "Table" packet that is not a face-down card.
std::vector<std::string> FaceUpCards(const TPacket& table) {
  std::vector<std::string> up;
  for (int c = 1; c <= 7; ++c)
    for (const std::string& code : JSONArrayParse(table.Value("Card" + std::to_string(c))))
      if (code != "0" && code != "53" && !code.empty()) up.push_back(code);
  return up;
}

class RingPlayTest : public TServerTest {
 protected:
  void SetUp() override {
    WriteTestAccounts(MakeServer().DataFolder(), {"Alice", "Bob", "Carol"}, kStart);
    Launch({"SiteName=Ring Room", "AllowDupeIPs=Yes", "AllowDupePCs=Yes", "ShowdownSeconds=0",
            "HistorySave=Yes", std::string("AdminHash=") + kAdminPassword},
           {"--demo", "--table-speed", "20"});
  }

  // Seats the player and buys in for 100.
  void SitDown(TTableBrowser& p, int seat) {
    p.AtTable("OpenTable", {{"Password", ""}});
    ASSERT_FALSE(p.Until("OpenTable").Empty());
    ASSERT_FALSE(p.Until("Table").Empty());
    p.AtTable("RequestSeat", {{"Seat", std::to_string(seat)}, {"Password", ""}});
    TPacket invite = p.Until("Invite");
    ASSERT_FALSE(invite.Empty()) << "no invite for seat " << seat;
    EXPECT_EQ(invite.Value("MinBuyIn"), "40");
    EXPECT_EQ(invite.Value("MaxBuyIn"), "200");
    EXPECT_EQ(invite.Value("DefBuyIn"), "100");
    EXPECT_EQ(invite.Value("Balance"), "1000");
    p.AtTable("RSVP", {{"BuyIn", "100"}, {"AutoRebuy", "No"}});
    TPacket sitting = p.Until("TablesSitting");
    EXPECT_EQ(sitting.Value("Tables"), "[\"R" + kTable + "\"]");
  }

  // The hand: each player checks or calls whatever he is offered until the
  // hand's replay record comes; the watcher's packets are taken as they
  // come. False when the hand did not end within a minute.
  static bool PlayHand(TTableBrowser& alice, TTableBrowser& bob, TTableBrowser* watcher) {
    std::map<std::string, bool> done;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while ((!done["Alice"] || !done["Bob"]) && Clock::now() < deadline) {
      for (auto [name, p] : {std::pair{"Alice", &alice}, std::pair{"Bob", &bob}}) {
        auto packet = p->Poll(std::chrono::milliseconds(10));
        if (!packet) continue;
        const std::string command = packet->Value("Command");
        if (command == "Replay") done[name] = true;
        if (command != "Buttons" || packet->Value("Table") != kTable) continue;
        const bool check = packet->Value("Button2") == "Check";
        p->AtTable("Button", {{"Button", check ? "Check" : "Call"},
                              {"Amount", check ? "0" : packet->Value("Call")}});
      }
      while (watcher && watcher->Poll(std::chrono::milliseconds(0))) {
      }
    }
    return done["Alice"] && done["Bob"];
  }
};

TEST_F(RingPlayTest, TwoPlayersPlayAHandWhileAThirdWatches) {
  TTableBrowser alice(FWsPort), bob(FWsPort), carol(FWsPort);
  ASSERT_TRUE(alice.Ok() && bob.Ok() && carol.Ok());
  ASSERT_EQ(alice.LogIn("Alice").Value("Status"), "Ok");
  TPacket lobby = alice.Until("RingGameLobby");
  const auto ids = JSONArrayParse(lobby.Value("ID"));
  EXPECT_EQ(lobby.Value("Count"), std::to_string(ids.size()));
  EXPECT_GE(ids.size(), 2u) << "the demo games";
  ASSERT_NE(std::find(ids.begin(), ids.end(), kTable), ids.end()) << lobby.Value("ID");

  ASSERT_EQ(carol.LogIn("Carol").Value("Status"), "Ok");
  carol.AtTable("OpenTable", {{"Password", ""}});
  ASSERT_FALSE(carol.Until("Table").Empty());
  ASSERT_EQ(bob.LogIn("Bob").Value("Status"), "Ok");

  SitDown(alice, 1);
  SitDown(bob, 2);

  ASSERT_TRUE(PlayHand(alice, bob, &carol)) << "the hand did not end";

  // Both leave; their chips go back.
  alice.AtTable("LeaveSeat");
  bob.AtTable("LeaveSeat");
  EXPECT_EQ(alice.Until("TablesSitting").Value("Tables"), "[]");
  EXPECT_EQ(bob.Until("TablesSitting").Value("Tables"), "[]");
  while (carol.Poll(std::chrono::milliseconds(200))) {
  }

  // What each won: the awards of seat 1 (Alice) and seat 2 (Bob); each put
  // in half the pot, since nobody raised.
  Amount pot, won[3];
  for (const TPacket& award : alice.All("PotAward"))
    for (int seat = 1; seat <= 2; ++seat)
      if (award.Has("Seat" + std::to_string(seat))) {
        const Amount chips = StrToAmount(award.Value("Seat" + std::to_string(seat)));
        won[seat] += chips;
        pot += chips;
      }
  EXPECT_EQ(pot, Amount::FromUnits(4)) << "blinds 1/2, checked or called down";
  const Amount half = Amount::FromRaw(pot.Raw() / 2);
  const Amount expected[3] = {Amount(), kStart + won[1] - half, kStart + won[2] - half};

  alice.Request("Balance", {});
  bob.Request("Balance", {});
  TPacket aliceBalance = alice.Until("Balance"), bobBalance = bob.Until("Balance");
  EXPECT_EQ(StrToAmount(aliceBalance.Value("Available")), expected[1]);
  EXPECT_EQ(aliceBalance.Value("InPlay"), "0");
  EXPECT_EQ(StrToAmount(bobBalance.Value("Available")), expected[2]);

  // Each player got his own two hole cards (again with every street, for
  // the hand helper), and nobody else's.
  std::set<int> dealt;
  for (const TTableBrowser* p : {&alice, &bob}) {
    const auto own = p->All("ECards");
    ASSERT_FALSE(own.empty());
    for (const TPacket& e : own) {
      EXPECT_EQ(e.Value("Hand"), own[0].Value("Hand"));
      for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Unmask(e, i), Unmask(own[0], i));
        EXPECT_EQ(Unmask(e, i + 2), 0) << "hold'em deals two";
      }
    }
    for (int i = 1; i <= 2; ++i) {
      const int card = Unmask(own[0], i);
      EXPECT_TRUE(card >= 1 && card <= 52) << card;
      dealt.insert(card);
    }
  }
  EXPECT_EQ(dealt.size(), 4u);

  // The watcher saw the hand's public packets, never a private one, and no
  // card face up in the table state before the showdown showed them.
  for (const char* command : {"Deal", "Dealer", "Flop", "Turn", "River", "PotAward", "Chat",
                              "TableHeader", "History"})
    EXPECT_FALSE(carol.All(command).empty()) << command;
  for (const char* command : {"ECards", "HandHelper", "Buttons", "Invite"})
    EXPECT_TRUE(carol.All(command).empty()) << command;
  bool shown = false;
  for (const TPacket& p : carol.Seen) {
    if (p.Value("Command") == "Cards") shown = true;
    if (p.Value("Command") == "Table" && !shown) {
      EXPECT_TRUE(FaceUpCards(p).empty()) << p.Join("|");
    }
  }

  // The house: the table's chips all went back, to the cent.
  FServer->Signal(SIGTERM);
  ASSERT_EQ(FServer->WaitExit(), 0) << FServer->Stderr();
  {
    TAccountsManager accounts;
    ASSERT_EQ(accounts.LoadAccounts(FServer->DataFolder(), false), "");
    EXPECT_EQ(accounts.House().GetRingBalance(), Amount());
    EXPECT_EQ(accounts.GetAccount("Alice")->GetBalance(), expected[1]);
    EXPECT_EQ(accounts.GetAccount("Bob")->GetBalance(), expected[2]);
    EXPECT_EQ(accounts.GetAccount("Carol")->GetBalance(), kStart);
    accounts.Stop();
  }
  FServer.reset();
}

// A hand played at a real table, then looked up by its number from the
// console: its history as the table wrote it and in the tracker layout;
// bad numbers and a console without the right are answered.
TEST_F(RingPlayTest, TheConsoleFindsAPlayedHandByItsNumber) {
  TTableBrowser alice(FWsPort), bob(FWsPort);
  ASSERT_EQ(alice.LogIn("Alice").Value("Status"), "Ok");
  ASSERT_EQ(bob.LogIn("Bob").Value("Status"), "Ok");
  SitDown(alice, 1);
  SitDown(bob, 2);
  ASSERT_TRUE(PlayHand(alice, bob, nullptr)) << "the hand did not end";
  const std::vector<TPacket> dealt = alice.All("ECards");
  ASSERT_FALSE(dealt.empty());
  const std::string hand = dealt.front().Value("Hand");
  ASSERT_FALSE(hand.empty());

  TTestConsole console(FWsPort);
  ASSERT_FALSE(console.LogIn("Administrator", kAdminPassword).Empty()) << console.LastMessage();
  console.Send("HandHistory", {{"Hand", hand}});
  const TPacket history = console.Next("HandHistory", std::chrono::seconds(20));
  EXPECT_EQ(history.Value("Hand"), hand);
  const std::string text = history.Value("Text");
  for (const std::string& part : {kTable, std::string("Alice"), std::string("Bob")})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  console.Send("HandHistoryExport", {{"Hand", " " + hand + " "}, {"Hero", "Alice"}});
  const TPacket exported = console.Next("HandHistoryExport", std::chrono::seconds(20));
  EXPECT_EQ(exported.Value("Hand"), hand);
  EXPECT_NE(exported.Value("Text").find("Dealt to Alice"), std::string::npos) << exported.Value("Text");

  const std::pair<std::string, std::string> refusals[] = {
      {"", "No hand number specified"},
      {std::string(41, '7'), "No hand number specified"},
      {"999999999", "Hand not found: 999999999"},
  };
  for (const auto& [number, message] : refusals) {
    for (const char* command : {"HandHistory", "HandHistoryExport"}) {
      console.Send(command, {{"Hand", number}});
      EXPECT_EQ(console.NextMessage(std::chrono::seconds(20)), message) << command << " " << number;
    }
  }
  console.Send("AdminRightsSet", {{"Profile", "Cashier"}, {"Rights", R"({"acctBalance":"Write"})"}});
  ASSERT_EQ(console.NextMessage(std::chrono::seconds(20)), "Profile saved: Cashier");
  ASSERT_TRUE(console.AddAccount("cashier", "Cashier")) << console.LastMessage();
  TTestConsole cashier(FWsPort);
  ASSERT_FALSE(cashier.LogIn("cashier", "pw").Empty()) << cashier.LastMessage();
  cashier.Send("HandHistory", {{"Hand", hand}});
  EXPECT_EQ(cashier.NextMessage(std::chrono::seconds(20)), "You do not have access to hand histories");
}

}  // namespace
}  // namespace q7::test
