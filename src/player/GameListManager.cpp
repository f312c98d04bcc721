#include "player/GameListManager.h"

#include <algorithm>
#include <utility>

namespace q7 {

void TGameListManager::SetWake(std::function<void()> wake) {
  TLock lock(FLock);
  FWake = std::move(wake);
}

void TGameListManager::Wake() {
  std::function<void()> wake;
  {
    TLock lock(FLock);
    wake = FWake;
  }
  if (wake) wake();
}

void TGameListManager::UpdateRingGame(std::string_view game) {
  {
    TLock lock(FLock);
    if (std::find(FRingGameQueue.begin(), FRingGameQueue.end(), game) != FRingGameQueue.end())
      return;
    FRingGameQueue.emplace_back(game);
  }
  Wake();
}

void TGameListManager::SetRefreshRingGameList(bool value) {
  {
    TLock lock(FLock);
    FRefreshRingGameList = value;
    FRingGameQueue.clear();
  }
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
  return std::exchange(FRingGameQueue, {});
}

bool TGameListManager::TakeRingWork(bool& refresh, std::vector<std::string>& games) {
  TLock lock(FLock);
  refresh = std::exchange(FRefreshRingGameList, false);
  games = std::exchange(FRingGameQueue, {});
  if (refresh) games.clear();
  return refresh || !games.empty();
}

}  // namespace q7
