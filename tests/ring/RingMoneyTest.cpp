// Money at a ring table under a manual clock: rebuys, automatic top-ups,
// sit-out and reservation expiry, leaving during a hand, closing in the
// middle of a hand; after each, accounts and house balances add up.
#include <atomic>
#include <thread>

#include "ring/RingFixture.h"

namespace q7::test {
namespace {

// Adds nothing to RingFixture. Each test builds its players and table through the fixture's
// helpers and ends by checking that accounts, table and house still add up.
class RingMoneyTest : public RingFixture {};

// Each case buys in for 1000 from a 5000 balance, drops the stack to Stack and asks to add chips.
// The balance then loses exactly what was added. For example, {300, "150", 450} leaves 5000 - 1000
// - 150 = 3850. "Min" lifts 300 to 400, and "Max" or "Last" aims at 1000. Text that is not a
// number, or a negative amount, adds nothing.
TEST_F(RingMoneyTest, RebuysMinMaxLastAndAmounts) {
  struct TCase {
    int64_t Stack;
    const char* Request;
    int64_t After;
  } cases[] = {
      {700, "Max", 1000},                       // adds 300
      {700, "500", 1000},                       // lowered to a target of 1000
      {450, "Min", 450},                        // the minimum is below the stack: nothing
      {300, "Min", 400},  {300, "Last", 1000},  // the buy-in target was 1000
      {300, "150", 450},  {300, "abc", 300},   {300, "-50", 300},
  };
  // A fresh player name per case keeps one case's balance from carrying into the next.
  int i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Request);
    const std::string name = "Player" + std::to_string(i++);
    Player(name, A(5000));
    Table();
    Sit(name, 1, 1000);
    // Lose chips in a "hand": the house keeps what the stack lost.
    SeatOf(1).Chips = A(c.Stack);
    FTable->SaveCrashList();
    Do("Command=AddChips|Player=" + name + "|Amount=" + c.Request);
    EXPECT_EQ(SeatOf(1).Chips, A(c.After));
    EXPECT_EQ(Balance(name), A(5000 - 1000 - (c.After - c.Stack)));
    EXPECT_EQ(FTable->CrashList().Get(name), A(c.After));
    // No hand is running, so the rebuy is applied at once and nothing is left pending in Rebuy.
    EXPECT_TRUE(SeatOf(1).Rebuy.empty());
    // Unseating pays the stack back before the next case checks the totals.
    Do("Command=UnseatPlayer|Player=" + name);
    ExpectTotalsZero();
  }
}

// Ann buys in 600 and tops up to 1000, leaving 300 in her account. A loss of 200 is refilled from
// that 300, leaving 100. A later loss of 400 can only be refilled by the last 100, which gives a
// 600 stack. With nothing left in the account, the next service turns AutoRebuy off and tells her
// why.
TEST_F(RingMoneyTest, AutomaticRebuyTopsUpUntilTheBalanceRunsOut) {
  Player("Ann", A(1300));
  Table();
  Sit("Ann", 1, 600);
  Do("Command=AddChips|Player=Ann|Amount=Max|AutoRebuy=Yes");
  EXPECT_EQ(SeatOf(1).Chips, A(1000));
  EXPECT_EQ(SeatOf(1).AutoRebuy, A(1000));
  SeatOf(1).Chips = A(800);  // lost 200
  FTable->SaveCrashList();
  // ServiceTable is where the automatic top-up happens; the stack alone changing does nothing.
  FTable->ServiceTable();
  EXPECT_EQ(SeatOf(1).Chips, A(1000));
  EXPECT_EQ(Balance("Ann"), A(100));
  SeatOf(1).Chips = A(500);
  FTable->SaveCrashList();
  FTable->ServiceTable();  // 500 + the last 100 is above the minimum
  EXPECT_EQ(SeatOf(1).Chips, A(600));
  EXPECT_EQ(Balance("Ann"), A(0));
  FTable->ServiceTable();  // nothing left: the top-up switches off
  EXPECT_EQ(SeatOf(1).AutoRebuy, Amount());
  EXPECT_NE(FTable->LastMessage().find("Your current balance is"), std::string::npos);
  // The 700 lost went to other players (not seated here) and stays with the house.
  ExpectTotalsZero();
  // All Ann bought in, 600 + 400 + 200 + 100 = 1300, is still counted in the ring total: 600 on
  // the table and the 700 lost.
  EXPECT_EQ(Ring(), A(1300));
}

// The sit-out limit here is ten minutes: nine leave Ann seated, and one more unseats her and
// returns her 500.
TEST_F(RingMoneyTest, ASitOutExpiresAfterTheSitoutMinutes) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  TRingGame& table = Table();
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 500);
  SeatOf(1).Status = ssSitOut;
  SeatOf(1).SitoutStart = FClock.Now();
  FClock.Advance(std::chrono::minutes(9));
  table.RemoveExpired();
  EXPECT_EQ(SeatOf(1).Player, "Ann");
  FClock.Advance(std::chrono::minutes(1));
  table.RemoveExpired();
  EXPECT_TRUE(SeatOf(1).IsEmpty());
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_NE(FLog->GetAllEvents().find("Ann removed from Oak via sitout timer"), std::string::npos);
  ExpectMoneyExact();
}

// With a relaxed sit-out and a single seat, thirty minutes alone do not unseat Ann. Only Bob
// joining the waiting list lets RemoveExpired free the seat. ServiceTable then gives the seat to
// Bob.
TEST_F(RingMoneyTest, ARelaxedSitOutStaysUntilSomebodyWaits) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  TRingGameConfig config = Config();
  config.SitoutRelaxed = true;
  config.Seats = 1;
  TRingGame& table = Table(config);
  Sit("Ann", 1, 500);
  SeatOf(1).Status = ssSitOut;
  SeatOf(1).SitoutStart = FClock.Now();
  FClock.Advance(std::chrono::minutes(30));
  table.RemoveExpired();
  EXPECT_EQ(SeatOf(1).Player, "Ann");
  Do("Command=Register|Player=Bob");
  table.RemoveExpired();
  EXPECT_EQ(Balance("Ann"), A(1000));
  table.ServiceTable();
  EXPECT_EQ(SeatOf(1).Player, "Bob");  // invited to the freed seat
}

// The reservation lasts 30 seconds: at 29 it holds, and at 30 it is gone. No buy-in was taken, so
// the balance never moves.
TEST_F(RingMoneyTest, AnUnansweredReservationExpiresWithTheInviteSeconds) {
  Player("Ann", A(1000));
  TRingGame& table = Table();
  Do("Command=SeatRequest|Player=Ann|Seat=4");
  FClock.Advance(std::chrono::seconds(29));
  table.RemoveExpired();
  EXPECT_EQ(SeatOf(4).Status, ssReserved);
  FClock.Advance(std::chrono::seconds(1));
  table.RemoveExpired();
  EXPECT_TRUE(SeatOf(4).IsEmpty());
  EXPECT_EQ(Balance("Ann"), A(1000));
}

// Each idle pass lets the jumping clock leap to the next deadline. The elapsed ticks, exactly
// 30000, show it landed on the reservation's expiry without overshooting.
TEST_F(RingMoneyTest, TheIdleTableSleepsUntilTheNextExpiry) {
  Player("Ann", A(1000));
  TRingGame& table = Table();
  Do("Command=SeatRequest|Player=Ann|Seat=4");
  const uint32_t start = FClock.TickCount();
  // The jumping timer moves the clock to the deadline of the reservation.
  for (int pass = 0; pass < 5 && !SeatOf(4).IsEmpty(); ++pass) table.IdlePass();
  EXPECT_TRUE(SeatOf(4).IsEmpty());
  // TickCount counts milliseconds here, so 30000 matches the 30-second reservation.
  EXPECT_EQ(FClock.TickCount() - start, 30000u);
}

// During a hand, leaving only marks the seat ssRemove and keeps the chips at the table. The payout
// waits for UnseatPlayer after the hand: 500 left in the account plus the 600 won gives 1100. The
// crash file then holds only Bob.
TEST_F(RingMoneyTest, LeavingDuringAHandWaitsForItsEnd) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  Table();
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 500);
  // Marks a hand as running, which is what makes UnseatPlayer defer.
  TRingGameTestAccess::SetInHand(*FTable, true);
  SeatOf(1).Cards = {1, 2};
  SeatOf(1).Chips = A(400);
  SeatOf(1).Bet = A(100);
  Do("Command=UnseatPlayer|Player=Ann");
  EXPECT_EQ(SeatOf(1).Status, ssRemove);
  EXPECT_EQ(Balance("Ann"), A(500));
  // Ann wins Bob's 100: the hand ends and unseats her.
  SeatOf(1).Cards = {};
  SeatOf(1).Bet = Amount();
  SeatOf(1).Chips = A(600);
  SeatOf(2).Chips = A(400);
  FTable->UnseatPlayer(1);
  EXPECT_TRUE(SeatOf(1).IsEmpty());
  EXPECT_EQ(Balance("Ann"), A(1100));
  EXPECT_EQ(CrashFile(), "Bob=400\r\n");
  ExpectMoneyExact();
}

// The crash list keeps the stacks from the start of the hand, so closing mid-hand pays those back.
// Ann gets 500 + 500, Bob 700 + 300, and Cid 900 + 100, each ending at 1000.
TEST_F(RingMoneyTest, ClosingInTheMiddleOfAHandReturnsTheStacksOfItsStart) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  Player("Cid", A(1000));
  TRingGame& table = Table();
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 700);
  Sit("Cid", 3, 400);
  TRingGameTestAccess::SetInHand(table, true);
  SeatOf(1).Chips = A(300);  // 200 in the pot
  SeatOf(2).Chips = A(500);  // 200 in the pot
  SeatOf(3).Chips = A(400);  // folded, then rebuys and leaves
  Do("Command=AddChips|Player=Cid|Amount=Max");
  EXPECT_EQ(SeatOf(3).Chips, A(1000));
  SeatOf(3).Chips = A(900);  // ... after putting 100 in the pot
  Do("Command=UnseatPlayer|Player=Cid");
  EXPECT_EQ(Balance("Cid"), A(900));
  // Ann and Bob still show their starting stacks despite 200 each in the pot. Cid's entry is the
  // 100 he left in the pot: his 1000 after the rebuy minus the 900 paid out.
  EXPECT_EQ(CrashFile(), "Ann=500\r\nBob=700\r\nCid=100\r\n");
  table.StopGameNow("Test");
  table.CloseTable();
  EXPECT_EQ(table.Status(), rsClosed);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(Balance("Bob"), A(1000));
  EXPECT_EQ(Balance("Cid"), A(1000));
  EXPECT_EQ(Ring(), Amount());
  EXPECT_FALSE(std::filesystem::exists(FDataFolder + "CrashProtect/Ring-P-Oak.dat"));
  EXPECT_EQ(HeldRow(), "");
  ExpectMoneyExact();
}

// 595 + 400 + 5 raked = 1000, the two buy-ins. The rake goes to the house in the same step that
// saves the settled list to both the file and the held row.
TEST_F(RingMoneyTest, TheRakeOfAHandMovesWithTheSettledList) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  Table();
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 500);
  SeatOf(1).Chips = A(595);  // won 100 of Bob's, 5 raked
  SeatOf(2).Chips = A(400);
  FTable->RakeToHouse(A(5));
  FTable->SaveCrashList();
  EXPECT_EQ(CrashFile(), "Ann=595\r\nBob=400\r\n");
  EXPECT_EQ(HeldRow(), "Ann=595\r\nBob=400\r\n");
  EXPECT_EQ(FAccounts->House().GetRakeBalance(), A(5));
  ExpectMoneyExact();
}

TEST_F(RingMoneyTest, WithoutCrashRecoveryNoFileIsWritten) {
  Set(vtCrashRecovery, "No");
  Player("Ann", A(1000));
  Table();
  Sit("Ann", 1, 500);
  EXPECT_FALSE(std::filesystem::exists(FDataFolder + "CrashProtect/Ring-P-Oak.dat"));
  // "(none)" for a table that never kept a list, unlike the "" a closed table leaves.
  EXPECT_EQ(HeldRow(), "(none)");
  ExpectMoneyExact();
}

// The slashes of the name are written as %2F in both the file name and the held row key, so the
// file cannot leave CrashProtect.
TEST_F(RingMoneyTest, ATableNameWithPathCharactersStaysInTheCrashFolder) {
  Player("Ann", A(1000));
  Table(Config("../High/Low"));
  Sit("Ann", 1, 500);
  EXPECT_EQ(CrashFile("Ring-P-..%2FHigh%2FLow.dat"), "Ann=500\r\n");
  EXPECT_EQ(HeldRow("Ring-P-..%2FHigh%2FLow"), "Ann=500\r\n");
}

// One thread buys in, tops up and leaves 40 times while this one keeps reading. Chips in play plus
// the account balance must be 1000 on every read.
TEST_F(RingMoneyTest, ABalanceReadNeverCountsChipsOnTheirWayTwice) {
  Player("Ann", A(1000));
  TRingGame& table = Table();
  std::atomic<bool> done{false};
  // The table thread: buy-ins, rebuys and leaves, over and over.
  std::thread play([&] {
    for (int i = 0; i < 40; ++i) {
      Sit("Ann", 1, 600);
      Do("Command=AddChips|Player=Ann|Amount=Max");
      Do("Command=UnseatPlayer|Player=Ann");
    }
    done = true;
  });
  TObjRef<TAccountData> account = FAccounts->GetAccount("Ann");
  int reads = 0, wrong = 0;
  while (!done) {
    Amount available;
    const auto inPlay =
        TRingGame::ChipsInPlay({&table}, "ann", [&] { available = account->GetBalance(); });
    ++reads;
    if (available + inPlay[curPrimary] != A(1000)) ++wrong;
  }
  play.join();
  EXPECT_EQ(wrong, 0) << "of " << reads << " reads";
  EXPECT_EQ(Balance("Ann"), A(1000));
  ExpectMoneyExact();
}

}  // namespace
}  // namespace q7::test
