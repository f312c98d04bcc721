#include "table/Deal.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace q7 {
namespace {

// A stacked deck: codes 1, 2, 3, ... in deal order.
std::vector<TCardCode> Stacked(int size) {
  std::vector<TCardCode> deck(static_cast<size_t>(size));
  std::iota(deck.begin(), deck.end(), TCardCode{1});
  return deck;
}

TEST(DealTest, CardsComeOutInOrderUntilTheDeckIsUsedUp) {
  TDeal deal(Stacked(36));
  EXPECT_EQ(deal.CardPtr(), 1);
  EXPECT_EQ(deal.DealCard(), 1);
  EXPECT_EQ(deal.Left(), 35);
  for (int k = 0; k < 35; ++k) deal.DealCard();
  EXPECT_EQ(deal.Left(), 0);
  try {
    deal.DealCard();
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "CardPtr out of range (37) in DealCard function");
  }
}

TEST(DealTest, FlopGamesDealFromLeftOfTheButtonRoundToTheButton) {
  const bool playing[] = {true, false, true, true, false, true};
  const auto order = FlopDealOrder(playing, 3);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(*order, (std::vector<int>{5, 0, 2, 3}));
  // Two rounds, one card at a time: seat 5 gets the first and fifth card.
  TDeal deal(Stacked(52));
  const auto cards = deal.DealRounds(*order, 2);
  EXPECT_EQ(cards[0], (std::vector<TCardCode>{1, 5}));
  EXPECT_EQ(cards[3], (std::vector<TCardCode>{4, 8}));
  // A button seat that is not playing fails the hand.
  EXPECT_FALSE(FlopDealOrder(playing, 1).has_value());
  EXPECT_FALSE(FlopDealOrder(playing, 9).has_value());
}

TEST(DealTest, StudDealsInSeatOrder) {
  const bool playing[] = {false, true, true, false, true};
  EXPECT_EQ(StudDealOrder(playing), (std::vector<int>{1, 2, 4}));
}

TEST(DealTest, SecondBoardRepeatsTheAgreedCards) {
  TDeal deal(Stacked(52));
  for (int k = 0; k < 20; ++k) deal.DealCard();
  const std::array<TCardCode, 5> first = {40, 41, 42, 43, 44};
  // Agreed after the flop: the flop is shared, turn and river are fresh.
  EXPECT_EQ(deal.SecondBoard(first, 3), (std::array<TCardCode, 5>{40, 41, 42, 21, 22}));
  // Agreed before the flop: a whole new board.
  EXPECT_EQ(deal.SecondBoard(first, 0), (std::array<TCardCode, 5>{23, 24, 25, 26, 27}));
}

TEST(DealTest, RabbitCardsCompleteTheBoardWhileCardsLast) {
  TDeal deal(Stacked(10));
  for (int k = 0; k < 7; ++k) deal.DealCard();
  EXPECT_EQ(deal.Rabbit(3), (std::vector<TCardCode>{8, 9}));
  EXPECT_EQ(deal.Rabbit(0), (std::vector<TCardCode>{10}));  // the deck runs out
  EXPECT_TRUE(deal.Rabbit(5).empty());
}

}  // namespace
}  // namespace q7
