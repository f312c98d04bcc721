/*
 * Maps each table entry to a set of session IDs, ordered by the session list's key comparison and
 * guarded by one mutex. Add creates a table's set on first use, and Remove deletes the set once it
 * is empty, so the map holds only tables that have viewers. Viewers hands out a copy, so callers
 * walk it without the lock.
 */
#include "player/OpenTableIndex.h"

#include "core/ObjectList.h"

namespace q7 {

bool TOpenTableIndex::TKeyLess::operator()(std::string_view a, std::string_view b) const {
  const int order = CompareObjectKeys(a, b);
  // Keys that CompareObjectKeys ranks equal fall back to byte order, so, for example, "Ab" and
  // "aB" stay two separate IDs.
  return order != 0 ? order < 0 : a < b;
}

void TOpenTableIndex::Add(std::string_view entry, std::string_view sessionID) {
  TLock lock(FLock);
  auto it = FTables.find(entry);
  // The transparent comparator lets find take the view directly; a std::string key is built only
  // when the table is new.
  if (it == FTables.end()) it = FTables.emplace(std::string(entry), TIDs()).first;
  it->second.emplace(sessionID);
}

void TOpenTableIndex::Remove(std::string_view entry, std::string_view sessionID) {
  TLock lock(FLock);
  auto it = FTables.find(entry);
  if (it == FTables.end()) return;
  if (auto id = it->second.find(sessionID); id != it->second.end()) it->second.erase(id);
  // Dropping an emptied set keeps TableCount equal to the number of watched tables.
  if (it->second.empty()) FTables.erase(it);
}

void TOpenTableIndex::RemoveSession(std::string_view sessionID,
                                    const std::set<std::string>& entries) {
  // Each entry is removed under its own lock, one at a time, so the removal is not one atomic step
  // across entries.
  for (const auto& entry : entries) Remove(entry, sessionID);
}

std::vector<std::string> TOpenTableIndex::Viewers(std::string_view entry) const {
  TLock lock(FLock);
  auto it = FTables.find(entry);
  if (it == FTables.end()) return {};
  return std::vector<std::string>(it->second.begin(), it->second.end());
}

size_t TOpenTableIndex::TableCount() const {
  TLock lock(FLock);
  return FTables.size();
}

}  // namespace q7
