/*
 * Values are built with MakeHandValue from a category and up to five rank fields, so the per-game
 * functions take the maximum for high hands and the minimum for lows. Callers pass raw card codes,
 * and RealCards drops any code IsRealCard rejects. The subset helpers enumerate combinations,
 * Groups and GroupFields turn ranks into ordered fields, and Compose packs those fields into a
 * value.
 */
#pragma once
// The plain evaluators the fast ones are checked against: every value is the
// best over all five-card subsets (or all two-plus-three combinations in
// Omaha), each five-card hand valued by sorting its ranks into groups. Slow
// and obvious on purpose. Header-only so the benchmark can time it too.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "cards/Cards.h"
#include "cards/HandValue.h"

namespace q7::reference {

using TCards = std::vector<int>;

// Keeps only codes IsRealCard accepts, so empty slots in a partial deal are not valued as cards.
inline TCards RealCards(std::span<const TCardCode> codes) {
  TCards cards;
  for (TCardCode code : codes)
    if (IsRealCard(code)) cards.push_back(code);
  return cards;
}

// Every subset of `size` cards (size <= cards.size()).
template <class TVisit>
void ForEachSubset(const TCards& cards, size_t size, TVisit&& visit) {
  // Setting the first `size` flags gives the greatest arrangement, and prev_permutation walks down
  // through every other arrangement once, returning false after the last. For four cards taken two
  // at a time the arrangements are TTFF, TFTF, TFFT, FTTF, FTFT and FFTT, six subsets. With size 0
  // the empty subset is visited once.
  std::vector<bool> pick(cards.size(), false);
  std::fill(pick.begin(), pick.begin() + static_cast<long>(size), true);
  do {
    TCards subset;
    for (size_t k = 0; k < cards.size(); ++k)
      if (pick[k]) subset.push_back(cards[k]);
    visit(subset);
  } while (std::prev_permutation(pick.begin(), pick.end()));
}

struct TGroup {
  int Rank;
  int Count;
};

// Ranks grouped by count, larger groups first, higher ranks first.
inline std::vector<TGroup> Groups(const std::vector<int>& ranks) {
  std::vector<TGroup> groups;
  // A linear search is enough for five ranks. Groups start in first-seen order and are ordered
  // only by the sort below.
  for (int rank : ranks) {
    auto it =
        std::find_if(groups.begin(), groups.end(), [&](const TGroup& g) { return g.Rank == rank; });
    if (it == groups.end()) {
      groups.push_back({rank, 1});
    } else {
      ++it->Count;
    }
  }
  // Count comes first, then rank. For K K 7 7 2 the groups are K(2), 7(2), 2(1), which GroupFields
  // turns into K K 7 7 2.
  std::sort(groups.begin(), groups.end(), [](const TGroup& a, const TGroup& b) {
    return a.Count != b.Count ? a.Count > b.Count : a.Rank > b.Rank;
  });
  return groups;
}

// Missing fields stay zero and fields past five are dropped. For example, a three-card hand A 9 4
// becomes category 1 with fields 14, 9, 4, 0, 0.
inline THandValue Compose(int category, const std::vector<int>& fields) {
  std::array<int, 5> f{};
  for (size_t k = 0; k < fields.size() && k < 5; ++k) f[k] = fields[k];
  return MakeHandValue(category, f[0], f[1], f[2], f[3], f[4]);
}

inline std::vector<int> GroupFields(const std::vector<TGroup>& groups) {
  std::vector<int> fields;
  for (const TGroup& g : groups)
    for (int k = 0; k < g.Count; ++k) fields.push_back(g.Rank);
  return fields;
}

// High value of one to five cards.
inline THandValue FiveCardHigh(const TCards& cards, bool sixPlus) {
  std::vector<int> ranks;
  for (int code : cards) ranks.push_back(CardRank(code));
  const std::vector<TGroup> groups = Groups(ranks);
  // A flush needs exactly five cards, and a straight needs five distinct ranks, so a hand of one
  // to four cards is never either.
  const bool flush = cards.size() == 5 && std::all_of(cards.begin(), cards.end(), [&](int c) {
                       return CardSuit(c) == CardSuit(cards[0]);
                     });
  int straightTop = 0;
  if (groups.size() == 5) {
    const auto has = [&](int rank) {
      return std::find(ranks.begin(), ranks.end(), rank) != ranks.end();
    };
    // Tops are tried from 14 down and the first full run wins. Without six-plus the Ace stands for
    // 1, the lowest top is 5 and the fields are 5 4 3 2 1. In six-plus the Ace fills the slot
    // below Six, so the lowest run has top 9 and fields 9 8 7 6 5.
    const int aceStandsFor = sixPlus ? 5 : 1;
    for (int top = 14; top >= (sixPlus ? 9 : 5) && straightTop == 0; --top) {
      bool all = true;
      for (int rank = top; rank > top - 5; --rank)
        all = all && (has(rank) || (rank == aceStandsFor && has(14)));
      if (all) straightTop = top;
    }
  }
  const std::vector<int> straightFields = {straightTop, straightTop - 1, straightTop - 2,
                                           straightTop - 3, straightTop - 4};
  // Six-plus swaps the category numbers of full house and flush. A five-card hand cannot be both,
  // so the order of the two checks below does not matter, and the category number alone ranks
  // them.
  const int fullHouse = sixPlus ? 6 : 7, flushCategory = sixPlus ? 7 : 6;
  if (flush && straightTop) return Compose(9, straightFields);
  // Checks run from the best category down and return at the first match. The groups.size() tests
  // keep short hands, such as a lone pair, from reading groups[1] past the end.
  if (groups[0].Count == 4) return Compose(8, GroupFields(groups));
  if (groups[0].Count == 3 && groups.size() > 1 && groups[1].Count == 2)
    return Compose(fullHouse, GroupFields(groups));
  if (flush) return Compose(flushCategory, GroupFields(groups));
  if (straightTop) return Compose(5, straightFields);
  if (groups[0].Count == 3) return Compose(4, GroupFields(groups));
  if (groups[0].Count == 2 && groups.size() > 1 && groups[1].Count == 2)
    return Compose(3, GroupFields(groups));
  if (groups[0].Count == 2) return Compose(2, GroupFields(groups));
  return Compose(1, GroupFields(groups));
}

// Best high hand of up to seven cards (0s ignored).
inline THandValue SevenCardHigh(std::span<const TCardCode> codes, bool sixPlus) {
  // A hand with no real cards is valued 0, below any value Compose gives. With fewer than five
  // cards the whole set is the only subset, and it is valued as it stands.
  const TCards cards = RealCards(codes);
  if (cards.empty()) return 0;
  THandValue best = 0;
  ForEachSubset(cards, std::min<size_t>(5, cards.size()),
                [&](const TCards& five) { best = std::max(best, FiveCardHigh(five, sixPlus)); });
  return best;
}

// Every way to take two hole cards and three board cards (fewer when fewer
// are known).
template <class TVisit>
void ForEachOmahaHand(std::span<const TCardCode> board, std::span<const TCardCode> hole,
                      TVisit&& visit) {
  const TCards boardCards = RealCards(board), holeCards = RealCards(hole);
  // With fewer known cards the subset sizes shrink to what is there, so early streets still
  // produce hands. With no cards at all, one empty hand is visited, which OmahaHigh skips.
  ForEachSubset(holeCards, std::min<size_t>(2, holeCards.size()), [&](const TCards& two) {
    ForEachSubset(boardCards, std::min<size_t>(3, boardCards.size()), [&](const TCards& three) {
      TCards hand = two;
      hand.insert(hand.end(), three.begin(), three.end());
      visit(hand);
    });
  });
}

inline THandValue OmahaHigh(std::span<const TCardCode> board, std::span<const TCardCode> hole) {
  THandValue best = 0;
  ForEachOmahaHand(board, hole, [&](const TCards& hand) {
    if (!hand.empty()) best = std::max(best, FiveCardHigh(hand, false));
  });
  return best;
}

inline int AceLow(int code) {
  return CardRank(code) == 14 ? 1 : CardRank(code);
}

// Eight-or-better low of exactly five cards, or kNoLow.
inline THandValue FiveCardLow8(const TCards& cards) {
  // Fewer than five cards never make an eight-or-better low.
  if (cards.size() != 5) return kNoLow;
  std::vector<int> ranks;
  for (int code : cards) ranks.push_back(AceLow(code));
  std::sort(ranks.rbegin(), ranks.rend());
  // Sorted high to low, ranks[0] is the top card and any pair sits in adjacent places. A top above
  // 8 or a pair disqualifies the hand. With category 0, 8 5 4 2 A gives 0x85421.
  if (ranks[0] > 8 || std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end()) return kNoLow;
  return Compose(0, ranks);
}

inline THandValue OmahaLow(std::span<const TCardCode> board, std::span<const TCardCode> hole) {
  THandValue best = kNoLow;
  ForEachOmahaHand(board, hole,
                   [&](const TCards& hand) { best = std::min(best, FiveCardLow8(hand)); });
  return best;
}

inline THandValue StudLow(std::span<const TCardCode> codes) {
  const TCards cards = RealCards(codes);
  THandValue best = kNoLow;
  // At least five real cards are needed, and fewer leave kNoLow.
  if (cards.size() >= 5)
    ForEachSubset(cards, 5, [&](const TCards& five) { best = std::min(best, FiveCardLow8(five)); });
  return best;
}

// Ace-to-five value of one to five cards, pairs counting against it.
inline THandValue FiveCardRazz(const TCards& cards) {
  std::vector<int> ranks;
  for (int code : cards) ranks.push_back(AceLow(code));
  const std::vector<TGroup> groups = Groups(ranks);
  // Pairs and trips raise the category, so a paired hand loses under the minimum Razz takes, and
  // straights and flushes are ignored. For example, A A 5 3 2 groups the two Aces as 1 first,
  // giving category 2 with fields 1, 1, 5, 3, 2.
  int category = 1;
  if (groups[0].Count == 4) {
    category = 8;
  } else if (groups[0].Count == 3) {
    category = (groups.size() > 1 && groups[1].Count == 2) ? 7 : 4;
  } else if (groups[0].Count == 2) {
    category = (groups.size() > 1 && groups[1].Count == 2) ? 3 : 2;
  }
  return Compose(category, GroupFields(groups));
}

inline THandValue Razz(std::span<const TCardCode> codes) {
  const TCards cards = RealCards(codes);
  // A hand with no real cards returns 0 here, not kNoLow.
  if (cards.empty()) return 0;
  THandValue best = kNoLow;
  ForEachSubset(cards, std::min<size_t>(5, cards.size()),
                [&](const TCards& five) { best = std::min(best, FiveCardRazz(five)); });
  return best;
}

}  // namespace q7::reference
