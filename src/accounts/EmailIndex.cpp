/*
 * Keeps a map from a case-folded address key to the names of the accounts that hold that address,
 * so the duplicate check is a single hash look-up. Keys are built before the lock is taken,
 * because Key reads no shared state. Change and UsedByOther then hold FLock only for the map work.
 */
#include "accounts/EmailIndex.h"

#include <algorithm>

#include "core/Strings.h"
#include "core/Utf8.h"

namespace q7 {

std::string TEmailIndex::Key(std::string_view email) {
  std::string key;
  key.reserve(email.size());
  for (size_t pos = 0; pos < email.size();) {
    const size_t start = pos;
    const char32_t cp = NextCodePoint(email, pos);
    // Malformed bytes stay as they are: they only match themselves.
    if (cp == kBadCodePoint)
      key.append(email.substr(start, pos - start));
    else
      AppendUtf8(key, LowerCodePoint(cp));
  }
  return key;
}

void TEmailIndex::Change(std::string_view player, std::string_view before,
                         std::string_view after) {
  if (Trim(before).empty() && Trim(after).empty()) return;
  const std::string oldKey = Key(before), newKey = Key(after);
  // A change of letter case alone keeps the same key and the same owners, so nothing moves.
  if (oldKey == newKey) return;
  TLock lock(FLock);
  if (!Trim(before).empty()) {
    auto it = FOwners.find(oldKey);
    if (it != FOwners.end()) {
      auto& owners = it->second;
      // Removes one occurrence of the exact player text. A key left with no owners is erased, so
      // Size counts only addresses still held.
      auto own = std::find(owners.begin(), owners.end(), player);
      if (own != owners.end()) owners.erase(own);
      if (owners.empty()) FOwners.erase(it);
    }
  }
  if (!Trim(after).empty()) FOwners[newKey].emplace_back(player);
}

bool TEmailIndex::UsedByOther(std::string_view email, std::string_view player) const {
  if (Trim(email).empty()) return false;
  const std::string key = Key(email);
  TLock lock(FLock);
  auto it = FOwners.find(key);
  if (it == FOwners.end()) return false;
  // The player's own entry, matched by SameTextUnicode, does not count as another owner.
  return std::any_of(it->second.begin(), it->second.end(),
                     [player](const std::string& owner) { return !SameTextUnicode(owner, player); });
}

size_t TEmailIndex::Size() const {
  TLock lock(FLock);
  return FOwners.size();
}

}  // namespace q7
