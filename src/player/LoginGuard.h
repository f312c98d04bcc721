#pragma once
// The bad-password lockout and the blacklist as the player sessions see
// them. Both live in the protection layer above; the start routine fills
// these in, so the player layer includes nothing upward. Unset hooks mean no
// lockout and no blacklist.
#include <functional>
#include <string>

namespace q7 {

struct TLoginGuard {
  // True while the address may not try a password. Any thread.
  std::function<bool(const std::string& address)> IsBlocked;
  // Records one wrong password from the address. Any thread.
  std::function<void(const std::string& address)> AddFailure;
  // True when the blacklist refuses this player (empty when connecting),
  // address and browser identifier. Any thread.
  std::function<bool(const std::string& player, const std::string& address, const std::string& pc)>
      IsBlacklisted;
};

}  // namespace q7
