/*
 * Tests the money and personal requests of a logged-in player: the Balance report, Transfer,
 * BalanceReset, Suspend, Tickets, Permissions, PlayerSettings and Transactions. The fixture logs
 * Alice in with 100 chips and makes Bob an account who is not logged in. Fake ring games stand in
 * for tables, so chips in play can be placed on them. Each request is sent from Alice's session,
 * and the only Message packet in the reply is compared with the language text.
 */
#include <gtest/gtest.h>

#include "RequestFixture.h"
#include "accounts/HouseAccounts.h"
#include "core/AmountText.h"
#include "language/LanguageStrings.h"

namespace q7::test {
namespace {

// Parses a chip amount from text, so expected values read as they would in a client field.
Amount Chips(const char* text) {
  return StrToAmount(text);
}

class SessionBalanceTest : public RequestFixture {
 protected:
  // Alice gets exactly 100 chips, which sets the limits in Transfers and the 400 the house pays in
  // BalanceReset.
  void SetUp() override {
    RequestFixture::SetUp();
    FConn = std::make_shared<TFakeConnection>();
    FID = LogIn("Alice", FConn);
    auto alice = FAccounts->GetAccount("Alice");
    alice->SetBalance(Chips("100"), "Test");
    AddAccount("Bob", "pw");
  }
  // Sends one request on Alice's session and returns only the packets it produced.
  std::vector<TPacket> Ask(const std::string& response, const TFields& fields = {}) {
    return Request(FID, FConn, response, fields);
  }
  Amount Balance(const char* player) { return FAccounts->GetAccount(player)->GetBalance(); }

  TConn FConn;
  std::string FID;
};

TEST_F(SessionBalanceTest, BalanceCountsChipsOnOpenTables) {
  // Player entries are brace-initialized; the second value is the chips the player has at that
  // table.
  FGames.Add("Holdem 1").Players["Alice"] = {2, Chips("30"), false, 0};
  // A game marked not primary counts toward the secondary figures, and a closed game counts toward
  // neither.
  FGames.Add("Second").Facts.Primary = false;
  FGames.Add("Second").Players["Alice"] = {1, Chips("7.50"), false, 0};
  FGames.Add("Closed", gsClosed).Players["Alice"] = {1, Chips("99"), false, 0};
  auto out = Ask("Balance");
  ASSERT_EQ(out.size(), 1u);
  // The result is 100 available plus 30 on Holdem 1, giving a total of 130. The 7.50 is in play on
  // the secondary game, with no secondary balance, so its total is also 7.50.
  EXPECT_EQ(out[0].Value("Available"), "100");
  EXPECT_EQ(out[0].Value("InPlay"), "30");
  EXPECT_EQ(out[0].Value("Total"), "130");
  EXPECT_EQ(out[0].Value("InPlay2"), "7.50");
  EXPECT_EQ(out[0].Value("Total2"), "7.50");
}

TEST_F(SessionBalanceTest, Transfers) {
  Set(vtAllowTransfers, "Yes");
  struct TCase {
    const char* Name;
    TFields Fields;
    std::string Message;
  };
  // Each refusal leaves both balances unchanged. An amount of 100.01 is one hundredth over Alice's
  // 100.
  const std::vector<TCase> refusals = {
      {"to himself", {{"Recipient", "alice"}, {"Amount", "5"}}, LangText("TransferYourself", 0)},
      {"zero", {{"Recipient", "Bob"}, {"Amount", "0"}}, LangText("TransferInvalid", 0)},
      {"not a number", {{"Recipient", "Bob"}, {"Amount", "lots"}}, LangText("TransferInvalid", 0)},
      {"negative", {{"Recipient", "Bob"}, {"Amount", "-5"}}, LangText("TransferInvalid", 0)},
      {"too much", {{"Recipient", "Bob"}, {"Amount", "100.01"}}, LangText("TransferExceeds", 0)},
      {"unknown recipient", {{"Recipient", "Nobody"}, {"Amount", "5"}},
       LangFormat("TransferNoAccount", 0, {"Nobody"})},
      {"secondary off", {{"Recipient", "Bob"}, {"Amount", "5"}, {"Primary", "No"}},
       LangText("TransferDisabled", 0)},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.Name);
    TFields fields = c.Fields;
    fields.push_back({"Action", "Finish"});
    EXPECT_EQ(MessageText(Ask("Transfer", fields)), c.Message);
    EXPECT_EQ(Balance("Alice"), Chips("100"));
    EXPECT_EQ(Balance("Bob"), Amount());
  }
  // Another action does nothing.
  EXPECT_TRUE(Ask("Transfer", {{"Action", "Maybe"}, {"Recipient", "Bob"}, {"Amount", "5"}}).empty());
  // Confirm only echoes the request, with the recipient's stored name Bob and the amount as 12.50;
  // no chips move yet.
  auto confirm = Ask("Transfer", {{"Action", "Confirm"}, {"Recipient", "bob"}, {"Amount", "12.5"}});
  ASSERT_EQ(confirm.size(), 1u);
  EXPECT_EQ(confirm[0].Value("Command"), "Transfer");
  EXPECT_EQ(confirm[0].Value("Recipient"), "Bob");
  EXPECT_EQ(confirm[0].Value("Amount"), "12.50");
  EXPECT_EQ(Balance("Bob"), Amount());

  // Bob logs in from another address so he can receive the notice of the transfer.
  auto bobConn = std::make_shared<TFakeConnection>("10.2.2.2");
  const std::string bob = LogIn("Bob", bobConn);
  (void)bob;
  auto done = Ask("Transfer", {{"Action", "Finish"}, {"Recipient", "Bob"}, {"Amount", "12.5"}});
  EXPECT_EQ(MessageText(done), LangText("TransferComplete", 0));
  // Finish moves the chips: 100 minus 12.50 leaves 87.50, and Bob gets 12.50.
  EXPECT_EQ(Balance("Alice"), Chips("87.50"));
  EXPECT_EQ(Balance("Bob"), Chips("12.50"));
  EXPECT_EQ(MessageText(bobConn->Take()), LangFormat("TransferReceived", 0, {"Alice", "12.50"}));
  EXPECT_NE(Events().find("Alice transfers 12.50 to Bob"), std::string::npos);

  // Once Bob stops accepting primary chips, a transfer to him is refused and Alice keeps her
  // 87.50.
  FAccounts->GetAccount("Bob")->SetChipsAccept(curPrimary, false);
  EXPECT_EQ(MessageText(Ask("Transfer", {{"Action", "Finish"}, {"Recipient", "Bob"}, {"Amount", "1"}})),
            LangFormat("TransferDisabledRecip", 0, {"Bob"}));
  EXPECT_EQ(Balance("Alice"), Chips("87.50"));
}

TEST_F(SessionBalanceTest, BalanceReset) {
  Set(vtBalanceStarting, "500");
  Set(vtBalanceReset, "90");
  // Resets are refused until they are allowed.
  EXPECT_EQ(MessageText(Ask("BalanceReset")), LangText("BalanceResetsDisabled", 0));
  Set(vtAllowBalanceResets, "Yes");
  FGames.Add("Holdem 1").Players["Alice"] = {3, Chips("10"), false, 0};
  // A reset is refused while Alice sits at a ring game, even with chips at the table.
  EXPECT_EQ(MessageText(Ask("BalanceReset")), LangText("BalanceResetsExitRing", 0));
  FGames.Add("Holdem 1").Players.clear();
  const Amount master = FContext.House->GetMasterBalance();
  EXPECT_EQ(MessageText(Ask("BalanceReset")), LangFormat("BalanceResetsComplete", 0, {"500"}));
  EXPECT_EQ(Balance("Alice"), Chips("500"));
  // The reset tops Alice up from 100 to the starting 500, and the house master balance pays the
  // 400.
  EXPECT_EQ(FContext.House->GetMasterBalance(), master - Chips("400"));
  FAccounts->GetAccount("Alice")->SetBalance(Chips("1"), "Test");
  EXPECT_EQ(MessageText(Ask("BalanceReset")),
            LangFormat("BalanceResetsRequests", 0, {"0", "1", "30"}));
  // Moving 91 minutes ahead passes the 90 set in vtBalanceReset, so the next request is no longer
  // refused for being too soon.
  FClock.Advance(std::chrono::minutes(91));
  FAccounts->GetAccount("Alice")->SetBalance(Chips("600"), "Test");
  // At 600, above the starting 500, the reset is refused with the starting-balance text, and at 1
  // it succeeds.
  EXPECT_EQ(MessageText(Ask("BalanceReset")), LangFormat("BalanceResetsStarting", 0, {"500"}));
  FAccounts->GetAccount("Alice")->SetBalance(Chips("1"), "Test");
  EXPECT_EQ(MessageText(Ask("BalanceReset")), LangFormat("BalanceResetsComplete", 0, {"500"}));
}

TEST_F(SessionBalanceTest, SuspendTicketsPermissionsAndSettings) {
  Set(vtAllowSuspend, "Yes");
  // A suspension of 1000001 minutes gets no answer at all.
  EXPECT_TRUE(Ask("Suspend", {{"Minutes", "1000001"}}).empty());
  EXPECT_EQ(MessageText(Ask("Suspend", {{"Minutes", "60"}})), LangText("SuspendNotice", 0));
  // The zero date marks an account that is not suspended; minutes of 0 restore it.
  EXPECT_NE(FAccounts->GetAccount("Alice")->GetSuspend(), "0000-00-00 00:00");
  EXPECT_EQ(MessageText(Ask("Suspend", {{"Minutes", "0"}})), LangText("SuspendCleared", 0));
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetSuspend(), "0000-00-00 00:00");

  EXPECT_EQ(MessageText(Ask("Tickets")), LangText("MessageNoTickets", 0));
  FAccounts->GetAccount("Alice")->SetTickets("b, A, b");
  Set(vtAllowDupeTickets, "Yes");
  // The tickets are set again after duplicates are allowed. The expected text lists A then b, with
  // b marked (2) because it was given twice.
  FAccounts->GetAccount("Alice")->SetTickets("b, A, b");
  EXPECT_EQ(MessageText(Ask("Tickets")), "A, b (2)");
  EXPECT_EQ(MessageText(Ask("Permissions")), LangText("MessageNoPerm", 0));

  // The invalid Bad entry is dropped while Deck and Name are kept. The second request adds Sound
  // to the stored settings instead of replacing them.
  Ask("PlayerSettings", {{"Settings", R"({"Deck":3,"Name":"a\"b","Bad":x})"}});
  Ask("PlayerSettings", {{"Settings", R"({"Sound":"No"})"}});
  FPlayerData->Flush();
  EXPECT_EQ(FPlayerData->GetSettings("Alice"), R"({"Deck":3,"Name":"a\"b","Sound":"No"})");
}

TEST_F(SessionBalanceTest, TransactionsDaysAreLimited) {
  Set(vtDBTransLog, "Yes");
  FPlayerData->AddTransaction("Alice", "Primary", "5.00", "105.00", "Test");
  FPlayerData->Flush();
  // Zero, one, a very large number and a non-number all still report the one transaction just
  // added.
  for (const char* days : {"0", "1", "20000", "abc"}) {
    SCOPED_TRACE(days);
    auto out = Ask("Transactions", {{"Days", days}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Value("Count"), "1");
  }
}

}  // namespace
}  // namespace q7::test
