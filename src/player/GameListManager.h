#pragma once
// The lobby's ring game list changes, collected between broadcasts: a ring
// table that rebuilds its lobby line queues its name here, a table closing
// (or the ring online command) asks for the whole list. The lobby-list
// thread (LobbyLists.h) takes them at most once a second, so any number of
// changes in that second go out as one packet.
//
// Tournaments join with their objects.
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

 private:
  void Wake();

  mutable TMutex FLock;
  std::function<void()> FWake GUARDED_BY(FLock);
  std::vector<std::string> FRingGameQueue GUARDED_BY(FLock);
  bool FRefreshRingGameList GUARDED_BY(FLock) = false;
};

}  // namespace q7
