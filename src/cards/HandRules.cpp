/*
 * Turns a game name into flags, then sends each seat's cards to the evaluator for that game.
 * Hold'em joins the board and two hole cards into seven. Omaha passes the board and the first
 * OmahaCards hole cards. Stud and Razz use the seat's seven cards, taking the shared seventh from
 * Board[4]. HandMask repeats the same dispatch: for Hold'em and Stud it rebuilds the played cards
 * by matching the value's rank fields against the cards, and for Omaha it takes the used bits from
 * OmahaBestHigh. The Stud helpers scan keys per seat and keep the first best.
 */
#include "cards/HandRules.h"

#include <algorithm>

#include "cards/EvalTables.h"
#include "cards/HoldemHand.h"
#include "cards/OmahaHand.h"
#include "cards/RazzHand.h"
#include "core/GameNames.h"

namespace q7 {
namespace {

bool Has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Only the seat's own cards count, so a seat that has only board cards is treated as having no
// cards.
bool HasCards(const TSeatCards& seat) {
  return std::any_of(seat.Cards.begin(), seat.Cards.end(),
                     [](TCardCode c) { return c != kNoCard; });
}

std::array<TCardCode, 7> StudCards(const TSeatCards& seat) {
  std::array<TCardCode, 7> cards = seat.Cards;
  // Only Board[4] is read for Stud; the other board slots are ignored.
  if (cards[6] == kNoCard) cards[6] = seat.Board[4];
  return cards;
}

std::array<TCardCode, 7> HoldemCards(const TSeatCards& seat) {
  return {seat.Board[0], seat.Board[1], seat.Board[2], seat.Board[3],
          seat.Board[4], seat.Cards[0], seat.Cards[1]};
}

std::array<TCardCode, 7> UpCards(const TSeatCards& seat) {
  // The three trailing zeros are empty slots, so the evaluators score just the four up cards.
  return {seat.Cards[2], seat.Cards[3], seat.Cards[4], seat.Cards[5], 0, 0, 0};
}

std::span<const TCardCode> OmahaHole(const TGameFlags& flags, const TSeatCards& seat) {
  // The hole count is clamped to at least 2 and at most kMaxOmahaHoleCards, whatever the flags
  // hold.
  return std::span<const TCardCode>(seat.Cards)
      .first(static_cast<size_t>(std::clamp(flags.OmahaCards, 2, kMaxOmahaHoleCards)));
}

// Slot layout of the Stud mask: board 1..5, seat cards 1..6, seventh card.
std::array<TCardCode, 12> StudSlots(const TSeatCards& seat) {
  std::array<TCardCode, 12> slots{};
  std::copy(seat.Board.begin(), seat.Board.end(), slots.begin());
  // Board cards fill slots 0..4 and the seat's seven cards fill slots 5..11, so Cards[6] ends up
  // in slot 11.
  std::copy(seat.Cards.begin(), seat.Cards.end(), slots.begin() + 5);
  return slots;
}

// The rank a field stands for: a low ace in a straight is written 1 (or 5,
// by 6+ rules, in the ace-to-nine straight).
int FieldRank(int field, bool straightLike, bool sixPlus) {
  // The value writes an ace as field 1, but card ranks put it at 14. On the 36-card 6+ deck a 5 in
  // a straight can only be the ace.
  if (field == 1) return 14;
  if (straightLike && sixPlus && field == 5) return 14;
  return field;
}

std::string MarkSevenCard(std::span<const TCardCode> slots, THandValue value, bool sixPlus) {
  std::string mask(slots.size(), '0');
  const int category = HandCategory(value);
  // Category 0, meaning no cards, gives an all-zero mask.
  if (category < kHighCard) return mask;
  const bool flush = category == kStraightFlush || category == FlushCategory(sixPlus);
  const bool straightLike = category == kStraightFlush || category == kStraight;
  std::array<int, 5> ranks{};
  for (int k = 0; k < 5; ++k) ranks[k] = FieldRank(RankField(value, k + 1), straightLike, sixPlus);
  int flushSuit = -1;
  if (flush) {
    std::array<int, 4> perSuit{};
    // If more than one suit reaches five, the last card that pushes a count to five decides
    // flushSuit.
    for (TCardCode code : slots)
      if (IsRealCard(code) && ++perSuit[CardSuit(code)] >= 5) flushSuit = CardSuit(code);
  }
  // Scans from left to right, so board cards are marked before seat cards of the same rank. A slot
  // that is already marked is never counted again.
  const auto markFirst = [&](int rank, int times, int suit) {
    for (size_t k = 0; k < slots.size() && times > 0; ++k)
      if (IsRealCard(slots[k]) && CardRank(slots[k]) == rank && mask[k] == '0' &&
          (suit < 0 || CardSuit(slots[k]) == suit)) {
        mask[k] = '1';
        --times;
      }
  };
  const auto markAll = [&](int rank) { markFirst(rank, 4, -1); };
  // One card per rank, limited to flushSuit for a flush (a plain straight uses -1). A wheel, 5 4 3
  // 2 1, looks for ranks 5 4 3 2 14.
  if (flush || straightLike) {
    for (int rank : ranks) markFirst(rank, 1, flushSuit);
  } else if (category == kFourOfAKind) {
    markAll(ranks[0]);
    markFirst(ranks[4], 1, -1);
  } else if (category == FullHouseCategory(sixPlus)) {
    markAll(ranks[0]);
    // Only two cards of the pair rank are marked, so with 7 7 7 Q Q Q the value's pair gets two of
    // its three queens.
    markFirst(ranks[3], 2, -1);
  } else if (category == kThreeOfAKind) {
    markAll(ranks[0]);
    markAll(ranks[3]);
    markAll(ranks[4]);
  } else if (category == kTwoPair) {
    markAll(ranks[0]);
    markAll(ranks[2]);
    markFirst(ranks[4], 1, -1);
  } else {
    // One pair and high card: the first call on the pair rank marks both pair cards, so the
    // repeated field then finds nothing left to mark.
    for (int rank : ranks) markAll(rank);
  }
  return mask;
}

std::string MarkRazz(std::span<const TCardCode> slots, THandValue value) {
  std::string mask(slots.size(), '0');
  for (int k = 1; k <= 5; ++k) {
    const int field = RankField(value, k);
    // Each nonzero field marks one card. A paired Razz value repeats its field, so the second pass
    // marks the second card of that rank.
    if (field == 0) continue;
    const int rank = field == 1 ? 14 : field;
    for (size_t s = 0; s < slots.size(); ++s)
      if (IsRealCard(slots[s]) && CardRank(slots[s]) == rank && mask[s] == '0') {
        mask[s] = '1';
        break;
      }
  }
  return mask;
}

}  // namespace

void PrepareHandEvaluators() {
  // Called only so the evaluator tables are built now.
  eval::Tables();
}

TGameFlags GameFlagsFromName(std::string_view name) {
  TGameFlags flags;
  // The families as the game names module tells them.
  flags.Is7Card = IsStudGame(name);
  flags.IsRazz = Has(name, "Razz");
  flags.IsHiLo = Has(name, "Hi-Lo");
  flags.IsHoldem = Has(name, "Hold'em");
  flags.IsHoldem6 = IsSixPlus(name);
  flags.IsCourchevel = IsCourchevel(name);
  // Courchevel counts as Omaha, and it also gets five hole cards below.
  flags.IsOmaha = Has(name, "Omaha") || flags.IsCourchevel;
  flags.IsLimitGame = name.starts_with("Limit");
  flags.OmahaCards = IsOmaha6(name) ? 6 : (IsOmaha5(name) || flags.IsCourchevel) ? 5 : 4;
  return flags;
}

THandValue HighValue(const TGameFlags& flags, const TSeatCards& seat) {
  if (!HasCards(seat)) return 0;
  // Hold'em is checked before Omaha, and both before Razz, which has no high value.
  if (flags.IsHoldem) return SevenCardValue(HoldemCards(seat), flags.IsHoldem6);
  if (flags.IsOmaha) return OmahaHighValue(seat.Board, OmahaHole(flags, seat));
  if (flags.IsRazz) return 0;
  return SevenCardValue(StudCards(seat), false);
}

THandValue LowValue(const TGameFlags& flags, const TSeatCards& seat) {
  if (!HasCards(seat)) return kNoLow;
  // Razz is checked before IsHiLo, so Razz always returns its own value.
  if (flags.Is7Card && flags.IsRazz) return RazzValue(StudCards(seat));
  if (!flags.IsHiLo) return kNoLow;
  if (flags.Is7Card) return StudLowValue(StudCards(seat));
  return OmahaLowValue(seat.Board, OmahaHole(flags, seat));
}

THandValue ShowingHighValue(const TSeatCards& seat) {
  return SevenCardValue(UpCards(seat), false);
}

THandValue ShowingRazzValue(const TSeatCards& seat) {
  return RazzValue(UpCards(seat));
}

std::string HandMask(const TGameFlags& flags, const TSeatCards& seat, THandValue value) {
  if (flags.IsHoldem) return MarkSevenCard(HoldemCards(seat), value, flags.IsHoldem6);
  // The Omaha branch ignores value and recomputes the best hand from the cards. A board bit counts
  // only if that board card has been dealt.
  if (flags.IsOmaha) {
    const auto hole = OmahaHole(flags, seat);
    std::string mask(5 + hole.size(), '0');
    const TOmahaBest best = OmahaBestHigh(seat.Board, hole);
    for (size_t k = 0; k < mask.size(); ++k) {
      const bool used = k < 5 ? (best.BoardUsed >> k) & 1 && seat.Board[k] != kNoCard
                              : (best.HoleUsed >> (k - 5)) & 1;
      if (used) mask[k] = '1';
    }
    return mask;
  }
  const std::array<TCardCode, 12> slots = StudSlots(seat);
  if (flags.IsRazz) return MarkRazz(slots, value);
  return MarkSevenCard(slots, value, false);
}

int BringInIndex(std::span<const TCardCode> firstUpCards, bool razz) {
  int best = -1, bestKey = 0;
  for (size_t k = 0; k < firstUpCards.size(); ++k) {
    const int code = firstUpCards[k];
    if (!IsRealCard(code)) continue;
    // Razz: aces rank under deuces; Stud: the lowest code brings in.
    const int key = razz ? (CardRank(code) == 14 ? code - 52 : code) : -code;
    if (best < 0 || key > bestKey) {
      best = static_cast<int>(k);
      bestKey = key;
    }
  }
  return best;
}

int FirstToActIndex(std::span<const THandValue> showingValues, bool razz) {
  int best = -1;
  for (size_t k = 0; k < showingValues.size(); ++k) {
    const THandValue value = showingValues[k];
    if (value < 0) continue;
    // Negative values mean the seat is not in the hand. Strict comparisons keep the earlier index
    // on ties.
    if (best < 0 || (razz ? value < showingValues[best] : value > showingValues[best]))
      best = static_cast<int>(k);
  }
  return best;
}

bool OpenPairAllowsDoubleBet(const TGameFlags& flags, THandValue fourthStreetShowing) {
  return flags.Is7Card && !flags.IsRazz && !flags.IsHiLo &&
         HandCategory(fourthStreetShowing) >= kOnePair;
}

}  // namespace q7
