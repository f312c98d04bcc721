#pragma once
// Hand values: plain integers whose order is the order of hand strength, so a
// showdown is a comparison of integers. A value is 24 bits: the category in
// bits 20-23, then five 4-bit rank fields r1..r5, most significant first. A
// rank field of 0 means "no card" (fewer than seven cards known).
//
// High values: greater is stronger. Categories 9 straight flush, 8 four of a
// kind, 7 full house (6+ Hold'em: flush), 6 flush (6+: full house), 5
// straight, 4 three of a kind, 3 two pair, 2 one pair, 1 high card. An ace
// that plays low in a straight is written as the field just below the lowest
// other card (five-high: 5 4 3 2 1; 6+ ace-to-nine: 9 8 7 6 5).
//
// Eight-or-better lows: five different ranks 8 or lower, ace 1, highest first,
// category bits 0; smaller is better; kNoLow when none qualifies.
// Razz values: the best ace-to-five low, pairs counting against it, with the
// high-hand layout and categories 1, 2, 3, 4, 7, 8; smaller is better.
#include <cstdint>

namespace q7 {

using THandValue = int32_t;

constexpr THandValue kNoLow = 16777215;       // 0xFFFFFF
constexpr THandValue kRoyalFlush = 10411194;  // 0x9EDCBA

constexpr int kStraightFlush = 9;
constexpr int kFourOfAKind = 8;
constexpr int kStraight = 5;
constexpr int kThreeOfAKind = 4;
constexpr int kTwoPair = 3;
constexpr int kOnePair = 2;
constexpr int kHighCard = 1;
constexpr int FullHouseCategory(bool sixPlus) {
  return sixPlus ? 6 : 7;
}
constexpr int FlushCategory(bool sixPlus) {
  return sixPlus ? 7 : 6;
}

constexpr int HandCategory(THandValue value) {
  return (value >> 20) & 15;
}
// Field k = 1..5 (r1 most significant).
constexpr int RankField(THandValue value, int k) {
  return (value >> (4 * (5 - k))) & 15;
}
constexpr THandValue MakeHandValue(int category, int r1, int r2, int r3, int r4, int r5) {
  return category << 20 | r1 << 16 | r2 << 12 | r3 << 8 | r4 << 4 | r5;
}

}  // namespace q7
