#pragma once
// TTourneyTable: one table of a running tournament, named tournament name +
// " - Table " + number. It plays its hands on the shared table engine
// (table/HandPlay.h) as a second TTableHost next to the ring table: the
// betting, dealing, pots and showdown are the engine's; this class adds what
// a tournament table does differently: whole-number chips, blinds and antes
// from the tournament's level, no buy-in, absent players who keep posting
// and are folded, eliminations placed and paid by the tournament, the
// winner.
//
// The tournament's seating model is the truth about who sits where: between
// hands the table seats every player the tournament put at it (at his seat,
// or the first free one) and lets go of those it moved elsewhere, so
// balancing and late registration reach the table without a second list.
//
// Threads: while started the table owns a thread ("QL_TrnyTable (" + ID +
// ")") that plays hands and, whenever it waits, serves its command queue;
// nothing else changes a seat. Other threads queue command texts (QueueAdd)
// and read what the table publishes after each change (seated names, the
// table packet, the hand number) under FLock. Without a thread the caller of
// PlayOneHand is the table thread (tests).
//
// Locks: FLock guards what other threads read; it is a leaf, never held
// while the tournament's lock, an account or the queue lock is taken.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Mutex.h"
#include "table/HandPlay.h"
#include "table/TableEngine.h"
#include "table/TableHost.h"
#include "table/TablePackets.h"
#include "tournaments/Tournament.h"

namespace q7 {

struct TServiceContext;
struct TChopPlan;

// The three banners over a table, in one language.
struct TTourneyBanners {
  std::string Left;    // the game
  std::string Middle;  // paused, on a break; else ""
  std::string Right;   // the stakes
};

class TTourneyTable : public TTableEngine, public TTableHost {
 public:
  // `timer` null: real sleeps on the context's clock.
  TTourneyTable(const TServiceContext& context, TTournament& tourney, int tableNum,
                TTablePackets& packets, TTableTimer* timer = nullptr);
  ~TTourneyTable() override;

  // --- Any thread.
  const std::string& ID() const { return FID; }
  int TableNum() const { return FTableNum; }
  // Names of the seated players in seat order.
  std::vector<std::string> Seated() const;
  // The player's seat (case ignored), 0 when he does not sit here.
  int SeatOf(std::string_view player) const;
  // The kept table-state lines ("Table" packet without its address).
  std::string GetTablePacket() const;
  std::string GetHandNumber() const;
  bool HasClosed() const;
  // What "OpenTable" carries for this table, and its banners.
  TOpenTableValues OpenValues() const;
  TTourneyBanners Banners(int lang) const;
  // A line for the hand history (a player's chat), queued for the table
  // thread, which owns the history.
  void QueueHistoryLine(std::string_view line);
  // Starts the table thread; it plays until Stop or until the tournament's
  // run is over, then closes the table.
  void Start();
  void Stop();
  // Waits until the thread has ended. Not on the table thread.
  void WaitClosed();
  // The table waits between hands: in a pause, a synchronisation or a
  // break of the tournament (the tournament waits until every table in
  // play reports the one it asked for).
  bool OnPause() const { return FOnPause; }
  bool OnSync() const { return FOnSync; }
  bool OnBreak() const { return FOnBreak; }

  // --- Table thread (or a test driving the table with no thread running).
  // One pass of the table loop: seats the players the tournament put here,
  // takes the level, plays a hand when at least two are seated and the
  // tournament is playing, then places the players who went out and, with
  // one player left in the tournament, its winner.
  THandOutcome PlayOneHand();
  // Executes every queued command.
  void ServiceTable() override;

  // --- TTableHost (table thread).
  TTableSeat& Seat(int number) override { return SeatAt(number); }
  THandSettings HandSettings() override;
  const TServiceContext& Context() override { return FContext; }
  TTablePackets& Packets() override { return FPackets; }
  bool WaitUntil(uint32_t deadline) override { return WaitUntilTick(deadline); }
  bool Stopping() override { return ClosingNow(); }
  bool Paused() override { return IsPaused(); }
  bool PrepareTable() override;
  bool AbsentPlayersPost() override { return true; }
  void UpdatePackets() override;
  void SendTableState() override { SendTable(); }
  std::chrono::system_clock::time_point PlayerActivity(const std::string& player,
                                                       bool ping) override;

 protected:
  bool ClosingNow() const override;
  bool IsPaused() const override;

 private:
  // Seating (TourneyTableSeating.cpp).
  void SyncSeats();
  void SeatPlayer(int number, const TTourneyPlayer& entry);
  void ClearSeat(int number);
  int FreeSeatFrom(int first) const;
  int SeatedCount() const;
  // Seats marked to sit out from the next hand become absent.
  void SitOutMarked();

  // Balancing (TourneyTableBalancing.cpp). Seats the players queued here
  // and, with `balance` (before a hand), levels or closes the table.
  void Balance(bool balance);
  void SeatArrival(const TTableBalance::TSeated& s, const TTourneyPlayer& p);
  // "DealerMovedTo" at this table, to the history too.
  void AnnounceMove(const std::string& player, int table);
  // The picture of the table: the final table's once this is the last.
  std::string Graphic() const;
  void ShowFinalPicture();
  // What the seated players take along when they leave their seats.
  std::vector<TTourneySeatState> SeatStates() const;

  // Shootout rounds (TourneyTableShootout.cpp), before a hand instead of
  // balancing: false while the table has its round winner and waits.
  bool PlayShootout();
  // The winner who left this table with its round is announced here (at
  // the first pass after) once the next round has seated him at another
  // table.
  void AnnounceRoundMove();

  // After a hand (TourneyTableSeating.cpp).
  void AfterHand(const std::vector<TTourneyStack>& start);
  void FinishWinner();
  void FinishMessages(const std::vector<std::string>& finished);

  // Knockouts (TourneyTableKnockouts.cpp): who knocked the seat's player
  // out (the winner of the highest pot he could win who sits first after
  // the button), the bounties and the knockout events.
  std::string Knocker(int number, const std::vector<TTourneyStack>& start) const;
  void PayBounties(const std::vector<TTourneyKnockout>& knockouts);
  void KnockoutEvents(const std::vector<TTourneyKnockout>& knockouts);
  // No-shows leave when the tournament removes them.
  void RemoveNoShows();

  // Waits between hands (TourneyTableWaits.cpp): true when the tournament
  // plays and the table may deal.
  bool WaitsDone();
  void SetPause(bool on);
  void SetSync(bool on);
  void SetBreak(bool on);
  void SendBanners();
  void SendLevelTimer(bool paused);
  void CountEndBreak();
  void OfferAddOns();

  // Chips bought at the table (TourneyTableChips.cpp): rebuys asked for
  // (and add-ons during a break) for seats holding no cards; the rebuy
  // offer to the busted players after a hand.
  void ServeChips(bool addOns);
  void ServeRebuy(int number);
  void ServeAddOn(int number);
  void ChipsBought(int number, int64_t chips, int caption, std::string_view dealerKey);
  void ChipsRefused(int number, const std::string& key);
  void OfferRebuys();
  void OfferRebuy(int number, bool twice);

  // Statistics (TourneyTableStats.cpp): "PlayerStats" to every seated
  // player, "ObserverStats" to the table.
  void SendStats();
  std::vector<std::string> StatsLines(int number, int lang) const;

  // The chop vote (TourneyTableChop.cpp).
  // Clears the ticks when the chop is not on offer; sends the vote's state
  // when it changed.
  void RefreshChop();
  // Before a hand: runs the vote when every seated player ticked the box;
  // true when they all accepted and the tournament ended by the chop.
  bool ChopVote();
  void SendChopProposal(const std::vector<int>& list, const TChopPlan& plan);
  bool AwaitChopAnswers(const std::vector<int>& list);
  // After a hand: the players left are all due equal prizes, so the table
  // stops and they share (the automatic chop).
  void AutoChop();
  // Every seated player finishes at once, paid his share of an accepted
  // vote, or with no shares (the automatic chop) as the tournament pays.
  void EndByChop(const std::vector<std::pair<std::string, Amount>>& shares);

  // Commands (TourneyTableCommands.cpp).
  void Execute(const std::string& text);

  // Packets (TourneyTablePackets.cpp).
  std::string BuildTablePacket() const;
  void SendTable(bool closed = false);
  // System chat (or dealer chat), with `history` also a line of the hand
  // history.
  void SystemChat(std::string_view key, std::initializer_list<std::string_view> values,
                  bool chips = false, bool history = false);
  void DealerChat(std::string_view key, std::initializer_list<std::string_view> values,
                  bool history = true);
  void ChatTexts(bool dealer, const TLangTexts& text, bool chips, bool history);
  void OfferReady(int number);
  // The level's forced bets with the floors every game needs.
  TTourneyBlinds TableBlinds(TTourneyBlinds blinds) const;

  void TakeLevel();
  void ThreadMain();
  void CloseTable();

  const TServiceContext& FContext;
  TTournament& FTourney;
  const int FTableNum;
  const std::string FID;
  TTablePackets& FPackets;
  std::unique_ptr<THandPlay> FHands;
  std::atomic<bool> FStop{false};

  // Table thread only.
  int FSeats = 9;
  int FLevel = 0;
  TTourneyBlinds FBlinds;
  TTourneyBlinds FNextBlinds;
  std::array<bool, kMaxSeats> FChopTick{};          // the seat's chop box
  std::array<std::string, kMaxSeats> FChopAnswer;   // "Accept", "Decline" or ""
  std::vector<bool> FChopShown;                     // the ticks last sent
  bool FChopOffered = false;                        // the offer as last sent
  std::array<bool, kMaxSeats> FEndBreakVote{};      // the seat's end-break box
  std::array<bool, kMaxSeats> FRebuyAsk{};          // a rebuy asked for
  std::array<bool, kMaxSeats> FAddOnAsk{};          // an add-on asked for
  std::array<bool, kMaxSeats> FResigned{};          // asked to resign
  std::array<Amount, kMaxSeats> FOwnBounty{};       // the bounty on the seat's head
  int FOfferTurn = 0;                               // the seat offered a rebuy, shown as the turn
  bool FAddOnOffered = false;                       // this break's add-on offer was sent
  std::atomic<bool> FOnPause{false}, FOnSync{false}, FOnBreak{false};
  std::atomic<bool> FSyncBanner{false};  // several tables wait for each other
  bool FFinalShown = false;                         // the final table's picture sent
  std::string FRoundLeft;  // this table's last round winner, until his next table is known

  mutable TSharedMutex FLock;
  std::vector<std::string> FSeatedNames GUARDED_BY(FLock);  // index = seat - 1
  std::string FTablePacket GUARDED_BY(FLock);
  std::string FHandNumber GUARDED_BY(FLock);
  std::string FCurrentGame GUARDED_BY(FLock);
  TTourneyBlinds FShownBlinds GUARDED_BY(FLock);
  bool FHasClosed GUARDED_BY(FLock) = false;
};

}  // namespace q7
