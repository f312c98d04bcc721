#pragma once
// The memory that request bodies in flight may hold, as one total for all
// HTTP connections of a set of listeners. A request declares its body in
// its head (Content-Length, or the most a chunked body may grow to); the
// connection reserves that much before reading a byte of it and gives it
// back when the request is answered. When the total would pass the budget
// the request is refused at once, so a crowd of slow uploads cannot hold
// gigabytes however many connections it opens. Any thread (lock-free).
#include <atomic>
#include <cstdint>

namespace q7 {

// The largest body one request may have (413 beyond), and what the bodies
// of all requests being read may hold together: eight of the largest.
inline constexpr uint64_t kMaxRequestBody = 8u << 20;
inline constexpr uint64_t kMaxBodiesInFlight = 8 * kMaxRequestBody;

class TBodyBudget {
 public:
  explicit TBodyBudget(uint64_t total) : FTotal(total) {}

  // True when `bytes` more fit; they are then held until Release.
  bool Reserve(uint64_t bytes);
  void Release(uint64_t bytes) { FHeld.fetch_sub(bytes, std::memory_order_acq_rel); }
  uint64_t Held() const { return FHeld.load(std::memory_order_acquire); }
  uint64_t Total() const { return FTotal; }

 private:
  const uint64_t FTotal;
  std::atomic<uint64_t> FHeld{0};
};

// One reservation, given back when it goes out of scope.
class TBodyReservation {
 public:
  TBodyReservation() = default;
  TBodyReservation(const TBodyReservation&) = delete;
  TBodyReservation& operator=(const TBodyReservation&) = delete;
  ~TBodyReservation() { Clear(); }

  // Replaces what this reservation holds; false (holding nothing) when the
  // budget has no room for `bytes`.
  bool Take(TBodyBudget& budget, uint64_t bytes);
  void Clear();

 private:
  TBodyBudget* FBudget = nullptr;
  uint64_t FBytes = 0;
};

}  // namespace q7
