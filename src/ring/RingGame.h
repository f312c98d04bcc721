#pragma once
// TRingGame: one live cash-game table of up to ten seats. It lives as long
// as the server runs and is started and closed any number of times. While
// started it owns a thread ("QL_Ring (" + name + ")") that plays hands and,
// whenever it waits, serves the table: the queued commands (seat requests,
// buy-ins, leaves, clicks), one pass of the waiting list, one of the rebuys.
// Nothing else changes a seat.
//
// Other threads queue command texts (QueueAdd), read what the table
// publishes after each change (the packets and the seat view, by copy), and
// change the state through StartGame, StopGameAfterHand, StopGameNow, Pause
// and Resume.
//
// Money: every buy-in, rebuy and leave moves the same amount between the
// player's account and the house ring balance in one Accounts.db batch,
// together with the table's crash list (table/CrashList.h), so a kill -9 at
// any moment leaves the accounts, the house and the list in step; crash
// recovery pays the list back at the next start (docs/ring.md).
//
// Packets: after every change the table thread rebuilds the packets others
// read (table, player list and info, waiting list, balance, lobby rows per
// language; ring/RingPackets.h) under the write lock; readers copy them.
// Everything a browser is told goes through TTablePackets, called with no
// lock of the table held.
//
// Locks: FLock guards the settings, the state, the waiting list, the seat
// view and the packets; the queue has its own leaf lock. FLock is never held
// while an account, the house accounts or the queue lock is taken. The
// process-wide money lock (MoneyLock) comes before all of them: a chip move
// holds it from the account's change until the seat view shows the stack.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/Currency.h"
#include "core/Mutex.h"
#include "core/Packet.h"
#include "ring/RingGameConfig.h"
#include "ring/RingStatus.h"
#include "table/CrashList.h"
#include "table/TableEngine.h"
#include "table/TableHost.h"
#include "table/TablePackets.h"

namespace q7 {

struct TServiceContext;
class TAccountData;
class TTablePackets;
class THandPlay;
class THandCache;

// A player who left with chips: his stack and figures, kept until Expires so
// that a quick return buys in for at least that stack.
struct TRathole {
  Amount Chips;
  int Flops = 0, FlopHands = 0, Hands = 0;
  Amount Net;
  int Rebuys = 0;
  TTableTime StartTime{};
  int TimeBank = 0;
  int Wins = 0;
  TTableTime Expires{};
};

// The buy-in range a player is offered (after the rathole rule).
struct TBuyInRange {
  Amount Min, Max, Def;
  bool Rathole = false;
};

// One waiting-list entry.
struct TWaitingEntry {
  std::string Player;
  std::string IP;
  int Lang = 0;
};

// The three banners over a table, in one language.
struct TRingBanners {
  std::string Left;    // the game's name (and the cap of a cap game)
  std::string Middle;  // paused, or waiting for more players; else ""
  std::string Right;   // the stakes
};

// What a table tells the service around it; set once at start-up. Each may
// be empty (tests).
struct TRingHooks {
  // Told the table's name whenever its lobby row changed, so that the lobby
  // list goes out again. Called on the table thread with no lock held.
  std::function<void(const std::string&)> LobbyChanged;
  // The table closed: the whole lobby list goes out again.
  std::function<void()> LobbyRefresh;
  // The process's hand cache (the last 1000 hands of every table).
  THandCache* Hands = nullptr;
  // The seated players changed (the text of GetPlayerInfo), or the waiting
  // list did (RingWaitingText): the admin consoles' table view follows.
  // Called on the table thread with no lock held.
  std::function<void(const std::string& game, const std::string& players)> PlayersChanged;
  std::function<void(const std::string& game, const std::string& waiting)> WaitingChanged;
};

// A waiting list as text: one "name=address" line each, in list order.
std::string RingWaitingText(const std::vector<TWaitingEntry>& waiting);

// What other threads may read of a seat (a copy published after changes).
struct TSeatView {
  TRingSeatStatus Status = ssEmpty;
  std::string Player;
  std::string IP;
  Amount Chips;
  bool Straddle = false;
};

class TRingGame : public TTableEngine, public TTableHost {
 public:
  // `timer` null: real sleeps on the context's clock. `packets` null: the
  // table sends nothing (hands need them). Logs "Table" / id + " created (" + source + ")" when
  // `source` is not empty.
  TRingGame(const TServiceContext& context, TRingGameConfig config, const std::string& source,
            TTablePackets* packets = nullptr, TTableTimer* timer = nullptr);
  ~TRingGame() override;

  // --- Any thread.
  const std::string& ID() const { return FID; }
  TRingGameConfig Config() const;
  // A settings edit takes effect at the next hand (the name never changes).
  void SetConfig(TRingGameConfig config);
  TRingStatus Status() const;
  // rsClosed -> running; starts the thread. Nothing in another state.
  void StartGame(const std::string& source);
  void StopGameAfterHand(const std::string& source);
  void StopGameNow(const std::string& source);
  // Pause now; pause when this hand ends; resume (also: a waiting table
  // starts dealing). A pause and a resume tell the table in system chat
  // (`byCode`: the players' own start code did it) and send the banners.
  void PauseNow();
  void PauseAfterHand();
  void Resume(bool byCode = false);
  // The requests of the admin console and the API, each seen and done under
  // the table's lock in one step; each returns the state it found, so the
  // caller can tell why nothing was done.
  // A close: at once with `now`, else after the hand. Nothing from rsClosed
  // or rsCloseNow, nor from rsCloseHand without `now`.
  TRingStatus RequestStop(bool now, const std::string& source);
  // A pause: from rsRunning or rsCloseHand at once with `now`; otherwise
  // (and always from rsWaiting) before the next hand. Nothing in the
  // other states.
  TRingStatus RequestPause(bool now);
  // rsRunning when the state is `from` (rsPaused: a resume; rsWaiting: a
  // forced start), with the system chat and the banners; false otherwise.
  bool ResumeFrom(TRingStatus from);
  // The administrator's line in the table chat: the ReservedAdmin caption
  // as the speaker in each language, the message in every language, in
  // ChatColorAdmin. Any thread.
  void AdminChat(std::string_view message);
  // Waits until the thread has ended (after a stop). Not on the table thread.
  void WaitClosed();

  std::vector<TSeatView> SeatView() const;
  int Players() const;
  int PlayersReady() const;
  bool FullTable() const;
  // Seat of a player whose seat is neither empty nor reserved (case
  // ignored), else 0.
  int PlayerToSeat(std::string_view name) const;
  bool IsPlayerStraddled(std::string_view name) const;
  int WaitPosition(std::string_view name) const;
  int WaitLanguage(std::string_view name) const;
  std::vector<TWaitingEntry> Waiting() const;
  bool IsDupeIP(std::string_view ip) const;
  bool StraddleOk() const;
  std::string StatusText() const;
  // The kept packets, as rebuilt after the last change. Lines are CR LF
  // separated. The balance packet lists every seat with a player ("name=
  // stack"), a reservation with 0.
  std::string GetTablePacket() const;
  TPacket GetLobbyPacket(int lang) const;
  TPacket GetPlayerPacket() const;
  std::string GetPlayerInfo() const;
  TPacket GetWaitPacket() const;
  std::string GetBalancePacket() const;
  // Built on demand from the settings.
  TPacket GetInfoPacket(int lang) const;
  // The hand in play or the last one ("" before the first).
  std::string GetHandNumber() const;
  // The game being dealt (the current game of a mixed rotation).
  std::string CurrentGame() const;
  // What "OpenTable" carries for this table.
  TOpenTableValues OpenValues() const;
  TRingBanners Banners(int lang) const;
  // The text over the table for a viewer: nothing for a seated player, his
  // place on the waiting list, else "join the list" or "click a seat".
  std::string TableMessageFor(std::string_view player, int lang) const;

  // A player's chips at the open tables of the list, by currency, read
  // together with `readAccount` (which reads his account) under the money
  // lock: a buy-in, rebuy or leave under way is counted once, at the table
  // or in the account, never twice nor not at all.
  static std::array<Amount, kCurrencyCount> ChipsInPlay(const std::vector<TRingGame*>& tables,
                                                        std::string_view player,
                                                        const std::function<void()>& readAccount);

  // Start-up only, before the table is started.
  void SetHooks(TRingHooks hooks) { FHooks = std::move(hooks); }

  // --- Table thread (or a test driving the table with no thread running).
  // Serves the queue, the waiting list and the rebuys once.
  void ServiceTable() override;
  // One pass of the table loop without hands: serve, remove expired seats,
  // and sleep until the next expiry or a wake-up.
  void IdlePass();
  // Rebuilds the packets and the seat view. Called after every change.
  void UpdatePackets() override;
  void SendTableState() override { SendTable(); }
  const TCrashList& CrashList() const { return FCrash; }
  // The last message dialog sent ("player: text"), for the console and tests.
  const std::string& LastMessage() const { return FLastMessage; }
  // Ends a closing table: every stack back to its account, the waiting list
  // emptied, the seats reset, the crash list deleted; state rsClosed.
  void CloseTable();
  // Removes expired reservations and sit-outs (before every hand).
  void RemoveExpired();

  // --- TTableHost (table thread).
  TTableSeat& Seat(int number) override { return SeatAt(number); }
  THandSettings HandSettings() override;
  const TServiceContext& Context() override { return FContext; }
  TTablePackets& Packets() override;
  bool WaitUntil(uint32_t deadline) override { return WaitUntilTick(deadline); }
  bool Stopping() override { return ClosingNow(); }
  bool Paused() override { return IsPaused(); }
  bool PrepareTable() override;
  bool MayDeal(int ready) override;
  void TableIdle(bool hadHands) override;
  void HandCancelled(bool hadHands) override;
  void UnseatPlayer(int number) override;
  void GameChanged() override;
  std::chrono::system_clock::time_point PlayerActivity(const std::string& player,
                                                       bool ping) override;
  void StoreHand(const std::string& handNumber, const std::string& text) override;
  void RakeToHouse(Amount rake) override;
  void SaveCrashList() override;

 protected:
  bool ClosingNow() const override;
  bool IsPaused() const override;

 private:
  friend class TRingGameTestAccess;

  // Thread.
  void ThreadMain();
  void RunLoop();
  // The tick of the next expiry or, while the table waits for players,
  // of the next refresh of its lists; kNoDeadline when there is none.
  uint32_t NextExpiryTick() const;
  // While the table waits for StartMin players: its lists and the table
  // packet are rebuilt and the table sent again, at most once a minute.
  void RefreshWhileWaiting();

  // Commands (RingCommands.cpp).
  void Execute(const std::string& text);
  void CmdSeatRequest(const TPacket& cmd);
  void CmdRegister(const TPacket& cmd);
  void CmdUnregister(const TPacket& cmd);
  void CmdSeatPlayer(const TPacket& cmd);
  void CmdUnseatPlayer(const TPacket& cmd);
  void CmdAddChips(const TPacket& cmd);
  void CmdButtonClick(const TPacket& cmd);
  void CmdSitOut(const TPacket& cmd);
  void CmdReconnect(const TPacket& cmd);
  void CmdStraddle(const TPacket& cmd);
  void CmdMixedChoice(const TPacket& cmd);
  void CmdRunItTwice(const TPacket& cmd);
  void CmdHistoryLine(const TPacket& cmd);

  // Seating (RingSeating.cpp).
  // `openTable`: a seat from the waiting list, opened in the player's browser.
  void Reserve(int seat, const std::string& player, const std::string& ip, int lang,
               bool openTable = false);
  void WaitingListPass();
  TBuyInRange RatholeCheck(const std::string& player);
  void SeatPlayer(int seat, Amount buyIn, bool autoRebuy, int lang);
  void CopyProfile(TTableSeat& seat, const TAccountData& account);
  void ComeBack(int seat);
  void SetReady(int seat);

  // Leaving (RingLeaving.cpp).
  void Unseat(int seat, bool expired);
  void Vacate(int seat);
  void ReturnChips(int seat, const std::string& source);

  // Rebuys (RingRebuy.cpp).
  void RebuyPass();
  void Rebuy(int seat);

  // Money with the crash list (RingMoney.cpp). Each moves the amount
  // between the account and the house ring balance and the player's crash
  // line in one batch; false (nothing moved) when refused.
  // The player's crash line grows or shrinks by the amount, so during a
  // hand it keeps what he would get back if the hand were voided.
  // `moved` changes the seat once the account has changed; the seat view is
  // published before the money lock lets go, so no reader of balances sees
  // the account changed and the seat not (or the other way round).
  Amount TakeChips(TAccountData& account, Amount chips, TAllowNegative mode,
                   const std::string& player, const std::string& houseSource,
                   const std::function<void()>& moved);
  bool GiveChips(TAccountData& account, Amount chips, const std::string& player,
                 const std::string& houseSource, const std::function<void()>& moved);
  // Held by every chip move from the account's change until the seat view
  // shows it; taken shared by ChipsInPlay. Taken with no other lock held.
  static TSharedMutex& MoneyLock();
  std::vector<TSeatView> MakeSeatView() const;
  void PublishSeatView();
  // Between hands (no chips in pots): every line := the seat's stack, lines
  // of players gone are dropped, and the rake of the hand moves from the
  // ring balance to the rake balance, all in one batch.
  void SettleCrashList();
  bool CrashOn() const;
  // rsClosed -> rsRunning without a thread; false in another state.
  bool OpenTable(const std::string& source);
  // The state changed: the admin consoles' ring game row shows it, so its
  // refresh is queued (the lobby row carries no state and would not tell).
  void NoteStatus() const;
  TCurrency Currency() const;

  // Notices to players and the table (RingNotices.cpp). Each does nothing
  // without packet builders.
  TTableAddress Address() const { return TTableAddress::Ring(FID); }
  // A message dialog (%1% = the table's name unless values are given).
  void Message(const std::string& player, int lang, std::string_view key,
               std::initializer_list<std::string_view> values = {});
  // "Table" with the kept table packet to everybody who has it open.
  void SendTable(bool closed = false);
  // The message over the table to everybody who has it open.
  void SendTableMessage();
  void SendPlayerMessage(const std::string& player, std::string_view text);
  void SendBanners();
  // A system chat line (the text of `key` in every language) to the table.
  void SystemChat(std::string_view key);
  // The seat offer with the buy-in range.
  void SendInvite(const std::string& player, const TBuyInRange& range);
  void SendSitting(const std::string& player, TListChange change);
  void SendWaiting(const std::string& player, TListChange change);
  // The player's statistics at this table, to him.
  void SendPlayerStats(int seat);
  // Queues "Event=" + event with `Name` and the fields when callbacks and
  // the event's switch `enabled` are on.
  void Callback(std::string_view event, bool enabled,
                std::initializer_list<std::pair<std::string_view, std::string>> fields);

  const TServiceContext& FContext;
  const std::string FID;
  TTablePackets* FPackets;
  TCrashList FCrash;  // table thread

  // Table thread only.
  std::map<std::string, TRathole> FRathole;
  Amount FMinChip;
  Amount FPendingRake;
  bool FHadHands = false;
  bool FInHand = false;      // PlayHand runs
  std::string FLastMessage;  // the last message dialog: player + ": " + text
  std::unique_ptr<THandPlay> FHands;
  TRingHooks FHooks;  // set at start-up
  TTableTime FLastPlayerInfo{};

  mutable TSharedMutex FLock;
  TRingGameConfig FConfig GUARDED_BY(FLock);
  TRingStatus FStatus GUARDED_BY(FLock) = rsClosed;
  bool FPauseAfter GUARDED_BY(FLock) = false;
  std::vector<TWaitingEntry> FWaiting GUARDED_BY(FLock);
  std::vector<TSeatView> FView GUARDED_BY(FLock);
  std::string FGraphicID GUARDED_BY(FLock);
  std::string FCurrentGame GUARDED_BY(FLock);
  std::string FHandNumber GUARDED_BY(FLock);
  std::string FTablePacket GUARDED_BY(FLock);
  std::array<TPacket, kLanguages> FLobbyPacket GUARDED_BY(FLock);
  TPacket FPlayerPacket GUARDED_BY(FLock);
  std::string FPlayerInfo GUARDED_BY(FLock);
  TPacket FWaitPacket GUARDED_BY(FLock);
  std::string FBalancePacket GUARDED_BY(FLock);
};

}  // namespace q7
