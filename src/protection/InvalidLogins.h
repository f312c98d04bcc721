#pragma once
// The bad-password lockout shared by the player login, the admin console
// login and the HTTP API: an address that gave `BadPasswordMax` wrong
// passwords within five minutes is refused until the oldest of them is five
// minutes old. With `BadPasswordMax` 0 nothing is recorded and nobody is
// blocked. A successful login does not clear the failures.
//
// Failures are kept as instants of the process clock, not as local-time
// texts, so a change of the clock's zone offset (summer time) neither frees
// nor blocks an address early.
//
// Lock order: FLock only; no other lock is taken under it (the setting is
// read before).
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace q7 {

class TInvalidLogins {
 public:
  static constexpr std::chrono::seconds kWindow{300};

  // `maxBad` gives the current limit (0 = off); unset: the `BadPasswordMax`
  // setting.
  explicit TInvalidLogins(std::function<int()> maxBad = {});

  // Records one wrong password from `address`. Any thread.
  void AddIP(std::string_view address);
  // True while `address` is locked out. Never throws: a failure counts as
  // not blocked. Any thread.
  bool IsBlocked(std::string_view address);
  // Failures remembered (all addresses), for figures and tests. Any thread.
  size_t Count() const;

 private:
  struct TFailure {
    std::string Address;
    std::chrono::system_clock::time_point Time;
  };
  int MaxBad() const;
  void ExpireLocked(std::chrono::system_clock::time_point now);

  std::function<int()> FMaxBad;
  mutable std::mutex FLock;
  std::deque<TFailure> FList;  // guarded by FLock; oldest first
};

// The process-wide lockout. Any thread.
TInvalidLogins& InvalidLogins();

}  // namespace q7
