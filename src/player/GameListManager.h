#pragma once
// The lobby's list changes, collected between broadcasts: a ring table or
// a tournament whose lobby line changed queues its name here, a tournament
// also when its player or waiting list changed; a game closing (or an
// online command) asks for the whole list. The lobby-list thread
// (LobbyLists.h) takes them at most once a second (tournament player lists
// once every five seconds), so any number of changes in that time go out as
// one packet.
//
// Lock order: FLock only; the wake hook is called without it. Any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class TGameListManager {
 public:
  // Called (without the lock) after every change, so the thread that sends
  // the lists wakes at once instead of polling.
  void SetWake(std::function<void()> wake);

  // Queues the name unless it is queued already.
  void UpdateRingGame(std::string_view game);
  // Sets the flag; the queue empties, since a full list makes it needless.
  void SetRefreshRingGameList(bool value);
  bool GetRefreshRingGameList() const;
  bool RingGamesQueued() const;
  // The queued names, oldest first; the queue empties.
  std::vector<std::string> RingGameList();
  // The refresh flag, cleared, and the queue, emptied, at once: the flag
  // wins, so the names are dropped when it was set.
  bool TakeRingWork(bool& refresh, std::vector<std::string>& games);

  // The same for the tournament list.
  void UpdateTournament(std::string_view game);
  void SetRefreshTournamentList(bool value);
  bool GetRefreshTournamentList() const;
  bool TournamentsQueued() const;
  bool TakeTournamentWork(bool& refresh, std::vector<std::string>& games);
  // Tournaments whose player list or waiting list changed; taken whole.
  void UpdateTournamentPlayers(std::string_view game);
  void UpdateTournamentWaiters(std::string_view game);
  bool PlayersQueued() const;
  bool WaitersQueued() const;
  std::vector<std::string> TakePlayers();
  std::vector<std::string> TakeWaiters();

 private:
  void Wake();
  // Appends `game` unless queued; false when it was.
  bool Enqueue(std::vector<std::string>& queue, std::string_view game) REQUIRES(FLock);

  mutable TMutex FLock;
  std::function<void()> FWake GUARDED_BY(FLock);
  std::vector<std::string> FRingGameQueue GUARDED_BY(FLock);
  bool FRefreshRingGameList GUARDED_BY(FLock) = false;
  std::vector<std::string> FTournamentQueue GUARDED_BY(FLock);
  std::vector<std::string> FTournamentPlayersQueue GUARDED_BY(FLock);
  std::vector<std::string> FTournamentWaitersQueue GUARDED_BY(FLock);
  bool FRefreshTournamentList GUARDED_BY(FLock) = false;
};

}  // namespace q7
