// The tournament's side of its lobby texts: the one read they are built
// from, and the notices to the lobby when what they show has changed. The
// texts themselves are pure (TourneyPackets.h), built by whoever sends them.
//
// Rather than every change of registration, seating, status, chips or
// settings telling the lobby itself, the tournament compares a short key of
// each list with the one the lobby last heard of whenever it has sent its
// notices (FlushNotices) and after each table's hand (UpdateChips); the
// lobby-list thread folds the notices into at most one packet a second.
#include <algorithm>

#include "context/ServiceContext.h"
#include "tournaments/SeatingModel.h"
#include "tournaments/Tournament.h"

namespace q7 {

TTourneyLobbyInput TTournament::LobbyInput(bool withPlayers) const {
  TReadLock lock(FLock);
  TTourneyLobbyInput in;
  in.Config = FConfig;
  in.Status = FStatus;
  in.LastGame = FLastGame;
  in.PreRegPeriod = FPreRegPeriod;
  in.LateRegPeriod = FLateRegPeriod;
  in.Entrants = FEntrants;
  in.Remaining = static_cast<int>(FPlayerList.size());
  in.LateEntrants = FLateEntrants;
  in.NoShowCount = FNoShowCount;
  in.RebuyCount = FRebuyCount;
  in.AddOnCount = FAddOnCount;
  in.Level = FLevel;
  const uint32_t now = FTimer->Tick();
  const bool playing = FStatus == tsPlaying || FStatus == tsPaused || FStatus == tsSync ||
                       FStatus == tsBreak;
  if (playing && FTrnyStart != 0) {
    // The lobby clocks stand still during a pause; the status list's level
    // clock runs on until play resumes and moves the level start.
    const uint32_t pause = PauseMs(now);
    const int64_t levelSeconds = int64_t{FConfig.LevelDuration} * 60;
    in.LevelSeconds = std::max<int64_t>(0, levelSeconds - (now - FLevelStart - pause) / 1000);
    in.LevelSecondsRaw = std::max<int64_t>(0, levelSeconds - (now - FLevelStart) / 1000);
    in.RunSeconds = (now - FTrnyStart - pause) / 1000;
    in.StartMinutes = in.RunSeconds / 60;
  } else if (FStatus == tsStarting) {
    in.StartMinutes = 0;
  }
  in.NextBreak = FNextBreak;
  in.Prizes = FPrizes;
  in.TicketPrizes = FTicketPrizes;
  in.Waiting.reserve(FWaiting.size());
  for (const TTourneyWaiting& w : FWaiting) in.Waiting.push_back({w.Player, w.Vote});
  if (withPlayers) {
    in.Players = FPlayerList;
    in.Finished = FFinishedList;
  }
  if (FSeating) {
    for (int n = 1; n <= kMaxTourneyTables && FSeating->Table(n); ++n)
      in.TableCounts.push_back(FSeating->IsActive(n) ? FSeating->Table(n)->Players() : 0);
    in.TablesActive = static_cast<int>(FSeating->ActiveTables().size());
  }
  in.Now = FTimer->Now();
  return in;
}

std::string TTournament::LobbyKey() const {
  int tables = 0;
  if (FSeating)
    while (tables < kMaxTourneyTables && FSeating->Table(tables + 1)) ++tables;
  return std::to_string(FStatus) + "," + std::to_string(FWaiting.size()) + "," +
         std::to_string(FEntrants) + "," + std::to_string(FPlayerList.size()) + "," +
         std::to_string(FPreRegPeriod) + std::to_string(FLateRegPeriod) +
         std::to_string(FLastGame) + "," + std::to_string(tables) + "," + FConfig.StartTime;
}

std::string TTournament::PlayersKey() const {
  std::string key = std::to_string(FStatus) + ";" + std::to_string(FFinishedList.size());
  for (const TTourneyPlayer& p : FPlayerList)
    key += ";" + p.Player + "," + std::to_string(p.LastChips) + "," + std::to_string(p.TableNum);
  return key;
}

std::string TTournament::WaitersKey() const {
  std::string key = std::to_string(FLateRegPeriod);
  for (const TTourneyWaiting& w : FWaiting) key += ";" + w.Player + (w.Vote ? "*" : "");
  return key;
}

void TTournament::NoteLobbyChanges(bool force) {
  bool lobby = false, players = false, waiters = false;
  {
    TWriteLock lock(FLock);
    auto changed = [force](std::string& last, std::string now) {
      const bool differs = force || now != last;
      last = std::move(now);
      return differs;
    };
    lobby = changed(FLobbyKey, LobbyKey());
    players = changed(FPlayersKey, PlayersKey());
    waiters = changed(FWaitersKey, WaitersKey());
  }
  if (lobby && FHooks.LobbyChanged) FHooks.LobbyChanged(FID);
  if (players && FHooks.PlayersChanged) FHooks.PlayersChanged(FID);
  if (waiters && FHooks.WaitersChanged) FHooks.WaitersChanged(FID);
}

}  // namespace q7
