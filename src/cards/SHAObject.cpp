/*
 * Computes SHA-256 incrementally. Bytes are buffered into a 64-byte block, which is compressed
 * into the eight state words as soon as it fills. Finalizing feeds the padding through the same
 * buffering path before writing the state out big-endian. The one-shot helper runs create, feed
 * and finalize on a local object.
 */
#include "cards/SHAObject.h"

#include <algorithm>
#include <cstring>

namespace q7 {
namespace {

constexpr std::array<uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Valid for n from 1 to 31; every call here passes 2 to 25.
constexpr uint32_t RotateRight(uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

}  // namespace

void TSHAObject::Create() {
  FState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  FBlockUsed = 0;
  FTotalBytes = 0;
  FHash.fill(0);
}

void TSHAObject::HashBuffer(const void* buffer, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  FTotalBytes += size;
  while (size > 0) {
    // Takes whatever fits in the block; a large buffer loops, compressing one block per pass.
    const size_t take = std::min(size, FBlock.size() - FBlockUsed);
    std::memcpy(FBlock.data() + FBlockUsed, bytes, take);
    FBlockUsed += take;
    bytes += take;
    size -= take;
    if (FBlockUsed == FBlock.size()) {
      Compress(FBlock.data());
      FBlockUsed = 0;
    }
  }
}

void TSHAObject::FinalizeHash() {
  // Read before the padding is fed, since feeding it raises the byte total.
  const uint64_t bitLength = FTotalBytes * 8;
  const uint8_t pad = 0x80;
  HashBuffer(&pad, 1);
  const uint8_t zero = 0;
  while (FBlockUsed != 56) HashBuffer(&zero, 1);
  std::array<uint8_t, 8> length{};
  for (int k = 0; k < 8; ++k) length[k] = static_cast<uint8_t>(bitLength >> (56 - 8 * k));
  // The eight length bytes fill the block to 64, so it is compressed and the buffer ends empty.
  HashBuffer(length.data(), length.size());
  for (int w = 0; w < 8; ++w)
    for (int k = 0; k < 4; ++k) FHash[4 * w + k] = static_cast<uint8_t>(FState[w] >> (24 - 8 * k));
}

void TSHAObject::Compress(const uint8_t* block) {
  std::array<uint32_t, 64> w{};
  // Message words are read big-endian, four bytes each.
  for (int t = 0; t < 16; ++t)
    w[t] = uint32_t(block[4 * t]) << 24 | uint32_t(block[4 * t + 1]) << 16 |
           uint32_t(block[4 * t + 2]) << 8 | uint32_t(block[4 * t + 3]);
  // Expands the 16 block words into the 64-word schedule.
  for (int t = 16; t < 64; ++t) {
    const uint32_t s0 = RotateRight(w[t - 15], 7) ^ RotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const uint32_t s1 = RotateRight(w[t - 2], 17) ^ RotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3];
  uint32_t e = FState[4], f = FState[5], g = FState[6], h = FState[7];
  for (int t = 0; t < 64; ++t) {
    const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const uint32_t choose = (e & f) ^ (~e & g);
    const uint32_t temp1 = h + s1 + choose + kRoundConstants[t] + w[t];
    const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t temp2 = s0 + majority;
    h = g;
    g = f;
    f = e;
    e = d + temp1;
    d = c;
    c = b;
    b = a;
    a = temp1 + temp2;
  }
  // The additions wrap modulo 2^32 as unsigned arithmetic.
  FState[0] += a;
  FState[1] += b;
  FState[2] += c;
  FState[3] += d;
  FState[4] += e;
  FState[5] += f;
  FState[6] += g;
  FState[7] += h;
}

// Returns a copy of the digest; the local object ends with the call.
TSHA256Digest SHA256Digest(std::string_view bytes) {
  TSHAObject sha;
  sha.HashBuffer(bytes.data(), bytes.size());
  sha.FinalizeHash();
  return sha.Hash();
}

}  // namespace q7
