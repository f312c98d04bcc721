/*
 * Builds the ARC4 starting permutation from a key; the output step and the counters i and j live
 * in the header.
 */
#include "cards/Arc4Stream.h"

#include "core/ErrorText.h"

namespace q7 {

TArc4Stream::TArc4Stream(std::span<const uint8_t> key) {
  Q7_CHECK(!key.empty() && key.size() <= 256);
  for (int n = 0; n < 256; ++n) FS[n] = static_cast<uint8_t>(n);
  uint8_t j = 0;
  for (size_t n = 0; n < 256; ++n) {
    j = static_cast<uint8_t>(j + FS[n] + key[n % key.size()]);
    std::swap(FS[n], FS[j]);
  }
}

}  // namespace q7
