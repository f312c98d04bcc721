/*
 * Runs one cash-game table. Any thread can request state changes (open, pause, resume, close), and
 * each is checked and made in one step under FLock. A dedicated thread plays hands through
 * THandPlay; between hands it drains queued commands, makes one waiting-list pass and one rebuy
 * pass, then sleeps until a wake-up or the next expiry. After each change the thread rebuilds the
 * packets and the seat view outside the lock and swaps them in under the write lock, and readers
 * take copies. StartGame opens the table and then starts the thread; stop requests move the state
 * off the live states, the loop returns, and CloseTable always runs before the thread ends.
 */
#include "ring/RingGame.h"

#include <algorithm>

#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/GUIUpdate.h"
#include "core/GameNames.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "platform/ThreadName.h"
#include "ring/RingPackets.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "table/HandCache.h"
#include "table/HandPlay.h"

namespace q7 {
namespace {

// A table waiting for more players rebuilds its lists this often: the times
// they show move on although nobody moves.
constexpr std::chrono::minutes kWaitingRefresh{1};

}  // namespace

// FID and FCrash read `config` before FConfig takes it by move: members initialize in declaration
// order, and FConfig is declared after them in the header.
TRingGame::TRingGame(const TServiceContext& context, TRingGameConfig config,
                     const std::string& source, TTablePackets* packets, TTableTimer* timer)
    : TTableEngine(*context.Clock, timer),
      FContext(context),
      FID(config.GameID),
      FPackets(packets),
      FCrash("Ring", config.PrimaryCurrency, config.GameID, context.Run->DataFolder()),
      FHands(std::make_unique<THandPlay>()),
      FConfig(std::move(config)) {
  // Seats are numbered from 1. Each gets its bank clocks from the config before any player can
  // sit.
  for (int n = 1; n <= kMaxSeats; ++n) SeatAt(n).Reset(FConfig.BankClock, FConfig.DisconBank);
  // The view is sized to kMaxSeats at once, so FullTable and TableMessageFor can index it before
  // the first UpdatePackets.
  FView.resize(kMaxSeats);
  if (!source.empty()) FContext.Event("Table", FID + " created (" + source + ")");
}

// The empty source means no "CloseNow" event is logged. When the table is already closed,
// StopGameNow does nothing and only the join remains.
TRingGame::~TRingGame() {
  StopGameNow("");
  WaitClosed();
}

TRingGameConfig TRingGame::Config() const {
  TReadLock lock(FLock);
  return FConfig;
}

void TRingGame::SetConfig(TRingGameConfig config) {
  {
    TWriteLock lock(FLock);
    // The ID is forced back to the table's own, so an edit can never rename the table.
    config.GameID = FID;
    FConfig = std::move(config);
  }
  // Wakes a sleeping thread so the next pass reads the new settings.
  Wake();
}

TRingStatus TRingGame::Status() const {
  TReadLock lock(FLock);
  return FStatus;
}

bool TRingGame::ClosingNow() const {
  TReadLock lock(FLock);
  return FStatus == rsCloseNow;
}

bool TRingGame::IsPaused() const {
  TReadLock lock(FLock);
  return FStatus == rsPaused;
}

bool TRingGame::CrashOn() const {
  return FContext.Settings->bValue(vtCrashRecovery);
}

TCurrency TRingGame::Currency() const {
  TReadLock lock(FLock);
  return FConfig.PrimaryCurrency ? curPrimary : curSecondary;
}

// --- States.

void TRingGame::StartGame(const std::string& source) {
  // A running thread is left alone unless it has already set rsClosed in CloseTable. That thread
  // may still be finishing, so it is joined before a new one starts.
  if (ThreadRunning() && Status() != rsClosed) return;
  WaitClosed();  // a thread that has closed the table has ended or is ending
  if (OpenTable(source)) StartThread([this] { ThreadMain(); });
}

bool TRingGame::OpenTable(const std::string& source) {
  {
    TWriteLock lock(FLock);
    // Only a closed table opens. This keeps two threads from both calling StartThread after the
    // join.
    if (FStatus != rsClosed) return false;
    FMinChip = FConfig.SmallestChip;
    FStatus = rsRunning;
    FPauseAfter = false;
    FGraphicID = FContext.Run->TableID();
  }
  // FHadHands is a table-thread field. It is set here, before the thread exists, so nothing races
  // it.
  FHadHands = false;
  // The held row exists, committed, before the first crash file: from then
  // on recovery trusts the row, which moves with the money, over a file
  // written before its batch was committed.
  if (CrashOn() && FContext.Accounts && FContext.Accounts->Ready()) {
    FContext.Accounts->QueueAdd(FCrash.HeldEntry());
    FContext.Accounts->Flush();
  }
  FContext.Event("Table", FID + " opened (" + source + ")");
  NoteStatus();
  UpdatePackets();
  SendTable();
  // The lobby lists the table again now that it is open.
  if (FHooks.LobbyChanged) FHooks.LobbyChanged(FID);
  return true;
}

void TRingGame::StopGameAfterHand(const std::string& source) {
  {
    TWriteLock lock(FLock);
    // A close-now is never softened to close-after-hand. From rsPaused or rsWaiting the state
    // still becomes rsCloseHand, and RunLoop leaves at its next check.
    if (FStatus == rsClosed || FStatus == rsCloseNow) return;
    FStatus = rsCloseHand;
  }
  FContext.Event("Table", FID + " CloseAfterHand (" + source + ")");
  NoteStatus();
  Wake();
}

void TRingGame::StopGameNow(const std::string& source) {
  {
    TWriteLock lock(FLock);
    // Once rsCloseNow is set, ClosingNow and Stopping report true, so a hand in play can abandon.
    if (FStatus == rsClosed || FStatus == rsCloseNow) return;
    FStatus = rsCloseNow;
  }
  if (!source.empty()) FContext.Event("Table", FID + " CloseNow (" + source + ")");
  NoteStatus();
  Wake();
}

void TRingGame::PauseNow() {
  {
    TWriteLock lock(FLock);
    // A closing or closed table cannot be paused. Clearing FPauseAfter keeps a stale pause request
    // from pausing again after a later resume.
    if (FStatus != rsRunning && FStatus != rsWaiting) return;
    FStatus = rsPaused;
    FPauseAfter = false;
  }
  SystemChat("DealerGamePaused");
  SendBanners();
  NoteStatus();
  Wake();
}

void TRingGame::PauseAfterHand() {
  {
    TWriteLock lock(FLock);
    if (FStatus != rsRunning && FStatus != rsWaiting) return;
    // Only the flag is set; PrepareTable turns it into rsPaused between hands.
    FPauseAfter = true;
  }
  Wake();
}

void TRingGame::Resume(bool byCode) {
  {
    TWriteLock lock(FLock);
    // From rsWaiting this makes the table deal below StartMin, because MayDeal checks StartMin
    // only while the state is rsWaiting.
    if (FStatus != rsPaused && FStatus != rsWaiting) return;
    FStatus = rsRunning;
  }
  SystemChat(byCode ? "DealerGameRestartedCode" : "DealerGameRestarted");
  SendBanners();
  NoteStatus();
  Wake();
}

TRingStatus TRingGame::RequestStop(bool now, const std::string& source) {
  TRingStatus found;
  {
    TWriteLock lock(FLock);
    found = FStatus;
    // Example: from rsCloseHand with `now`, the state becomes rsCloseNow and rsCloseHand is
    // returned. Without `now` nothing changes and rsCloseHand is returned.
    if (found == rsClosed || found == rsCloseNow || (found == rsCloseHand && !now)) return found;
    FStatus = now ? rsCloseNow : rsCloseHand;
  }
  FContext.Event("Table", FID + (now ? " CloseNow (" : " CloseAfterHand (") + source + ")");
  NoteStatus();
  Wake();
  return found;
}

TRingStatus TRingGame::RequestPause(bool now) {
  TRingStatus found;
  bool pausedNow = false;
  {
    TWriteLock lock(FLock);
    found = FStatus;
    if (found != rsRunning && found != rsCloseHand && found != rsWaiting) return found;
    // A waiting table is never paused at once, only flagged. From rsCloseHand with `now`, the
    // pending close is replaced by rsPaused.
    if (now && found != rsWaiting) {
      FStatus = rsPaused;
      FPauseAfter = false;
      pausedNow = true;
    } else {
      FPauseAfter = true;
    }
  }
  if (pausedNow) {
    SystemChat("DealerGamePaused");
    SendBanners();
    NoteStatus();
  }
  Wake();
  return found;
}

// The comparison and the change happen under one lock. If the state moved after the caller looked,
// nothing is done and false is returned.
bool TRingGame::ResumeFrom(TRingStatus from) {
  {
    TWriteLock lock(FLock);
    if (FStatus != from) return false;
    FStatus = rsRunning;
  }
  SystemChat("DealerGameRestarted");
  SendBanners();
  NoteStatus();
  Wake();
  return true;
}

void TRingGame::NoteStatus() const {
  // Queues a refresh of this table's row in the admin ring-game list.
  GUIRingGames().QueueAdd("Ref", FID);
}

void TRingGame::WaitClosed() {
  JoinThread();
}

// --- The thread.

void TRingGame::ThreadMain() {
  const std::string name = "QL_Ring (" + FID + ")";
  SetThreadName(name);
  // An error from the loop is logged and reported by callback, and control then falls through to
  // CloseTable. CloseTable therefore runs whether the loop returned or threw; its own errors are
  // only logged because the thread is ending.
  try {
    UpdatePackets();
    RunLoop();
  } catch (const std::exception& e) {
    LogErrorLines("Ring game error for " + FID, "Ring game error", e.what());
    Callback("RingGameError", FContext.Settings->bValue(vtCallbackRingGameError),
             {{"Error", e.what()}});
  }
  try {
    CloseTable();
  } catch (const std::exception& e) {
    LogErrorLines("Error closing ring game " + FID, "Ring game close", e.what());
  }
}

void TRingGame::RunLoop() {
  THandPlay& hands = *FHands;
  for (;;) {
    const TRingStatus status = Status();
    // Any other state (rsCloseHand, rsCloseNow, rsClosed) ends the loop, and ThreadMain then
    // closes the table.
    if (status != rsPaused && status != rsRunning && status != rsWaiting) return;
    if (!FPackets) {  // a table that cannot talk to browsers only seats
      IdlePass();
      continue;
    }
    ServiceTable();
    // Each seat's hand count before the hand. After it, statistics go only to seats whose count
    // changed.
    std::array<int, kMaxSeats> handsBefore{};
    for (int n = 1; n <= kMaxSeats; ++n) handsBefore[static_cast<size_t>(n - 1)] = SeatAt(n).Hands;
    // Set before PlayHand and cleared only on a normal return. After an abandoned hand it stays
    // true for CloseTable.
    FInHand = true;
    const THandOutcome outcome = hands.PlayHand(*this);
    // Abandoned: CloseTable pays every line as the hand began.
    if (outcome == hoClosing) return;
    FInHand = false;
    // After a played hand the loop goes straight to the next one without sleeping.
    if (outcome == hoPlayed) {
      FHadHands = true;
      SendTable();
      for (int n = 1; n <= kMaxSeats; ++n)
        if (SeatAt(n).Hands != handsBefore[static_cast<size_t>(n - 1)]) SendPlayerStats(n);
      continue;
    }
    // No hand: sleep until a command, a state change or the next expiry.
    const TRingStatus now = Status();
    // The state is read again because it can change during PlayHand. A paused table sleeps without
    // a deadline until Wake.
    if (now == rsPaused || now == rsRunning || now == rsWaiting)
      SleepOnce(now == rsPaused ? kNoDeadline : NextExpiryTick());
  }
}

void TRingGame::IdlePass() {
  ServiceTable();
  // PrepareTable goes through only when the table is neither paused nor closing. In that case it
  // has removed expired seats, and the table is served again after that removal.
  if (PrepareTable()) ServiceTable();
  const TRingStatus status = Status();
  if (status != rsPaused && status != rsRunning && status != rsWaiting) return;
  SleepOnce(status == rsPaused ? kNoDeadline : NextExpiryTick());
}

// Example: a reserved seat with 30 invite seconds whose clock started 10 s ago gives 20000 ms. An
// overdue seat gives 1 ms, so the thread wakes at once instead of missing the expiry.
uint32_t TRingGame::NextExpiryTick() const {
  const TRingGameConfig config = Config();
  const int inviteSeconds = FContext.Settings->iValue(vtInviteSeconds);
  const TTableTime now = Now();
  std::optional<std::chrono::milliseconds> soonest;
  // Only configured seats count, and never more than kMaxSeats.
  for (int n = 1; n <= config.Seats && n <= kMaxSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    // A default time means the seat has no running sit-out or reservation clock.
    if (seat.SitoutStart == TTableTime{}) continue;
    const auto limit = seat.Status == ssReserved ? std::chrono::milliseconds(inviteSeconds * 1000LL)
                                                 : std::chrono::minutes(config.SitoutMinutes);
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(seat.SitoutStart + limit - now);
    if (left < std::chrono::milliseconds(1)) left = std::chrono::milliseconds(1);
    if (!soonest || left < *soonest) soonest = left;
  }
  // The refresh deadline is armed only with at least two ready players, because MayDeal returns
  // before RefreshWhileWaiting otherwise.
  if (Status() == rsWaiting && PlayersReady() >= 2) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(FLastPlayerInfo +
                                                                      kWaitingRefresh - now);
    if (left < std::chrono::milliseconds(1)) left = std::chrono::milliseconds(1);
    if (!soonest || left < *soonest) soonest = left;
  }
  if (!soonest) return kNoDeadline;
  // The count is capped at 0x7FFFFFFF ms so it fits the 32-bit tick sum.
  const auto capped = std::min<int64_t>(soonest->count(), 0x7FFFFFFF);
  return Tick() + static_cast<uint32_t>(capped);
}

// --- Serving the table.

void TRingGame::ServiceTable() {
  while (std::optional<std::string> command = QueueNext()) Execute(*command);
  // The order is fixed: commands first, then seating from the waiting list, then rebuys.
  WaitingListPass();
  RebuyPass();
}

bool TRingGame::PrepareTable() {
  bool pause = false;
  {
    TWriteLock lock(FLock);
    // A pending pause takes effect only here, between hands, and only from rsRunning or rsWaiting.
    if (FPauseAfter && (FStatus == rsRunning || FStatus == rsWaiting)) {
      FPauseAfter = false;
      FStatus = rsPaused;
      pause = true;
    }
  }
  if (pause) {
    SystemChat("DealerGamePaused");
    SendBanners();
    NoteStatus();
  }
  // False means no hand. Expired seats are then also left in place until the table runs again.
  if (IsPaused() || ClosingNow() || Status() == rsCloseHand) return false;
  RemoveExpired();
  return true;
}

bool TRingGame::MayDeal(int ready) {
  // Fewer than two ready players never deal, whatever the state.
  if (ready < 2) return false;
  bool started = false, tooFew = false;
  {
    TWriteLock lock(FLock);
    // StartMin is checked only while waiting. Example: StartMin 4 and 3 ready gives false with the
    // lists refreshed; 4 ready gives rsRunning, the banners and true. A table that is already
    // running deals with 2.
    tooFew = FStatus == rsWaiting && ready < FConfig.StartMin;
    started = FStatus == rsWaiting && !tooFew;
    if (started) FStatus = rsRunning;
  }
  if (tooFew) {
    RefreshWhileWaiting();
    return false;
  }
  if (started) {
    SendBanners();
    NoteStatus();
  }
  return true;
}

void TRingGame::RefreshWhileWaiting() {
  // UpdatePackets sets FLastPlayerInfo, so any rebuild restarts the minute.
  if (Now() < FLastPlayerInfo + kWaitingRefresh) return;
  UpdatePackets();
  SendTable();
}

void TRingGame::TableIdle(bool hadHands) {
  if (hadHands)
    Callback("RingGameStop", FContext.Settings->bValue(vtCallbackRingGameStop), {});
  bool waiting = false;
  {
    TWriteLock lock(FLock);
    // Only a running table falls back to waiting, which makes the banner show the StartMin
    // message.
    waiting = FStatus == rsRunning;
    if (waiting) FStatus = rsWaiting;
  }
  if (waiting) {
    SendBanners();
    NoteStatus();
  }
}

void TRingGame::HandCancelled(bool hadHands) {
  if (hadHands)
    Callback("RingGameStop", FContext.Settings->bValue(vtCallbackRingGameStop), {});
  RefreshWhileWaiting();
}

void TRingGame::GameChanged() {
  UpdatePackets();
  SendBanners();
  // The packets and banners are rebuilt first, so CurrentGame below already names the new game.
  if (!FPackets) return;
  const std::string game = CurrentGame();
  FPackets->SendTableGame(Address(), ShortType(game), ShortLimit(game), StraddleOk());
}

std::chrono::system_clock::time_point TRingGame::PlayerActivity(const std::string& player,
                                                                bool ping) {
  // Without packets there is no activity to report, and the default time point is returned.
  return FPackets ? FPackets->PlayerActivity(player, ping)
                  : std::chrono::system_clock::time_point();
}

void TRingGame::StoreHand(const std::string& handNumber, const std::string& text) {
  if (FHooks.Hands) FHooks.Hands->StoreHand(handNumber, text);
}

THandSettings TRingGame::HandSettings() {
  // All fields come from one copy of the config, so they stay consistent even if SetConfig runs
  // meanwhile.
  const TRingGameConfig c = Config();
  THandSettings s;
  s.TableName = FID;
  s.GameType = c.GameType;
  s.MixedList = c.MixedList;
  s.MixedHands = c.MixedHands;
  s.Seats = c.Seats;
  s.Stakes.SmallestChip = c.SmallestChip;
  s.Stakes.SmallBlind = c.SmallBlind;
  s.Stakes.BigBlind = c.BigBlind;
  s.Stakes.SmallBet = c.SmallBet;
  s.Stakes.BigBet = c.BigBet;
  s.Stakes.Ante = c.Ante;
  s.Stakes.AnteAll = c.AnteAll;
  s.Stakes.BringIn = c.BringIn;
  s.Stakes.CapLimit = c.CapLimit;
  s.BuyInMin = c.BuyInMin;
  s.BuyInMax = c.BuyInMax;
  s.RakePercent = c.RakePercent;
  s.RakeCap = c.RakeCap;
  s.TurnClock = c.TurnClock;
  s.TurnWarning = c.TurnWarning;
  s.BankClock = c.BankClock;
  s.BankSync = c.BankSync;
  s.BankReset = c.BankReset;
  s.DisconBank = c.DisconBank;
  s.AllowStraddle = c.AllowStraddle;
  s.RunItTwice = c.RunItTwice;
  s.SuspendChatAllIn = c.SuspendChatAllIn;
  s.PrimaryCurrency = c.PrimaryCurrency;
  s.StartMin = c.StartMin;
  s.System = ReadHandSystemSettings(*FContext.Settings);
  return s;
}

TTablePackets& TRingGame::Packets() {
  // The pointer is dereferenced unchecked. RunLoop reaches PlayHand only when FPackets is set.
  return *FPackets;
}

// --- What other threads read.

void TRingGame::UpdatePackets() {
  // Everything is built from copies outside the lock. One write lock then swaps it all in, so a
  // reader never sees new and old packets mixed.
  const TRingGameConfig config = Config();
  const THandView& hand = FHands->View();
  TRingPacketInput in(config, FSeats);
  // Before the first hand the hand view names no game, and the configured type is used.
  in.CurrentGame = hand.CurrentGame.empty() ? config.GameType : hand.CurrentGame;
  in.Dealer = hand.Dealer;
  in.Special = hand.Special;
  in.Turn = hand.Turn;
  in.StraddleLive = hand.StraddleLive;
  in.Pots = hand.Pots;
  in.Board = hand.Board;
  in.Board2 = hand.Board2;
  for (const TWaitingEntry& e : Waiting()) in.Waiting.push_back(e.Player);
  in.Now = Now();
  const TTextReaders texts = FContext.Readers();

  std::vector<TSeatView> view = MakeSeatView();
  std::string table = RingTablePacket(in, texts).Join("\r\n");
  TPacket players = RingPlayerPacket(in, texts);
  std::string info = RingPlayerInfo(in).Join("\r\n");
  TPacket wait = RingWaitPacket(in);
  std::string balance = RingBalancePacket(in).Join("\r\n");
  std::array<TPacket, kLanguages> lobby;
  for (int lang = 0; lang < kLanguages; ++lang)
    lobby[static_cast<size_t>(lang)] = RingLobbyPacket(in, lang, texts);

  bool lobbyChanged = false, playersChanged = false, waitChanged = false, infoChanged = false;
  {
    TWriteLock lock(FLock);
    // A lobby change is detected from the language-0 row alone. Each packet is compared by its
    // joined text before it is replaced.
    lobbyChanged = lobby[0].Join("\n") != FLobbyPacket[0].Join("\n");
    playersChanged = players.Join("\n") != FPlayerPacket.Join("\n");
    waitChanged = wait.Join("\n") != FWaitPacket.Join("\n");
    infoChanged = info != FPlayerInfo;
    FView = std::move(view);
    FCurrentGame = in.CurrentGame;
    FHandNumber = FHands->HandNumber();
    FTablePacket = std::move(table);
    FLobbyPacket = std::move(lobby);
    FPlayerPacket = std::move(players);
    FPlayerInfo = std::move(info);
    FWaitPacket = std::move(wait);
    FBalancePacket = std::move(balance);
  }
  // A table-thread field, written outside the lock. It restarts the one-minute waiting refresh.
  FLastPlayerInfo = in.Now;
  // The lobby row and the lobby's player and waiting lists go out only when
  // they changed: most rebuilds during a hand change the table view alone.
  if (lobbyChanged && FHooks.LobbyChanged) FHooks.LobbyChanged(FID);
  // GetPlayerInfo takes the read lock again, which works because the write lock was released
  // above.
  if (infoChanged && FHooks.PlayersChanged) FHooks.PlayersChanged(FID, GetPlayerInfo());
  if (waitChanged && FHooks.WaitingChanged) FHooks.WaitingChanged(FID, RingWaitingText(Waiting()));
  if (!FPackets) return;
  if (playersChanged) FPackets->SendCurrentGamePlayers(FID, "R");
  if (waitChanged) FPackets->SendCurrentGameWaiting(FID, "R");
}

void TRingGame::SendPlayerStats(int seat) {
  // Seats outside 1..kMaxSeats, empty seats and tables without packets send nothing.
  if (!FPackets || seat < 1 || seat > kMaxSeats) return;
  const TTableSeat& s = SeatAt(seat);
  if (s.Player.empty()) return;
  const TRingGameConfig config = Config();
  TRingPacketInput in(config, FSeats);
  in.Now = Now();
  FPackets->SendPlayerText(s.Player,
                           RingPlayerStats(in, seat, s.Lang, FContext.Readers()).Join("\r\n"));
}

std::vector<TSeatView> TRingGame::MakeSeatView() const {
  std::vector<TSeatView> view(kMaxSeats);
  for (int n = 1; n <= kMaxSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    // Index n-1 holds seat n; every reader of FView relies on this.
    view[static_cast<size_t>(n - 1)] = {seat.Status, seat.Player, seat.IP, seat.Chips,
                                        seat.Straddle};
  }
  return view;
}

void TRingGame::PublishSeatView() {
  // The view is built before the lock so the write lock is held only for the move.
  std::vector<TSeatView> view = MakeSeatView();
  TWriteLock lock(FLock);
  FView = std::move(view);
}

std::vector<TSeatView> TRingGame::SeatView() const {
  TReadLock lock(FLock);
  return FView;
}

int TRingGame::Players() const {
  TReadLock lock(FLock);
  // Reserved seats count as players here, since only ssEmpty is excluded. PlayersReady below
  // counts only ssSkip and ssPlaying.
  return static_cast<int>(std::count_if(FView.begin(), FView.end(),
                                        [](const TSeatView& s) { return s.Status != ssEmpty; }));
}

int TRingGame::PlayersReady() const {
  TReadLock lock(FLock);
  return static_cast<int>(std::count_if(FView.begin(), FView.end(), [](const TSeatView& s) {
    return s.Status == ssSkip || s.Status == ssPlaying;
  }));
}

bool TRingGame::FullTable() const {
  TReadLock lock(FLock);
  // Only the configured seats are checked, so a six-seat table with its six seats taken is full
  // although view entries 7 to 10 are empty.
  for (int n = 0; n < FConfig.Seats && n < kMaxSeats; ++n)
    if (FView[static_cast<size_t>(n)].Status == ssEmpty) return false;
  return true;
}

int TRingGame::PlayerToSeat(std::string_view name) const {
  TReadLock lock(FLock);
  for (size_t i = 0; i < FView.size(); ++i) {
    const TSeatView& s = FView[i];
    // Returns the seat number counted from 1. Reserved seats are skipped, so an invited player
    // returns 0.
    if (s.Status != ssEmpty && s.Status != ssReserved && SameText(s.Player, name))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

bool TRingGame::IsPlayerStraddled(std::string_view name) const {
  TReadLock lock(FLock);
  for (const TSeatView& s : FView)
    if (s.Status != ssEmpty && SameText(s.Player, name)) return s.Straddle;
  return false;
}

int TRingGame::WaitPosition(std::string_view name) const {
  TReadLock lock(FLock);
  for (size_t i = 0; i < FWaiting.size(); ++i)
    if (SameText(FWaiting[i].Player, name)) return static_cast<int>(i) + 1;
  return 0;
}

int TRingGame::WaitLanguage(std::string_view name) const {
  TReadLock lock(FLock);
  for (const TWaitingEntry& e : FWaiting)
    if (SameText(e.Player, name)) return e.Lang;
  // A player not on the list gets 0, which cannot be told apart from language 0.
  return 0;
}

std::vector<TWaitingEntry> TRingGame::Waiting() const {
  TReadLock lock(FLock);
  return FWaiting;
}

std::string RingWaitingText(const std::vector<TWaitingEntry>& waiting) {
  std::string text;
  // Example: entries ("a","x") and ("b","y") give "a=x\r\nb=y\r\n"; an empty list gives "".
  for (const TWaitingEntry& entry : waiting) text += entry.Player + "=" + entry.IP + "\r\n";
  return text;
}

bool TRingGame::IsDupeIP(std::string_view ip) const {
  // IPv4 and IPv6 loopback never count as duplicates. Any other address matches a seat that is
  // taken or reserved.
  if (ip == "127.0.0.1" || ip == "0:0:0:0:0:0:0:1") return false;
  TReadLock lock(FLock);
  for (const TSeatView& s : FView)
    if (s.Status != ssEmpty && s.IP == ip) return true;
  return false;
}

bool TRingGame::StraddleOk() const {
  TReadLock lock(FLock);
  const std::string& game = FConfig.GameType;
  // Checks the configured game type, not the current game of a mix. Any type containing "Stud" or
  // "Razz" never straddles.
  return FConfig.AllowStraddle && game.find("Stud") == std::string::npos &&
         game.find("Razz") == std::string::npos;
}

std::string TRingGame::StatusText() const {
  TReadLock lock(FLock);
  // Both counts come from one locked view, so seated is always at least ready.
  int seated = 0, ready = 0;
  for (const TSeatView& s : FView) {
    if (s.Status != ssEmpty) ++seated;
    if (s.Status == ssSkip || s.Status == ssPlaying) ++ready;
  }
  return RingStatusText(FStatus, seated, ready, FConfig.StartMin);
}

std::string TRingGame::GetTablePacket() const {
  TReadLock lock(FLock);
  return FTablePacket;
}

TPacket TRingGame::GetLobbyPacket(int lang) const {
  TReadLock lock(FLock);
  // Out-of-range languages are clamped to the nearest one, never used as an index.
  return FLobbyPacket[static_cast<size_t>(std::clamp(lang, 0, kLanguages - 1))];
}

TPacket TRingGame::GetPlayerPacket() const {
  TReadLock lock(FLock);
  return FPlayerPacket;
}

std::string TRingGame::GetPlayerInfo() const {
  TReadLock lock(FLock);
  return FPlayerInfo;
}

TPacket TRingGame::GetWaitPacket() const {
  TReadLock lock(FLock);
  return FWaitPacket;
}

std::string TRingGame::GetBalancePacket() const {
  TReadLock lock(FLock);
  return FBalancePacket;
}

TPacket TRingGame::GetInfoPacket(int lang) const {
  const TTableSeats noSeats{};
  TReadLock lock(FLock);
  // Built from the settings alone with empty seats, under the lock that guards FConfig.
  const TRingPacketInput in(FConfig, noSeats);
  return RingInfoPacket(in, std::clamp(lang, 0, kLanguages - 1), FContext.Readers());
}

std::string TRingGame::GetHandNumber() const {
  TReadLock lock(FLock);
  return FHandNumber;
}

std::string TRingGame::CurrentGame() const {
  TReadLock lock(FLock);
  return FCurrentGame.empty() ? FConfig.GameType : FCurrentGame;
}

TOpenTableValues TRingGame::OpenValues() const {
  // CurrentGame and StraddleOk take FLock themselves, so they are called before this lock; calling
  // them under it would take FLock twice.
  const std::string game = CurrentGame();
  const bool straddle = StraddleOk();
  TReadLock lock(FLock);
  TOpenTableValues v;
  v.Game = ShortType(game);
  v.Limit = ShortLimit(game);
  // The mix text is filled only for a configured game type whose index is at or past
  // kMixableGameCount; otherwise it is empty.
  v.Mix = GameIndex(FConfig.GameType) >= kMixableGameCount ? ShortMix(FConfig.MixedList) : "";
  v.Graphic = FGraphicID;
  v.OnColor = FConfig.TableColorOn;
  v.OffColor = FConfig.TableColorOff;
  v.Straddle = straddle;
  v.Primary = FConfig.PrimaryCurrency;
  v.MinChip = FConfig.SmallestChip;
  return v;
}

TRingBanners TRingGame::Banners(int lang) const {
  const std::string game = CurrentGame();
  const TTextReaders texts = FContext.Readers();
  TReadLock lock(FLock);
  TRingBanners b;
  b.Left = GameCaption(game, lang, texts.LangText);
  if (GameLimitForm(game) == lfCapLimit) b.Left += " - " + AmountToStr(FConfig.CapLimit);
  // While the table is running the middle banner stays empty.
  if (FStatus == rsPaused)
    b.Middle = FContext.Text("TableMessagePause", lang);
  else if (FStatus == rsWaiting)
    b.Middle = FContext.Format("TableMessageStartMin", lang, {std::to_string(FConfig.StartMin)});
  b.Right = GetStakesBanner(FConfig, game);
  return b;
}

std::string TRingGame::TableMessageFor(std::string_view player, int lang) const {
  TReadLock lock(FLock);
  bool full = true;
  for (int n = 0; n < FConfig.Seats && n < kMaxSeats; ++n) {
    const TSeatView& s = FView[static_cast<size_t>(n)];
    if (s.Status == ssEmpty) full = false;
    // A seat that is taken or reserved returns the empty message at once. An empty player skips
    // both lookups and gets "join" or "click", depending on whether the seats are full.
    if (!player.empty() && s.Status != ssEmpty && SameText(s.Player, player)) return {};
  }
  for (size_t i = 0; i < FWaiting.size() && !player.empty(); ++i)
    if (SameText(FWaiting[i].Player, player))
      return FContext.Format("TableMessagePosition", lang, {std::to_string(i + 1)});
  return FContext.Text(full ? "TableMessageJoin" : "TableMessageClick", lang);
}

}  // namespace q7
