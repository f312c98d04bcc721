/*
 * Scores Omaha hands by table lookup. Each three-card board combination and each two-card hole
 * combination is reduced once to a partial table index, a rank mask and a common suit. The best
 * hand is the maximum over all triple-pair sums, with a matching real suit switching to the flush
 * table. The low evaluator ORs the rank bits of hole and board separately and leaves the
 * two-plus-three rule to one precomputed table.
 */
#include "cards/OmahaHand.h"

#include "cards/EvalTables.h"
#include "core/ErrorText.h"

namespace q7 {
namespace {

// Marks a part with no common suit (mixed suits or an empty slot), so the suit test below excludes
// it from flushes.
constexpr uint8_t kNoSuit = 4;

struct TPart {
  uint32_t Index;  // the part's share of the five-card table index
  uint32_t Ranks;  // rank mask, for a flush
  uint8_t Suit;    // the one suit of all its cards, or kNoSuit
  uint8_t Used;    // the slots it takes
};

uint8_t SuitOf(TCardCode code) {
  return IsRealCard(code) ? static_cast<uint8_t>(CardSuit(code)) : kNoSuit;
}
uint32_t RankBit(TCardCode code) {
  // Rank 2 sets bit 0 and each higher rank one bit up; an empty slot adds no bit.
  return IsRealCard(code) ? 1u << (CardRank(code) - 2) : 0;
}
uint32_t Digit(TCardCode code) {
  // Codes from 54 up read entry 0, the same entry as an empty slot.
  return eval::kRankDigit[code < 54 ? code : 0];
}

constexpr std::array<std::array<uint8_t, 3>, 10> kBoardTriples = {{{0, 1, 2},
                                                                   {0, 1, 3},
                                                                   {0, 1, 4},
                                                                   {0, 2, 3},
                                                                   {0, 2, 4},
                                                                   {0, 3, 4},
                                                                   {1, 2, 3},
                                                                   {1, 2, 4},
                                                                   {1, 3, 4},
                                                                   {2, 3, 4}}};

}  // namespace

TOmahaBest OmahaBestHigh(std::span<const TCardCode, 5> board, std::span<const TCardCode> hole) {
  Q7_CHECK(hole.size() >= 2 && hole.size() <= kMaxOmahaHoleCards);
  const eval::TEvalTables& tables = eval::Tables();
  std::array<TPart, 10> triples;
  for (size_t k = 0; k < 10; ++k) {
    const auto [a, b, c] = kBoardTriples[k];
    const uint8_t suit = SuitOf(board[a]);
    // The five-card index is a base-14 number: the pair fills digits 0 and 1 and the triple digits
    // 2 to 4, hence the factor 196 (14 squared) in front of the triple.
    triples[k] = {196 * (Digit(board[a]) + 14 * Digit(board[b]) + 196 * Digit(board[c])),
                  RankBit(board[a]) | RankBit(board[b]) | RankBit(board[c]),
                  (suit == SuitOf(board[b]) && suit == SuitOf(board[c])) ? suit : kNoSuit,
                  static_cast<uint8_t>(1u << a | 1u << b | 1u << c)};
  }
  // Room for at most 15 pairs: six hole cards give 6·5/2 combinations, four give 6.
  std::array<TPart, 15> pairs;
  size_t pairCount = 0;
  for (size_t i = 0; i < hole.size(); ++i)
    for (size_t j = i + 1; j < hole.size(); ++j) {
      const uint8_t suit = SuitOf(hole[i]);
      pairs[pairCount++] = {
          Digit(hole[i]) + 14 * Digit(hole[j]), RankBit(hole[i]) | RankBit(hole[j]),
          suit == SuitOf(hole[j]) ? suit : kNoSuit, static_cast<uint8_t>(1u << i | 1u << j)};
    }
  uint32_t best = 0;
  size_t bestTriple = 0, bestPair = 0;
  const uint32_t* five = tables.Five.data();
  for (size_t t = 0; t < 10; ++t) {
    const TPart& triple = triples[t];
    for (size_t p = 0; p < pairCount; ++p) {
      uint32_t value = five[triple.Index + pairs[p].Index];
      if (triple.Suit != kNoSuit && triple.Suit == pairs[p].Suit)
        value = tables.Flush5[triple.Ranks | pairs[p].Ranks];
      if (value > best) {
        best = value;
        bestTriple = t;
        bestPair = p;
      }
    }
  }
  // When no combination scores above 0, the result is all zero, used masks included.
  if (best == 0) return {};
  return {static_cast<THandValue>(best), pairs[bestPair].Used, triples[bestTriple].Used};
}

THandValue OmahaLowValue(std::span<const TCardCode, 5> board, std::span<const TCardCode> hole) {
  uint32_t holeLow = 0, boardLow = 0;
  // A paired rank sets its bit only once, so pairs drop out of the low. Only the lowest eight bits
  // of each mask index the table, with the hole in the high byte.
  for (TCardCode code : hole) holeLow |= eval::kLowRankBit[code < 54 ? code : 0];
  for (TCardCode code : board) boardLow |= eval::kLowRankBit[code < 54 ? code : 0];
  return static_cast<THandValue>(
      eval::Tables().OmahaLow[(holeLow & 0xFF) << 8 | (boardLow & 0xFF)]);
}

}  // namespace q7
