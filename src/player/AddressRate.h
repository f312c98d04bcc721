#pragma once
// How often one address may do something costly (create an account, try a
// login): at most `limit` times per window of `windowMs`, counted from the
// first of the window. The count restarts when the window is over. Windows
// that are over are forgotten once the table has doubled, so a crowd of
// addresses costs memory only while their windows last. Ticks are the
// wrapping millisecond tick. Any thread.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/Mutex.h"

namespace q7 {

class TAddressRate {
 public:
  explicit TAddressRate(uint32_t windowMs) : FWindow(windowMs) {}

  // True (and counted) when `address` has done it fewer than `limit` times
  // in its window at `now`; a limit of 0 always allows and counts nothing.
  bool Allow(const std::string& address, uint32_t now, uint32_t limit);
  // Addresses still in the table. For tests and figures.
  size_t Addresses() const;

 private:
  struct TWindow {
    uint32_t Start = 0;
    uint32_t Count = 0;
  };
  void SweepLocked(uint32_t now) REQUIRES(FLock);

  const uint32_t FWindow;
  mutable TMutex FLock;
  std::unordered_map<std::string, TWindow> FAddresses GUARDED_BY(FLock);
  size_t FSweepAt GUARDED_BY(FLock) = 64;
};

}  // namespace q7
