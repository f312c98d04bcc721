// Seating at a ring table driven by hand under a manual clock: seat
// requests, buy-ins and their refusals, the waiting list, leaving and the
// rathole rule, with the money checked after each step.
#include "ring/RingFixture.h"

namespace q7::test {
namespace {

// Adds nothing to RingFixture; each test below builds its table, accounts and seats through the
// fixture's helpers and sends commands as pipe-separated Name=Value text through Do.
class RingSeatingTest : public RingFixture {};

// A seat goes through two steps: SeatRequest only reserves it, and SeatPlayer with a buy-in turns
// the reservation into a seated stack and moves the money.
TEST_F(RingSeatingTest, ASeatRequestReservesAndTheBuyInSeats) {
  Player("Ann", A(1000));
  TRingGame& table = Table();
  Do("Command=SeatRequest|Player=Ann|Seat=3|IP=10.0.0.1");
  EXPECT_EQ(SeatOf(3).Status, ssReserved);
  // PlayerToSeat ignores letter case, as the upper-case query after the buy-in shows, so the 0
  // here comes from the seat being only reserved.
  EXPECT_EQ(table.PlayerToSeat("ann"), 0);  // a reservation is not a seat yet
  // A new player sits out, waiting for the big blind and owing one; 500 of Ann's 1000 leaves her
  // account and becomes the table's ring total.
  Do("Command=SeatPlayer|Player=Ann|BuyIn=500|AutoRebuy=No");
  EXPECT_EQ(SeatOf(3).Status, ssSkip);
  EXPECT_TRUE(SeatOf(3).WaitForBigBlind);
  EXPECT_TRUE(SeatOf(3).OweBB);
  EXPECT_EQ(SeatOf(3).Chips, A(500));
  EXPECT_EQ(table.PlayerToSeat("ANN"), 3);
  EXPECT_EQ(Balance("Ann"), A(500));
  EXPECT_EQ(Ring(), A(500));
  // Each seated player is held as a "Name=chips" line ending in CRLF, both in the crash-protection
  // file and in the held row, and without the line end in the balance packet.
  EXPECT_EQ(CrashFile(), "Ann=500\r\n");
  EXPECT_EQ(HeldRow(), "Ann=500\r\n");
  EXPECT_EQ(table.GetBalancePacket(), "Ann=500");
  ExpectMoneyExact();
}

// The cases imply a buy-in range of 400 to 1000 for the Oak configuration: 399 is refused, 5000 is
// cut to 1000, and 900 with a balance of 700 buys in for all 700; 900 with only 150 cannot reach
// the minimum, so the reservation is dropped.
TEST_F(RingSeatingTest, BuyInsOutsideTheRangeOrTheBalance) {
  struct TCase {
    const char* BuyIn;
    int64_t Balance;
    TRingSeatStatus Status;  // of the seat afterwards
    int64_t Chips;
    const char* Message;  // part of the message dialog, "" for none
  } cases[] = {
      {"500", 1000, ssSkip, 500, ""},
      {"399", 1000, ssReserved, 0, "minimum buy-in"},  // refused, the seat stays reserved
      {"5000", 5000, ssSkip, 1000, ""},                // lowered to the maximum
      {"900", 700, ssSkip, 700, ""},                   // lowered to the balance
      {"900", 150, ssEmpty, 0, "enough chips in your account"},
      {"0", 1000, ssEmpty, 0, ""},  // cancels the reservation
      {"-20", 1000, ssEmpty, 0, ""},
      {"abc", 1000, ssEmpty, 0, ""},
      {"450.75", 1000, ssSkip, 450, ""},  // whole chips
  };
  // A new player name for each case gives every case an account that starts at exactly its own
  // balance.
  int i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.BuyIn);
    const std::string name = "Player" + std::to_string(i++);
    Player(name, A(c.Balance));
    // A new table for each case means seat 1 starts empty every time.
    Table(Config("Oak"));
    Do("Command=SeatRequest|Player=" + name + "|Seat=1");
    Do("Command=SeatPlayer|Player=" + name + "|BuyIn=" + c.BuyIn);
    EXPECT_EQ(SeatOf(1).Status, c.Status);
    EXPECT_EQ(SeatOf(1).Chips, A(c.Chips));
    // The account loses exactly the chips now on the table; for the 5000 case that is 5000 - 1000
    // = 4000 left.
    EXPECT_EQ(Balance(name), A(c.Balance - c.Chips));
    // An empty Message means the case does not check the dialog text.
    if (*c.Message) {
      EXPECT_NE(FTable->LastMessage().find(c.Message), std::string::npos);
    }
    ExpectMoneyExact();
    // Unseating returns whatever was bought in, so every case ends with the account as it began,
    // including the refused and cancelled ones.
    Do("Command=UnseatPlayer|Player=" + name);
    EXPECT_EQ(Balance(name), A(c.Balance));
  }
}

// With a smallest chip of 0.25, a buy-in of 12.34 is cut to 12.25, the largest whole multiple of
// the chip not above it; the account keeps 100 - 12.25 = 87.75.
TEST_F(RingSeatingTest, ChipsAreWholeSmallestChips) {
  Player("Ann", A(100));
  TRingGameConfig config = Config();
  config.SmallestChip = Amount::FromRaw(2500);  // 0.25
  config.BuyInMin = A(10);
  config.BuyInMax = A(50);
  Table(config);
  Sit("Ann", 1, 0);
  Do("Command=SeatRequest|Player=Ann|Seat=1");
  Do("Command=SeatPlayer|Player=Ann|BuyIn=12.34");
  EXPECT_EQ(AmountToStr(SeatOf(1).Chips), "12.25");
  EXPECT_EQ(AmountToStr(Balance("Ann")), "87.75");
  ExpectMoneyExact();
}

// Each command is refused or ignored: the seated count, the chips, Bob's account and the crash
// file all stay as they were after Ann sat down.
TEST_F(RingSeatingTest, RequestsThatDoNothing) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  TRingGame& table = Table();
  Sit("Ann", 2, 500);
  const std::string before = CrashFile();
  for (const char* command : {
           "Command=SeatRequest|Player=Bob|Seat=2",  // taken
           "Command=SeatRequest|Player=Bob|Seat=7",  // beyond the table's 6 seats
           "Command=SeatRequest|Player=Bob|Seat=x",
           "Command=SeatRequest|Player=|Seat=1",
           "Command=SeatRequest|Player=Ann|Seat=1",    // already seated
           "Command=SeatPlayer|Player=Bob|BuyIn=500",  // no reservation
           "Command=SeatPlayer|Player=ann|BuyIn=500",  // seats go by the exact name
           "Command=UnseatPlayer|Player=Nobody",
           "Command=AddChips|Player=Nobody|Amount=Max",
           "Command=ButtonClick|Player=Nobody|Button=Fold",
           "Command=Explode|Player=Ann",
           "Command=Explode|Player=Ann",
           "garbage without fields",
       }) {
    Do(command);
  }
  EXPECT_EQ(table.Players(), 1);
  EXPECT_EQ(SeatOf(2).Chips, A(500));
  EXPECT_EQ(Balance("Bob"), A(1000));
  EXPECT_EQ(CrashFile(), before);
  const std::string errors = FLog->GetAllErrors();
  // An unknown command is logged with its name and the table's ID, and only once, even though
  // Explode was sent twice.
  const size_t first = errors.find("Unknown command \"Explode\" for ring game Oak");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(errors.find("Unknown command \"Explode\"", first + 1), std::string::npos);
  ExpectMoneyExact();
}

// Leaving pays the whole stack back and removes that player's line from the crash file and the
// held row; once the last player leaves, the file is deleted and the ring total is zero.
TEST_F(RingSeatingTest, LeavingPaysBackAndCleansTheCrashList) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  Table();
  Sit("Ann", 1, 400);
  Sit("Bob", 2, 600);
  EXPECT_EQ(CrashFile(), "Ann=400\r\nBob=600\r\n");
  Do("Command=UnseatPlayer|Player=Ann");
  EXPECT_TRUE(SeatOf(1).IsEmpty());
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(CrashFile(), "Bob=600\r\n");
  EXPECT_EQ(HeldRow(), "Bob=600\r\n");
  ExpectMoneyExact();
  Do("Command=UnseatPlayer|Player=Bob");
  EXPECT_FALSE(std::filesystem::exists(FDataFolder + "CrashProtect/Ring-P-Oak.dat"));
  EXPECT_EQ(HeldRow(), "");
  EXPECT_EQ(Ring(), Amount());
  ExpectMoneyExact();
}

// The waiting list is kept only while both of the table's two seats are full. Names are compared
// without regard to letter case, so "dan" counts as Dan, and WaitPosition counts from 1.
TEST_F(RingSeatingTest, TheWaitingListFillsTheLowestSeatInOrder) {
  for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) Player(name, A(1000));
  TRingGameConfig config = Config();
  config.Seats = 2;
  TRingGame& table = Table(config);
  Sit("Ann", 2, 500);
  Sit("Bob", 1, 500);
  Do("Command=Register|Player=Cid|IP=10.0.0.3");
  Do("Command=Register|Player=Dan|IP=10.0.0.4");
  Do("Command=Register|Player=dan|IP=10.0.0.4");
  EXPECT_NE(table.LastMessage().find("already in the waiting list"), std::string::npos);
  EXPECT_EQ(table.WaitPosition("CID"), 1);
  EXPECT_EQ(table.WaitPosition("Dan"), 2);
  Do("Command=Register|Player=Ann");
  EXPECT_NE(table.LastMessage().find("already seated"), std::string::npos);

  // A freed seat is reserved for the first waiting player and taken off the list, and everyone
  // behind moves up one place.
  Do("Command=UnseatPlayer|Player=Bob");  // seat 1 frees; Cid is invited to it
  EXPECT_EQ(SeatOf(1).Status, ssReserved);
  EXPECT_EQ(SeatOf(1).Player, "Cid");
  EXPECT_EQ(table.WaitPosition("Cid"), 0);
  EXPECT_EQ(table.WaitPosition("Dan"), 1);
  // A seat request while somebody waits is ignored.
  Do("Command=UnseatPlayer|Player=Ann");
  EXPECT_EQ(SeatOf(2).Player, "Dan");
  // Dan now holds seat 2, so leaving the list is refused with the "already seated" message.
  Do("Command=Unregister|Player=Dan");
  EXPECT_NE(table.LastMessage().find("already seated"), std::string::npos);
  ExpectMoneyExact();
}

TEST_F(RingSeatingTest, ADuplicateAddressIsDroppedFromTheWaitingList) {
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  Player("Cid", A(1000));
  TRingGameConfig config = Config();
  config.Seats = 2;
  TRingGame& table = Table(config);
  Sit("Ann", 1, 500, "10.0.0.1");
  Do("Command=Register|Player=Bob|IP=10.0.0.1");
  Do("Command=Register|Player=Cid|IP=127.0.0.1");
  // The address check runs when the table is serviced, not when a player registers: Bob shares
  // Ann's address and is dropped with a message, while Cid's loopback address is exempt and he is
  // invited to seat 2.
  table.ServiceTable();
  EXPECT_NE(table.LastMessage().find("Bob: A player with your IP address"), std::string::npos);
  EXPECT_EQ(table.WaitPosition("Bob"), 0);
  EXPECT_EQ(SeatOf(2).Player, "Cid");  // the loopback address never counts
}

// Leaving within RatholeMinutes after playing hands records the stack taken away; a return must
// buy in for at least that stack, so 400 is refused against the old 900 and the account is left
// untouched.
TEST_F(RingSeatingTest, ARatholeReturnBuysInForTheStackHeTookAway) {
  Player("Ann", A(2000));
  TRingGameConfig config = Config();
  config.RatholeMinutes = 30;
  TRingGame& table = Table(config);
  Sit("Ann", 1, 900);
  SeatOf(1).Hands = 3;  // played
  Do("Command=UnseatPlayer|Player=Ann");
  Do("Command=SeatRequest|Player=Ann|Seat=1");
  Do("Command=SeatPlayer|Player=Ann|BuyIn=400");  // below his old stack: refused
  EXPECT_EQ(SeatOf(1).Status, ssReserved);
  EXPECT_EQ(Balance("Ann"), A(2000));
  Do("Command=SeatPlayer|Player=Ann|BuyIn=900");
  EXPECT_EQ(SeatOf(1).Chips, A(900));
  // Coming back within the rathole time restores the earlier seat's figures, here its hand count.
  EXPECT_EQ(SeatOf(1).Hands, 3);  // his figures continue
  ExpectMoneyExact();

  // After the rathole minutes he may come back with the minimum.
  SeatOf(1).Hands = 1;
  Do("Command=UnseatPlayer|Player=Ann");
  // Advancing the manual clock 31 minutes, past the 30 set above, ends the rathole record, so the
  // minimum buy-in of 400 is accepted again.
  FClock.Advance(std::chrono::minutes(31));
  Do("Command=SeatRequest|Player=Ann|Seat=1");
  Do("Command=SeatPlayer|Player=Ann|BuyIn=400");
  EXPECT_EQ(SeatOf(1).Chips, A(400));
  (void)table;
  ExpectMoneyExact();
}

// A stack no bigger than the minimum buy-in leaves nothing to enforce, so an immediate return with
// 400 is accepted.
TEST_F(RingSeatingTest, LeavingWithTheMinimumLeavesNoRatholeRecord) {
  Player("Ann", A(2000));
  TRingGameConfig config = Config();
  config.RatholeMinutes = 30;
  Table(config);
  Sit("Ann", 1, 400);
  SeatOf(1).Hands = 1;
  Do("Command=UnseatPlayer|Player=Ann");
  Do("Command=SeatRequest|Player=Ann|Seat=1");
  Do("Command=SeatPlayer|Player=Ann|BuyIn=400");
  EXPECT_EQ(SeatOf(1).Chips, A(400));
}

}  // namespace
}  // namespace q7::test
