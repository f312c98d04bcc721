/*
 * Masks card numbers and a hand rank by XOR with hex digits of SHA256Hex(seed + salt), returning
 * fixed-width upper-case hex text. Both functions hash the same input, so one seed and salt give
 * the same key digits.
 */
#include "table/CardMask.h"

#include <cstdio>

#include "core/Hashes.h"

namespace q7 {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Any other character reads as 0.
  return 0;
}

std::string Hex(uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(digits, '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::array<std::string, 6> MaskCards(std::string_view seed, std::string_view salt,
                                     const std::array<int, 6>& cards) {
  const std::string hash = SHA256Hex(std::string(seed) + std::string(salt));
  std::array<std::string, 6> masked;
  for (size_t i = 0; i < cards.size(); ++i) {
    // Key byte i comes from hash digits 2i and 2i+1, so six cards use the first twelve digits. The
    // result is cut to 8 bits: card 0x2A with key 0x0F gives "25".
    const uint32_t key = HexValue(hash[2 * i]) * 16 + HexValue(hash[2 * i + 1]);
    masked[i] = Hex((static_cast<uint32_t>(cards[i]) ^ key) & 0xFF, 2);
  }
  return masked;
}

std::string MaskRank(std::string_view seed, std::string_view salt, uint32_t rank) {
  const std::string hash = SHA256Hex(std::string(seed) + std::string(salt));
  uint32_t key = 0;
  // Reads the first eight hash digits as the 32-bit key, most significant first.
  for (int i = 0; i < 8; ++i) key = key * 16 + HexValue(hash[i]);
  return Hex(rank ^ key, 8);
}

}  // namespace q7
