#pragma once
// TTournament: one tournament definition brought to life. While online it
// owns a thread ("QL_Trny (" + name + ")") that repeats the run cycle:
// registration, the start (by time, by count or by command), levels and
// breaks with the rebuy and add-on periods, prizes paid as players finish,
// the results record, then the reset for the next run or going offline.
//
// Other threads never change registrations: they queue command texts
// (QueueAdd: "Register", "Unregister", "StartNow") that the tournament
// thread executes in order, or call the locked operations below. The
// tournament's tables call in between hands (UnseatPlayers, AddRebuy,
// AddAddOn, ProcessNoShows, UpdateChips); each such call is one operation
// under the write lock.
//
// Money: every registration, refund, rebuy, add-on and prize moves the
// player's balance, the house tourney and fee accounts, his fee total and
// tickets, and the tournament's crash list ("TReg" while registered, "TRun"
// while playing) in one Accounts.db batch (TAccountData::MoveWithHouse), so
// a kill -9 leaves them in step; crash recovery pays the lists back at the
// next start (docs/tournaments.md).
//
// Waits are event-driven: the thread sleeps on its queue's condition until
// the next deadline of the run (level end, break minute, reset) or a queued
// command; under a manual clock the deadlines jump (table/TableTimer.h).
//
// Lock order: FLock (the tournament's one reader/writer lock) before an
// account's lock and the house accounts' lock (a registration moves money
// while it holds FLock); the queue's lock is a leaf. Notices to players are
// collected under FLock and sent after it is released.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "accounts/Currency.h"
#include "core/JoinableThread.h"
#include "core/Mutex.h"
#include "core/Packet.h"
#include "table/CrashList.h"
#include "table/TableQueue.h"
#include "table/TableTimer.h"
#include "tournaments/StartReason.h"
#include "tournaments/TournamentConfig.h"
#include "tournaments/TourneyLobbyInput.h"
#include "tournaments/SeatingModel.h"
#include "tournaments/TourneyPlayer.h"
#include "tournaments/TourneyPrizes.h"
#include "tournaments/TrnyBlinds.h"
#include "tournaments/TrnyStatus.h"

namespace q7 {

struct TServiceContext;
class TAccountData;
class TTablePackets;
class TTourneyResultsCache;
class TTourneyTable;
struct TFirstSeating;

// One registration: "name=" + vote + "|" + language.
struct TTourneyWaiting {
  std::string Player;
  bool Vote = false;  // the player's Start Now box
  int Lang = 0;
};

// What a table learns of the level in play.
struct TTourneyBlinds {
  int Level = 0;
  int64_t SmallBlind = 0, BigBlind = 0, Ante = 0, BringIn = 0;
  std::string Game;
};

// A seated player's stack and place in the order of a hand (the button is
// 1, the seat after it the seat count, and so on backwards).
struct TTourneyStack {
  std::string Player;
  int64_t Chips = 0;
  int Position = 0;
};

// A player out with who put him out (TTourneyPlayer::KO): another
// player's name, "[resigned]", or his own (the winner, and every player of
// a chop, who keeps his own bounty).
struct TTourneyKnockout {
  std::string Player;
  std::string KO;
  Amount Paid;    // out: the bounty the one named by KO was paid
  int Place = 0;  // out: his finishing place
};

// A seat as its table knows it between hands: what a player moved to
// another table takes with him.
struct TTourneySeatState {
  std::string Player;
  int64_t Chips = 0;
  int TimeBank = 0;
  int DisTimeBank = 0;
  std::chrono::system_clock::time_point SitoutStart{};
  bool SitOutNextHand = false;
};

// What a table's balancing did (TTournament::BalanceTable).
struct TTableBalance {
  struct TSeated {
    std::string Player;
    int Seat = 0;
    int TableLast = 0;     // the table he was moved from, 0 for a late entrant
    bool Reentry = false;  // a late entrant who played this run before
  };
  std::vector<TSeated> Seated;  // the table's queue, now in these seats
  // Players who left the table, in order, with their new table (where they
  // wait in its queue).
  std::vector<std::pair<std::string, int>> Moved;
  bool Closed = false;      // the table left play
  bool FinalTable = false;  // its closing left one table in play
};

// What a shootout table's step between hands did (TTournament::ShootoutRound).
struct TShootoutStep {
  std::string RoundWinner;    // just became the table's round winner: announce him
  bool Waits = false;         // the table has its winner: it deals no hand
  std::string Left;           // the table left play and its winner his seat
  bool RoundStarted = false;  // it was the last: the winners sit anew
};

// A player's refusal or notice, in his language, to be sent once the
// tournament's lock is released.
struct TTourneyNotice {
  std::string Player;
  std::string Text;
};

// What a tournament tells the service around it; set once before it goes
// online. Each may be empty (tests).
struct TTourneyHooks {
  // Its lobby line changed (the name).
  std::function<void(const std::string&)> LobbyChanged;
  TTourneyResultsCache* Results = nullptr;
  // A recurring tournament's start time moved on: store it in its settings
  // row (the new 16-character local time).
  std::function<void(const std::string& tournament, const std::string& startTime)> StartTimeChanged;
  // Its player list, its waiting list changed (the name).
  std::function<void(const std::string&)> PlayersChanged;
  std::function<void(const std::string&)> WaitersChanged;
  // It went offline: the lobby's whole tournament list is due.
  std::function<void()> LobbyRefresh;
};

// The run's figures in one read (tests, the console, the status text).
struct TTourneyFigures {
  TTrnyStatus Status = tsClosed;
  TStartReason StartReason = srNone;
  int64_t TourneyNumber = 0;
  int RunCount = 0;
  bool LastGame = false;
  int Entrants = 0, Uniques = 0, LateEntrants = 0;
  int RebuyCount = 0, AddOnCount = 0, NoShowCount = 0;
  bool RebuyPeriod = false, AddOnPeriod = false, PreRegPeriod = false, LateRegPeriod = false;
  bool MoneyPaid = false, EjectNoShows = false;
  bool PauseAfterHand = false;
  int Level = 0;
  int NextBreak = -1;
  int StartMinutes = 0;
  Amount PrizePool, NetBonus;
  int PrizePlaces = 0, ChopCount = 0;
};

class TTournament {
 public:
  // `timer` null: real sleeps on the context's clock. Logs "Table" / name +
  // " created (" + source + ")" when `source` is not empty.
  TTournament(const TServiceContext& context, TTournamentConfig config, const std::string& source,
              TTablePackets* packets = nullptr, TTableTimer* timer = nullptr);
  ~TTournament();
  TTournament(const TTournament&) = delete;
  TTournament& operator=(const TTournament&) = delete;

  // --- Any thread.
  const std::string& ID() const { return FID; }
  TTournamentConfig Config() const;
  // A settings edit; it takes effect at the next run (the name never changes).
  void SetConfig(TTournamentConfig config);
  TTrnyStatus Status() const;
  TTourneyFigures Figures() const;
  std::string StatusText() const;
  // tsClosed -> tsRegistering and the thread started; nothing otherwise.
  void StartGame(const std::string& source);
  // Refunds every waiting player and goes offline after the current run.
  void StopGame(const std::string& source);
  // Waits until the thread has ended (after a stop); any thread may, several
  // at once. At once on its own thread.
  void WaitClosed();
  // False when the queue was full (the command is dropped and logged).
  bool QueueAdd(std::string command);
  // A start reason from outside (admin, start code, remote, API): the next
  // start check starts the tournament.
  void SetStartReason(TStartReason reason);
  // Once a minute (the server's timer): registration opening, the start
  // time and its hold, a failed start; the clock's local time counts.
  void MinuteCheck();
  // Ends a reset wait at once (the start time came while resetting).
  void EndReset();
  // Marks the run in progress as the last one, or clears the mark; when it
  // is now set, the players registered for a following run are refunded.
  // Returns the mark.
  bool ToggleLastGame();
  // Asks the tables to remove the players who never appeared: refused
  // (nothing changed) with nsNoPlayers when nobody is left in play and
  // nsInTheMoney once a prize was paid.
  enum TNoShowAnswer { nsRemoving, nsNoPlayers, nsInTheMoney };
  TNoShowAnswer RequestNoShowRemoval();
  // Before StartGame only.
  void SetHooks(TTourneyHooks hooks) { FHooks = std::move(hooks); }

  // --- The operator's controls (TourneyControl.cpp). Any thread.
  // Pauses a starting or playing run: at once (the hands in play stand
  // still, the tables' clocks with them) or, without `now`, once the tables
  // have finished their hands (PauseAfterHand). Returns the status found;
  // nothing changes in any other status.
  TTrnyStatus RequestPause(bool now);
  // tsPaused -> tsPlaying; the level, break and run clocks move on by the
  // pause, so no level or late registration runs out during one. False
  // (nothing changed) when not paused.
  bool Resume();
  // While set, a table deals no new hand: it finishes the one in play and
  // reports with TableHolds; once every table in play holds, the run is
  // paused.
  bool PauseAfterHand() const;
  void TableHolds(int tableNumber);
  // The administrator's line in the chat of every table (the ReservedAdmin
  // speaker, ChatColorAdmin), written into the hand histories when
  // HistoryChat and LogAdminChat are both on.
  void AdminChat(std::string_view message);

  // What the waiting player paid to enter the coming run: buy-in + fee, 0
  // when he entered with a ticket that spared him the payment or does not
  // wait at all.
  Amount RegisteredPaid(std::string_view name) const;
  int WaitPosition(std::string_view name) const;
  int WaitCount() const;
  int WaitStarters() const;
  int WaitLanguage(std::string_view name) const;
  std::vector<TTourneyWaiting> Waiting() const;
  int PlayersRemaining() const;
  bool AlreadyPlaying(std::string_view name) const;
  int AlreadyPlayed(std::string_view name) const;
  std::vector<TTourneyPlayer> PlayerList() const;
  std::vector<TTourneyPlayer> FinishedList() const;
  TPrizeResult Prizes() const;
  // True when the player may pay: false without a required ticket; true
  // with a usable ticket; otherwise a balance of at least buy-in + fee, or
  // `negOk`.
  bool CanBuyIn(std::string_view name, bool negOk) const;
  // The text of the register and observe refusal a client request gets:
  // "" to go ahead; "MessageRegPerm" when the tournament has a register
  // permission the account lacks; "BadPassword" when it has none and the
  // password differs from the tournament's.
  std::string RegisterAccess(std::string_view permissions, std::string_view password) const;
  // What the lobby texts are built from, in one read (TourneyPackets.h);
  // the players in and out only `withPlayers`.
  TTourneyLobbyInput LobbyInput(bool withPlayers) const;

  // The run's tables (made as the seating uses their numbers; only a
  // tournament with packets has tables). Any thread: shared copies.
  std::vector<std::shared_ptr<TTourneyTable>> Tables() const;
  std::shared_ptr<TTourneyTable> Table(int number) const;
  int TableCount() const;

  // --- Called by the tables between hands (any table thread).
  TTourneyBlinds GetCurrentBlinds() const;
  TTourneyBlinds GetNextBlinds() const;
  // A rebuy or an add-on, whole: while its period is open and the player
  // may buy, rebuy cost + rebuy fee move from his balance to the house
  // (tourney and fee accounts) together with the crash run list, and the
  // purchase is counted (his chips grow by the starting or add-on chips).
  // The refusal's language key ("ChipsRebuyEnded", "ChipsRebuyMax",
  // "ChipsAddOnEnded", "ChipsAddOnMax", "ChipsRebuyBalance"), "" when
  // bought; nothing moves on a refusal. The table adds the chips to the seat.
  std::string AddRebuy(std::string_view player);
  std::string AddAddOn(std::string_view player);
  // Places and pays the players who went out in one hand.
  void UnseatPlayers(const std::vector<std::string>& finished);
  // While no-shows are being removed (and no prize has been paid): every
  // player of `players` (one table's) still marked NoShow leaves, placed
  // below those still in, and a paying one gets buy-in + fee back with the
  // crash run list in the same batch. The names removed.
  std::vector<std::string> ProcessNoShows(const std::vector<std::string>& players);
  // The players' chips after a hand ("name" -> chips); the crash run list
  // follows the standings.
  void UpdateChips(const std::vector<std::pair<std::string, int64_t>>& chips);
  // A table starts a hand: the stacks and positions it starts with rank the
  // players who go out in it (UnseatPlayers).
  void HandStarted(const std::vector<TTourneyStack>& stacks);
  // A table between hands: its queue takes seats from its under-the-gun
  // seat, and with `balance` (just before a hand) it then levels itself
  // against the smallest table or, when the players fit on fewer tables
  // and it is the smallest, closes (Balancing.h). One write lock: the
  // players seated or moved get their table and seat, a moved player the
  // seat state `seats` gives for him; the tables that received players are
  // woken afterwards.
  TTableBalance BalanceTable(int table, int utgPos, bool balance,
                             const std::vector<TTourneySeatState>& seats);
  // A shootout table just before a hand, instead of balancing (Shootout.h):
  // with one player left he becomes its round winner, and the table waits;
  // once every table in play has its winner, each leaves play as it calls
  // (its winner lifted off his seat, taking the seat state `seats` gives),
  // and the last one starts the next round: the winners sit at random on
  // as few tables as they fill, with the starting chips, at level 1. One
  // write lock; the tables are woken afterwards. Nothing happens with one
  // player left in the tournament: he is its winner.
  TShootoutStep ShootoutRound(int table, int utgPos, const std::vector<TTourneySeatState>& seats);
  // The table left alone in play by the closing of the others, once late
  // registration is over (it shows the final table's picture); 0 while
  // none.
  int FinalTable() const;
  bool StopByChop() const;
  // The chop is on offer: one table left in play, late registration over,
  // a prize pool, and no more players remaining than PlayerChopMax.
  bool ChopOnOffer() const;
  // What a chop shares: the prizes of the places still open (first place
  // first, at most one per player remaining) and the prize unit.
  struct TChopPrizes {
    std::vector<Amount> Prizes;
    Amount MinPrize;
  };
  TChopPrizes ChopPrizes() const;
  // Ends the run by an agreed chop: every player of `shares` (name and
  // share) finishes, placed by his chips, and is paid his share instead of
  // a place prize.
  void FinishByChop(const std::vector<std::pair<std::string, Amount>>& shares);
  // The final table holds play while its players vote on a chop (the level
  // clock stands); false lets play go on.
  void PauseForChop(bool pause);
  // Seconds left in the level in play (0 outside play) (TourneyTableCalls.cpp).
  int LevelSecondsLeft() const;
  // Every player left voted to end the break: it ends now.
  void EndBreakNow();
  // The tables with players seated.
  int TablesInPlay() const;
  // After UnseatPlayers: each player's KO is set and his bounty settled.
  // A knocker's Bounties grow by the victim's bounty (with progressive
  // bounties by half of it, rounded down to the prize unit, the other half
  // going onto his own head) and his KOCount by one; a player named by
  // himself takes his own bounty; "[resigned]" pays nobody. With a bounty
  // in the tournament the money moves from the house to the account in one
  // batch with the crash run list. Returns the knockouts with what was
  // paid and the places.
  std::vector<TTourneyKnockout> SettleKnockouts(std::vector<TTourneyKnockout> knockouts);
  // The player is at his table: he is no no-show (he pressed Ready, or his
  // browser had the table open as he sat down).
  void PlayerPresent(std::string_view player);
  // The player's rank among those playing (1 the largest stack), 0 when he
  // is not playing; and the stack statistics over them.
  struct TStackFigures {
    int Rank = 0;
    int Remaining = 0;
    int Entrants = 0;
    int64_t Largest = 0, Average = 0, Smallest = 0;
    int RunSeconds = 0;  // since play started
  };
  TStackFigures StackFigures(std::string_view player) const;

  // --- Tournament thread (or a test driving it with no thread running).
  // Executes every queued command.
  void ServiceQueue();
  // Registration: the start check once; true when the run started
  // (status tsStarting).
  bool StartCheck();
  // One pass of the play loop: late registration and no-show timers, the
  // level end with its break or rebuy end. Returns the tick of the next
  // deadline.
  uint32_t PlayPass();
  // The end of a run: the abort payout when players remain, the results
  // record, the reset wait, then registration again or going offline.
  void EndRun();
  // The start of a run after the start check (messages, number, periods),
  // then the wait for the first deal; tsPlaying afterwards.
  void BeginRun();
  // The whole cycle, as the thread runs it.
  void RunCycle();
  // The last message sent to a player ("player: text") and the dealer
  // messages of this run (default language), for the console and tests.
  std::string LastMessage() const;
  std::vector<std::string> DealerLines() const;
  // The crash lists as they stand.
  TCrashList RegList() const;
  TCrashList RunList() const;

 private:
  friend class TTournamentTestAccess;

  void StoreConfig(TTournamentConfig config);

  // Commands (TourneyRegistration.cpp).
  void Execute(const std::string& text);
  void CmdRegister(const TPacket& cmd);
  void CmdUnregister(const TPacket& cmd);
  void CmdStartNow(const TPacket& cmd);
  void Register(const TPacket& cmd, const std::string& player, int lang) REQUIRES(FLock);
  void RegisterLate(const TPacket& cmd, const std::string& player, int lang) REQUIRES(FLock);
  // Takes buy-in + fee (or the ticket) with the crash line in one batch;
  // the refusal's language key, "" when paid. `usedTicket` and `paid` out.
  std::string PayEntry(TAccountData& account, const TPacket& cmd, bool late, bool& usedTicket,
                       bool& paid) REQUIRES(FLock);
  // The refund's text for the callback ("" when he was not waiting); with
  // `callback` the callback goes out for him alone.
  std::string Unregister(const std::string& player, bool callback = true) REQUIRES(FLock);
  // Every waiting player, or the overflow beyond `keep`, with refunds.
  void UnregisterPlayers(size_t keep) REQUIRES(FLock);

  // Money (TourneyMoney.cpp).
  TCurrency Currency() const REQUIRES_SHARED(FLock);
  bool CrashOn() const;
  bool PlayerPaid(std::string_view player) const REQUIRES_SHARED(FLock);
  // The ticket entries of this run: the ticket list also holds the players
  // waiting for the next run, whose tickets are no part of this run's pool.
  int RunTicketEntries() const REQUIRES_SHARED(FLock);
  std::string RegLine(bool paid, const std::string& ticket) const REQUIRES_SHARED(FLock);
  // The crash run list rebuilt from the players still in.
  void RebuildRunList() REQUIRES(FLock);
  void SaveCrashFiles() REQUIRES(FLock);
  // Pays `amount` from the tourney account (and `fee` from the fee account)
  // to a player with the crash lists' rows in the same batch.
  bool PayPlayer(const std::string& player, Amount amount, Amount fee, const std::string& ticket,
                 const std::string& source, const std::string& houseSource) REQUIRES(FLock);

  // Prizes and finishing (TourneyPayout.cpp).
  void ComputePrizesLocked() REQUIRES(FLock);
  void PayFinished(TTourneyPlayer player, Amount prize) REQUIRES(FLock);
  void AbortPayout() REQUIRES(FLock);
  std::string AddChipsPurchase(std::string_view player, bool addOn);
  void SortPlayerList() REQUIRES(FLock);
  void EndLateReg(std::string_view dealerKey) REQUIRES(FLock);

  // tsClosed -> tsRegistering with the run's tables read; false otherwise.
  bool OpenTourney(const std::string& source);
  // What the run reads from the settings: prize unit, blinds, games, tickets.
  void ReadSettings() REQUIRES(FLock);

  // The run (TourneyRun.cpp).
  void ResetRun() REQUIRES(FLock);
  void SeatStarters(int count) REQUIRES(FLock);
  // Where the seating rules put the starters and a late entrant (table and
  // seat); the tournament's tables seat them.
  void AssignStartSeats() REQUIRES(FLock);
  void SeatLateEntrant(const std::string& player) REQUIRES(FLock);
  // The live entry of a seating model id; nullptr when he is out.
  TTourneyPlayer* SeatEntry(TPlayerId id) REQUIRES(FLock);
  // A player leaving his seat takes what the table knew of it along.
  static void TakeSeatState(TTourneyPlayer& p, const std::vector<TTourneySeatState>& seats);
  // The next shootout round, seated by the rules: the winners' tables and
  // seats, the starting chips, level 1 (TourneyShootout.cpp).
  void StartShootoutRound(const TFirstSeating& seating) REQUIRES(FLock);
  // The player's entry leaves the seating model (he is out).
  void LeaveSeating(const std::string& player) REQUIRES(FLock);
  bool PreRegistration() const REQUIRES_SHARED(FLock);
  void LevelEnd(bool breakDue, bool rebuyEnds);
  void BreakSequence(bool rebuyEnds);
  void RebuyEndSequence();
  // Serves the queue until `stop` or `ms` have passed (false on `stop`);
  // `step` > 0 looks at `stop` at least that often (ms) even unwoken.
  bool WaitTicks(uint32_t ms, const std::function<bool()>& stop, uint32_t step = 0);
  // The tables between hands (TourneyTableCalls.cpp): every table in play
  // has reached the wait, or the status is no longer `status`.
  void WakeTables();
  bool TablesReached(bool (TTourneyTable::*reached)() const) const;
  void WaitForTables(TTrnyStatus status, bool (TTourneyTable::*reached)() const);
  void AdvanceStartTime() REQUIRES(FLock);
  void WriteResults(bool aborted);
  // The tables (TourneyTables.cpp): made and their threads started as the
  // seating uses them; stopped and waited for before the run ends. Never
  // with FLock held.
  void StartTables();
  void StopTables();
  void CloseTourney();
  void ThreadMain();
  // Pause bookkeeping (TourneyControl.cpp).
  void EnterPause() REQUIRES(FLock);
  // Back to play: the level, run and break clocks move on by the pause.
  void LeavePause() REQUIRES(FLock);
  // Milliseconds of the pause in progress (0 when not paused).
  uint32_t PauseMs(uint32_t now) const REQUIRES_SHARED(FLock);
  // A chat line to every table: the speaker is the text of `speakerKey`,
  // `texts` the line per table language.
  void SendTourneyChat(std::string_view speakerKey, std::string_view color,
                       const std::vector<std::string>& texts, bool toHistory);

  // Notices (TourneyNotices.cpp).
  void Message(const std::string& player, int lang, std::string_view key,
               std::initializer_list<std::string_view> values) REQUIRES(FLock);
  // A message only when the command asked for them ("Notify=yes").
  void Notify(bool notify, const std::string& player, int lang, std::string_view key,
              std::initializer_list<std::string_view> values) REQUIRES(FLock);
  void Dealer(std::string_view key, std::initializer_list<std::string_view> values = {})
      REQUIRES(FLock);
  // %1% is the text of `valueKey` in each table language.
  void DealerNamed(std::string_view key, std::string_view valueKey) REQUIRES(FLock);
  void AddDealer(std::string_view key, std::vector<std::string> texts) REQUIRES(FLock);
  void Callback(std::string_view event, bool enabled,
                std::initializer_list<std::pair<std::string_view, std::string>> fields) const;
  // Sends what was collected under the lock.
  void FlushNotices();
  // Tells the hooks which of the lobby line, the player list and the
  // waiting list changed since it last looked (all three with `force`).
  // Without the lock (TourneyLobby.cpp).
  void NoteLobbyChanges(bool force = false);
  std::string LobbyKey() const REQUIRES_SHARED(FLock);
  std::string PlayersKey() const REQUIRES_SHARED(FLock);
  std::string WaitersKey() const REQUIRES_SHARED(FLock);

  const TServiceContext& FContext;
  const std::string FID;
  TTablePackets* FPackets;
  std::unique_ptr<TTableTimer> FOwnTimer;
  TTableTimer* FTimer;
  TTableQueue FQueue;
  TJoinableThread FThread;
  TTourneyHooks FHooks;  // set before StartGame

  mutable TSharedMutex FLock;
  TTournamentConfig FConfig GUARDED_BY(FLock);
  TTournamentConfig FPendingConfig GUARDED_BY(FLock);
  bool FConfigPending GUARDED_BY(FLock) = false;
  TTrnyStatus FStatus GUARDED_BY(FLock) = tsClosed;
  TStartReason FStartReason GUARDED_BY(FLock) = srNone;
  int64_t FTourneyNumber GUARDED_BY(FLock) = 0;
  int FRunCount GUARDED_BY(FLock) = 0;
  bool FLastGame GUARDED_BY(FLock) = false;
  int FEntrants GUARDED_BY(FLock) = 0;
  int FUniques GUARDED_BY(FLock) = 0;
  int FLateEntrants GUARDED_BY(FLock) = 0;
  int FRebuyCount GUARDED_BY(FLock) = 0;
  int FAddOnCount GUARDED_BY(FLock) = 0;
  bool FRebuyPeriod GUARDED_BY(FLock) = false;
  bool FAddOnPeriod GUARDED_BY(FLock) = false;
  bool FPreRegPeriod GUARDED_BY(FLock) = false;
  bool FLateRegPeriod GUARDED_BY(FLock) = false;
  bool FMoneyPaid GUARDED_BY(FLock) = false;
  bool FEjectNoShows GUARDED_BY(FLock) = false;
  int FNoShowCount GUARDED_BY(FLock) = 0;
  int FNoShowTickets GUARDED_BY(FLock) = 0;
  int FLevel GUARDED_BY(FLock) = 0;
  uint32_t FLevelStart GUARDED_BY(FLock) = 0;
  uint32_t FTrnyStart GUARDED_BY(FLock) = 0;
  uint32_t FLastBreak GUARDED_BY(FLock) = 0;
  int FNextBreak GUARDED_BY(FLock) = -1;
  bool FEndBreakEarly GUARDED_BY(FLock) = false;
  int FStartMinutes GUARDED_BY(FLock) = 0;
  bool FNoShowArmed GUARDED_BY(FLock) = false;
  bool FStopReset GUARDED_BY(FLock) = false;
  bool FPauseAfterHand GUARDED_BY(FLock) = false;
  uint32_t FPauseStart GUARDED_BY(FLock) = 0;  // tick the pause began
  bool FChopPause GUARDED_BY(FLock) = false;   // the pause is the chop vote's
  std::vector<int> FHolding GUARDED_BY(FLock);  // tables holding for the pause
  std::string FStartMoment GUARDED_BY(FLock);
  std::vector<TBlindLevel> FBlinds GUARDED_BY(FLock);
  std::vector<std::string> FGameList GUARDED_BY(FLock);
  int FGameListIndex GUARDED_BY(FLock) = 0;
  Amount FMinPrize GUARDED_BY(FLock);
  TPrizeResult FPrizes GUARDED_BY(FLock);
  int64_t FChopChips GUARDED_BY(FLock) = 0;
  Amount FChopPool GUARDED_BY(FLock);
  Amount FChopRemaining GUARDED_BY(FLock);
  std::vector<std::string> FTicketPrizes GUARDED_BY(FLock);
  std::vector<std::string> FTicketPlayers GUARDED_BY(FLock);
  int FPreviousTickets GUARDED_BY(FLock) = 0;
  std::vector<TTourneyWaiting> FWaiting GUARDED_BY(FLock);
  std::vector<TTourneyPlayer> FPlayerList GUARDED_BY(FLock);
  std::vector<TTourneyPlayer> FFinishedList GUARDED_BY(FLock);
  // Where the run's players sit (the seating rules' model); an entry's id
  // is its index in FSeatIds, which names its player.
  std::unique_ptr<TTourneySeating> FSeating GUARDED_BY(FLock);
  std::vector<std::string> FSeatIds GUARDED_BY(FLock);
  bool FFinalFormed GUARDED_BY(FLock) = false;  // tables closed down to one
  TCrashList FCrashReg GUARDED_BY(FLock);
  TCrashList FCrashRun GUARDED_BY(FLock);
  std::vector<TTourneyNotice> FNotices GUARDED_BY(FLock);
  struct TListNotice {
    std::string Player;
    bool Waiting = true;  // else the list of tables he sits at
    bool Add = true;
  };
  std::vector<TListNotice> FListNotices GUARDED_BY(FLock);
  std::vector<std::vector<std::string>> FDealerOut GUARDED_BY(FLock);
  std::vector<std::string> FDealerLines GUARDED_BY(FLock);
  std::string FLastMessage GUARDED_BY(FLock);
  // What the lobby last heard of (NoteLobbyChanges).
  std::string FLobbyKey GUARDED_BY(FLock);
  std::string FPlayersKey GUARDED_BY(FLock);
  std::string FWaitersKey GUARDED_BY(FLock);
  // The tables: a leaf lock, never held while a table is called.
  mutable TMutex FTablesLock;
  std::vector<std::shared_ptr<TTourneyTable>> FTables GUARDED_BY(FTablesLock);
};

}  // namespace q7
