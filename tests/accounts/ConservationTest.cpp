// Chips never appear or vanish: thousands of transfers, buy-ins, refunds,
// registrations and admin changes from several threads leave the sum of all
// balances plus the house accounts where it was, in memory and after a
// restart that reads Accounts.db again.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "AccountsFixture.h"

namespace q7::test {
namespace {

constexpr int kAccounts = 64;
constexpr int kThreads = 4;
constexpr int kOpsPerThread = 3000;

class ConservationTest : public AccountsFixture {
 protected:
  // Sum of the balances of the listed accounts.
  Amount SumOfBalances(TCurrency c) {
    Amount sum;
    auto view = M().List().LockList();
    for (int i = 0; i < view.Count(); ++i) sum += view.Object(i)->GetBalanceOf(c);
    return sum;
  }
  void ExpectConserved(const char* when) {
    for (TCurrency c : {curPrimary, curSecondary}) {
      const THouseTotals t = M().House().GetAll(c);
      EXPECT_EQ(t.Players, SumOfBalances(c)) << when << " currency " << int(c);
      EXPECT_EQ(t.House() + t.Players, Amount()) << when << " currency " << int(c);
    }
  }
};

void RandomWork(TAccountsManager& m, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Amounts from a unit of 0.0001 up to 50, sub-cent digits included.
  auto amount = [&] { return Amount::FromRaw(1 + static_cast<int64_t>(rng() % 500000)); };
  const THouseAccount houses[] = {haRing, haTourney, haFee, haRake};
  for (int op = 0; op < kOpsPerThread; ++op) {
    const TCurrency c = pick(4) == 0 ? curSecondary : curPrimary;
    auto a = m.GetAccount("pl" + std::to_string(pick(kAccounts)));
    auto b = m.GetAccount("pl" + std::to_string(pick(kAccounts)));
    switch (pick(7)) {
      case 0:
      case 1:
        (void)TAccountData::TransferBalance(*a, *b, c, amount(), "Transfer to", "Transfer from");
        break;
      case 2:  // buy-in or registration, queued together with the house row
        a->PayToHouse(c, amount(), pick(2) ? negSkip : negZero, "Table", houses[pick(4)], "join");
        break;
      case 3:  // leave or refund
        (void)a->PayFromHouse(c, amount(), "Table", houses[pick(3)], "leave");
        break;
      case 4: {  // the callers' two-step form: take, then book the amount taken
        const Amount taken = a->DecBalanceOf(c, amount(), "rebuy", negAllow);
        m.House().IncBalance(haRing, c, taken, "rebuy");
        a->SaveAccount();
        break;
      }
      case 5: {  // admin set: the net is charged to the master account
        const Amount net = a->SetBalanceOf(c, amount(), "Admin");
        m.House().IncBalance(haMaster, c, -net, "Admin");
        a->SaveAccount();
        break;
      }
      case 6: {  // rake moves between house accounts
        const Amount rake = amount();
        m.House().IncBalance(haRing, c, -rake, "Rake");
        m.House().IncBalance(haRake, c, rake, "Rake");
        break;
      }
    }
  }
}

TEST_F(ConservationTest, RandomMovesFromManyThreadsKeepTheTotal) {
  Open();
  for (int i = 0; i < kAccounts; ++i) {
    auto account = Create("pl" + std::to_string(i));
    for (TCurrency c : {curPrimary, curSecondary})
      ASSERT_TRUE(account->PayFromHouse(c, Amount::FromUnits(1000), "Start", haMaster, "Start"));
  }
  ExpectConserved("after the start");

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(RandomWork, std::ref(M()), 1234u + t);
  for (auto& thread : threads) thread.join();
  ExpectConserved("in memory");

  THouseTotals before[kCurrencyCount] = {M().House().GetAll(curPrimary),
                                         M().House().GetAll(curSecondary)};
  Open();  // stops the old manager (which saves what is modified) and reads the file again
  ExpectConserved("after the restart");
  for (TCurrency c : {curPrimary, curSecondary}) {
    const THouseTotals after = M().House().GetAll(c);
    EXPECT_EQ(after.Master, before[c].Master);
    EXPECT_EQ(after.Ring, before[c].Ring);
    EXPECT_EQ(after.Rake, before[c].Rake);
    EXPECT_EQ(after.Tourney, before[c].Tourney);
    EXPECT_EQ(after.Fee, before[c].Fee);
    EXPECT_EQ(after.Players, before[c].Players);
  }
  EXPECT_EQ(M().List().Count(), kAccounts);
  EXPECT_TRUE(FCapture.Errors().empty());
}

}  // namespace
}  // namespace q7::test
