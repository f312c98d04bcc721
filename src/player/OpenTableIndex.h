#pragma once
// Which sessions have which table open: table entry (Type + table name) to
// the IDs of the sessions whose open-table list holds it, kept in the order
// of the session list (CompareObjectKeys), so a packet to a table reaches
// the same sessions in the same order as a walk over the whole session list
// would, at a cost that follows the table's watchers, not all sessions.
//
// A session changes its own entries (TPlayerSession::OpenTable, CloseTable)
// and drops them all when it is destroyed. Delivery takes a copy of a
// table's IDs and opens each session through the session list, so a session
// that left the list meanwhile is skipped.
//
// Lock order: a session's Lock may be held while FLock is taken; FLock is
// never held while anything else is locked or called. Any thread.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class TOpenTableIndex {
 public:
  void Add(std::string_view entry, std::string_view sessionID);
  void Remove(std::string_view entry, std::string_view sessionID);
  // The session goes: every entry it held.
  void RemoveSession(std::string_view sessionID, const std::set<std::string>& entries);
  // The IDs of the sessions that have the table open, in session-list order.
  std::vector<std::string> Viewers(std::string_view entry) const;
  // Number of tables with at least one viewer.
  size_t TableCount() const;

 private:
  struct TKeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // The session list's order; for keys it counts equal (they differ only in
  // case) the exact text decides, so no two IDs ever collide.
  using TIDs = std::set<std::string, TKeyLess>;

  mutable TMutex FLock;
  std::map<std::string, TIDs, std::less<>> FTables GUARDED_BY(FLock);
};

}  // namespace q7
