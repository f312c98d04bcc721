// The house accounts: log line shapes, nets, sequence numbers, storage and
// the start-up report.
#include <gtest/gtest.h>

#include <limits>

#include "AccountsFixture.h"
#include "cards/Generator.h"

namespace q7::test {
namespace {

// Builds an amount of whole units.
Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

class HouseAccountsTest : public AccountsFixture {};

TEST_F(HouseAccountsTest, NewFileStartsAtZeroAndTheFirstHandIsOne) {
  THouseAccounts& house = Open(true).House();
  for (TCurrency c : {curPrimary, curSecondary}) {
    const THouseTotals t = house.GetAll(c);
    EXPECT_EQ(t.House(), Amount());
    EXPECT_EQ(t.Players, Amount());
  }
  // With the generator seeded by a fixed key, hand numbers from Shuffle52 and tourney numbers both
  // start at 1. After the flush and reopen they go on at 3 and 2, so both counters are stored.
  SeedGeneratorWithKey(std::vector<uint8_t>(32, 1));
  TCardDeck deck{};
  EXPECT_EQ(Shuffle52(deck), 1);
  EXPECT_EQ(Shuffle52(deck), 2);
  EXPECT_EQ(house.NextTourneyNumber(), 1);
  M().Flush();
  // The numbers go on from where they were after a restart.
  Open(true);
  EXPECT_EQ(Shuffle52(deck), 3);
  EXPECT_EQ(M().House().NextTourneyNumber(), 2);
}

TEST_F(HouseAccountsTest, IncreaseAndSetLogTheirShapes) {
  THouseAccounts& house = Open().House();
  // An increase returns the new balance and logs the name, the signed change, the balance and the
  // reason in brackets.
  EXPECT_EQ(house.IncRakeBalance(A(20), "hand 1"), A(20));
  EXPECT_TRUE(FCapture.HasEvent("House", "Rake +20 balance 20 (hand 1)"));
  EXPECT_EQ(house.IncRakeBalance(A(-5), "fix"), A(15));
  EXPECT_TRUE(FCapture.HasEvent("House", "Rake -5 balance 15 (fix)"));
  EXPECT_EQ(house.IncMasterBalance(A(40), "x"), A(40));
  // A set returns the net change, here 100 - 40 = 60, and logs it as "net +60".
  EXPECT_EQ(house.SetMasterBalance(A(100), "Admin: root"), A(60));
  EXPECT_TRUE(FCapture.HasEvent("House", "Master set balance 100 net +60 (Admin: root)"));
  // Accounts in the second currency carry a "2" in their log text, and the rake set uses the words
  // "Rake account".
  EXPECT_EQ(house.SetRakeBalance2(A(-3), "Admin: root"), A(-3));
  EXPECT_TRUE(FCapture.HasEvent("House", "Rake account set balance2 -3 net -3 (Admin: root)"));
  EXPECT_EQ(house.IncFeeBalance2(A(7), "reg"), A(7));
  EXPECT_TRUE(FCapture.HasEvent("House", "Entry Fee2 +7 balance 7 (reg)"));
  EXPECT_EQ(house.IncTourneyBalance(Amount(), "none"), Amount());
  EXPECT_TRUE(FCapture.HasEvent("House", "Tourney +0 balance 0 (none)"));

  const Amount max = Amount::FromRaw(std::numeric_limits<int64_t>::max());
  // Adding 1 to the largest raw value would overflow, so the change is refused with an error and
  // the balance stays at the maximum. Setting -1 would need a net of -1 - max, which is also out
  // of range, so it returns zero and changes nothing.
  EXPECT_EQ(house.IncRingBalance(max, "big"), max);
  EXPECT_EQ(house.IncRingBalance(A(1), "more"), max);
  EXPECT_TRUE(FCapture.HasError("House Ring balance change refused"));
  EXPECT_EQ(house.SetRingBalance(A(-1), "flip"), Amount());  // net out of range
  EXPECT_EQ(house.GetRingBalance(), max);

  // Every change was queued: a restart reads the same figures.
  M().Flush();
  THouseAccounts& again = Open().House();
  EXPECT_EQ(again.GetMasterBalance(), A(100));
  EXPECT_EQ(again.GetRakeBalance(), A(15));
  EXPECT_EQ(again.GetRakeBalance2(), A(-3));
  EXPECT_EQ(again.GetFeeBalance2(), A(7));
  EXPECT_EQ(again.GetRingBalance(), max);
}

TEST_F(HouseAccountsTest, ChipsLeftOnTablesAreReportedAtStartup) {
  THouseAccounts& house = Open().House();
  // The report logs each table account left nonzero at startup: Ring 12, Ring2 -1 and Tourney 5.
  // No Tourney2 error is expected for its -5.
  house.IncRingBalance(A(12), "seat");
  house.IncRingBalance2(A(-1), "seat");
  house.IncTourneyBalance(A(5), "reg");
  house.IncTourneyBalance2(A(-5), "paid");  // below zero is not reported
  M().Flush();
  Open().House().ReportStartupBalances();
  EXPECT_TRUE(FCapture.HasError("Unexpected balance (12) in House Ring account at startup"));
  EXPECT_TRUE(FCapture.HasError("Unexpected balance (-1) in House Ring2 account at startup"));
  EXPECT_TRUE(FCapture.HasError("Unexpected balance (5) in House Tourney account at startup"));
  EXPECT_FALSE(FCapture.HasError("Tourney2 account"));
}

TEST_F(HouseAccountsTest, ConcurrentChangesStoreTheLatestValue) {
  THouseAccounts& house = Open().House();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Four threads each add 2000 raw units. The total of 8000 shows no increment is lost, and the
    // reopened file holds that final value.
    threads.emplace_back([&house] {
      for (int i = 0; i < 2000; ++i) house.IncRakeBalance(Amount::FromRaw(1), "t");
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(house.GetRakeBalance(), Amount::FromRaw(8000));
  M().Flush();
  EXPECT_EQ(Open().House().GetRakeBalance(), Amount::FromRaw(8000));
}

// A deleted account's money and the deletion go to the file together: a
// crash between two batches would have lost the balances.
TEST_F(HouseAccountsTest, ADeletedAccountsBalancesReturnInTheDeletionsBatch) {
  THouseAccounts& house = Open().House();
  ASSERT_TRUE(house.IncPlayerBalance(curPrimary, A(10)));
  ASSERT_TRUE(house.IncPlayerBalance(curSecondary, A(3)));
  std::vector<std::vector<THouseAccounts::TEntry>> batches;
  // Each batch that would go to the writer is captured here instead, so the test can check its
  // contents.
  house.SetQueue([&batches](std::vector<THouseAccounts::TEntry> entries) { batches.push_back(std::move(entries)); });
  std::array<THouseShare, kCurrencyCount> shares;
  // The deleted account's balances move to the master accounts in both currencies, and the player
  // totals drop by the same amounts. The given entries and the two master updates go out in a
  // single batch, and shares receives the new balances.
  ASSERT_TRUE(house.ReturnToMaster({A(10), A(3)}, shares, {{"PlayerDelete", "bob"}}));
  ASSERT_EQ(batches.size(), 1u);
  const std::vector<THouseAccounts::TEntry> expected = {
      {"PlayerDelete", "bob"}, {"HouseUpdate", "MasterAccount", "10"}, {"HouseUpdate", "MasterAccount2", "3"}};
  EXPECT_EQ(batches[0], expected);
  EXPECT_EQ(house.GetMasterBalance(), A(10));
  EXPECT_EQ(house.GetMasterBalance2(), A(3));
  EXPECT_EQ(house.GetPlayerBalance(curPrimary), Amount());
  EXPECT_EQ(shares[curSecondary].NewBalance, A(3));

  // A sum out of range changes nothing and queues nothing.
  house.IncMasterBalance2(Amount::FromRaw(std::numeric_limits<int64_t>::max() - A(3).Raw()), "fill");
  const size_t queued = batches.size();
  ASSERT_TRUE(house.IncPlayerBalance(curPrimary, A(1)));
  ASSERT_TRUE(house.IncPlayerBalance(curSecondary, A(1)));
  EXPECT_FALSE(house.ReturnToMaster({A(1), A(1)}, shares, {{"PlayerDelete", "ann"}}));
  EXPECT_EQ(batches.size(), queued);
  EXPECT_EQ(house.GetMasterBalance(), A(10));
  EXPECT_EQ(house.GetPlayerBalance(curPrimary), A(1));
}

}  // namespace
}  // namespace q7::test
