#pragma once
// TGameRoster: the live games of one kind (ring tables, tournaments) by
// name, case ignored. A game is added once and never destroyed while the
// roster lives: taking a closed game out (a delete, or a rename, which puts
// a new game in its place) keeps the object aside, so a pointer that
// another thread found before stays valid and only ever sees a closed game.
// Every client request and every table packet finds its game by name, so
// the names are indexed: a walk over thousands of names showed in profiles.
// A game's name never changes.
//
// Threads: any. Locks: FLock is a leaf here; the owner may take a game's
// own lock after a look-up, never while calling in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Mutex.h"
#include "core/Strings.h"

namespace q7 {

template <typename TGame>
class TGameRoster {
 public:
  // Whether a game is closed, so that it may leave the roster.
  using TIsClosed = std::function<bool(const TGame&)>;

  explicit TGameRoster(TIsClosed isClosed) : FIsClosed(std::move(isClosed)) {}

  // The game, now in the roster; nullptr when one of its name is there.
  TGame* Add(std::unique_ptr<TGame> game) {
    TLock lock(FLock);
    if (!FByName.emplace(LowerCase(game->ID()), game.get()).second) return nullptr;
    FGames.push_back(std::move(game));
    return FGames.back().get();
  }

  // Takes a closed game out; false when there is none or it is not closed.
  bool Remove(std::string_view name) {
    TLock lock(FLock);
    return RetireLocked(name);
  }

  // `game` takes the closed game `oldName`'s place, in one step; nullptr
  // when that one is missing or open, or a third game has the new name.
  TGame* Replace(std::string_view oldName, std::unique_ptr<TGame> game) {
    TLock lock(FLock);
    const auto other = FByName.find(LowerCase(game->ID()));
    if (other != FByName.end() && !SameText(other->second->ID(), oldName)) return nullptr;
    if (!RetireLocked(oldName)) return nullptr;
    FByName.emplace(LowerCase(game->ID()), game.get());
    FGames.push_back(std::move(game));
    return FGames.back().get();
  }

  TGame* Find(std::string_view name) const {
    const std::string key = LowerCase(name);
    TLock lock(FLock);
    const auto found = FByName.find(key);
    return found == FByName.end() ? nullptr : found->second;
  }

  // The games in the order they were added.
  std::vector<TGame*> All() const {
    TLock lock(FLock);
    std::vector<TGame*> all;
    all.reserve(FGames.size());
    for (const auto& game : FGames) all.push_back(game.get());
    return all;
  }

 private:
  bool RetireLocked(std::string_view name) REQUIRES(FLock) {
    const auto found = FByName.find(LowerCase(name));
    if (found == FByName.end() || !FIsClosed(*found->second)) return false;
    TGame* game = found->second;
    FByName.erase(found);
    for (auto it = FGames.begin(); it != FGames.end(); ++it) {
      if (it->get() != game) continue;
      FRetired.push_back(std::move(*it));
      FGames.erase(it);
      break;
    }
    return true;
  }

  const TIsClosed FIsClosed;
  mutable TMutex FLock;
  std::vector<std::unique_ptr<TGame>> FGames GUARDED_BY(FLock);
  std::unordered_map<std::string, TGame*> FByName GUARDED_BY(FLock);
  // Games taken out, closed, kept for the pointers still held.
  std::vector<std::unique_ptr<TGame>> FRetired GUARDED_BY(FLock);
};

}  // namespace q7
