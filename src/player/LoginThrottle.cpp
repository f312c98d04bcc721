/*
 * Keeps, per address, the tick from which its next login may be checked. Failed pushes that tick
 * one penalty past now. Reserve hands out turns one penalty apart and refuses any turn beyond the
 * maximum wait. Entries whose tick has passed are dropped lazily, by Reserve or by a sweep, all
 * under one mutex.
 */
#include "player/LoginThrottle.h"

namespace q7 {
namespace {

// True when tick `a` lies after `b` (across a wrap of the tick).
bool After(uint32_t a, uint32_t b) {
  // For example, with a = 5 and b = 0xFFFFFFFB, a - b wraps to 10, which is positive, so a counts
  // as later.
  return static_cast<int32_t>(a - b) > 0;
}

}  // namespace

uint32_t TLoginThrottle::Reserve(const std::string& address, uint32_t now) {
  TLock lock(FLock);
  auto it = FNext.find(address);
  if (it == FNext.end()) return 0;
  if (!After(it->second, now)) {
    FNext.erase(it);
    return 0;
  }
  // With a penalty of 1000, a failure at 5000 sets the next tick to 6000. A login at 5200 then
  // waits 800 and moves the tick to 7000, so a second login at 5300 waits 1700.
  const uint32_t wait = it->second - now;
  if (wait > FMaxWait) return kRefused;
  it->second += FPenalty;
  return wait;
}

void TLoginThrottle::Failed(const std::string& address, uint32_t now) {
  TLock lock(FLock);
  const uint32_t next = now + FPenalty;
  auto [it, added] = FNext.try_emplace(address, next);
  // An existing entry only ever moves later, so a failure never shortens turns already handed out.
  if (!added && After(next, it->second)) it->second = next;
  if (added && FNext.size() >= FSweepAt) SweepLocked(now);
}

size_t TLoginThrottle::Addresses() const {
  TLock lock(FLock);
  return FNext.size();
}

void TLoginThrottle::SweepLocked(uint32_t now) {
  std::erase_if(FNext, [now](const auto& entry) { return !After(entry.second, now); });
  // For example, 10 entries remaining put the next sweep at 84 entries.
  FSweepAt = FNext.size() * 2 + 64;
}

}  // namespace q7
