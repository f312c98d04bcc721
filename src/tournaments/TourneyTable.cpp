// The tournament table's life: construction, the thread and its loop, the
// hand settings it gives the engine (the level's forced bets in whole
// chips, no rake), and what other threads read.
#include "tournaments/TourneyTable.h"

#include <algorithm>

#include "context/ServiceContext.h"
#include "core/GameNames.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "platform/ThreadName.h"
#include "settings/SystemSettings.h"

namespace q7 {

// The seat count is clamped to 2..kMaxSeats, and FSeatedNames holds one name per seat, indexed by
// seat number minus 1, empty when the seat is free.
TTourneyTable::TTourneyTable(const TServiceContext& context, TTournament& tourney, int tableNum,
                             TTablePackets& packets, TTableTimer* timer)
    : TTableEngine(*context.Clock, timer),
      FContext(context),
      FTourney(tourney),
      FTableNum(tableNum),
      FID(tourney.ID() + " - Table " + std::to_string(tableNum)),
      FPackets(packets),
      FHands(std::make_unique<THandPlay>()) {
  FSeats = std::clamp(tourney.Config().Seats, 2, kMaxSeats);
  TWriteLock lock(FLock);
  FSeatedNames.assign(static_cast<size_t>(FSeats), "");
}

// The thread is stopped and joined before any member is destroyed.
TTourneyTable::~TTourneyTable() {
  Stop();
  WaitClosed();
}

// Returns the names in seat order, skipping empty seats.
std::vector<std::string> TTourneyTable::Seated() const {
  TReadLock lock(FLock);
  std::vector<std::string> names;
  for (const std::string& name : FSeatedNames)
    if (!name.empty()) names.push_back(name);
  return names;
}

// Returns the 1-based seat of a name compared with SameText, or 0 when the name is not seated or
// is empty.
int TTourneyTable::SeatOf(std::string_view player) const {
  TReadLock lock(FLock);
  for (size_t i = 0; i < FSeatedNames.size(); ++i)
    if (!player.empty() && SameText(FSeatedNames[i], player)) return static_cast<int>(i) + 1;
  return 0;
}

std::string TTourneyTable::GetTablePacket() const {
  TReadLock lock(FLock);
  return FTablePacket;
}

std::string TTourneyTable::GetHandNumber() const {
  TReadLock lock(FLock);
  return FHandNumber;
}

bool TTourneyTable::HasClosed() const {
  TReadLock lock(FLock);
  return FHasClosed;
}

// Does nothing while the thread runs. It clears the stop flag and FHasClosed before starting, so
// HasClosed stays false until this thread finishes.
void TTourneyTable::Start() {
  if (ThreadRunning()) return;
  FStop = false;
  {
    TWriteLock lock(FLock);
    FHasClosed = false;
  }
  StartThread([this] { ThreadMain(); });
}

// Only raises the flag and wakes the loop; WaitClosed joins the thread.
void TTourneyTable::Stop() {
  FStop = true;
  Wake();
}

void TTourneyTable::WaitClosed() {
  JoinThread();
}

bool TTourneyTable::ClosingNow() const {
  if (FStop) return true;
  const TTrnyStatus status = FTourney.Status();
  // A status at or below tsRegistering in enum order, or tsResetting, closes the table.
  return status <= tsRegistering || status == tsResetting;
}

bool TTourneyTable::IsPaused() const {
  return FTourney.Status() == tsPaused;
}

// After a played hand the next one starts at once; with no hand it sleeps up to one second or
// until woken. An exception ends the loop and is logged. CloseTable runs either way, with its own
// exceptions logged, and FHasClosed is set last.
void TTourneyTable::ThreadMain() {
  const std::string name = "QL_TrnyTable (" + FID + ")";
  SetThreadName(name);
  try {
    for (;;) {
      if (ClosingNow()) break;
      const THandOutcome outcome = PlayOneHand();
      if (outcome == hoClosing) break;
      if (outcome == hoPlayed) continue;
      // No hand: sleep until a command or a state change (the tournament
      // wakes its tables when a player arrives, a break ends or it stops).
      if (!ClosingNow()) SleepOnce(Tick() + 1000);
    }
  } catch (const std::exception& e) {
    LogErrorLines("Tournament table error for " + FID, "Tournament table", e.what());
  }
  try {
    CloseTable();
  } catch (const std::exception& e) {
    LogErrorLines("Error closing tournament table " + FID, "Tournament table close", e.what());
  }
  TWriteLock lock(FLock);
  FHasClosed = true;
}

void TTourneyTable::CloseTable() {
  // Seats are numbered from 1 to FSeats.
  for (int n = 1; n <= FSeats; ++n) ClearSeat(n);
  FFinalShown = false;
  FHands->CloseHistory();
  UpdatePackets();
  FPackets.SendLevelTimer(TTableAddress::Tourney(FID), 0, 0, true);
  SendTable(true);
}

// Fixed order: balance, sync the seats, announce a round move and service the table, then check
// for closing and pending waits. Next comes the shootout round or a second balance. With fewer
// than two seated, FinishWinner ends the table's play. Otherwise the level is taken, marked
// players sit out and a chop vote may stop the hand. The starting stacks are recorded before the
// hand.
THandOutcome TTourneyTable::PlayOneHand() {
  Balance(false);
  SyncSeats();
  AnnounceRoundMove();
  ServiceTable();
  if (ClosingNow()) return hoClosing;
  if (!WaitsDone()) return hoNoHand;
  if (FTourney.Config().Shootout) {
    if (!PlayShootout()) return hoNoHand;
  } else {
    Balance(true);
  }
  if (SeatedCount() < 2) {
    FinishWinner();
    return hoNoHand;
  }
  TakeLevel();
  SitOutMarked();
  if (ChopVote()) return hoNoHand;
  // The stacks as the hand starts rank the players who go out in it.
  std::vector<TTourneyStack> start;
  for (int n = 1; n <= FSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    // Chips are counted in whole units: the raw amount is divided by kScale and truncated.
    if (!seat.IsEmpty()) start.push_back({seat.Player, seat.Chips.Raw() / Amount::kScale, n});
  }
  SendLevelTimer(false);
  const THandOutcome outcome = FHands->PlayHand(*this);
  {
    TWriteLock lock(FLock);
    FHandNumber = FHands->HandNumber();
  }
  if (outcome == hoPlayed) AfterHand(start);
  return outcome;
}

// Hands are dealt only in tsPlaying, never while paused, in sync or on a break.
bool TTourneyTable::PrepareTable() {
  return !ClosingNow() && FTourney.Status() == tsPlaying;
}

// The level's forced bets, with the floors every game needs: a stud game
// always has a bring-in and an ante, 6+ Hold'em an ante and no blinds,
// the others at least 1 and 2.
TTourneyBlinds TTourneyTable::TableBlinds(TTourneyBlinds blinds) const {
  // A level with no game uses the config's game type; zero blinds in a blinds game become 1 and 2.
  if (blinds.Game.empty()) blinds.Game = FTourney.Config().GameType;
  if (IsStudGame(blinds.Game)) {
    blinds.BringIn = std::max<int64_t>(blinds.BringIn, 1);
    blinds.Ante = std::max<int64_t>(blinds.Ante, 1);
  } else if (IsSixPlusHoldem(blinds.Game)) {
    blinds.Ante = std::max<int64_t>(blinds.Ante, 1);
    blinds.SmallBlind = blinds.BigBlind = 0;
  } else {
    blinds.SmallBlind = std::max<int64_t>(blinds.SmallBlind, 1);
    blinds.BigBlind = std::max<int64_t>(blinds.BigBlind, 2);
  }
  return blinds;
}

void TTourneyTable::TakeLevel() {
  const TTourneyBlinds blinds = FTourney.GetCurrentBlinds();
  // FLevel 0 means no level has been taken yet, so the first call always takes one; a repeated
  // level returns at once.
  if (blinds.Level == FLevel && FLevel != 0) return;
  // A game change is announced only after the first level.
  const bool gameChanged = FLevel != 0 && blinds.Game != FBlinds.Game;
  FLevel = blinds.Level;
  FBlinds = TableBlinds(blinds);
  FNextBlinds = FTourney.GetNextBlinds();
  if (gameChanged) {
    TLangTexts text;
    for (int lang = 0; lang < kTableLanguages; ++lang)
      text[static_cast<size_t>(lang)] = FContext.Format(
          "DealerNewMixGame", lang, {GameCaption(FBlinds.Game, lang, FContext.Readers().LangText)});
    ChatTexts(false, text, false, true);
  }
  // Limit games show the big blind and twice it, e.g. "200 / 400" for a big blind of 200; other
  // games show small and big blind.
  const bool limit = GameLimitForm(FBlinds.Game) == lfLimit;
  const std::string ante = std::to_string(FBlinds.Ante);
  if (limit) {
    const std::string stakes =
        std::to_string(FBlinds.BigBlind) + " / " + std::to_string(2 * FBlinds.BigBlind);
    DealerChat(FBlinds.Ante > 0 ? "DealerNewStakessAnte" : "DealerNewStakes", {stakes, ante},
               false);
  } else {
    const std::string stakes =
        std::to_string(FBlinds.SmallBlind) + " / " + std::to_string(FBlinds.BigBlind);
    DealerChat(FBlinds.Ante > 0 ? "DealerNewBlindsAnte" : "DealerNewBlinds", {stakes, ante}, false);
  }
  {
    TWriteLock lock(FLock);
    FShownBlinds = FBlinds;
    FCurrentGame = FBlinds.Game;
  }
  SendBanners();
  if (gameChanged) {
    const TOpenTableValues values = OpenValues();
    FPackets.SendTableGame(TTableAddress::Tourney(FID), values.Game, values.Limit, false);
  }
}

// Builds the engine's settings from a copy of the config and the taken level's blinds. Every
// amount is a whole number of units, and the smallest chip is 1 unit.
THandSettings TTourneyTable::HandSettings() {
  const TTournamentConfig c = FTourney.Config();
  THandSettings s;
  s.TableName = FID;
  s.TableType = "T";
  s.EventName = FTourney.ID();
  s.EventTable = std::to_string(FTableNum);
  s.GameType = FBlinds.Game.empty() ? c.GameType : FBlinds.Game;
  s.Seats = FSeats;
  const Amount chip = Amount::FromUnits(1);
  s.Stakes.SmallestChip = chip;
  s.Stakes.SmallBlind = Amount::FromUnits(FBlinds.SmallBlind);
  s.Stakes.BigBlind = Amount::FromUnits(FBlinds.BigBlind);
  // Limit games bet the big blind, then twice it.
  s.Stakes.SmallBet = Amount::FromUnits(FBlinds.BigBlind);
  s.Stakes.BigBet = Amount::FromUnits(2 * FBlinds.BigBlind);
  s.Stakes.Ante = Amount::FromUnits(FBlinds.Ante);
  s.Stakes.AnteAll = true;
  s.Stakes.BringIn = Amount::FromUnits(FBlinds.BringIn);
  s.Stakes.LimitBlinds = true;
  s.BuyInMin = c.BuyIn;
  s.BuyInMax = c.EntryFee;
  s.TurnClock = c.TurnClock;
  s.TurnWarning = c.TurnWarning;
  s.BankClock = c.BankClock;
  s.BankSync = c.BankSync;
  s.BankReset = c.BankReset;
  s.DisconBank = c.DisBank;
  s.SuspendChatAllIn = c.SuspendChatAllIn;
  s.PrimaryCurrency = c.PrimaryCurrency;
  s.System = ReadHandSystemSettings(*FContext.Settings);
  // A busted player is not offered the ring table's rebuy pause.
  s.System.RebuySeconds = 0;
  return s;
}

std::chrono::system_clock::time_point TTourneyTable::PlayerActivity(const std::string& player,
                                                                    bool ping) {
  // The activity time comes from the packet layer unchanged.
  return FPackets.PlayerActivity(player, ping);
}

}  // namespace q7
