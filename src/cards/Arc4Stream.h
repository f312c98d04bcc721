#pragma once
// The byte stream behind every shuffle and random text: the ARC4 key schedule
// and output step. Holds no lock; the process-wide generator (Generator.h)
// wraps one instance behind its lock.
#include <array>
#include <cstdint>
#include <span>

namespace q7 {

class TArc4Stream {
 public:
  // Runs the key schedule (S = identity, then j += S[n] + key[n mod size],
  // swap) and sets i = j = 0. The key holds 1 to 256 bytes.
  explicit TArc4Stream(std::span<const uint8_t> key);

  uint8_t NextByte() {
    FI = static_cast<uint8_t>(FI + 1);
    FJ = static_cast<uint8_t>(FJ + FS[FI]);
    std::swap(FS[FI], FS[FJ]);
    return FS[static_cast<uint8_t>(FS[FI] + FS[FJ])];
  }

  void Skip(int count) {
    for (int k = 0; k < count; ++k) NextByte();
  }

 private:
  std::array<uint8_t, 256> FS{};
  uint8_t FI = 0;
  uint8_t FJ = 0;
};

// Uniform integer in 0..n-1 (n 1..65535) from a source of bytes, by
// rejection: two bytes make v (first byte high); v >= n * (65536 / n) is
// thrown away and two more bytes are drawn. The rejection keeps every result
// exactly equally likely.
template <class TNextByte>
int RandomBelowFrom(int n, TNextByte&& nextByte) {
  const int bucket = 65536 / n;
  const int limit = n * bucket;
  for (;;) {
    const int high = nextByte();
    const int v = high * 256 + nextByte();
    if (v < limit) return v / bucket;
  }
}

}  // namespace q7
