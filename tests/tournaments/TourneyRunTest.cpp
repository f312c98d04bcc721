// The run cycle under a manual clock: the start by count, by command and by
// time, levels and breaks, the rebuy and add-on periods with their money,
// late registration and re-entries, players placed and paid, the results
// record, the reset of a recurring tournament, the abort payout, and a kill
// during play recovered to the cent.
#include <filesystem>

#include "core/Strings.h"
#include "tournaments/TournamentFixture.h"

namespace q7::test {
namespace {

class TourneyRunTest : public TournamentFixture {
 protected:
  bool Dealt(const std::string& part) const {
    for (const std::string& line : FTourney->DealerLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static int Table(const TTournament& t, const std::string& player) {
    for (const TTourneyPlayer& p : t.PlayerList())
      if (p.Player == player) return p.TableNum;
    return -1;
  }
  static int64_t Chips(const TTournament& t, const std::string& player) {
    for (const TTourneyPlayer& p : t.PlayerList())
      if (p.Player == player) return p.Chips;
    return -1;
  }
  std::vector<std::string> FCallbacks;
  void Minutes(int m) { FClock.Advance(std::chrono::minutes(m)); }
};

TEST_F(TourneyRunTest, StartByCountByCommandButNeverAlone) {
  for (const char* name : {"Ann", "Bob", "Cid"}) Player(name, A(1000));
  TTournament& t = Tourney(SitAndGo(2));
  Register("Ann");
  EXPECT_FALSE(t.StartCheck());
  t.SetStartReason(srAdmin);
  EXPECT_FALSE(t.StartCheck());  // one player does not start, whatever the reason
  Register("Bob");
  ASSERT_TRUE(t.StartCheck());
  EXPECT_EQ(t.Status(), tsStarting);
  EXPECT_EQ(t.Figures().Entrants, 2);
  EXPECT_EQ(t.WaitCount(), 0);
  // The starters moved from the registration list to the run list.
  EXPECT_EQ(CrashFile("TReg"), "");
  EXPECT_EQ(t.RunList().Lines().size(), 2u);
  t.BeginRun();
  EXPECT_EQ(t.Status(), tsPlaying);
  EXPECT_EQ(t.Figures().Level, 1);
  EXPECT_EQ(t.Figures().TourneyNumber, 1);
  EXPECT_TRUE(Dealt("Tournament has been started by Administrator."));
  EXPECT_TRUE(Dealt("Play will begin in 30 seconds."));

  TTournamentConfig c = Config();
  c.GameID = "Monday";
  Tourney(c);
  Register("Ann");
  Register("Cid");
  EXPECT_FALSE(FTourney->StartCheck());
  FTourney->SetStartReason(srAPI);
  EXPECT_TRUE(FTourney->StartCheck());
}

TEST_F(TourneyRunTest, StartersAndLateEntrantsGetTheirTables) {
  const std::vector<std::string> names = {"Ann", "Bob", "Cid", "Dan", "Eve"};
  TTournamentConfig c = Config();
  c.Seats = 2;
  c.MaxEntrants = 10;
  c.LateRegMinutes = 30;
  TTournament& t = Started(c, names);
  std::vector<int> perTable(4);
  for (const TTourneyPlayer& p : t.PlayerList()) {
    ASSERT_GE(p.TableNum, 1);
    ASSERT_LE(p.TableNum, 3);
    EXPECT_GE(p.SeatNum, 1);
    ++perTable[static_cast<size_t>(p.TableNum)];
  }
  EXPECT_EQ(perTable, (std::vector<int>{0, 2, 2, 1}));
  Player("Fay", A(1000));
  Register("Fay");
  EXPECT_EQ(Table(t, "Fay"), 3);  // the table with the fewest
}

TEST_F(TourneyRunTest, LevelsBreaksAndTheBlindsTablesSee) {
  TTournamentConfig c = SitAndGo(2);
  c.BreakTime = 5;
  c.BreakInterval = 2;
  c.BringInPercent = 30;
  TTournament& t = Started(c, {"Ann", "Bob"});
  EXPECT_EQ(t.GetCurrentBlinds().BigBlind, 20);
  EXPECT_EQ(t.GetNextBlinds().BigBlind, 30);
  EXPECT_EQ(t.GetCurrentBlinds().BringIn, 6);
  Minutes(9);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 1);
  Minutes(1);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 2);
  EXPECT_EQ(t.Figures().NextBreak, 10 * 60);
  // The end of level 2 brings the break; the level clock starts after it.
  const uint32_t before = FClock.TickCount();
  Minutes(10);
  t.PlayPass();
  EXPECT_EQ(FClock.TickCount() - before, 15u * 60000);
  EXPECT_TRUE(Dealt("5 minute break will begin when current hand is completed"));
  EXPECT_EQ(t.Figures().Level, 3);
  EXPECT_EQ(t.Status(), tsPlaying);
  Minutes(9);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 3);
  Minutes(1);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 4);
  // Past the schedule the last level stays.
  Minutes(100);
  for (int i = 0; i < 5; ++i) {
    t.PlayPass();
    Minutes(10);
  }
  EXPECT_EQ(t.Figures().Level, 6);
  EXPECT_EQ(t.GetNextBlinds().BigBlind, 200);
}

TEST_F(TourneyRunTest, RebuysAndAddOnsMoveTheirMoneyOnlyWhileTheirPeriodIsOpen) {
  TTournamentConfig c = SitAndGo(2);
  c.RebuyLevels = 2;
  c.MaxRebuys = 1;
  c.RebuyCost = A(100);
  c.RebuyFee = A(5);
  c.AddOnChips = 2000;
  TTournament& t = Started(c, {"Ann", "Bob"});
  EXPECT_TRUE(t.Figures().RebuyPeriod);
  EXPECT_EQ(t.AddRebuy("Ann"), "");
  EXPECT_EQ(Balance("Ann"), A(1000 - 110 - 105));
  EXPECT_EQ(t.AddRebuy("Ann"), "ChipsRebuyMax");
  EXPECT_EQ(t.AddAddOn("Ann"), "ChipsAddOnEnded");
  EXPECT_EQ(Balance("Ann"), A(785));
  EXPECT_EQ(t.Figures().PrizePool, A(300));
  EXPECT_EQ(FAccounts->GetAccount("Ann")->GetTFees(curPrimary), A(15));
  Player("Poor", A(0));
  EXPECT_EQ(t.AddRebuy("Poor"), "ChipsRebuyEnded");  // not in the tournament
  ExpectTotalsZero();
  Minutes(20);
  t.PlayPass();  // level 1 ends
  Minutes(10);
  t.PlayPass();  // level 2 ends: rebuys end, the add-on minute passes
  EXPECT_FALSE(t.Figures().RebuyPeriod);
  EXPECT_FALSE(t.Figures().AddOnPeriod);
  EXPECT_EQ(t.Status(), tsPlaying);
  EXPECT_EQ(t.AddRebuy("Bob"), "ChipsRebuyEnded");
  EXPECT_EQ(Balance("Bob"), A(890));
  EXPECT_EQ(t.Figures().RebuyCount, 1);
  ExpectTotalsZero();
}

TEST_F(TourneyRunTest, LateRegistrationPenaltyReentriesAndItsEnd) {
  for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) Player(name, A(1000));
  TTournamentConfig c = Config();
  c.LateRegMinutes = 20;
  c.LatePenalty = -10;
  c.MaxReentries = 1;
  c.Payout = "2-9, 100.00";
  TTournament& t = Started(c, {"Ann", "Bob"});
  EXPECT_TRUE(t.Figures().LateRegPeriod);
  FClock.Advance(std::chrono::seconds(121));
  Register("Cid");
  ASSERT_EQ(t.PlayersRemaining(), 3);
  EXPECT_EQ(Chips(t, "Cid"), 1500 - 30);
  EXPECT_EQ(Balance("Cid"), A(890));
  EXPECT_EQ(t.Figures().LateEntrants, 1);
  Register("Cid");
  EXPECT_EQ(t.LastMessage(), "Cid: " + FContext.Format("MessageAlreadySeated", 0, {"Sunday"}));
  // Out with no prize, back in with full chips, out again: no third time.
  t.UnseatPlayers({"Cid"});
  Register("Cid");
  EXPECT_EQ(Chips(t, "Cid"), 1500);
  t.UnseatPlayers({"Cid"});
  Register("Cid");
  EXPECT_EQ(t.LastMessage(), "Cid: You have already played in Sunday (max re-entries = 1)");
  EXPECT_EQ(Balance("Cid"), A(780));
  EXPECT_EQ(t.Figures().Entrants, 4);
  EXPECT_EQ(t.Figures().Uniques, 3);
  // Twenty minutes after the start late registration closes: a new player
  // waits for the next run.
  Minutes(18);
  t.PlayPass();
  EXPECT_FALSE(t.Figures().LateRegPeriod);
  Register("Dan");
  EXPECT_EQ(t.WaitPosition("Dan"), 1);
  EXPECT_EQ(t.PlayersRemaining(), 2);
  ExpectTotalsZero();
}

TEST_F(TourneyRunTest, PlayersArePlacedAndPaidTheResultsAreWrittenAndARecurringRunResets) {
  for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) Player(name, A(1000));
  TTournament& t = Started(SitAndGo(4), {"Ann", "Bob", "Cid", "Dan"});
  // 4 x 100: 65 % and 35 %.
  EXPECT_EQ(t.Prizes().Prize(1), A(260));
  EXPECT_EQ(t.Prizes().Prize(2), A(140));
  TTournamentTestAccess::SetLastChips(t, "Cid", 300);
  TTournamentTestAccess::SetLastChips(t, "Dan", 500);
  t.UnseatPlayers({"Dan", "Cid"});  // out in the same hand
  t.UnseatPlayers({"Bob"});
  EXPECT_EQ(Balance("Bob"), A(890 + 140));
  EXPECT_TRUE(t.Figures().MoneyPaid);
  t.UnseatPlayers({"Ann"});
  EXPECT_EQ(Balance("Ann"), A(890 + 260));
  EXPECT_EQ(Balance("Cid"), A(890));
  std::vector<std::string> order;
  for (const TTourneyPlayer& p : t.FinishedList())
    order.push_back(p.Player + " " + std::to_string(p.Place));
  EXPECT_EQ(order, (std::vector<std::string>{"Cid 4", "Dan 3", "Bob 2", "Ann 1"}));
  EXPECT_EQ(House(), Amount());
  EXPECT_EQ(Fees(), A(40));
  EXPECT_EQ(t.RunList().Lines().size(), 0u);
  ExpectTotalsZero();

  t.PlayPass();
  EXPECT_EQ(t.Status(), tsResetting);
  t.EndRun();
  EXPECT_EQ(t.Status(), tsRegistering);
  const std::string file =
      ReadFile(FDataFolder + "TourneyResults/TR" + DateTimeToText(10, ToLocal(FClock.Now())) +
               " Sunday.txt");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(file.find("Tournament=Sunday\r\nNumber=1\r\nCurrency=Primary\r\nBuyIn=100+10\r\n"),
            std::string::npos);
  EXPECT_NE(file.find("Entrants=4\r\nUniques=4\r\nLate=0\r\n"), std::string::npos);
  EXPECT_NE(file.find("Place4=Cid (0) Paid:110 KO:\r\nPlace3=Dan (0) Paid:110 KO:\r\n"
                      "Place2=Bob (140) Paid:110 KO:\r\nPlace1=Ann (260) Paid:110 KO:Ann\r\nStop="),
            std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 4), "\r\n\r\n");
  EXPECT_EQ(FResults.Find(1), file.substr(3));

  // The next run starts afresh and appends to the same day's file.
  TTournamentTestAccess::Reset(t);
  EXPECT_EQ(t.Figures().Entrants, 0);
  EXPECT_TRUE(t.FinishedList().empty());
  Register("Ann");
  Register("Bob");
  t.SetStartReason(srAdmin);
  ASSERT_TRUE(t.StartCheck());
  t.BeginRun();
  EXPECT_EQ(t.Figures().TourneyNumber, 2);
  EXPECT_EQ(t.Figures().RunCount, 2);
}

TEST_F(TourneyRunTest, AStopAbortsTheRunAndSharesThePoolAndRefundsTheFees) {
  Set(vtCrashRecovery, "Yes");
  TTournament& t = Started(SitAndGo(3), {"Ann", "Bob", "Cid"});
  t.UnseatPlayers({"Cid"});  // third: no prize
  t.StopGame("Admin");
  EXPECT_EQ(t.Status(), tsClosing);
  t.EndRun();
  // 300 shared by two, and the fees back.
  EXPECT_EQ(Balance("Ann"), A(890 + 160));
  EXPECT_EQ(Balance("Bob"), A(890 + 160));
  EXPECT_EQ(Balance("Cid"), A(890));
  EXPECT_EQ(House(), Amount());
  EXPECT_EQ(Fees(), A(10));
  EXPECT_EQ(CrashFile("TRun"), "");
  EXPECT_TRUE(Dealt("Ann refunded 160"));
  ExpectTotalsZero();
}

// Players queued past the seats wait for the next run: a ticket one among
// them is no entry of this run, and the run's pool and crash list are those
// of the two who paid.
TEST_F(TourneyRunTest, TicketPlayersWaitingForTheNextRunLeaveThisRunsPoolWhole) {
  Set(vtCrashRecovery, "Yes");
  Player("Ann", A(1000));
  Player("Bob", A(1000));
  Player("Tia", A(1000), "Gold");
  Player("Tom", A(1000), "Gold");
  TTournamentConfig c = SitAndGo(2);
  c.Ticket = "Gold";
  TTournament& t = Started(c, {"Ann", "Bob", "Tia", "Tom"});
  ASSERT_EQ(t.PlayersRemaining(), 2);
  EXPECT_EQ(t.Figures().PrizePool, A(200));
  EXPECT_EQ(CrashFile("TRun"), "Ann=100+10\r\nBob=100+10\r\n");
  EXPECT_EQ(CrashFile("TReg"), "Tia=0+0|Gold\r\nTom=0+0|Gold\r\n");
  // Both are paid from the whole pool (65 % and 35 %) while the ticket
  // players still wait.
  t.UnseatPlayers({"Bob"});
  t.UnseatPlayers({"Ann"});
  EXPECT_EQ(Balance("Ann"), A(890 + 130));
  EXPECT_EQ(Balance("Bob"), A(890 + 70));
  ExpectTotalsZero();
}

TEST_F(TourneyRunTest, AFailedScheduledStartRefundsAndMovesTheStartTime) {
  for (const char* name : {"Ann", "Bob", "Cid"}) Player(name, A(1000));
  Set(vtCallbackEnable, "Yes");
  Set(vtCallbackTourneyUnregister, "Yes");
  Set(vtCallbackTourneyCancel, "Yes");
  FContext.QueueCallback = [this](const TPacket& record) { FCallbacks.push_back(record.Join("|")); };
  TTournamentConfig c = Config();
  c.StartTime = "2026-03-02 12:05";
  c.StartTimeHold = 2;
  c.MinPlayers = 5;
  c.RecurMinutes = 60;
  std::string stored;
  TTournament& t = Tourney(c);
  TTourneyHooks hooks;
  hooks.StartTimeChanged = [&](const std::string&, const std::string& time) { stored = time; };
  t.SetHooks(std::move(hooks));
  for (const char* name : {"Ann", "Bob", "Cid"}) Register(name);
  Minutes(5);
  t.MinuteCheck();  // the start time: two more checks to wait
  EXPECT_EQ(t.WaitCount(), 3);
  Minutes(1);
  t.MinuteCheck();
  EXPECT_EQ(t.WaitCount(), 3);
  Minutes(1);
  t.MinuteCheck();
  EXPECT_EQ(t.WaitCount(), 0);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(stored, "2026-03-02 13:05");
  EXPECT_EQ(t.Config().StartTime, "2026-03-02 13:05");
  EXPECT_NE(FLog->GetAllEvents().find("Sunday did not meet min player requirement (3/5)"),
            std::string::npos);
  EXPECT_FALSE(t.StartCheck());
  ExpectTotalsZero();
  ASSERT_EQ(FCallbacks.size(), 2u);
  EXPECT_EQ(FCallbacks[0],
            "Event=TourneyUnregister|Name=Sunday|Player=Ann,Bob,Cid|Amount=110,110,110");
  EXPECT_EQ(FCallbacks[1], "Event=TourneyCancel|Name=Sunday|Players=3/5");

  // Enough players at the start time: the timer starts the run.
  Player("Dan", A(1000));
  Player("Eve", A(1000));
  for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve"}) Register(name);
  Minutes(58);
  t.MinuteCheck();
  EXPECT_EQ(t.Figures().StartReason, srTimer);
  EXPECT_TRUE(t.StartCheck());
  EXPECT_EQ(t.Config().StartTime, "2026-03-02 14:05");
}

TEST_F(TourneyRunTest, NoShowsAreRemovedAndRefundedUntilAPrizeIsPaid) {
  TTournamentConfig c = SitAndGo(4);
  c.NoShowMinutes = 5;
  TTournament& t = Started(c, {"Ann", "Bob", "Cid", "Dan"});
  EXPECT_TRUE(t.ProcessNoShows({"Ann", "Bob"}).empty());  // not armed yet
  Minutes(5);
  t.PlayPass();
  EXPECT_TRUE(t.Figures().EjectNoShows);
  TTournamentTestAccess::SetNoShow(t, "Ann", false);
  TTournamentTestAccess::SetNoShow(t, "Bob", false);
  EXPECT_EQ(t.ProcessNoShows({"Ann", "Cid"}), std::vector<std::string>{"Cid"});
  EXPECT_EQ(Balance("Cid"), A(1000));
  EXPECT_EQ(t.Figures().NoShowCount, 1);
  EXPECT_EQ(t.Figures().PrizePool, A(300));
  EXPECT_EQ(t.FinishedList().front().KO, "[removed]");
  EXPECT_EQ(t.FinishedList().front().Place, 4);
  ExpectTotalsZero();
  EXPECT_EQ(t.ProcessNoShows({"Dan"}), std::vector<std::string>{"Dan"});
  EXPECT_FALSE(t.Figures().EjectNoShows);  // nobody left who never came
  EXPECT_EQ(Balance("Dan"), A(1000));
  EXPECT_EQ(House(), A(200));
  EXPECT_EQ(Fees(), A(20));
  ExpectTotalsZero();
}

// A kill -9 in the middle of play: the run list holds every remaining
// player's share of the money still to be paid and his fees; recovery pays
// them back and the house gives them up, to the cent.
TEST_F(TourneyRunTest, AKillDuringPlayIsRecoveredToTheCent) {
  Set(vtCrashRecovery, "Yes");
  TTournamentConfig c = SitAndGo(4);
  c.BuyIn = Cents(3333);
  c.EntryFee = Cents(333);
  c.RebuyLevels = 3;
  c.MaxRebuys = -1;
  c.RebuyCost = Cents(1001);
  c.RebuyFee = Cents(99);
  TTournament& t = Started(c, {"Ann", "Bob", "Cid", "Dan"});
  ASSERT_EQ(t.AddRebuy("Bob"), "");
  t.UnseatPlayers({"Dan"});
  const Amount before = House() + Fees();
  ExpectTotalsZero();
  const std::string run = CrashFile("TRun");
  EXPECT_EQ(SplitText(run, "\r\n").size(), 4u);  // three lines and the end

  FTourney.reset();
  OpenAccounts();
  EXPECT_EQ(House() + Fees(), before);
  EXPECT_EQ(RecoverCrashFiles(*FAccounts, FDataFolder), 3);
  ExpectTotalsZero();
  // What stays with the house is what no remaining player could claim:
  // the rounding of the shares and the fees of the player who went out.
  EXPECT_LT(House(), Cents(4));
  EXPECT_GE(House(), Amount());
  EXPECT_EQ(Fees(), Cents(333));
  EXPECT_EQ(CrashFile("TRun"), "");
}

}  // namespace
}  // namespace q7::test
