#pragma once
// Incremental SHA-256 (FIPS 180-4). Keys the card generator; small enough to
// keep our own instead of pulling a crypto library into the cards layer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace q7 {

using TSHA256Digest = std::array<uint8_t, 32>;

// One hash in progress. Not shared between threads.
class TSHAObject {
 public:
  TSHAObject() { Create(); }

  // Starts a new hash: the eight standard initial words, nothing fed yet.
  void Create();
  // Feeds bytes; each full 64-byte block is compressed at once.
  void HashBuffer(const void* buffer, size_t size);
  // Pads (0x80, zeros, 64-bit big-endian bit length) and fills Hash().
  // Feed nothing more afterwards without calling Create() first.
  void FinalizeHash();
  // The 32-byte result; valid after FinalizeHash().
  const TSHA256Digest& Hash() const { return FHash; }

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> FState{};
  std::array<uint8_t, 64> FBlock{};
  size_t FBlockUsed = 0;
  uint64_t FTotalBytes = 0;
  TSHA256Digest FHash{};
};

// SHA-256 of a byte string in one call.
TSHA256Digest SHA256Digest(std::string_view bytes);

}  // namespace q7
