#pragma once
// The accounts' e-mail addresses, for the duplicate check of a new or changed
// address: a look-up instead of a walk over every account under the list's
// lock. Addresses are keyed without regard to letter case (code point by
// code point); an address may belong to several accounts (when duplicates
// are allowed, or in an old file). The account record keeps it current: its
// e-mail setters and Edit report every change (AccountData.h), the loader
// adds each account and deletion removes it.
//
// Lock order: FLock is a leaf, taken under an account's lock.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class TEmailIndex {
 public:
  // `player`'s address changes from `before` to `after` (either may be
  // empty: added, removed). Any thread.
  void Change(std::string_view player, std::string_view before, std::string_view after);
  // True when an account other than `player` (names compared without regard
  // to case) has the non-empty address `email`. Any thread.
  bool UsedByOther(std::string_view email, std::string_view player) const;
  // Distinct addresses held. Any thread.
  size_t Size() const;

 private:
  static std::string Key(std::string_view email);

  mutable TMutex FLock;
  std::unordered_map<std::string, std::vector<std::string>> FOwners GUARDED_BY(FLock);
};

}  // namespace q7
