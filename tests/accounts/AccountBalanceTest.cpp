// Balance operations: modes of withdrawal, sets, the player totals they move,
// their log lines, transactions, notices and refusals at the range limits.
#include <gtest/gtest.h>

#include <limits>

#include "AccountsFixture.h"
#include "core/AmountText.h"
#include "core/GUIUpdate.h"

namespace q7::test {
namespace {

// Whole units, so A(40) is 40; raw values are built with Amount::FromRaw where fractions matter.
Amount A(int64_t units) {
  return Amount::FromUnits(units);
}
// The extremes of the raw 64-bit value, used to push balances and the player total to their range
// limits.
const Amount kMax = Amount::FromRaw(std::numeric_limits<int64_t>::max());
const Amount kMin = Amount::FromRaw(std::numeric_limits<int64_t>::min());

class AccountBalanceTest : public AccountsFixture {
 protected:
  // Open runs before the hooks are set and bob is created; the hooks append every transaction and
  // callback record under FHookLock, and the third hook is left empty.
  void SetUp() override {
    Open();
    M().SetHooks({[this](const TAccountTransaction& t) {
                    std::lock_guard lock(FHookLock);
                    FTransactions.push_back(t);
                  },
                  [this](const std::string& record) {
                    std::lock_guard lock(FHookLock);
                    FCallbacks.push_back(record);
                  },
                  {}});
    FBob = Create("bob");
  }
  TAccountData& Bob() { return *FBob; }
  // The house's total of all player balances in one currency, which every balance change must move
  // by the same net.
  Amount Players(TCurrency c = curPrimary) { return M().House().GetPlayerBalance(c); }

  std::mutex FHookLock;
  std::vector<TAccountTransaction> FTransactions;
  std::vector<std::string> FCallbacks;
  TObjRef<TAccountData> FBob;
};

TEST_F(AccountBalanceTest, IncreaseAddsLogsRecordsAndMovesThePlayerTotal) {
  ASSERT_TRUE(Bob().IncBalance(A(40), "Test"));
  EXPECT_EQ(Bob().GetBalance(), A(40));
  EXPECT_EQ(Players(), A(40));
  EXPECT_TRUE(Bob().GetModified());
  // The log line reads: name, signed change, the word balance, the new total, then the source in
  // brackets.
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob +40 balance 40 (Test)"));
  ASSERT_EQ(FTransactions.size(), 1u);
  EXPECT_EQ(FTransactions[0].Currency, "Primary");
  EXPECT_EQ(FTransactions[0].Change, "40");
  EXPECT_EQ(FTransactions[0].Balance, "40");
  EXPECT_EQ(FTransactions[0].Source, "Test");
  // The server is offline: no callback.
  EXPECT_TRUE(FCallbacks.empty());

  // The log line rounds to two decimals, so raw 12345 appears as 1.23.
  ASSERT_TRUE(Bob().IncBalance2(Amount::FromRaw(12345), "Gift"));
  EXPECT_EQ(Bob().GetBalance2(), Amount::FromRaw(12345));
  EXPECT_EQ(Players(curSecondary), Amount::FromRaw(12345));
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob +1.23 balance2 1.23 (Gift)"));
  EXPECT_EQ(FTransactions.back().Currency, "Secondary");
  // The history keeps the exact amount.
  EXPECT_EQ(FTransactions.back().Change, "1.2345");
}

TEST_F(AccountBalanceTest, NegativeIncreaseDoesNothing) {
  // A negative increase is refused outright: it returns false, the balance is unchanged and no
  // transaction is recorded.
  EXPECT_FALSE(Bob().IncBalance(A(-5), "Test"));
  EXPECT_EQ(Bob().GetBalance(), Amount());
  EXPECT_TRUE(FTransactions.empty());
}

// Balance is the starting balance, Chips the amount asked for, Taken what DecBalance must return,
// After the balance left, and Line the expected log line.
struct TDecCase {
  const char* Name;
  int64_t Balance;
  int64_t Chips;
  TAllowNegative Mode;
  int64_t Taken;
  int64_t After;
  const char* Line;
};

class AccountDecTest : public AccountBalanceTest, public ::testing::WithParamInterface<TDecCase> {};

TEST_P(AccountDecTest, TakesWhatTheModeAllows) {
  const TDecCase& c = GetParam();
  // The test expects Players() to equal After, so LoadBalance leaves the player total alone and
  // the house total is raised by the same amount here.
  Bob().LoadBalance(A(c.Balance));
  ASSERT_TRUE(M().House().IncPlayerBalance(A(c.Balance)));
  EXPECT_EQ(Bob().DecBalance(A(c.Chips), "T", c.Mode), A(c.Taken));
  EXPECT_EQ(Bob().GetBalance(), A(c.After));
  EXPECT_EQ(Players(), A(c.After));
  EXPECT_TRUE(FCapture.HasEvent("Account", c.Line)) << c.Line;
  ASSERT_EQ(FTransactions.size(), 1u);
  // The transaction records minus what was taken, even when nothing was taken.
  EXPECT_EQ(FTransactions[0].Change, AmountToStr(A(-c.Taken)));
}

// Traced: SkipShort asks 50 of 40 and takes nothing; ZeroShort takes the 40 and stops at 0;
// AllowShort takes all 50 and leaves -10.
INSTANTIATE_TEST_SUITE_P(
    Modes, AccountDecTest,
    ::testing::Values(TDecCase{"SkipShort", 40, 50, negSkip, 0, 40, "bob -0 balance 40 (T)"},
                      TDecCase{"SkipEnough", 60, 50, negSkip, 50, 10, "bob -50 balance 10 (T)"},
                      TDecCase{"ZeroShort", 40, 50, negZero, 40, 0, "bob -40 balance 0 (T)"},
                      TDecCase{"ZeroEnough", 60, 50, negZero, 50, 10, "bob -50 balance 10 (T)"},
                      TDecCase{"AllowShort", 40, 50, negAllow, 50, -10, "bob -50 balance -10 (T)"},
                      // A debt is not forgiven by a withdrawal: nothing is taken and the
                      // balance stays where it was.
                      TDecCase{"ZeroOnDebt", -10, 5, negZero, 0, -10, "bob -0 balance -10 (T)"},
                      TDecCase{"SkipOnDebt", -10, 5, negSkip, 0, -10, "bob -0 balance -10 (T)"}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(AccountBalanceTest, SetReturnsTheNetAndLogsOnlyAChange) {
  ASSERT_TRUE(Bob().IncBalance(A(40), "T"));
  // The return value is the net change: 40 to 100 is +60, then 100 to 25 is -75.
  EXPECT_EQ(Bob().SetBalance(A(100), "Admin"), A(60));
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob set balance 100 net +60 (Admin)"));
  EXPECT_EQ(Bob().SetBalance(A(25), "Admin"), A(-75));
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob set balance 25 net -75 (Admin)"));
  EXPECT_EQ(Players(), A(25));
  // Setting the balance it already has returns zero and adds no event.
  const size_t events = FCapture.Events().size();
  EXPECT_EQ(Bob().SetBalance(A(25), "Admin"), Amount());
  EXPECT_EQ(FCapture.Events().size(), events);
}

TEST_F(AccountBalanceTest, ChangesOutOfRangeAreRefusedWhole) {
  // One unit below the limit, an increase of 2 would overflow and is refused whole with an error,
  // while an increase of 1 lands exactly on kMax.
  Bob().LoadBalance(kMax - A(1));
  ASSERT_TRUE(M().House().IncPlayerBalance(kMax - A(1)));
  EXPECT_FALSE(Bob().IncBalance(A(2), "T"));
  EXPECT_EQ(Bob().GetBalance(), kMax - A(1));
  EXPECT_TRUE(FCapture.HasError("change refused for bob"));
  EXPECT_TRUE(Bob().IncBalance(A(1), "T"));
  EXPECT_EQ(Bob().GetBalance(), kMax);
  EXPECT_EQ(Players(), kMax);

  // Another account may hold little, yet the player total is at its limit.
  auto ann = Create("ann");
  // The player total is already kMax, so even one raw unit into ann is refused.
  EXPECT_FALSE(ann->IncBalance(Amount::FromRaw(1), "T"));
  EXPECT_EQ(ann->GetBalance(), Amount());
  EXPECT_EQ(Players(), kMax);

  // A set to the lowest value is fine (the total comes back into range);
  // then negAllow below it and a set whose net leaves the range are not.
  EXPECT_EQ(ann->SetBalance(kMin, "T"), kMin);
  // kMax plus kMin is raw -1, back inside the range.
  EXPECT_EQ(Players(), kMax + kMin);
  // The balance cannot go below kMin, so negAllow takes nothing; a set to kMax would need a net of
  // kMax minus kMin, outside the range, so it returns zero.
  EXPECT_EQ(ann->DecBalance(A(1), "T", negAllow), Amount());
  EXPECT_EQ(ann->GetBalance(), kMin);
  EXPECT_EQ(ann->SetBalance(kMax, "T"), Amount());
  EXPECT_EQ(ann->GetBalance(), kMin);
  EXPECT_EQ(Players(), kMax + kMin);
}

TEST_F(AccountBalanceTest, ChangeNoticesAndCallbacksOnlyForRealChanges) {
  // The queue is drained first so that only this test's notices are counted; the zero increase
  // that follows succeeds but queues nothing.
  TGUIUpdate& gui = GUIAccounts();
  std::string command, key;
  while (gui.QueueNext(command, key)) {
  }
  ASSERT_TRUE(Bob().IncBalance(Amount(), "T"));
  EXPECT_EQ(gui.QueueCount(), 0);
  ASSERT_TRUE(Bob().IncBalance(A(3), "T"));
  ASSERT_TRUE(gui.QueueNext(command, key));
  EXPECT_EQ(command + "=" + key, "Ref=bob");

  // Callbacks are sent only while the server is running and both settings are on.
  TSettingOverride enable(vtCallbackEnable, "Yes");
  TSettingOverride balance(vtCallbackBalance, "Yes");
  RunState().SetRunning(true);
  ASSERT_TRUE(Bob().IncBalance(A(2), "Table 1"));
  EXPECT_EQ(Bob().DecBalance(A(1), "Table 1", negSkip), A(1));
  EXPECT_TRUE(Bob().IncBalance2(A(1), "Table 2"));  // CallbackBalance2 is off
  RunState().SetRunning(false);
  ASSERT_EQ(FCallbacks.size(), 2u);
  // Records are Key=Value pairs separated by \r; the balance runs 3 + 2 = 5, then 5 - 1 = 4.
  EXPECT_EQ(FCallbacks[0], "Event=Balance\rPlayer=bob\rChange=2\rBalance=5\rSource=Table 1");
  EXPECT_EQ(FCallbacks[1], "Event=Balance\rPlayer=bob\rChange=-1\rBalance=4\rSource=Table 1");
}

TEST_F(AccountBalanceTest, PayToHouseAndBackMovesBothSidesAndQueuesThemTogether) {
  ASSERT_TRUE(Bob().IncBalance(A(100), "T"));
  // The master account is lowered by the same 100, so house and player totals sum to zero at the
  // end.
  M().House().IncMasterBalance(A(-100), "T");
  EXPECT_EQ(Bob().PayToHouse(curPrimary, A(30), negSkip, "Table 1", haRing, "bob joins Table 1"),
            A(30));
  EXPECT_EQ(M().House().GetRingBalance(), A(30));
  EXPECT_EQ(Bob().GetBalance(), A(70));
  EXPECT_FALSE(Bob().GetModified());  // queued with the house row
  EXPECT_TRUE(FCapture.HasEvent("House", "Ring +30 balance 30 (bob joins Table 1)"));
  // Asking 80 of the 70 left, with negSkip, takes nothing and leaves the ring balance at 30.
  EXPECT_EQ(Bob().PayToHouse(curPrimary, A(80), negSkip, "Table 1", haRing, "x"), Amount());
  EXPECT_EQ(M().House().GetRingBalance(), A(30));

  ASSERT_TRUE(Bob().PayFromHouse(curPrimary, A(30), "Table 1", haRing, "bob leaves Table 1"));
  EXPECT_TRUE(FCapture.HasEvent("House", "Ring -30 balance 0 (bob leaves Table 1)"));
  const THouseTotals totals = M().House().GetAll();
  EXPECT_EQ(totals.House() + totals.Players, Amount());

  // The house side out of range refuses the player side too.
  M().House().SetTourneyBalance(kMax, "T");
  // With the tourney balance at kMax the house side would overflow, so the player side is not
  // charged either; bob is at 100 after paying 30 in and receiving 30 back.
  EXPECT_EQ(Bob().PayToHouse(curPrimary, A(1), negSkip, "Reg", haTourney, "x"), Amount());
  EXPECT_EQ(Bob().GetBalance(), A(100));
  EXPECT_EQ(Players(), A(100));
}

TEST_F(AccountBalanceTest, TransferIsAllOrNothing) {
  auto ann = Create("ann");
  ASSERT_TRUE(Bob().IncBalance(A(50), "T"));
  // Each refusal leaves both balances untouched; a successful transfer returns an empty message.
  EXPECT_EQ(TAccountData::TransferBalance(Bob(), *ann, curPrimary, A(60), "to", "from"),
            "Specified amount exceeds your account balance");
  EXPECT_EQ(TAccountData::TransferBalance(Bob(), Bob(), curPrimary, A(1), "to", "from"),
            "Cannot transfer chips to yourself");
  EXPECT_EQ(TAccountData::TransferBalance(Bob(), *ann, curPrimary, A(-1), "to", "from"),
            "Invalid amount");
  ann->LoadBalance(kMax);
  // ann at kMax cannot receive even 1, and bob keeps his 50.
  EXPECT_EQ(TAccountData::TransferBalance(Bob(), *ann, curPrimary, A(1), "to", "from"),
            "Amount out of range");
  ann->LoadBalance(Amount());
  EXPECT_EQ(TAccountData::TransferBalance(Bob(), *ann, curPrimary, A(50), "Transfer to ann",
                                          "Transfer from bob"),
            "");
  EXPECT_EQ(Bob().GetBalance(), Amount());
  EXPECT_EQ(ann->GetBalance(), A(50));
  // A transfer between players leaves the player total unchanged at 50.
  EXPECT_EQ(Players(), A(50));
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob -50 balance 0 (Transfer to ann)"));
  EXPECT_TRUE(FCapture.HasEvent("Account", "ann +50 balance 50 (Transfer from bob)"));
}

TEST_F(AccountBalanceTest, DeletedAccountRefusesEveryLaterChange) {
  ASSERT_TRUE(Bob().IncBalance(A(10), "T"));
  ASSERT_TRUE(Bob().IncBalance2(A(3), "T"));
  Amount balance, balance2;
  // The lookup with "BOB" finds bob, so account names match regardless of case; this reference
  // stays held past the deletion.
  TObjRef<TAccountData> held = M().GetAccount("BOB");
  ASSERT_TRUE(M().DeleteAccount("bob", "Test bob", balance, balance2));
  EXPECT_EQ(balance, A(10));
  EXPECT_EQ(balance2, A(3));
  EXPECT_EQ(Players(), Amount());
  EXPECT_EQ(Players(curSecondary), Amount());
  // The balances went back to the master accounts.
  EXPECT_EQ(M().House().GetMasterBalance(), A(10));
  EXPECT_EQ(M().House().GetMasterBalance2(), A(3));
  EXPECT_TRUE(FCapture.HasEvent("House", "Master +10 balance 10 (Test bob)"));
  EXPECT_TRUE(FCapture.HasEvent("Account", "Account deleted for bob with balance 10 balance2 3"));
  EXPECT_FALSE(M().GetAccount("bob"));
  // A thread that still holds the record cannot bring money or the row back.
  EXPECT_FALSE(held->IncBalance(A(5), "late"));
  // Late changes through the held record are refused, and its save does not bring the row back
  // after the reopen.
  EXPECT_EQ(held->DecBalance(A(5), "late", negAllow), Amount());
  held->SaveAccount();
  M().Flush();
  Open();
  EXPECT_FALSE(M().GetAccount("bob"));
  EXPECT_EQ(M().House().GetPlayerBalance(), Amount());
  EXPECT_EQ(M().House().GetMasterBalance(), A(10));
  EXPECT_EQ(M().House().GetMasterBalance2(), A(3));
}

TEST_F(AccountBalanceTest, RakeAndFeesAccumulate) {
  // IncRake takes two amounts, read back through GetERake and GetPRake; the values survive
  // SaveAccount, Flush and Open.
  EXPECT_TRUE(Bob().IncRake(A(1), Amount::FromRaw(3333)));
  EXPECT_TRUE(Bob().IncRake2(A(2), A(2)));
  EXPECT_TRUE(Bob().IncFees(A(5)));
  EXPECT_EQ(Bob().GetERake(curPrimary), A(1));
  EXPECT_EQ(Bob().GetPRake(curPrimary), Amount::FromRaw(3333));
  EXPECT_EQ(Bob().GetERake(curSecondary), A(2));
  EXPECT_EQ(Bob().GetTFees(curPrimary), A(5));
  Bob().SaveAccount();
  M().Flush();
  Open();
  auto bob = M().GetAccount("bob");
  EXPECT_EQ(bob->GetPRake(curPrimary), Amount::FromRaw(3333));
  // 5 plus kMax leaves the range, so the fee increase is refused.
  EXPECT_FALSE(bob->IncFees(kMax));
}

}  // namespace
}  // namespace q7::test
