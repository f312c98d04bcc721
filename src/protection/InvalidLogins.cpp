/*
 * Keeps one queue of failures for all addresses, oldest first. AddIP and IsBlocked both read the
 * limit before taking FLock, then drop expired entries from the front, then append or count. Count
 * only reports the queue's size.
 */
#include "protection/InvalidLogins.h"

#include <algorithm>

#include "platform/Clock.h"
#include "settings/SystemSettings.h"

namespace q7 {

TInvalidLogins::TInvalidLogins(std::function<int()> maxBad) : FMaxBad(std::move(maxBad)) {}

int TInvalidLogins::MaxBad() const {
  return FMaxBad ? FMaxBad() : Settings().iValue(vtBadPasswordMax);
}

void TInvalidLogins::ExpireLocked(std::chrono::system_clock::time_point now) {
  // A clock set back leaves entries "in the future": they expire once the
  // window has passed from their recorded time, as any other.
  while (!FList.empty() && FList.front().Time + kWindow <= now) FList.pop_front();
}

void TInvalidLogins::AddIP(std::string_view address) {
  // With the limit off nothing is recorded, so turning it on later starts from no failures.
  if (MaxBad() <= 0) return;
  const auto now = Clock().Now();
  std::lock_guard<std::mutex> guard(FLock);
  ExpireLocked(now);
  // Appending at now keeps the deque in time order while the clock runs forward, which lets
  // ExpireLocked stop at the first entry still inside the window.
  FList.push_back({std::string(address), now});
}

bool TInvalidLogins::IsBlocked(std::string_view address) {
  try {
    const int maxBad = MaxBad();
    if (maxBad <= 0) return false;
    const auto now = Clock().Now();
    std::lock_guard<std::mutex> guard(FLock);
    ExpireLocked(now);
    const auto count = std::count_if(FList.begin(), FList.end(),
                                     [&](const TFailure& f) { return f.Address == address; });
    // Example: limit 3, failures from one address at 0:00, 0:01 and 0:02. The address is blocked
    // until 0:05, when the first failure expires and the count drops to 2.
    return count >= maxBad;
  } catch (...) {
    return false;
  }
}

size_t TInvalidLogins::Count() const {
  std::lock_guard<std::mutex> guard(FLock);
  return FList.size();
}

TInvalidLogins& InvalidLogins() {
  static TInvalidLogins instance;
  return instance;
}

}  // namespace q7
