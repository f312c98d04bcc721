// The run cycle of a tournament: reset, registration and the start check,
// the start, the play loop with levels, breaks and the rebuy and add-on
// periods, the end of the run with its results, the reset or going
// offline; and the minute check the server's timer runs.
//
// Waits sleep on the command queue until their deadline or a wake-up
// (a queued command, a start reason, a stop); none polls.
#include <algorithm>
#include <set>

#include "accounts/AccountsManager.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "tournaments/FirstSeating.h"
#include "tournaments/LateSeating.h"
#include "tournaments/StartCheck.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyResults.h"
#include "tournaments/TourneyTable.h"

namespace q7 {
namespace {

// Caps a starter's stack, bonus-ticket chips included, in SeatStarters: 3000 starting chips plus a
// 2000-chip ticket gives 5000, but 99000 plus 5000 is cut to 100000.
constexpr int64_t kMaxStack = 100000;
constexpr uint32_t kMinuteMs = 60000;
// A StartTime equal to this means no scheduled start: PreRegistration then returns false and
// MinuteCheck never matches it against the clock.
constexpr std::string_view kNoStartTime = "0000-00-00 00:00";

// Picks whichever deadline has fewer ticks left from now, so now=1000, a=5000, b=3000 gives b;
// kNoDeadline counts as never, so the other one wins, and two kNoDeadline give kNoDeadline.
uint32_t Earlier(uint32_t now, uint32_t a, uint32_t b) {
  if (a == kNoDeadline) return b;
  if (b == kNoDeadline) return a;
  return TicksLeft(now, a) <= TicksLeft(now, b) ? a : b;
}

}  // namespace

// ResetRun runs under the write lock. The registration loop then waits until StartCheck moves the
// status to tsStarting. Any other way out of registration, such as closing, returns here without
// BeginRun or EndRun. Each play pass services commands, starts tables and sleeps until the
// deadline that PlayPass returns.
void TTournament::RunCycle() {
  {
    TWriteLock lock(FLock);
    ResetRun();
  }
  FlushNotices();
  while (Status() == tsRegistering) {
    ServiceQueue();
    if (StartCheck()) break;
    FQueue.Sleep(kNoDeadline);
  }
  FlushNotices();
  if (Status() != tsStarting) return;
  BeginRun();
  for (;;) {
    const TTrnyStatus status = Status();
    if (status != tsPlaying && status != tsPaused && status != tsSync && status != tsBreak)
      break;
    ServiceQueue();
    StartTables();
    const uint32_t deadline = PlayPass();
    // PlayPass sets tsResetting when no player is left, so the loop ends without sleeping.
    if (Status() == tsResetting) break;
    FQueue.Sleep(deadline);
  }
  // No table changes a stack once the run's end pays the players.
  StopTables();
  EndRun();
}

// Called under the write lock. A pending config is applied only while nobody waits in
// registration; otherwise it stays pending for a later reset.
void TTournament::ResetRun() {
  if (FConfigPending && FWaiting.empty()) {
    FConfig = std::move(FPendingConfig);
    FConfigPending = false;
    ReadSettings();
  }
  FLastGame = false;
  FPlayerList.clear();
  FFinishedList.clear();
  // Ticket marks are kept only for players still waiting in registration, so they carry into the
  // next run; all others are dropped.
  std::set<std::string> waiting;
  for (const TTourneyWaiting& w : FWaiting) waiting.insert(w.Player);
  std::erase_if(FTicketPlayers,
                [&waiting](const std::string& name) { return !waiting.contains(name); });
  FPreviousTickets = FNoShowCount = FNoShowTickets = 0;
  FEntrants = FUniques = FLateEntrants = 0;
  FMoneyPaid = false;
  FPrizes = TPrizeResult();
  FChopChips = 0;
  FChopPool = FChopRemaining = Amount();
  FRebuyCount = FAddOnCount = 0;
  FRebuyPeriod = FAddOnPeriod = FLateRegPeriod = FEjectNoShows = FNoShowArmed = false;
  FStartMinutes = 0;
  FStopReset = false;
  FPauseAfterHand = false;
  FPauseStart = 0;
  FHolding.clear();
  FTourneyNumber = 0;
  FTrnyStart = 0;
  FGameListIndex = 0;
  FLevel = 0;
  FStartReason = srNone;
  FPreRegPeriod = PreRegistration();
  FNextBreak = -1;
  FCrashRun.Clear();
  FSeating.reset();
  FSeatIds.clear();
  FFinalFormed = false;
}

// True while the registration window has not opened yet, i.e. now is before StartTime minus
// RegMinutes: with a start of 20:00 and RegMinutes 30 it holds until 19:30. It is false with no
// start time, with RegMinutes 0 or with an unreadable StartTime. RegMinutes -1 makes it true
// whenever the status is not tsRegistering.
bool TTournament::PreRegistration() const {
  if (FConfig.StartTime == kNoStartTime || FConfig.RegMinutes == 0) return false;
  if (FConfig.RegMinutes == -1) return FStatus != tsRegistering;
  std::chrono::system_clock::time_point start;
  if (!LocalToInstant(TextToDateTime(FConfig.StartTime), start)) return false;
  return FTimer->Now() < start - std::chrono::minutes(FConfig.RegMinutes);
}

// Counts the votes among the waiting players and passes the count, the votes and the current
// reason to CheckStart. srNone keeps registration open. Otherwise the front start.Players waiting
// players are seated and the status becomes tsStarting, which ends RunCycle's registration loop.
bool TTournament::StartCheck() {
  TWriteLock lock(FLock);
  if (FStatus != tsRegistering) return false;
  const int votes = static_cast<int>(
      std::count_if(FWaiting.begin(), FWaiting.end(), [](const auto& w) { return w.Vote; }));
  const TStartDecision start =
      CheckStart(FConfig, static_cast<int>(FWaiting.size()), votes, FStartReason);
  if (start.Reason == srNone) return false;
  FStartReason = start.Reason;
  SeatStarters(start.Players);
  FStatus = tsStarting;
  return true;
}

// Takes players from the front of FWaiting in registration order. Each starts with NoShow and
// SitOutNextHand set, and gets the starting chips plus any redeemed bonus ticket, capped at
// kMaxStack.
void TTournament::SeatStarters(int count) {
  FEntrants = FUniques = count;
  for (int i = 0; i < count; ++i) {
    // Copied before erase, because the erase would invalidate a reference into the list.
    const TTourneyWaiting w = FWaiting.front();
    FWaiting.erase(FWaiting.begin());
    FListNotices.push_back({w.Player, true, false});
    FListNotices.push_back({w.Player, false, true});
    TTourneyPlayer p;
    p.Player = w.Player;
    p.Lang = w.Lang;
    int64_t chips = FConfig.StartingChips;
    TObjRef<TAccountData> account =
        FContext.Accounts ? FContext.Accounts->GetAccount(w.Player) : TObjRef<TAccountData>();
    if (account) {
      chips += account->RedeemBonusTicket(FConfig.BonusTicket, FID);
      const TAccountRecord profile = account->Snapshot();
      p.Avatar = profile.Avatar;
      p.Location = profile.Location;
      p.Title = profile.Title;
    }
    p.Chips = std::min(chips, kMaxStack);
    p.LastChips = p.Chips;
    p.OwnBounty = FConfig.Bounty;
    p.NoShow = true;
    p.SitOutNextHand = true;
    p.TimeBank = FConfig.BankClock;
    p.DisTimeBank = FConfig.DisBank;
    // Paid chips are recorded only for players PlayerPaid reports as having paid; the rest keep
    // the default.
    if (PlayerPaid(w.Player)) p.PaidChips = FConfig.BuyIn + FConfig.EntryFee;
    p.PaidTicket = std::find(FTicketPlayers.begin(), FTicketPlayers.end(), w.Player) !=
                   FTicketPlayers.end();
    FCrashReg.SetText(w.Player, "");
    FPlayerList.push_back(std::move(p));
  }
  // The prizes are computed after every starter is in FPlayerList, and the crash files are saved
  // only after the run list is rebuilt.
  AssignStartSeats();
  ComputePrizesLocked();
  SortPlayerList();
  // The starters leave the registration list and join the run list in one
  // batch: their money is on exactly one of them at every moment.
  RebuildRunList();
  SaveCrashFiles();
}

// The starters sit down round the tables at random (FirstSeating.h); the
// tables seat them when they start.
void TTournament::AssignStartSeats() {
  // Every table has at least 2 seats, whatever the config says.
  FSeating = std::make_unique<TTourneySeating>(std::max(2, FConfig.Seats));
  FSeatIds.clear();
  // Each id is the player's index in FSeatIds, so FSeatIds turns a seating id back into a name.
  std::vector<TPlayerId> ids;
  for (const TTourneyPlayer& p : FPlayerList) {
    ids.push_back(static_cast<TPlayerId>(FSeatIds.size()));
    FSeatIds.push_back(p.Player);
  }
  TGenerator fallback;
  TGenerator& generator = FContext.Generator ? *FContext.Generator : fallback;
  const TFirstSeating seated = SeatPlayers(*FSeating, ids, generator);
  // On a seating error the error is logged and no player gets a table number.
  if (!seated.Error.empty()) {
    FContext.Error("Tournament " + FID + " seating: " + seated.Error);
    return;
  }
  for (const TSeatAssignment& a : seated.Seated) {
    const std::string& name = FSeatIds[static_cast<size_t>(a.Player)];
    for (TTourneyPlayer& p : FPlayerList) {
      if (p.Player != name) continue;
      p.TableNum = a.TableNum;
      p.SeatNum = a.SeatNum;
      p.TableLast = a.TableLast;
      FContext.Event("Table", name + " joins " + FID + " - Table " + std::to_string(a.TableNum));
    }
  }
}

// A late entrant waits in the queue of the table the seating rules choose.
void TTournament::SeatLateEntrant(const std::string& player) {
  if (!FSeating) FSeating = std::make_unique<TTourneySeating>(std::max(2, FConfig.Seats));
  // Every late entry appends a fresh id, so a player who enters again appears in FSeatIds more
  // than once.
  const TPlayerId id = static_cast<TPlayerId>(FSeatIds.size());
  FSeatIds.push_back(player);
  const TLateSeat seat = q7::SeatLateEntrant(*FSeating, id);
  if (!seat.Error.empty()) {
    FContext.Error("Tournament " + FID + " seating: " + seat.Error);
    return;
  }
  for (TTourneyPlayer& p : FPlayerList) {
    if (p.Player != player) continue;
    p.TableNum = seat.TableNum;
    // Seat 0 means the player waits in the table's queue without a seat yet.
    p.SeatNum = 0;
  }
  FContext.Event("Table", player + " joins " + FID + " - Table " + std::to_string(seat.TableNum));
}

void TTournament::LeaveSeating(const std::string& player) {
  if (!FSeating) return;
  // Searches from the end so that a re-entered player's newest id is the one checked. The loop
  // returns at the first matching name even when that id has no place.
  for (size_t i = FSeatIds.size(); i-- > 0;) {
    if (FSeatIds[i] != player) continue;
    // A removal that forms the final table sets FFinalFormed.
    if (FSeating->PlaceOf(static_cast<TPlayerId>(i)) &&
        FSeating->Remove(static_cast<TPlayerId>(i)).FinalTable)
      FFinalFormed = true;
    return;
  }
}

// Numbers and counts the run and unregisters waiting players when this is the last run or the next
// window is not open yet. It opens late registration and the rebuy period and announces the start.
// Outside the lock it waits the start seconds and any pause, then moves to tsPlaying and starts
// the clocks.
void TTournament::BeginRun() {
  {
    TWriteLock lock(FLock);
    FEjectNoShows = false;
    if (FContext.House) FTourneyNumber = FContext.House->NextTourneyNumber();
    ++FRunCount;
    // A MaxRuns of 0 or less never ends the series.
    if (FConfig.MaxRuns > 0 && FRunCount == FConfig.MaxRuns) {
      FLastGame = true;
      UnregisterPlayers(0);
    } else if (PreRegistration()) {
      UnregisterPlayers(0);
    }
    FPreRegPeriod = PreRegistration();
    // Late registration opens only while the entrants are below MaxEntrants, and it clears the
    // pre-registration flag.
    if (FConfig.LateRegMinutes > 0 && FEntrants < FConfig.MaxEntrants) {
      FLateRegPeriod = true;
      FPreRegPeriod = false;
    } else if (FConfig.LateRegMinutes > 0) {
      Dealer("DealerLateRegFull");
    }
    FLevel = 1;
    // A shootout never has a rebuy period.
    FRebuyPeriod = !FConfig.Shootout && FConfig.RebuyLevels > 0;
    // The first match wins: shootout, then rebuys, then re-entries, else freezeout.
    const char* key = FConfig.Shootout          ? "DealerStartShootout"
                      : FConfig.MaxRebuys != 0    ? "DealerStartRebuy"
                      : FConfig.MaxReentries != 0 ? "DealerStartReentry"
                                                  : "DealerStartFreezeout";
    DealerNamed(key, StartReasonKey(FStartReason));
    Dealer("DealerTourneyBegin", {FContext.Settings->sValue(vtTourneyStartSeconds)});
    FStartReason = srNone;
    FStartMoment = DateTimeToText(19, ToLocal(FTimer->Now()));
    Callback("TourneyStart", FContext.Settings->bValue(vtCallbackTourneyStart),
             {{"Number", std::to_string(FTourneyNumber)}});
  }
  FlushNotices();
  // An unreadable setting gives 30 seconds and the result is clamped to 0..3600: "abc" gives 30,
  // 5000 gives 3600.
  const int64_t seconds = std::clamp<int64_t>(
      StrToIntDef(FContext.Settings->sValue(vtTourneyStartSeconds), 30), 0, 3600);
  // The wait ends early once the status leaves tsStarting.
  WaitTicks(static_cast<uint32_t>(seconds * 1000), [this] { return Status() != tsStarting; });
  // A pause before the first deal is waited out: the clocks start with play.
  for (ServiceQueue(); Status() == tsPaused; ServiceQueue()) FQueue.Sleep(kNoDeadline);
  TWriteLock lock(FLock);
  // Only tsStarting moves to tsPlaying; any status set meanwhile, such as tsResetting, is kept.
  if (FStatus == tsStarting) FStatus = tsPlaying;
  FTrnyStart = FLevelStart = FLastBreak = FTimer->Tick();
}

// Returns true when ms has passed and false as soon as stop() holds, servicing the queue on every
// wake-up. A non-zero step wakes it at least every step ms so stop is checked again, e.g. ms 60000
// with step 1000 sleeps 1000 at a time.
bool TTournament::WaitTicks(uint32_t ms, const std::function<bool()>& stop, uint32_t step) {
  const uint32_t deadline = FTimer->Tick() + ms;
  for (;;) {
    ServiceQueue();
    if (stop()) return false;
    const uint32_t now = FTimer->Tick();
    if (TicksLeft(now, deadline) == 0) return true;
    FQueue.Sleep(step > 0 && TicksLeft(now, deadline) > step ? now + step : deadline);
  }
}

// One pass over the run's timers under the lock. It returns the tick to sleep until: now after a
// level end or a sequence, else the earliest pending deadline. While paused, in sync or on a break
// it returns kNoDeadline, so the loop sleeps until woken.
uint32_t TTournament::PlayPass() {
  bool levelEnd = false, breakDue = false, rebuyEnds = false;
  uint32_t deadline = kNoDeadline;
  {
    TWriteLock lock(FLock);
    const uint32_t now = FTimer->Tick();
    if (FStatus == tsPlaying && FPlayerList.empty()) {
      FStatus = tsResetting;
      return kNoDeadline;
    }
    if (FStatus != tsPlaying) return kNoDeadline;
    // The unsigned subtraction stays right across a tick wrap.
    const uint32_t sinceStart = now - FTrnyStart;
    // Late registration ends once LateRegMinutes have passed since the start (20 minutes is
    // 1200000 ms); until then its end is one of the deadlines.
    if (FLateRegPeriod) {
      const uint32_t lateMs = static_cast<uint32_t>(FConfig.LateRegMinutes) * kMinuteMs;
      if (sinceStart >= lateMs) {
        EndLateReg("DealerLateRegEnded");
        Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
                 {{"Number", std::to_string(FTourneyNumber)},
                  {"Timer", "LateRegEnds"},
                  {"Count", std::to_string(FLateEntrants)}});
      } else {
        deadline = Earlier(now, deadline, FTrnyStart + lateMs);
      }
    }
    // The no-show timer fires once per run, and it ejects no-shows only if no money has been paid
    // yet.
    if (FConfig.NoShowMinutes > 0 && !FNoShowArmed) {
      const uint32_t noShowMs = static_cast<uint32_t>(FConfig.NoShowMinutes) * kMinuteMs;
      if (sinceStart >= noShowMs) {
        FNoShowArmed = true;
        FEjectNoShows = !FMoneyPaid;
      } else {
        deadline = Earlier(now, deadline, FTrnyStart + noShowMs);
      }
    }
    const uint32_t levelMs = static_cast<uint32_t>(FConfig.LevelDuration) * kMinuteMs;
    const uint32_t inLevel = now - FLevelStart;
    // Levels advance only while a later blind level exists, so the last level never ends.
    if (FLevel < static_cast<int>(FBlinds.size())) {
      // An elapsed count above 1999999999 ms does not count as a level end.
      levelEnd = inLevel >= levelMs && inLevel <= 1999999999u;
      if (!levelEnd) deadline = Earlier(now, deadline, FLevelStart + levelMs);
    }
    // The rebuy period ends with the level whose number equals RebuyLevels.
    rebuyEnds = levelEnd && FRebuyPeriod && FLevel == FConfig.RebuyLevels;
    // Unsynced breaks come every BreakInterval levels. FNextBreak is the number of seconds left:
    // interval times level minutes times 60, minus the seconds since the last break. With interval
    // 4, 15-minute levels and 600 s since the last break it is 3600 - 600 = 3000.
    if (FConfig.BreakTime > 0 && !FConfig.BreakSync) {
      breakDue = levelEnd && FConfig.BreakInterval > 0 && FLevel % FConfig.BreakInterval == 0;
      FNextBreak = static_cast<int>(
          int64_t{FConfig.BreakInterval} * FConfig.LevelDuration * 60 - (now - FLastBreak) / 1000);
    } else if (FConfig.BreakTime > 0) {
      const TDateTime local = ToLocal(FTimer->Now());
      const int pastHour = local.Minute * 60 + local.Second;
      const bool roomLeft = levelMs > inLevel && levelMs - inLevel >= 30000;
      breakDue = (levelEnd || roomLeft) && local.Minute == FConfig.BreakInterval &&
                 now - FLastBreak > 60000;
      FNextBreak = (FConfig.BreakInterval * 60 - pastHour + 3600) % 3600;
      deadline = Earlier(now, deadline, now + static_cast<uint32_t>(60 - local.Second) * 1000);
    }
  }
  // The notices go out before the sequences, which block and run without the lock held.
  FlushNotices();
  const uint32_t before = FTimer->Tick();
  if (breakDue)
    BreakSequence(rebuyEnds);
  else if (rebuyEnds)
    RebuyEndSequence();
  TWriteLock lock(FLock);
  if (breakDue) FLastBreak = FTimer->Tick();
  // A level end starts the next level on a fresh clock. Mixed games move to the next game in
  // FGameList, wrapping round.
  if (levelEnd) {
    ++FLevel;
    FLevelStart = FTimer->Tick();
    if (FConfig.GameType == "Mixed" && !FGameList.empty())
      FGameListIndex = (FGameListIndex + 1) % static_cast<int>(FGameList.size());
    return FTimer->Tick();
  }
  // A break in the middle of a level holds the level's clock.
  FLevelStart += FTimer->Tick() - before;
  return breakDue || rebuyEnds ? FTimer->Tick() : deadline;
}

// Announces the break, sets tsBreak and waits for the tables. If rebuys end here, it closes the
// rebuy period and opens the add-on period when AddOnChips > 0. It then counts down one minute at
// a time and stops early on FEndBreakEarly or on a status change. Last it closes the add-on period
// and resumes play.
void TTournament::BreakSequence(bool rebuyEnds) {
  int minutes = 0;
  {
    TWriteLock lock(FLock);
    minutes = FConfig.BreakTime;
    if (rebuyEnds) Dealer("DealerRebuyEnding");
    // The "All" announcement is used when more than one table is active.
    Dealer(FSeating && FSeating->ActiveTables().size() > 1 ? "DealerBreakBeginAll"
                                                           : "DealerBreakBegin",
           {std::to_string(minutes)});
    FStatus = tsBreak;
    FEndBreakEarly = false;
  }
  FlushNotices();
  // The break starts once every table has finished its hand.
  WaitForTables(tsBreak, &TTourneyTable::OnBreak);
  {
    TWriteLock lock(FLock);
    if (rebuyEnds) {
      FRebuyPeriod = false;
      Dealer("DealerRebuyEnded");
      Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
               {{"Number", std::to_string(FTourneyNumber)},
                {"Timer", "RebuyEnds"},
                {"Count", std::to_string(FRebuyCount)}});
      if (FConfig.AddOnChips > 0) {
        FAddOnPeriod = true;
        Dealer("DealerAddOnBegin");
      }
    }
  }
  auto over = [this] {
    TReadLock lock(FLock);
    return FEndBreakEarly || FStatus != tsBreak;
  };
  // BreakTime 5 announces 5, 4, 3, 2 and 1, waiting a minute after each.
  for (int m = minutes; m >= 1; --m) {
    {
      TWriteLock lock(FLock);
      Dealer("DealerBreakMinutes", {std::to_string(m)});
    }
    FlushNotices();
    if (!WaitTicks(kMinuteMs, over)) break;
  }
  {
    TWriteLock lock(FLock);
    if (FAddOnPeriod) {
      FAddOnPeriod = false;
      Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
               {{"Number", std::to_string(FTourneyNumber)},
                {"Timer", "AddOnEnds"},
                {"Count", std::to_string(FAddOnCount)}});
    }
    // Only tsBreak resumes play; a status set during the break, such as a pause or a reset, is
    // kept.
    if (FStatus == tsBreak) {
      Dealer("DealerTourneyResume");
      FStatus = tsPlaying;
    }
  }
  FlushNotices();
}

// Ends the rebuy period without a break. It sets tsSync and waits for every table. With several
// tables it waits one more second, whose stop test never holds. When AddOnChips > 0 it then holds
// a one-minute add-on period as tsBreak, which ends early like a break.
void TTournament::RebuyEndSequence() {
  bool addOn = false;
  // The table count is taken before the lock is entered.
  const bool several = TablesInPlay() > 1;
  {
    TWriteLock lock(FLock);
    Dealer("DealerRebuyEnding");
    if (several) Dealer("DealerRebuySync");
    FStatus = tsSync;
  }
  FlushNotices();
  // Every table finishes its hand first: a rebuy asked for in it still
  // counts.
  WaitForTables(tsSync, &TTourneyTable::OnSync);
  if (several) WaitTicks(1000, [] { return false; });
  {
    TWriteLock lock(FLock);
    FRebuyPeriod = false;
    Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
             {{"Number", std::to_string(FTourneyNumber)},
              {"Timer", "RebuyEnds"},
              {"Count", std::to_string(FRebuyCount)}});
    Dealer("DealerRebuyEnded");
    addOn = FConfig.AddOnChips > 0;
    if (addOn) {
      FAddOnPeriod = true;
      FStatus = tsBreak;
      FEndBreakEarly = false;
      Dealer("DealerAddOnBeginMin");
    }
  }
  FlushNotices();
  if (addOn) {
    WaitTicks(kMinuteMs, [this] {
      TReadLock lock(FLock);
      return FEndBreakEarly || FStatus != tsBreak;
    });
  }
  TWriteLock lock(FLock);
  if (FAddOnPeriod) {
    FAddOnPeriod = false;
    Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
             {{"Number", std::to_string(FTourneyNumber)},
              {"Timer", "AddOnEnds"},
              {"Count", std::to_string(FAddOnCount)}});
  }
  // Play resumes from tsSync or tsBreak only.
  if (FStatus == tsSync || FStatus == tsBreak) FStatus = tsPlaying;
}

// Players still in the list at the end mark the run as aborted, and AbortPayout settles them.
// After the results are written, a run that is not resetting is announced as cancelled and keeps
// its status. A resetting run waits ResetSeconds (negative values count as 0) and then becomes
// tsClosing after the last game, else tsRegistering.
void TTournament::EndRun() {
  bool aborted = false;
  {
    TWriteLock lock(FLock);
    aborted = !FPlayerList.empty();
    if (aborted) AbortPayout();
  }
  FlushNotices();
  WriteResults(aborted);
  bool resetting = false, last = false;
  int seconds = 0;
  {
    TWriteLock lock(FLock);
    Callback("TourneyFinish", FContext.Settings->bValue(vtCallbackTourneyFinish),
             {{"Number", std::to_string(FTourneyNumber)}});
    resetting = FStatus == tsResetting;
    last = FLastGame;
    seconds = std::max(0, FConfig.ResetSeconds);
    if (!resetting)
      Dealer("DealerTourneyCancelled");
    else if (!last)
      Dealer("DealerTourneyResetSeconds", {std::to_string(seconds)});
    FStopReset = false;
  }
  FlushNotices();
  if (FHooks.LobbyChanged) FHooks.LobbyChanged(FID);
  if (!resetting) return;
  // The wait ends early if the status changes, or when MinuteCheck sets FStopReset because the
  // start time has come, unless this was the last game.
  WaitTicks(static_cast<uint32_t>(seconds) * 1000u, [this, last] {
    TReadLock lock(FLock);
    return FStatus != tsResetting || (!last && FStopReset);
  });
  TWriteLock lock(FLock);
  if (FStatus == tsResetting) FStatus = last ? tsClosing : tsRegistering;
}

// Only when vtTourneySave is on. The figures and text are built under the read lock; the file is
// written and the cache filled after it is released. Tickets add FPreviousTickets to this run's
// ticket entries. The 10-character date picks the daily file.
void TTournament::WriteResults(bool aborted) {
  if (!FContext.Settings->bValue(vtTourneySave)) return;
  std::string text, name;
  {
    TReadLock lock(FLock);
    TRunFigures run;
    run.Number = FTourneyNumber;
    run.Entrants = FEntrants;
    run.Uniques = FUniques;
    run.LateEntrants = FLateEntrants;
    run.Tickets = RunTicketEntries() + FPreviousTickets;
    run.Removed = FNoShowCount;
    run.Rebuys = FRebuyCount;
    run.AddOns = FAddOnCount;
    run.NetBonus = FPrizes.NetBonus;
    run.Start = FStartMoment;
    run.Stop = DateTimeToText(19, ToLocal(FTimer->Now())) + (aborted ? " (Abort)" : "");
    text = ResultsText(FConfig, run, FFinishedList);
    name = FConfig.GameID;
  }
  AppendResultsFile(FContext.Run->DataFolder(), DateTimeToText(10, ToLocal(FTimer->Now())), name,
                    text);
  if (FHooks.Results) FHooks.Results->Add(Figures().TourneyNumber, text);
}

// Moves StartTime on by RecurMinutes and writes it back in the 16-character form of kNoStartTime,
// so 20:00 plus 1440 gives 20:00 the next day. With RecurMinutes 0 or less, or an unreadable
// StartTime, nothing changes.
void TTournament::AdvanceStartTime() {
  if (FConfig.RecurMinutes <= 0) return;
  std::chrono::system_clock::time_point start;
  if (!LocalToInstant(TextToDateTime(FConfig.StartTime), start)) return;
  start += std::chrono::minutes(FConfig.RecurMinutes);
  FConfig.StartTime = DateTimeToText(16, ToLocal(start));
  if (FHooks.StartTimeChanged) FHooks.StartTimeChanged(FID, FConfig.StartTime);
}

// Runs once a minute under the write lock. It reports when registration opens. When the clock
// minute equals StartTime it starts a countdown of StartTimeHold + 1, which the same call
// decrements. While registering, the tournament starts as soon as enough players wait. Otherwise,
// when the countdown reaches 0, the start is cancelled and the start time advances. With hold 2
// and too few players, the cancel comes two calls later. Outside registration the countdown is
// dropped.
void TTournament::MinuteCheck() {
  {
    TWriteLock lock(FLock);
    if (FStatus == tsClosed) return;
    if (FPreRegPeriod && !PreRegistration()) {
      FPreRegPeriod = false;
      Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
               {{"Number", std::to_string(FTourneyNumber)},
                {"Timer", "RegOpens"},
                {"Count", std::to_string(FConfig.RegMinutes)}});
    }
    if (FConfig.StartTime != kNoStartTime &&
        FConfig.StartTime == DateTimeToText(16, ToLocal(FTimer->Now()))) {
      FStartMinutes = FConfig.StartTimeHold + 1;
      // A reset wait in progress is cut short so that registration reopens for this start time.
      if (FStatus == tsResetting) FStopReset = true;
    }
    if (FStartMinutes > 0) {
      --FStartMinutes;
      const int count = static_cast<int>(FWaiting.size());
      if (FStatus == tsRegistering) {
        if (count >= FConfig.MinPlayers || FStartMinutes == 0) {
          AdvanceStartTime();
          FPreRegPeriod = PreRegistration();
          if (count < FConfig.MinPlayers) {
            // Only a recurring tournament unregisters its players on a cancelled start.
            if (FConfig.RecurMinutes > 0) UnregisterPlayers(0);
            const std::string players =
                std::to_string(count) + "/" + std::to_string(FConfig.MinPlayers);
            FContext.Event("Table",
                           FID + " did not meet min player requirement (" + players + ")");
            Callback("TourneyCancel", FContext.Settings->bValue(vtCallbackTourneyCancel),
                     {{"Players", players}});
          } else {
            FStartMinutes = 0;
            FStartReason = srTimer;
          }
        }
      } else {
        FStartMinutes = 0;
        AdvanceStartTime();
      }
    }
  }
  FlushNotices();
  // The wake-up lets RunCycle's registration loop run StartCheck, which picks up srTimer.
  FQueue.Wake();
}

}  // namespace q7
