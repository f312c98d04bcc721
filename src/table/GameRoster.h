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
// Starts go through the roster (Start), so that neither the game server's
// stop nor a delete can be overtaken by an operator's "online" on another
// thread: a start runs under FStartLock; the stop (StopStarts) and a
// removal take that lock too, so they wait for a start under way and then
// see the game open, and once the stop has begun no game starts until the
// next server start (AllowStarts). A retired game never starts again.
//
// Threads: any. Lock order: FStartLock, then FLock, then a game's own lock.
// FLock is a leaf here; FStartLock is held while a game starts (its own
// lock, the hooks it calls), never while a game's thread is joined. The
// owner may take a game's own lock after a look-up, never while calling in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Mutex.h"
#include "core/Strings.h"

namespace q7 {

// What a start through the roster found.
enum TRosterStart {
  rtStarted,  // the start ran (the game decides whether it was closed)
  rtStopped,  // the game server is stopping or stopped: nothing started
  rtGone,     // the game was taken out of the roster: nothing started
};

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
    TLock starts(FStartLock);
    TLock lock(FLock);
    return RetireLocked(name);
  }

  // `game` takes the closed game `oldName`'s place, in one step; nullptr
  // when that one is missing or open, or a third game has the new name.
  TGame* Replace(std::string_view oldName, std::unique_ptr<TGame> game) {
    TLock starts(FStartLock);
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

  // Runs `start` on `game` unless the stop has begun or the game has left
  // the roster; a stop or a removal that comes meanwhile waits for it.
  TRosterStart Start(TGame* game, const std::function<void(TGame&)>& start) {
    TLock starts(FStartLock);
    if (!FStartsAllowed) return rtStopped;
    if (!Listed(game)) return rtGone;
    start(*game);
    return rtStarted;
  }

  // From now on no game starts; the games, for the caller to close (a start
  // under way has ended, so every game it opened is among them).
  std::vector<TGame*> StopStarts() {
    TLock starts(FStartLock);
    FStartsAllowed = false;
    return All();
  }

  // Games may start again (the game server starts).
  void AllowStarts() {
    TLock starts(FStartLock);
    FStartsAllowed = true;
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
  bool Listed(const TGame* game) const {
    TLock lock(FLock);
    const auto found = FByName.find(LowerCase(game->ID()));
    return found != FByName.end() && found->second == game;
  }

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
  // Held by a start, the stop of starts and a removal (see the top).
  TMutex FStartLock;
  bool FStartsAllowed GUARDED_BY(FStartLock) = true;
  mutable TMutex FLock;
  std::vector<std::unique_ptr<TGame>> FGames GUARDED_BY(FLock);
  std::unordered_map<std::string, TGame*> FByName GUARDED_BY(FLock);
  // Games taken out, closed, kept for the pointers still held.
  std::vector<std::unique_ptr<TGame>> FRetired GUARDED_BY(FLock);
};

}  // namespace q7
