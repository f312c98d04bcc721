#pragma once
// The cost of a wrong password, per address: after one, every login from
// that address (whatever its session) waits its turn, one a second, so
// guessing from one address runs at about one attempt a second however many
// sessions it opens, and other addresses are never delayed. A login that
// must wait is held (a timer on its connection, no thread) and its password
// is checked when its turn comes, so a right password sent just after a
// wrong one succeeds after the pause instead of being refused unchecked.
//
// Turns are reserved when a login is held; a turn more than `maxWait` ahead
// is refused at once (the answer a wrong password gets), which bounds what
// one address can keep waiting. An address leaves the table once its last
// turn has passed. Ticks are the wrapping millisecond tick. Any thread.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/Mutex.h"

namespace q7 {

class TLoginThrottle {
 public:
  static constexpr uint32_t kRefused = UINT32_MAX;

  explicit TLoginThrottle(uint32_t penaltyMs = 1000, uint32_t maxWaitMs = 10000)
      : FPenalty(penaltyMs), FMaxWait(maxWaitMs) {}

  // Milliseconds a login from `address` arriving at `now` waits before its
  // password is checked: 0 checks now, else the turn is reserved; kRefused
  // when the address already has `maxWait` of logins waiting.
  uint32_t Reserve(const std::string& address, uint32_t now);
  // A wrong password from `address` at `now`: the next login waits a penalty.
  void Failed(const std::string& address, uint32_t now);
  // Addresses still in the table. For tests and figures.
  size_t Addresses() const;

 private:
  // Drops the addresses whose turns have all passed, once the table has
  // doubled since the last sweep.
  void SweepLocked(uint32_t now) REQUIRES(FLock);

  const uint32_t FPenalty;
  const uint32_t FMaxWait;
  mutable TMutex FLock;
  // The first tick at which the address's next login may be checked.
  std::unordered_map<std::string, uint32_t> FNext GUARDED_BY(FLock);
  size_t FSweepAt GUARDED_BY(FLock) = 64;
};

}  // namespace q7
