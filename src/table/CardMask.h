#pragma once
// Hole cards and hand ranks travel masked, so that only the browser that
// knows the session's seed (given to it at login) can read them: a fresh
// salt per packet, the SHA-256 of seed + salt, and each value XOR-ed with
// the leading bytes (cards) or the leading 32-bit word (ranks) of that hash.
// Pure; any thread.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

// Card i (1..6) XOR byte i of SHA-256(seed + salt), as 2 upper-case hex digits.
std::array<std::string, 6> MaskCards(std::string_view seed, std::string_view salt,
                                     const std::array<int, 6>& cards);
// The rank XOR the first 32-bit word of SHA-256(seed + salt), as 8 upper-case
// hex digits.
std::string MaskRank(std::string_view seed, std::string_view salt, uint32_t rank);

}  // namespace q7
