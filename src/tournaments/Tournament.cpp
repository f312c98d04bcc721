// The tournament object: construction, settings, state, the look-ups other
// threads make, the start and stop, and the thread.
#include "tournaments/Tournament.h"
#include "tournaments/TourneyTable.h"

#include <algorithm>

#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/ErrorText.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "platform/ThreadName.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {

// Without a timer argument, the tournament makes and owns a clock-driven timer and FTimer points
// at it. The command queue is built on whichever timer is used.
TTournament::TTournament(const TServiceContext& context, TTournamentConfig config,
                         const std::string& source, TTablePackets* packets, TTableTimer* timer)
    : FContext(context),
      FID(config.GameID),
      FPackets(packets),
      FOwnTimer(timer ? nullptr : std::make_unique<TClockTableTimer>(*context.Clock)),
      FTimer(timer ? timer : FOwnTimer.get()),
      FQueue(*FTimer),
      FConfig(config),
      FCrashReg("TReg", config.PrimaryCurrency, config.GameID, context.Run->DataFolder()),
      FCrashRun("TRun", config.PrimaryCurrency, config.GameID, context.Run->DataFolder()) {
  // CreateAll and Rename pass an empty source, so only Add logs a creation.
  if (!source.empty()) FContext.Event("Table", FID + " created (" + source + ")");
}

TTournament::~TTournament() {
  {
    TWriteLock lock(FLock);
    // Marking the status as closing makes the thread's loop exit once the wake below reaches it.
    if (FStatus != tsClosed) FStatus = tsClosing;
  }
  FQueue.Wake();
  WaitClosed();
  // Tables are stopped only after the tournament thread has been joined, then dropped under their
  // own lock.
  StopTables();
  TLock lock(FTablesLock);
  FTables.clear();
}

TTournamentConfig TTournament::Config() const {
  TReadLock lock(FLock);
  return FConfig;
}

void TTournament::SetConfig(TTournamentConfig config) {
  StoreConfig(std::move(config));
  NoteLobbyChanges(true);
}

void TTournament::StoreConfig(TTournamentConfig config) {
  TWriteLock lock(FLock);
  // The stored ID is forced back, so an edit can never rename the tournament.
  config.GameID = FID;
  // A run keeps the settings it started with, and registered players keep
  // the price they paid: the edit counts from the next run.
  if (FStatus == tsClosed || (FStatus == tsRegistering && FWaiting.empty())) {
    FConfig = std::move(config);
    FConfigPending = false;
    ReadSettings();
  } else {
    // OpenTourney applies the pending settings the next time the tournament goes online.
    FPendingConfig = std::move(config);
    FConfigPending = true;
  }
}

TTrnyStatus TTournament::Status() const {
  TReadLock lock(FLock);
  return FStatus;
}

TTourneyFigures TTournament::Figures() const {
  TReadLock lock(FLock);
  TTourneyFigures f;
  f.Status = FStatus;
  f.StartReason = FStartReason;
  f.TourneyNumber = FTourneyNumber;
  f.RunCount = FRunCount;
  f.LastGame = FLastGame;
  f.Entrants = FEntrants;
  f.Uniques = FUniques;
  f.LateEntrants = FLateEntrants;
  f.RebuyCount = FRebuyCount;
  f.AddOnCount = FAddOnCount;
  f.NoShowCount = FNoShowCount;
  f.RebuyPeriod = FRebuyPeriod;
  f.AddOnPeriod = FAddOnPeriod;
  f.PreRegPeriod = FPreRegPeriod;
  f.LateRegPeriod = FLateRegPeriod;
  f.MoneyPaid = FMoneyPaid;
  f.EjectNoShows = FEjectNoShows;
  f.PauseAfterHand = FPauseAfterHand;
  f.Level = FLevel;
  f.NextBreak = FNextBreak;
  f.StartMinutes = FStartMinutes;
  f.PrizePool = FPrizes.Pool;
  f.NetBonus = FPrizes.NetBonus;
  f.PrizePlaces = FPrizes.PrizePlaces;
  f.ChopCount = FPrizes.ChopCount;
  return f;
}

std::string TTournament::StatusText() const {
  TReadLock lock(FLock);
  TTrnyStatusFigures f;
  f.Status = FStatus;
  f.Waiting = static_cast<int>(FWaiting.size());
  f.PreRegOnly = FPreRegPeriod;
  f.MaxEntrants = FConfig.MaxEntrants;
  f.Entrants = FEntrants;
  f.Remaining = static_cast<int>(FPlayerList.size());
  f.LastRun = FLastGame;
  return TrnyStatusText(f);
}

bool TTournament::QueueAdd(std::string command) {
  return FQueue.Add(std::move(command));
}

void TTournament::SetStartReason(TStartReason reason) {
  {
    TWriteLock lock(FLock);
    // Outside registration the reason is ignored, but the thread is still woken.
    if (FStatus == tsRegistering) FStartReason = reason;
  }
  FQueue.Wake();
}

void TTournament::EndReset() {
  {
    TWriteLock lock(FLock);
    if (FStatus == tsResetting) FStopReset = true;
  }
  FQueue.Wake();
}

bool TTournament::ToggleLastGame() {
  bool last;
  {
    TWriteLock lock(FLock);
    FLastGame = !FLastGame;
    last = FLastGame;
    // Turning the last game on unregisters the waiting players; their notices are flushed after
    // the lock is released.
    if (last) UnregisterPlayers(0);
  }
  FlushNotices();
  FQueue.Wake();
  return last;
}

TTournament::TNoShowAnswer TTournament::RequestNoShowRemoval() {
  {
    TWriteLock lock(FLock);
    // An empty run is reported first, then a run already in the money; only otherwise is the
    // thread told to eject no-shows.
    if (FPlayerList.empty()) return nsNoPlayers;
    if (FMoneyPaid) return nsInTheMoney;
    FEjectNoShows = true;
  }
  FQueue.Wake();
  return nsRemoving;
}

void TTournament::StartGame(const std::string& source) {
  // The thread of an earlier time online has ended once the status is closed.
  if (Status() == tsClosed) WaitClosed();
  if (FThread.Started() || !OpenTourney(source)) return;
  const bool started = FThread.Start([this] { ThreadMain(); });
  Q7_CHECK(started);
}

bool TTournament::OpenTourney(const std::string& source) {
  {
    TWriteLock lock(FLock);
    // Only a closed tournament opens; a second StartGame while online returns here.
    if (FStatus != tsClosed) return false;
    if (FConfigPending) {
      FConfig = std::move(FPendingConfig);
      FConfigPending = false;
    }
    // The run count starts at zero for each time online.
    FRunCount = 0;
    ReadSettings();
    FStatus = tsRegistering;
    // The crash lists' rows exist, committed, before the first money moves:
    // recovery trusts a row over its file, which is written once the batch
    // is queued and so may be ahead of what a kill let the file commit.
    if (CrashOn() && FContext.Accounts && FContext.Accounts->Ready()) {
      FContext.Accounts->QueueAddBatch({FCrashReg.HeldEntry(), FCrashRun.HeldEntry()});
      FContext.Accounts->Flush();
    }
  }
  // Logged after the lock is released.
  FContext.Event("Table", FID + " opened (" + source + ")");
  return true;
}

void TTournament::StopGame(const std::string& source) {
  {
    TWriteLock lock(FLock);
    if (FStatus == tsClosed) return;
    UnregisterPlayers(0);
    // The thread's loop sees the closing status after the wake below and runs CloseTourney.
    FStatus = tsClosing;
  }
  FlushNotices();
  FContext.Event("Table", FID + " closed (" + source + ")");
  FQueue.Wake();
}

void TTournament::WaitClosed() {
  FThread.Join();
}

void TTournament::ReadSettings() {
  FMinPrize = Amount::FromRaw(FConfig.PayoutFractions ? 100 : 10000);
  FBlinds = ReadBlindLevels(FConfig.Blinds);
  FGameList.clear();
  // Blank entries are dropped; an empty list falls back to the single GameType.
  for (const std::string& game : SplitText(FConfig.MixedList, ", "))
    if (!Trim(game).empty()) FGameList.emplace_back(Trim(game));
  if (FGameList.empty()) FGameList.push_back(FConfig.GameType);
  FTicketPrizes.clear();
  for (const std::string& ticket : SplitText(FConfig.PayoutTickets, ","))
    FTicketPrizes.emplace_back(Trim(ticket));
  while (!FTicketPrizes.empty() && FTicketPrizes.back().empty()) FTicketPrizes.pop_back();
}

// --- Look-ups.

int TTournament::WaitPosition(std::string_view name) const {
  TReadLock lock(FLock);
  // Positions are 1-based; 0 means the name is not waiting.
  for (size_t i = 0; i < FWaiting.size(); ++i)
    if (SameText(FWaiting[i].Player, name)) return static_cast<int>(i) + 1;
  return 0;
}

int TTournament::WaitCount() const {
  TReadLock lock(FLock);
  return static_cast<int>(FWaiting.size());
}

int TTournament::WaitStarters() const {
  TReadLock lock(FLock);
  return static_cast<int>(
      std::count_if(FWaiting.begin(), FWaiting.end(), [](const auto& w) { return w.Vote; }));
}

int TTournament::WaitLanguage(std::string_view name) const {
  TReadLock lock(FLock);
  for (const TTourneyWaiting& w : FWaiting)
    if (SameText(w.Player, name)) return w.Lang;
  return 0;
}

std::vector<TTourneyWaiting> TTournament::Waiting() const {
  TReadLock lock(FLock);
  return FWaiting;
}

int TTournament::PlayersRemaining() const {
  TReadLock lock(FLock);
  return static_cast<int>(FPlayerList.size());
}

bool TTournament::AlreadyPlaying(std::string_view name) const {
  TReadLock lock(FLock);
  return std::any_of(FPlayerList.begin(), FPlayerList.end(),
                     [&](const TTourneyPlayer& p) { return SameText(p.Player, name); });
}

int TTournament::AlreadyPlayed(std::string_view name) const {
  TReadLock lock(FLock);
  // Counts every finished entry, so a player who re-entered can count more than once.
  return static_cast<int>(
      std::count_if(FFinishedList.begin(), FFinishedList.end(),
                    [&](const TTourneyPlayer& p) { return SameText(p.Player, name); }));
}

std::vector<TTourneyPlayer> TTournament::PlayerList() const {
  TReadLock lock(FLock);
  return FPlayerList;
}

std::vector<TTourneyPlayer> TTournament::FinishedList() const {
  TReadLock lock(FLock);
  return FFinishedList;
}

TPrizeResult TTournament::Prizes() const {
  TReadLock lock(FLock);
  return FPrizes;
}

std::string TTournament::LastMessage() const {
  TReadLock lock(FLock);
  return FLastMessage;
}

std::vector<std::string> TTournament::DealerLines() const {
  TReadLock lock(FLock);
  return FDealerLines;
}

TCrashList TTournament::RegList() const {
  TReadLock lock(FLock);
  return FCrashReg;
}

TCrashList TTournament::RunList() const {
  TReadLock lock(FLock);
  return FCrashRun;
}

std::string TTournament::RegisterAccess(std::string_view permissions,
                                        std::string_view password) const {
  TReadLock lock(FLock);
  const std::string perm(Trim(FConfig.PermRegister));
  // A configured permission replaces the password check entirely. Held permissions are
  // comma-separated, trimmed and compared exactly. The result is a language key, and an empty one
  // means allowed.
  if (!perm.empty()) {
    for (const std::string& held : SplitText(permissions, ","))
      if (Trim(held) == perm) return "";
    return "MessageRegPerm";
  }
  if (password != FConfig.Password) return "BadPassword";
  return "";
}

// --- Blinds.

namespace {

TTourneyBlinds BlindsAt(const std::vector<TBlindLevel>& levels, int level, int bringInPercent,
                        std::string game) {
  // Levels below 1 read as level 1, though the level returned stays as given. The bring-in is the
  // big blind times the percent over 100, so a 200 big blind at 25 percent gives 50.
  const TBlindLevel b = BlindLevelAt(levels, std::max(1, level));
  return {level, b.SmallBlind, b.BigBlind, b.Ante, b.BigBlind * bringInPercent / 100,
          std::move(game)};
}

}  // namespace

TTourneyBlinds TTournament::GetCurrentBlinds() const {
  TReadLock lock(FLock);
  // The index wraps, so the game list repeats in order.
  const std::string game =
      FGameList.empty() ? FConfig.GameType
                        : FGameList[static_cast<size_t>(FGameListIndex) % FGameList.size()];
  return BlindsAt(FBlinds, FLevel, FConfig.BringInPercent, game);
}

TTourneyBlinds TTournament::GetNextBlinds() const {
  TReadLock lock(FLock);
  const std::string game =
      FGameList.empty()
          ? FConfig.GameType
          : FGameList[static_cast<size_t>(FGameListIndex + 1) % FGameList.size()];
  // The next game from the list is shown only for a Mixed tournament; otherwise GameType is used.
  return BlindsAt(FBlinds, FLevel + 1, FConfig.BringInPercent,
                  FConfig.GameType == "Mixed" ? game : FConfig.GameType);
}

// --- The thread.

void TTournament::ThreadMain() {
  SetThreadName("QL_Trny (" + FID + ")");
  try {
    for (;;) {
      const TTrnyStatus status = Status();
      // The status is read under the lock on each pass, so a stop takes effect between cycles.
      if (status == tsClosed || status == tsClosing) break;
      RunCycle();
    }
  } catch (const std::exception& e) {
    // An exception ends the loop, is logged and reported through the callback; the close below
    // still runs.
    LogErrorLines("Tournament error for " + FID, "Tournament error", e.what());
    Callback("TourneyError", FContext.Settings->bValue(vtCallbackTourneyError),
             {{"Table", "0"}, {"Error", e.what()}});
  }
  try {
    // Runs after every exit from the loop, so a stopped or failed thread always leaves the
    // tournament closed.
    CloseTourney();
  } catch (const std::exception& e) {
    LogErrorLines("Error closing tournament " + FID, "Tournament close", e.what());
  }
}

void TTournament::CloseTourney() {
  std::vector<std::string> waiting;
  {
    TWriteLock lock(FLock);
    // Whoever is still registered or still playing gets his money back: a
    // closed tournament keeps nothing (a stop has refunded the registered
    // already, and the end of a run has paid the players).
    UnregisterPlayers(0);
    // Players still in a run are paid out by the abort before the lists are cleared.
    if (!FPlayerList.empty()) AbortPayout();
    FStatus = tsClosed;
    FPlayerList.clear();
    FFinishedList.clear();
  }
  // Notices and the lobby hooks, either of which may be unset, run only after the lock is
  // released.
  FlushNotices();
  if (FHooks.LobbyChanged) FHooks.LobbyChanged(FID);
  if (FHooks.LobbyRefresh) FHooks.LobbyRefresh();
}

}  // namespace q7
