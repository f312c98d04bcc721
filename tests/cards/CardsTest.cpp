#include "cards/Cards.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(CardsTest, CodesRanksSuitsAndTexts) {
  struct TCase {
    int Code;
    const char* Text;
  };
  const TCase cases[] = {{1, "2c"},  {2, "2d"},  {4, "2s"},  {5, "3c"},  {33, "Tc"},
                         {34, "Td"}, {49, "Ac"}, {51, "Ah"}, {52, "As"}, {0, ""},
                         {53, "??"}, {54, ""},   {-1, ""}};
  for (const TCase& c : cases) {
    EXPECT_EQ(CardText(c.Code), c.Text) << c.Code;
    if (IsRealCard(c.Code)) {
      EXPECT_EQ(CardFromText(c.Text), c.Code) << c.Text;
    }
  }
  EXPECT_EQ(CardRank(52), 14);
  EXPECT_EQ(CardSuit(52), 3);
  EXPECT_EQ(CardRank(17), 6);  // the 36-card deck starts with the Six of clubs
  EXPECT_EQ(CardFromText("aH"), 51);
  EXPECT_EQ(CardFromText("1h"), kNoCard);
  EXPECT_EQ(CardFromText("Ahh"), kNoCard);
}

TEST(CardsTest, CardListStopsAtTheFirstEmptySlotAndAtSeven) {
  const std::array<TCardCode, 4> some = {51, 46, 53, 21};
  EXPECT_EQ(CardListText(some), "[Ah Kd ?? 7c]");
  const std::array<TCardCode, 4> gap = {51, 0, 46, 21};
  EXPECT_EQ(CardListText(gap), "[Ah]");
  EXPECT_EQ(CardListText({}), "[]");
  const std::array<TCardCode, 8> eight = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(CardListText(eight), "[2c 2d 2h 2s 3c 3d 3h]");
}

// Each 'd' hides the card at that position. Positions past the end of the mask stay shown, and
// mask letters beyond the last card are ignored.
TEST(CardsTest, ConcealHidesPositionsMarkedDown) {
  const std::array<TCardCode, 7> cards = {51, 46, 21, 22, 23, 24, 25};
  const auto shown = ConcealCards(cards, "ddUUUU");
  EXPECT_EQ(CardListText(shown), "[?? ?? 7c 7d 7h 7s 8c]");
  EXPECT_EQ(ConcealCards(cards, ""), cards);
  EXPECT_EQ(CardListText(ConcealCards(cards, "dddddddddd")), "[?? ?? ?? ?? ?? ?? ??]");
}

TEST(CardsTest, NewDecksHoldTheirCardsInCodeOrder) {
  const TCardDeck deck = NewDeck52();
  EXPECT_EQ(deck.front(), 1);
  EXPECT_EQ(deck.back(), 52);
  const TCardDeck6 deck6 = NewDeck36();
  EXPECT_EQ(deck6.front(), 17);
  EXPECT_EQ(deck6.back(), 52);
  for (size_t p = 1; p < deck6.size(); ++p) EXPECT_EQ(deck6[p], deck6[p - 1] + 1);
}

}  // namespace
}  // namespace q7
