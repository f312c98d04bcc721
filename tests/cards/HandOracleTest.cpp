// Random hands of every family valued by the fast evaluators and by the
// plain reference ones: equal every time. Partial hands (before the flop,
// the turn or the river; Stud up cards) are included, since the hand helper
// values them too.
#include <gtest/gtest.h>

#include "cards/HandRules.h"
#include "cards/HoldemHand.h"
#include "cards/OmahaHand.h"
#include "cards/RazzHand.h"
#include "cards/support/RandomDeal.h"
#include "cards/support/ReferenceEval.h"

namespace q7 {
namespace {

using testing::TDealer;

std::string Text(std::span<const TCardCode> cards) {
  std::string text;
  for (TCardCode code : cards) text += (code ? CardText(code) : std::string("--")) + " ";
  return text;
}

// Known board cards in a flop game: none, Courchevel's first card, the flop,
// the turn or the river.
int KnownBoardCards(TDealer& dealer) {
  static constexpr int kCounts[] = {0, 1, 3, 4, 5, 5, 5, 5};
  return kCounts[dealer.Below(8)];
}

TEST(HandOracleTest, SevenCardHighNormalAndSixPlus) {
  TDealer dealer(101);
  const int hands = testing::OracleHands(40000);
  for (bool sixPlus : {false, true}) {
    for (int k = 0; k < hands; ++k) {
      std::vector<TCardCode> cards = dealer.Deal(7, sixPlus);
      // Every fourth hand is partial: 2, 5 or 6 cards known.
      if (k % 4 == 0) std::fill(cards.begin() + (2 + dealer.Below(5)), cards.end(), kNoCard);
      ASSERT_EQ(SevenCardValue(cards, sixPlus), reference::SevenCardHigh(cards, sixPlus))
          << Text(cards) << (sixPlus ? "6+" : "");
    }
  }
}

TEST(HandOracleTest, OmahaHighAndLowForFourFiveAndSixHoleCards) {
  TDealer dealer(202);
  const int hands = testing::OracleHands(6000);
  for (int holeCount : {4, 5, 6}) {
    for (int k = 0; k < hands; ++k) {
      const std::vector<TCardCode> dealt = dealer.Deal(5 + holeCount);
      std::array<TCardCode, 5> board{};
      std::copy_n(dealt.begin(), 5, board.begin());
      std::fill(board.begin() + KnownBoardCards(dealer), board.end(), kNoCard);
      const std::span<const TCardCode> hole(dealt.data() + 5, holeCount);
      const TOmahaBest best = OmahaBestHigh(board, hole);
      ASSERT_EQ(best.Value, reference::OmahaHigh(board, hole)) << Text(board) << "| " << Text(hole);
      ASSERT_EQ(OmahaLowValue(board, hole), reference::OmahaLow(board, hole))
          << Text(board) << "| " << Text(hole);
      // The marked combination is two hole and three board cards of that value.
      ASSERT_EQ(std::popcount(unsigned{best.HoleUsed}), 2);
      reference::TCards used;
      for (int s = 0; s < 5; ++s)
        if ((best.BoardUsed >> s) & 1 && board[s]) used.push_back(board[s]);
      for (int s = 0; s < holeCount; ++s)
        if ((best.HoleUsed >> s) & 1) used.push_back(hole[s]);
      ASSERT_EQ(reference::FiveCardHigh(used, false), best.Value)
          << Text(board) << "| " << Text(hole);
    }
  }
}

TEST(HandOracleTest, RazzAndStudLow) {
  TDealer dealer(303);
  const int hands = testing::OracleHands(40000);
  for (int k = 0; k < hands; ++k) {
    std::vector<TCardCode> cards = dealer.Deal(7);
    // Many low-pair hands: ranks drawn from a narrow range hit every
    // arrangement (trips, two pair, quads, full house).
    if (k % 3 == 0) {
      std::vector<TCardCode> narrow;
      for (int code = 1; code <= 52; ++code)
        if (CardRank(code) >= 12 || CardRank(code) <= 3)
          narrow.push_back(static_cast<TCardCode>(code));
      for (size_t i = 0; i < 7; ++i)
        std::swap(narrow[i], narrow[i + dealer.Below(int(narrow.size() - i))]);
      std::copy_n(narrow.begin(), 7, cards.begin());
    }
    if (k % 5 == 0) std::fill(cards.begin() + (1 + dealer.Below(6)), cards.end(), kNoCard);
    ASSERT_EQ(RazzValue(cards), reference::Razz(cards)) << Text(cards);
    ASSERT_EQ(StudLowValue(cards), reference::StudLow(cards)) << Text(cards);
  }
}

// The hand mask marks exactly the cards of the five-card hand of the value.
TEST(HandOracleTest, SevenCardMasksMarkTheHandOfTheValue) {
  TDealer dealer(404);
  const int hands = testing::OracleHands(20000);
  const TGameFlags holdem = GameFlagsFromName("No Limit Hold'em");
  const TGameFlags sixPlus = GameFlagsFromName("No Limit 6+Hold'em");
  const TGameFlags stud = GameFlagsFromName("Limit Stud");
  const TGameFlags razz = GameFlagsFromName("Limit Razz");
  for (int k = 0; k < hands; ++k) {
    for (const TGameFlags* flags : {&holdem, &sixPlus, &stud, &razz}) {
      const std::vector<TCardCode> dealt = dealer.Deal(7, flags->IsHoldem6);
      TSeatCards seat;
      std::vector<TCardCode> slots;
      if (flags->IsHoldem) {
        std::copy_n(dealt.begin(), 5, seat.Board.begin());
        std::copy_n(dealt.begin() + 5, 2, seat.Cards.begin());
        slots.assign(dealt.begin(), dealt.end());
      } else {
        std::copy_n(dealt.begin(), 7, seat.Cards.begin());
        if (k % 2 == 0) std::swap(seat.Cards[6], seat.Board[4]);  // a shared seventh card
        slots.assign(seat.Board.begin(), seat.Board.end());
        slots.insert(slots.end(), seat.Cards.begin(), seat.Cards.end());
      }
      const THandValue value = flags->IsRazz ? LowValue(*flags, seat) : HighValue(*flags, seat);
      const std::string mask = HandMask(*flags, seat, value);
      ASSERT_EQ(mask.size(), slots.size());
      reference::TCards marked;
      for (size_t s = 0; s < mask.size(); ++s)
        if (mask[s] == '1') marked.push_back(slots[s]);
      ASSERT_EQ(marked.size(), 5u) << mask << " " << Text(slots);
      const THandValue markedValue = flags->IsRazz
                                         ? reference::FiveCardRazz(marked)
                                         : reference::FiveCardHigh(marked, flags->IsHoldem6);
      ASSERT_EQ(markedValue, value) << mask << " " << Text(slots);
    }
  }
}

}  // namespace
}  // namespace q7
