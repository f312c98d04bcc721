// Registration under a manual clock: paid, free and ticket entries, their
// refunds, the refusals (nothing moves), the registration crash list, and
// recovery of a tournament killed while registering.
#include "core/Strings.h"
#include "tournaments/TournamentFixture.h"

namespace q7::test {
namespace {

// All setup comes from TournamentFixture: players with balances and tickets, the Sunday
// tournament, commands and the crash files.
class TourneyRegistrationTest : public TournamentFixture {};

// The default config takes 100 and a fee of 10: Ann's 500 drops to 390, the house tournament
// balance holds 100, and the fee balance and Ann's own fee total hold 10. The crash file keeps one
// "name=buy-in+fee" line per entry, each ended by CRLF, which the refund removes again.
TEST_F(TourneyRegistrationTest, APaidEntryMovesBuyInAndFeeAndTheRefundBringsThemBack) {
  Player("Ann", A(500));
  TTournament& t = Tourney();
  Register("Ann");
  EXPECT_EQ(t.WaitPosition("ann"), 1);
  EXPECT_EQ(Balance("Ann"), A(390));
  EXPECT_EQ(House(), A(100));
  EXPECT_EQ(Fees(), A(10));
  EXPECT_EQ(FAccounts->GetAccount("Ann")->GetTFees(curPrimary), A(10));
  EXPECT_EQ(CrashFile("TReg"), "Ann=100+10\r\n");
  EXPECT_EQ(t.LastMessage(), "Ann: You are registered for Sunday in position 1 of 9.");
  EXPECT_NE(FLog->GetAllEvents().find("Ann registers for Sunday"), std::string::npos);
  ExpectTotalsZero();

  Do("Command=Unregister|Player=Ann *");
  EXPECT_EQ(t.WaitCount(), 0);
  EXPECT_EQ(Balance("Ann"), A(500));
  EXPECT_EQ(House(), Amount());
  EXPECT_EQ(Fees(), Amount());
  EXPECT_EQ(FAccounts->GetAccount("Ann")->GetTFees(curPrimary), Amount());
  EXPECT_EQ(CrashFile("TReg"), "");
  EXPECT_NE(FLog->GetAllEvents().find("Ann unregisters from Sunday"), std::string::npos);
  ExpectTotalsZero();
}

// Paid is what leaves the balance and Line is the expected crash line. A line such as "0+0|Gold"
// records a ticket taken in place of money. TicketsAfter is what the player still holds while
// registered.
TEST_F(TourneyRegistrationTest, FreeAndTicketEntriesAndTheirRefunds) {
  struct TCase {
    const char* Name;
    Amount BuyIn, Fee;
    bool Required, Funded;
    const char* Tickets;
    const char* Extra;  // command fields
    int64_t Paid;       // taken from the balance
    const char* Line;   // the crash line
    const char* TicketsAfter;
  } cases[] = {
      {"free", A(0), A(0), false, false, "", "", 0, "0+0", ""},
      {"ticket not required", A(100), A(10), false, false, "Gold", "", 0, "0+0|Gold", ""},
      {"ticket ignored", A(100), A(10), false, false, "Gold", "|IgnoreTicket=yes", 110,
       "100+10", "Gold"},
      {"required and funded", A(100), A(10), true, true, "Gold", "", 0, "0+0|Gold", ""},
      {"required, not funded", A(100), A(10), true, false, "Gold", "", 110, "100+10|Gold",
       ""},
  };
  // The counter gives each case a fresh player, and each case also gets a fresh tournament, so
  // earlier cases leave nothing behind.
  int i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = "Player" + std::to_string(i++);
    Player(name, A(200), c.Tickets);
    TTournamentConfig config = Config();
    config.BuyIn = c.BuyIn;
    config.EntryFee = c.Fee;
    config.Ticket = "Gold";
    config.TicketRequired = c.Required;
    config.TicketFunded = c.Funded;
    Tourney(config);
    Register(name, c.Extra);
    ASSERT_EQ(FTourney->WaitCount(), 1);
    EXPECT_EQ(Balance(name), A(200 - c.Paid));
    // What the API counts as his registered chips: what he paid.
    EXPECT_EQ(FTourney->RegisteredPaid(LowerCase(name)), A(c.Paid));
    EXPECT_EQ(Tickets(name), c.TicketsAfter);
    EXPECT_EQ(CrashFile("TReg"), name + "=" + c.Line + "\r\n");
    ExpectTotalsZero();
    Do("Command=Unregister|Player=" + name);
    EXPECT_EQ(Balance(name), A(200));
    EXPECT_EQ(Tickets(name), c.Tickets);
    EXPECT_EQ(CrashFile("TReg"), "");
    // After the refund, the paid amount reads 0.
    EXPECT_EQ(FTourney->RegisteredPaid(name), A(0));
    ExpectTotalsZero();
  }
}

// Three refusals: Ann is already waiting, Bob's 50 cannot cover 110, and Cid is not on the list.
// Each must leave the list, every balance and the crash file as they were.
TEST_F(TourneyRegistrationTest, RefusalsSendTheirMessageAndMoveNothing) {
  Player("Ann", A(500));
  Player("Bob", A(50));
  Player("Cid", A(500));
  struct TCase {
    const char* Command;
    const char* Message;
  } cases[] = {
      {"Command=Register|Player=Ann|Notify=yes",
       "Ann: You are already in the waiting list for Sunday"},
      {"Command=Register|Player=Bob|Notify=yes", "Bob: "},
      {"Command=Unregister|Player=Cid", "Cid: You are not in the waiting list for Sunday"},
  };
  Tourney();
  Register("Ann");
  const Amount annAfter = Balance("Ann");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    Do(c.Command);
    EXPECT_EQ(FTourney->LastMessage().substr(0, std::string(c.Message).size()), c.Message);
    EXPECT_EQ(FTourney->WaitCount(), 1);
    EXPECT_EQ(Balance("Ann"), annAfter);
    EXPECT_EQ(Balance("Bob"), A(50));
    EXPECT_EQ(Balance("Cid"), A(500));
    EXPECT_EQ(CrashFile("TReg"), "Ann=100+10\r\n");
    ExpectTotalsZero();
  }
  // Without the balance: the text of BuyInChips.
  EXPECT_EQ(FTourney->LastMessage().find("Bob"), std::string::npos);
  Do("Command=Register|Player=Bob|Notify=yes");
  EXPECT_EQ(FTourney->LastMessage(), "Bob: " + FContext.Text("BuyInChips", 0));
  // A negative balance pays when the command allows it.
  Do("Command=Register|Player=Bob|Negative=yes");
  // 50 − 110 gives −60.
  EXPECT_EQ(Balance("Bob"), A(-60));
  ExpectTotalsZero();
}

// A required ticket that the player lacks gets the BuyInNoTicket text and moves no money. With
// MaxRuns of 1, once that run has begun, a new registration is turned away and nothing is taken.
TEST_F(TourneyRegistrationTest, ARequiredTicketAndTheLastRunRefuse) {
  Player("Ann", A(500));
  TTournamentConfig config = Config();
  config.Ticket = "Gold";
  config.TicketRequired = true;
  Tourney(config);
  Register("Ann");
  EXPECT_EQ(FTourney->LastMessage(),
            "Ann: " + FContext.Text("BuyInNoTicket", 0));
  EXPECT_EQ(FTourney->WaitCount(), 0);
  EXPECT_EQ(Balance("Ann"), A(500));

  // After the start of the last run a registration is refused.
  Player("Bob", A(500));
  Player("Cid", A(500));
  config = Config();
  config.MaxEntrants = 2;
  config.Seats = 2;
  config.StartFull = true;
  config.MaxRuns = 1;
  Tourney(config);
  Register("Ann");
  Register("Bob");
  ASSERT_TRUE(FTourney->StartCheck());
  FTourney->BeginRun();
  Register("Cid");
  EXPECT_EQ(FTourney->LastMessage(),
            "Cid: Sunday will be taken offline when current game finishes.");
  EXPECT_EQ(Balance("Cid"), A(500));
  ExpectTotalsZero();
}

// RegisterAccess returns a message key, and empty text means allowed. A private tournament accepts
// only its password. Once PermRegister is set, a permission list naming it passes even with a
// wrong password, while a list without it is refused even with the right password.
TEST_F(TourneyRegistrationTest, APrivateTournamentAsksForItsPasswordOrItsPermission) {
  TTournamentConfig config = Config();
  config.Private = true;
  config.Password = "secret";
  TTournament& t = Tourney(config);
  EXPECT_EQ(t.RegisterAccess("", "guess"), "BadPassword");
  EXPECT_EQ(t.RegisterAccess("", ""), "BadPassword");
  EXPECT_EQ(t.RegisterAccess("", "secret"), "");
  config.PermRegister = "VIP";
  t.SetConfig(config);
  EXPECT_EQ(t.RegisterAccess("Gold, VIP", "guess"), "");
  EXPECT_EQ(t.RegisterAccess("Gold", "secret"), "MessageRegPerm");
}

// With two places, Cid lands in the overflow at #3. The vote counts despite the lower-case "bob".
// When Ann leaves, everyone behind her moves up one place.
TEST_F(TourneyRegistrationTest, StartNowVotesAndOverflowPositions) {
  for (const char* name : {"Ann", "Bob", "Cid"}) Player(name, A(500));
  TTournamentConfig config = Config();
  config.MaxEntrants = 2;
  config.Seats = 2;
  Tourney(config);
  Register("Ann");
  Register("Bob");
  Register("Cid");
  EXPECT_EQ(FTourney->LastMessage(),
            "Cid: Warning: Sunday is full with 2 players. You are registered in the overflow at #3.");
  Do("Command=StartNow|Player=bob|Checked=Yes");
  EXPECT_EQ(FTourney->WaitStarters(), 1);
  EXPECT_EQ(FTourney->WaitPosition("Cid"), 3);
  Do("Command=Unregister|Player=Ann");
  EXPECT_EQ(FTourney->WaitPosition("Cid"), 2);
  ExpectTotalsZero();
}

// A kill -9 while players are registered: the tournament object simply
// disappears (no refunds); the next start's recovery pays back every line
// to the cent and returns the tickets.
TEST_F(TourneyRegistrationTest, AKillDuringRegistrationIsRecoveredToTheCent) {
  // Recovery is switched on for this test. Each entry costs 100.50 + 10.25 = 110.75, so Ann's
  // 500.75 falls to 390.00. Bob pays with his ticket, and Cid pays in money while keeping his
  // ticket. The house therefore holds 2×100.50 = 201.00 and fees of 2×10.25 = 20.50.
  Set(vtCrashRecovery, "Yes");
  Player("Ann", Cents(50075));
  Player("Bob", A(500), "Gold");
  Player("Cid", A(500), "Gold");
  TTournamentConfig config = Config();
  config.BuyIn = Cents(10050);
  config.EntryFee = Cents(1025);
  config.Ticket = "Gold";
  Tourney(config);
  Register("Ann");
  Register("Bob");
  Register("Cid", "|IgnoreTicket=yes");
  EXPECT_EQ(FTourney->WaitCount(), 3);
  EXPECT_EQ(Balance("Ann"), Cents(50075 - 11075));
  EXPECT_EQ(Balance("Bob"), A(500));
  EXPECT_EQ(Tickets("Bob"), "");
  EXPECT_EQ(Tickets("Cid"), "Gold");
  EXPECT_EQ(CrashFile("TReg"), "Ann=100.50+10.25\r\nBob=0+0|Gold\r\nCid=100.50+10.25\r\n");
  const Amount tourney = House(), fees = Fees();
  EXPECT_EQ(tourney, Cents(20100));
  EXPECT_EQ(fees, Cents(2050));
  ExpectTotalsZero();

  FTourney.reset();  // gone without closing, as after a kill
  OpenAccounts();    // the next start reads what was committed
  // The committed house balances still hold the entries after the object is gone.
  EXPECT_EQ(FAccounts->House().GetTourneyBalance(), tourney);
  EXPECT_EQ(FAccounts->House().GetFeeBalance(), fees);
  // One refund per crash line, three in all, which also returns Bob's ticket and empties the file.
  EXPECT_EQ(RecoverCrashFiles(*FAccounts, FDataFolder), 3);
  EXPECT_EQ(Balance("Ann"), Cents(50075));
  EXPECT_EQ(Balance("Bob"), A(500));
  EXPECT_EQ(Tickets("Bob"), "Gold");
  EXPECT_EQ(Balance("Cid"), A(500));
  EXPECT_EQ(House(), Amount());
  EXPECT_EQ(Fees(), Amount());
  EXPECT_EQ(CrashFile("TReg"), "");
  ExpectTotalsZero();
}

}  // namespace
}  // namespace q7::test
