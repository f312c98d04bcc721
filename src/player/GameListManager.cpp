/*
 * Collects lobby list changes under the single lock FLock. Writers queue a game name, which is
 * skipped when already queued, or set a refresh flag that asks for the whole list; each change
 * that adds work calls the wake hook after the lock is released. The reader takes a queue whole
 * with std::exchange, so names queued afterwards start the next batch and none is lost or taken
 * twice. The TakeRingWork and TakeTournamentWork calls read the flag and the queue in one locked
 * step.
 */
#include "player/GameListManager.h"

#include <algorithm>
#include <utility>

namespace q7 {

void TGameListManager::SetWake(std::function<void()> wake) {
  TLock lock(FLock);
  FWake = std::move(wake);
}

// The hook is copied under the lock and called outside it, so it may take the worker's own lock
// without nesting it under FLock, and a concurrent SetWake cannot replace the function while it
// runs.
void TGameListManager::Wake() {
  std::function<void()> wake;
  {
    TLock lock(FLock);
    wake = FWake;
  }
  if (wake) wake();
}

// A linear scan keeps the order of first arrival: queueing A, B, A leaves [A, B], and the second A
// returns false.
bool TGameListManager::Enqueue(std::vector<std::string>& queue, std::string_view game) {
  if (std::find(queue.begin(), queue.end(), game) != queue.end()) return false;
  queue.emplace_back(game);
  return true;
}

void TGameListManager::UpdateRingGame(std::string_view game) {
  {
    TLock lock(FLock);
    // A name that is already queued wakes nobody, because the pass that takes the queue will send
    // it anyway.
    if (!Enqueue(FRingGameQueue, game)) return;
  }
  Wake();
}

void TGameListManager::SetRefreshRingGameList(bool value) {
  {
    TLock lock(FLock);
    FRefreshRingGameList = value;
    // The queue is cleared for false too, so SetRefreshRingGameList(false) also drops any queued
    // names.
    FRingGameQueue.clear();
  }
  // Only a raised flag wakes the thread; clearing the flag leaves nothing to send.
  if (value) Wake();
}

bool TGameListManager::GetRefreshRingGameList() const {
  TLock lock(FLock);
  return FRefreshRingGameList;
}

bool TGameListManager::RingGamesQueued() const {
  TLock lock(FLock);
  return !FRingGameQueue.empty();
}

std::vector<std::string> TGameListManager::RingGameList() {
  TLock lock(FLock);
  // The queue is swapped for an empty vector under the lock, so a name queued right after this
  // call lands in the next batch.
  return std::exchange(FRingGameQueue, {});
}

bool TGameListManager::TakeRingWork(bool& refresh, std::vector<std::string>& games) {
  TLock lock(FLock);
  // Example: flag set and queue [A] gives refresh true and empty games, and the call returns true.
  // The empty list makes the broadcaster build the whole list, which covers A. With no flag and an
  // empty queue it returns false.
  refresh = std::exchange(FRefreshRingGameList, false);
  games = std::exchange(FRingGameQueue, {});
  if (refresh) games.clear();
  return refresh || !games.empty();
}

void TGameListManager::UpdateTournament(std::string_view game) {
  {
    TLock lock(FLock);
    if (!Enqueue(FTournamentQueue, game)) return;
  }
  Wake();
}

void TGameListManager::UpdateTournamentPlayers(std::string_view game) {
  {
    TLock lock(FLock);
    if (!Enqueue(FTournamentPlayersQueue, game)) return;
  }
  Wake();
}

void TGameListManager::UpdateTournamentWaiters(std::string_view game) {
  {
    TLock lock(FLock);
    if (!Enqueue(FTournamentWaitersQueue, game)) return;
  }
  Wake();
}

void TGameListManager::SetRefreshTournamentList(bool value) {
  {
    TLock lock(FLock);
    FRefreshTournamentList = value;
    FTournamentQueue.clear();
  }
  if (value) Wake();
}

bool TGameListManager::GetRefreshTournamentList() const {
  TLock lock(FLock);
  return FRefreshTournamentList;
}

bool TGameListManager::TournamentsQueued() const {
  TLock lock(FLock);
  return !FTournamentQueue.empty();
}

bool TGameListManager::PlayersQueued() const {
  TLock lock(FLock);
  return !FTournamentPlayersQueue.empty();
}

bool TGameListManager::WaitersQueued() const {
  TLock lock(FLock);
  return !FTournamentWaitersQueue.empty();
}

bool TGameListManager::TakeTournamentWork(bool& refresh, std::vector<std::string>& games) {
  TLock lock(FLock);
  refresh = std::exchange(FRefreshTournamentList, false);
  games = std::exchange(FTournamentQueue, {});
  if (refresh) games.clear();
  return refresh || !games.empty();
}

// The player and waiting queues have no refresh flag; each take returns whatever was queued,
// possibly nothing.
std::vector<std::string> TGameListManager::TakePlayers() {
  TLock lock(FLock);
  return std::exchange(FTournamentPlayersQueue, {});
}

std::vector<std::string> TGameListManager::TakeWaiters() {
  TLock lock(FLock);
  return std::exchange(FTournamentWaitersQueue, {});
}

}  // namespace q7
