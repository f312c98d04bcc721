#pragma once
// The last 1000 hands of every table in the process, for the admin console
// and the API ("FindHand"): each entry is the global hand number (the part
// of the hand number before its first "-") and the hand's history in
// language 0, lines joined by CR LF. Once full, each new hand overwrites the
// oldest. The service owns one and hands it to the tables through their
// host. Any thread; one lock.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

inline constexpr size_t kHandCacheSize = 1000;

class THandCache {
 public:
  explicit THandCache(size_t capacity = kHandCacheSize) : FCapacity(capacity) {}

  void StoreHand(std::string_view handNumber, std::string text);
  // The history of the hand (a full hand number finds the entry of its
  // global number; case ignored), or empty.
  std::string FindHand(std::string_view handNumber) const;

 private:
  const size_t FCapacity;
  mutable TMutex FLock;
  std::vector<std::pair<std::string, std::string>> FEntries GUARDED_BY(FLock);
  size_t FNext GUARDED_BY(FLock) = 0;  // the entry the next hand overwrites once full
};

}  // namespace q7
