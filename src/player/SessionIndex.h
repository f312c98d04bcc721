#pragma once
// Lookups of sessions that follow what is looked up, not the number of
// sessions: a key to the IDs of the sessions that hold it, kept in the order
// of the session list (CompareObjectKeys), so whoever visits them reaches
// the same sessions in the same order as a walk over the whole list would.
//
// Three such indexes, all kept by the sessions themselves under their own
// lock, so an index never disagrees with the session's fields:
//  - OpenTables: the table entries (type + name) a browser has open;
//  - Watchers: the game selected in a lobby tab ("R" + ring game, "T" +
//    tournament, "S" + sit & go), who gets that game's player and waiting
//    lists;
//  - Players: the logged-in player's name folded to lower case
//    (PlayerKey), which finds a player's session without comparing every
//    name.
// A session drops its keys when it is destroyed. Users take a copy of a
// key's IDs and open each session through the session list, so a session
// that left the list meanwhile is skipped.
//
// Lock order: a session's Lock may be held while an index's FLock is taken;
// FLock is never held while anything else is locked or called. Any thread.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class TSessionIndex {
 public:
  void Add(std::string_view key, std::string_view sessionID);
  void Remove(std::string_view key, std::string_view sessionID);
  // The session goes: every key it held.
  void RemoveSession(std::string_view sessionID, const std::set<std::string>& keys);
  // The IDs of the sessions that hold the key, in session-list order.
  std::vector<std::string> Sessions(std::string_view key) const;
  // Number of keys held by at least one session.
  size_t KeyCount() const;

 private:
  struct TKeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // The session list's order; for keys it counts equal (they differ only in
  // case) the exact text decides, so no two IDs ever collide.
  using TIDs = std::set<std::string, TKeyLess>;

  mutable TMutex FLock;
  std::map<std::string, TIDs, std::less<>> FKeys GUARDED_BY(FLock);
};

struct TSessionIndexes {
  TSessionIndex OpenTables;
  TSessionIndex Watchers;
  TSessionIndex Players;
};

// The Players key of a name: every character lower-cased, so two names the
// same but for case share it (malformed bytes are kept as they are).
std::string PlayerKey(std::string_view player);

}  // namespace q7
