/*
 * Builds the two unshuffled decks and turns card codes into two-letter text and back, indexing the
 * rank letters by CardRank minus 2 and the suit letters by CardSuit.
 */
#include "cards/Cards.h"

#include <cctype>

namespace q7 {
namespace {
constexpr std::string_view kRankChars = "23456789TJQKA";
constexpr std::string_view kSuitChars = "cdhs";
}  // namespace

TCardDeck NewDeck52() {
  TCardDeck deck{};
  // Position p holds code p + 1, so a fresh deck runs 2c, 2d, 2h, 2s and so on up to As.
  for (size_t p = 0; p < deck.size(); ++p) deck[p] = static_cast<TCardCode>(p + 1);
  return deck;
}

TCardDeck6 NewDeck36() {
  TCardDeck6 deck{};
  // Element 0 is code 17 (6c) and the 36th element is code 52 (As).
  for (size_t p = 0; p < deck.size(); ++p) deck[p] = static_cast<TCardCode>(kFirstSixPlusCard + p);
  return deck;
}

std::string CardText(int code) {
  if (code == kHiddenCard) return "??";
  if (!IsRealCard(code)) return {};
  return {kRankChars[CardRank(code) - 2], kSuitChars[CardSuit(code)]};
}

std::string CardListText(std::span<const TCardCode> cards) {
  std::string text = "[";
  // Stops at seven cards or the first empty slot, whichever comes first; an empty span gives "[]".
  for (size_t k = 0; k < cards.size() && k < 7 && cards[k] != kNoCard; ++k) {
    if (k > 0) text += ' ';
    text += CardText(cards[k]);
  }
  text += ']';
  return text;
}

TCardCode CardFromText(std::string_view text) {
  if (text.size() != 2) return kNoCard;
  const auto rank =
      kRankChars.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  const auto suit =
      kSuitChars.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[1]))));
  if (rank == std::string_view::npos || suit == std::string_view::npos) return kNoCard;
  // Example: "tH" upper-cases to T at index 8 and lower-cases to h at index 2, so the result is
  // MakeCard(10, 2) = 8 * 4 + 2 + 1 = 35.
  return MakeCard(static_cast<int>(rank) + 2, static_cast<int>(suit));
}

std::array<TCardCode, 7> ConcealCards(std::span<const TCardCode, 7> cards,
                                      std::string_view showMask) {
  std::array<TCardCode, 7> result{};
  for (size_t k = 0; k < 7; ++k)
    result[k] = (k < showMask.size() && showMask[k] == 'd') ? kHiddenCard : cards[k];
  return result;
}

}  // namespace q7
