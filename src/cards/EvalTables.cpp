#include "cards/EvalTables.h"

#include <algorithm>

namespace q7::eval {
namespace {

uint32_t FieldsOf(const std::array<int, 5>& ranks) {
  uint32_t value = 0;
  for (int rank : ranks) value = value << 4 | static_cast<uint32_t>(rank);
  return value;
}

bool HasRank(uint32_t mask, int rank) {
  return (mask >> (rank - 2)) & 1;
}

// Top rank t from 14 down to `lowestTop`; the rank `aceStandsFor` is also
// satisfied by an ace.
uint32_t BestStraight(uint32_t mask, int lowestTop, int aceStandsFor) {
  for (int top = 14; top >= lowestTop; --top) {
    bool found = true;
    for (int rank = top; rank > top - 5 && found; --rank) {
      const bool viaAce = rank == aceStandsFor && HasRank(mask, 14);
      found = viaAce || (rank >= 2 && HasRank(mask, rank));
    }
    if (found) return kStraight << 20 | FieldsOf({top, top - 1, top - 2, top - 3, top - 4});
  }
  return 0;
}

// Lowest five set bits of an ace-to-five mask, as fields highest first.
uint32_t LowestFive(uint32_t lowMask) {
  std::array<int, 5> ranks{};
  int found = 0;
  for (int bit = 0; bit < 13 && found < 5; ++bit)
    if ((lowMask >> bit) & 1) ranks[found++] = bit + 1;
  std::array<int, 5> highFirst{};
  for (int k = 0; k < found; ++k) highFirst[k] = ranks[found - 1 - k];
  return FieldsOf(highFirst);
}

// The greedy walk from the ace up: a rank in both hole and board always
// joins, a hole-only rank while fewer than two have joined, a board-only rank
// while fewer than three have; five ranks make the low.
uint32_t OmahaGreedyLow(uint32_t hole, uint32_t board) {
  uint32_t taken = 0;
  int count = 0, holeOnly = 0, boardOnly = 0;
  for (int bit = 0; bit < 8 && count < 5; ++bit) {
    const bool inHole = (hole >> bit) & 1, onBoard = (board >> bit) & 1;
    if (inHole && onBoard) {
      taken |= 1u << bit;
    } else if (inHole && holeOnly < 2) {
      ++holeOnly;
      taken |= 1u << bit;
    } else if (onBoard && boardOnly < 3) {
      ++boardOnly;
      taken |= 1u << bit;
    } else {
      continue;
    }
    ++count;
  }
  return count == 5 ? LowestFive(taken) : static_cast<uint32_t>(kNoLow);
}

void FillFive(TEvalTables& t) {
  t.Five.assign(kFiveTableSize, 0);
  for (int index = 0; index < kFiveTableSize; ++index) {
    std::array<int, 5> digits{};
    int rest = index;
    for (int& digit : digits) {
      digit = rest % 14;
      rest /= 14;
    }
    std::sort(digits.begin(), digits.end(), std::greater<>());
    // Equal ranks sit side by side, so suit = position mod 4 never puts one
    // rank twice in a suit and never makes five of one suit.
    uint64_t cards = 0;
    bool possible = true;
    for (int k = 0; k < 5 && digits[k] != 0; ++k) {
      const uint64_t bit = uint64_t{1} << (digits[k] - 1) << (16 * (k % 4));
      possible = possible && !(cards & bit);
      cards |= bit;
    }
    if (possible) t.Five[index] = static_cast<uint32_t>(HighFromMasks(t, cards, false));
  }
}

}  // namespace

TEvalTables::TEvalTables() {
  for (uint32_t mask = 0; mask < 8192; ++mask) {
    std::array<int, 5> top{};
    int found = 0;
    for (int rank = 14; rank >= 2 && found < 5; --rank)
      if (HasRank(mask, rank)) top[found++] = rank;
    Top5[mask] = FieldsOf(top);
    Straight[mask] = BestStraight(mask, 5, 1);
    Straight6[mask] = BestStraight(mask, 9, 5);
    if (std::popcount(mask) == 5)
      Flush5[mask] = Straight[mask] ? Straight[mask] + ((kStraightFlush - kStraight) << 20)
                                    : (FlushCategory(false) << 20 | Top5[mask]);
    Low5[mask] = LowestFive(mask);
  }
  for (uint32_t mask = 0; mask < 256; ++mask)
    StudLow[mask] = std::popcount(mask) >= 5 ? LowestFive(mask) : static_cast<uint32_t>(kNoLow);
  for (uint32_t hole = 0; hole < 256; ++hole)
    for (uint32_t board = 0; board < 256; ++board)
      OmahaLow[hole << 8 | board] = OmahaGreedyLow(hole, board);
  FillFive(*this);
}

const TEvalTables& Tables() {
  static const TEvalTables tables;
  return tables;
}

}  // namespace q7::eval
