/*
 * Implements the open count and kill mark of QLObject and the sorted, lock-guarded entry vector
 * behind every object list. Lookups binary-search FKeyList with CompareObjectKeys and open the
 * found object while still holding the list lock, so a removal cannot free it between finding and
 * opening. Removals erase the entry, mark the object killed through Detach and destroy it after
 * the lock is released when no opens remain; otherwise the last ReleaseAndFree reports it and
 * detail::ReleaseObject destroys it. Add and Resort insert at the lower_bound position, which
 * keeps the vector sorted for every later search.
 */
#include "core/ObjectList.h"

#include <algorithm>

#include "core/Utf8.h"

namespace q7 {

uint32_t ObjectKeyChar(std::string_view key, size_t& pos) {
  // Session IDs and most names are ASCII, and every packet to a player
  // finds his session by key: spare those the decoding.
  const unsigned char first = static_cast<unsigned char>(key[pos]);
  if (first < 0x80) {
    ++pos;
    // ASCII upper case folds by adding 32: 'B' (66) becomes 98, 'b', so "Bob" and "bob" compare
    // equal.
    return (first >= 'A' && first <= 'Z') ? first + 32u : first;
  }
  size_t start = pos;
  char32_t cp = NextCodePoint(key, pos);
  if (cp == kBadCodePoint) return 0x110000u + static_cast<unsigned char>(key[start]);
  return static_cast<uint32_t>(LowerCodePoint(cp));
}

int CompareObjectKeys(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    uint32_t ca = ObjectKeyChar(a, i);
    uint32_t cb = ObjectKeyChar(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Both keys used up means equal; otherwise the one that ran out first is a prefix of the other
  // and sorts first, so "bob" comes before "bobby".
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}

namespace {

// Frees an object whose last open is gone: the list adopted it from a
// unique_ptr, and this gives it back to one for destruction.
void Destroy(QLObject* obj) noexcept {
  // The unique_ptr deletes the object through QLObject's virtual destructor when it leaves scope.
  std::unique_ptr<QLObject> owned(obj);
}

}  // namespace

bool QLObject::OpenObj() {
  TLock lock(FCount);
  if (FKill) return false;
  ++FAccessCount;
  return true;
}

bool QLObject::ReleaseAndFree() {
  TLock lock(FCount);
  // The count and the kill mark are read under one lock. A release racing FreeNow therefore cannot
  // leave both calls returning false for the last user.
  --FAccessCount;
  return FAccessCount <= 0 && FKill;
}

bool QLObject::FreeNow() {
  TLock lock(FCount);
  FKill = true;
  return FAccessCount <= 0;
}

int32_t QLObject::GetAccessCount() const {
  TLock lock(FCount);
  return FAccessCount;
}

bool QLObject::IsKilled() const {
  TLock lock(FCount);
  return FKill;
}

void detail::ReleaseObject(QLObject* obj) noexcept {
  if (obj->ReleaseAndFree()) Destroy(obj);
}

TObjectListCore::~TObjectListCore() {
  // Objects still open when the list dies are only marked killed here; their last handle frees
  // them.
  Clear();
}

std::vector<TObjectListCore::TEntry>::const_iterator TObjectListCore::Find(
    std::string_view key) const {
  // lower_bound yields the first entry not below the key. The second compare tells an equal key
  // from the next greater one.
  auto it = std::lower_bound(
      FKeyList.begin(), FKeyList.end(), key,
      [](const TEntry& e, std::string_view k) { return CompareObjectKeys(e.Key, k) < 0; });
  return (it != FKeyList.end() && CompareObjectKeys(it->Key, key) == 0) ? it : FKeyList.end();
}

std::vector<TObjectListCore::TEntry>::const_iterator TObjectListCore::FindObj(
    const QLObject* obj) const {
  // Linear scan comparing addresses only, so an object that is no longer listed is never
  // dereferenced.
  return std::find_if(FKeyList.begin(), FKeyList.end(),
                      [obj](const TEntry& e) { return e.Obj == obj; });
}

QLObject* TObjectListCore::Detach(std::vector<TEntry>::const_iterator it) {
  QLObject* obj = it->Obj;
  // After the erase no lookup can reach the object. FreeNow then tells whether opens remain; with
  // none, the caller destroys it once outside the lock.
  FKeyList.erase(it);
  return obj->FreeNow() ? obj : nullptr;
}

bool TObjectListCore::IsObject(std::string_view key) const {
  try {
    TRecursiveLock lock(FCS);
    return Find(key) != FKeyList.end();
  } catch (...) {
    return false;
  }
}

bool TObjectListCore::Add(std::string_view key, QLObject* obj) {
  try {
    TRecursiveLock lock(FCS);
    auto it = std::lower_bound(
        FKeyList.begin(), FKeyList.end(), key,
        [](const TEntry& e, std::string_view k) { return CompareObjectKeys(e.Key, k) < 0; });
    // A case-insensitive duplicate is refused before inserting. The object is not opened, so the
    // caller still owns it.
    if (it != FKeyList.end() && CompareObjectKeys(it->Key, key) == 0) return false;
    FKeyList.insert(it, TEntry{std::string(key), obj});
    if (obj->OpenObj()) return true;
    // A killed object cannot be listed again.
    FKeyList.erase(Find(key));
    return false;
  } catch (...) {
    return false;
  }
}

QLObject* TObjectListCore::GetKey(std::string_view key) const {
  try {
    TRecursiveLock lock(FCS);
    auto it = Find(key);
    // Opening under the list lock means a concurrent RemoveKey cannot erase and free the object
    // between Find and OpenObj.
    if (it == FKeyList.end() || !it->Obj->OpenObj()) return nullptr;
    return it->Obj;
  } catch (...) {
    return nullptr;
  }
}

QLObject* TObjectListCore::GetIndex(int index) const {
  try {
    TRecursiveLock lock(FCS);
    // Negative indexes are rejected before the size_t cast, which would otherwise turn -1 into a
    // huge index.
    if (index < 0 || static_cast<size_t>(index) >= FKeyList.size()) return nullptr;
    QLObject* obj = FKeyList[index].Obj;
    return obj->OpenObj() ? obj : nullptr;
  } catch (...) {
    return nullptr;
  }
}

bool TObjectListCore::Open(const QLObject* obj) const {
  try {
    TRecursiveLock lock(FCS);
    auto it = FindObj(obj);
    return it != FKeyList.end() && it->Obj->OpenObj();
  } catch (...) {
    return false;
  }
}

std::string TObjectListCore::KeyListText() const {
  try {
    TRecursiveLock lock(FCS);
    std::string text;
    // Each key is followed by CR LF; an empty list gives the empty text.
    for (const TEntry& e : FKeyList) text.append(e.Key).append("\r\n");
    return text;
  } catch (...) {
    return {};
  }
}

std::vector<std::string> TObjectListCore::Keys() const {
  try {
    TRecursiveLock lock(FCS);
    std::vector<std::string> keys;
    keys.reserve(FKeyList.size());
    for (const TEntry& e : FKeyList) keys.push_back(e.Key);
    return keys;
  } catch (...) {
    return {};
  }
}

bool TObjectListCore::RemoveKey(std::string_view key) {
  QLObject* toFree = nullptr;
  bool removed = false;
  {
    TRecursiveLock lock(FCS);
    auto it = Find(key);
    if (it == FKeyList.end()) return false;
    toFree = Detach(it);
    removed = true;
  }
  // Destroying after the lock is released keeps destructors from running under the list lock, as
  // the lock order requires.
  if (toFree) Destroy(toFree);
  return removed;
}

bool TObjectListCore::RemoveObject(const QLObject* obj) {
  QLObject* toFree = nullptr;
  {
    TRecursiveLock lock(FCS);
    auto it = FindObj(obj);
    if (it == FKeyList.end()) return false;
    toFree = Detach(it);
  }
  if (toFree) Destroy(toFree);
  return true;
}

bool TObjectListCore::Resort(const QLObject* obj, std::string_view newKey) {
  try {
    TRecursiveLock lock(FCS);
    auto it = FindObj(obj);
    if (it == FKeyList.end()) return false;
    auto holder = Find(newKey);
    // The new key may already belong to this very object, as when "Bob" is renamed "bob". Then
    // holder equals it and the move is allowed.
    if (holder != FKeyList.end() && holder != it) return false;
    // Build the new entry before removing the old one, so a failed allocation
    // leaves the list as it was.
    TEntry moved{std::string(newKey), it->Obj};
    FKeyList.erase(it);
    // The search runs over the vector without the old entry, so it finds the sorted slot for the
    // new key.
    auto pos = std::lower_bound(
        FKeyList.begin(), FKeyList.end(), newKey,
        [](const TEntry& e, std::string_view k) { return CompareObjectKeys(e.Key, k) < 0; });
    FKeyList.insert(pos, std::move(moved));
    return true;
  } catch (...) {
    return false;
  }
}

void TObjectListCore::Clear() {
  std::vector<QLObject*> toFree;
  {
    TRecursiveLock lock(FCS);
    bool later = true;
    try {
      // Reserving first lets the push_back calls below run without allocating, so the loop cannot
      // stop halfway with some objects killed but unlisted.
      toFree.reserve(FKeyList.size());
    } catch (...) {
      later = false;  // out of memory: free under the lock instead
    }
    for (const TEntry& e : FKeyList) {
      // Objects still open are only marked killed here; their last TObjRef frees them.
      if (!e.Obj->FreeNow()) continue;
      if (later) {
        toFree.push_back(e.Obj);
      } else {
        Destroy(e.Obj);
      }
    }
    FKeyList.clear();
  }
  for (QLObject* obj : toFree) Destroy(obj);
}

int TObjectListCore::Count() const {
  TRecursiveLock lock(FCS);
  return static_cast<int>(FKeyList.size());
}

}  // namespace q7
