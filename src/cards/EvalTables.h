#pragma once
// Lookup tables behind the fast evaluators, built once on first use (a few
// milliseconds, about 2.5 MB) and read-only after that, so any thread may
// evaluate without locks or allocation. Private to the cards folder.
//
// Rank masks: high rank r (2..14) is bit r - 2. A set of cards is a 64-bit
// word holding one 13-bit rank mask per suit, suit s at bit 16 * s.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "cards/HandValue.h"

namespace q7::eval {

constexpr uint32_t kRankMask = 0x1FFF;

// Suit-mask word of one card code; 0 for 0 and 53.
constexpr std::array<uint64_t, 54> kCardBits = [] {
  std::array<uint64_t, 54> bits{};
  for (int code = 1; code <= 52; ++code)
    bits[code] = uint64_t{1} << ((code - 1) / 4) << (16 * ((code - 1) % 4));
  return bits;
}();

// Ace-to-five rank bit (ace bit 0, deuce bit 1 ... king bit 12); 0 for 0 and 53.
constexpr std::array<uint16_t, 54> kLowRankBit = [] {
  std::array<uint16_t, 54> bits{};
  for (int code = 1; code <= 52; ++code) {
    const int rank = (code - 1) / 4 + 2;
    bits[code] = static_cast<uint16_t>(1u << (rank == 14 ? 0 : rank - 1));
  }
  return bits;
}();

// Base-14 rank digit of a card for the five-card table (0 = no card, 1..13 = rank 2..14).
constexpr std::array<uint8_t, 54> kRankDigit = [] {
  std::array<uint8_t, 54> digits{};
  for (int code = 1; code <= 52; ++code) digits[code] = static_cast<uint8_t>((code - 1) / 4 + 1);
  return digits;
}();

constexpr int kFiveTableSize = 14 * 14 * 14 * 14 * 14;

struct TEvalTables {
  TEvalTables();

  std::array<uint32_t, 8192> Top5{};       // highest five ranks of a mask as fields r1..r5
  std::array<uint32_t, 8192> Straight{};   // best straight as a category-5 value, 0 for none
  std::array<uint32_t, 8192> Straight6{};  // the same by 6+ rules (ace to nine, no wheel)
  std::array<uint32_t, 8192> Flush5{};     // a five-rank mask in one suit: straight flush or flush
  std::array<uint32_t, 8192> Low5{};       // ace-to-five mask: lowest five ranks, highest first
  std::array<uint32_t, 256> StudLow{};     // eight-or-better mask (ace bit 0): low value or kNoLow
  std::array<uint32_t, 65536> OmahaLow{};  // hole low mask << 8 | board low mask: low or kNoLow
  std::vector<uint32_t> Five;              // sum of digit * 14^position: non-flush five-card value
};

const TEvalTables& Tables();

inline uint32_t Top(const TEvalTables& t, uint32_t mask, int count) {
  return t.Top5[mask] >> (4 * (5 - count));
}
inline uint32_t HighestRank(uint32_t mask) {
  return mask == 0 ? 0 : static_cast<uint32_t>(std::bit_width(mask)) + 1;
}

// Best high value of a set of up to seven cards given as suit masks, by
// normal or 6+ rules. 0 for no cards.
inline THandValue HighFromMasks(const TEvalTables& t, uint64_t cards, bool sixPlus) {
  const uint32_t c = cards & kRankMask, d = (cards >> 16) & kRankMask;
  const uint32_t h = (cards >> 32) & kRankMask, s = (cards >> 48) & kRankMask;
  const uint32_t ranks = c | d | h | s;
  if (ranks == 0) return 0;
  // Among seven cards a flush leaves no room for a full house or quads.
  for (uint32_t suit : {c, d, h, s}) {
    if (std::popcount(suit) >= 5) {
      const uint32_t straight = sixPlus ? t.Straight6[suit] : t.Straight[suit];
      if (straight) return static_cast<THandValue>(straight + ((kStraightFlush - kStraight) << 20));
      return static_cast<THandValue>(FlushCategory(sixPlus) << 20 | t.Top5[suit]);
    }
  }
  const uint32_t cd = c & d, hs = h & s;
  const uint32_t atLeast2 = cd | hs | ((c | d) & (h | s));
  const uint32_t atLeast3 = (cd & (h | s)) | (hs & (c | d));
  const uint32_t four = cd & hs;
  if (four) {
    const uint32_t q = HighestRank(four);
    return static_cast<THandValue>(kFourOfAKind << 20 | q * 0x11110 | Top(t, ranks & ~four, 1));
  }
  if (atLeast3) {
    const uint32_t trips = HighestRank(atLeast3);
    const uint32_t tripsBit = 1u << (trips - 2);
    const uint32_t pair = HighestRank(atLeast2 & ~tripsBit);
    if (pair)
      return static_cast<THandValue>(FullHouseCategory(sixPlus) << 20 | trips * 0x11100 |
                                     pair * 0x11);
  }
  const uint32_t straight = sixPlus ? t.Straight6[ranks] : t.Straight[ranks];
  if (straight) return static_cast<THandValue>(straight);
  if (atLeast3) {
    const uint32_t trips = HighestRank(atLeast3);
    const uint32_t rest = ranks & ~(1u << (trips - 2));
    return static_cast<THandValue>(kThreeOfAKind << 20 | trips * 0x11100 | Top(t, rest, 2));
  }
  if (atLeast2) {
    const uint32_t high = HighestRank(atLeast2);
    const uint32_t highBit = 1u << (high - 2);
    const uint32_t low = HighestRank(atLeast2 & ~highBit);
    if (low) {
      const uint32_t rest = ranks & ~highBit & ~(1u << (low - 2));
      return static_cast<THandValue>(kTwoPair << 20 | high * 0x11000 | low * 0x110 |
                                     Top(t, rest, 1));
    }
    return static_cast<THandValue>(kOnePair << 20 | high * 0x11000 | Top(t, ranks & ~highBit, 3));
  }
  return static_cast<THandValue>(kHighCard << 20 | t.Top5[ranks]);
}

}  // namespace q7::eval
