#pragma once
// The bad-password lockout as the player login sees it. The lockout lives in
// the protection layer above; the start routine fills these in, so the
// player layer includes nothing upward. Unset hooks mean no lockout.
#include <functional>
#include <string>

namespace q7 {

struct TLoginGuard {
  // True while the address may not try a password. Any thread.
  std::function<bool(const std::string& address)> IsBlocked;
  // Records one wrong password from the address. Any thread.
  std::function<void(const std::string& address)> AddFailure;
};

}  // namespace q7
