/*
 * Keeps a shared byte budget with a compare-and-swap loop and ties each reservation to an owner
 * that gives it back.
 */
#include "net/BodyBudget.h"

namespace q7 {

bool TBodyBudget::Reserve(uint64_t bytes) {
  uint64_t held = FHeld.load(std::memory_order_acquire);
  do {
    // No sum can overflow here: with a total of 64 MB, 60 MB held and 8 MB asked, 60 > 56 refuses.
    if (bytes > FTotal || held > FTotal - bytes) return false;
  } while (!FHeld.compare_exchange_weak(held, held + bytes, std::memory_order_acq_rel));
  return true;
}

bool TBodyReservation::Take(TBodyBudget& budget, uint64_t bytes) {
  Clear();
  if (!budget.Reserve(bytes)) return false;
  FBudget = &budget;
  FBytes = bytes;
  return true;
}

void TBodyReservation::Clear() {
  if (FBudget) FBudget->Release(FBytes);
  FBudget = nullptr;
  FBytes = 0;
}

}  // namespace q7
