/*
 * Keeps a window start and a count per address under one lock, resets a window once its time is
 * over, and sweeps finished windows when the table grows.
 */
#include "player/AddressRate.h"

namespace q7 {

bool TAddressRate::Allow(const std::string& address, uint32_t now, uint32_t limit) {
  if (limit == 0) return true;
  TLock lock(FLock);
  auto [it, added] = FAddresses.try_emplace(address, TWindow{now, 0});
  TWindow& window = it->second;
  // Unsigned subtraction keeps the age right across the tick's wrap.
  if (now - window.Start >= FWindow) window = {now, 0};
  if (window.Count >= limit) return false;
  ++window.Count;
  if (added && FAddresses.size() >= FSweepAt) SweepLocked(now);
  return true;
}

size_t TAddressRate::Addresses() const {
  TLock lock(FLock);
  return FAddresses.size();
}

void TAddressRate::SweepLocked(uint32_t now) {
  std::erase_if(FAddresses,
                [this, now](const auto& entry) { return now - entry.second.Start >= FWindow; });
  // The next sweep waits until the table roughly doubles: 20 survivors set it to 104.
  FSweepAt = FAddresses.size() * 2 + 64;
}

}  // namespace q7
