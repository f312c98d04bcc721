/*
 * Implements the session indexes: a map, guarded by FLock, from each key to the ordered set of
 * session IDs holding it, plus the lower-case folding of player names into Players keys. Each call
 * takes FLock for its whole body. RemoveSession removes one key per call, so other threads can see
 * it half done.
 */
#include "player/SessionIndex.h"

#include "core/ObjectList.h"
#include "core/Utf8.h"

namespace q7 {

bool TSessionIndex::TKeyLess::operator()(std::string_view a, std::string_view b) const {
  const int order = CompareObjectKeys(a, b);
  // Ties under CompareObjectKeys are broken by exact byte order, so IDs that compare equal there
  // stay distinct.
  return order != 0 ? order < 0 : a < b;
}

void TSessionIndex::Add(std::string_view key, std::string_view sessionID) {
  TLock lock(FLock);
  auto it = FKeys.find(key);
  if (it == FKeys.end()) it = FKeys.emplace(std::string(key), TIDs()).first;
  it->second.emplace(sessionID);
}

void TSessionIndex::Remove(std::string_view key, std::string_view sessionID) {
  TLock lock(FLock);
  auto it = FKeys.find(key);
  if (it == FKeys.end()) return;
  if (auto id = it->second.find(sessionID); id != it->second.end()) it->second.erase(id);
  // A key with no IDs left is erased, so KeyCount counts only keys that are still held.
  if (it->second.empty()) FKeys.erase(it);
}

void TSessionIndex::RemoveSession(std::string_view sessionID, const std::set<std::string>& keys) {
  for (const auto& key : keys) Remove(key, sessionID);
}

std::vector<std::string> TSessionIndex::Sessions(std::string_view key) const {
  TLock lock(FLock);
  auto it = FKeys.find(key);
  if (it == FKeys.end()) return {};
  return std::vector<std::string>(it->second.begin(), it->second.end());
}

size_t TSessionIndex::KeyCount() const {
  TLock lock(FLock);
  return FKeys.size();
}

std::string PlayerKey(std::string_view player) {
  std::string key;
  key.reserve(player.size());
  for (size_t at = 0; at < player.size();) {
    const size_t from = at;
    const char32_t cp = NextCodePoint(player, at);
    // Malformed bytes are copied as they are, and NextCodePoint has already moved at past them, so
    // the loop always advances.
    if (cp == kBadCodePoint)
      key.append(player.substr(from, at - from));
    else
      AppendUtf8(key, LowerCodePoint(cp));
  }
  return key;
}

}  // namespace q7
