#pragma once
// Card codes and their text forms. A card is a code 1..52: rank = (code - 1)
// / 4 + 2 (2..14, 14 the ace), suit = (code - 1) % 4 (clubs, diamonds,
// hearts, spades). 0 is an empty slot, 53 a card hidden from the reader.
// Code order is therefore rank first, then suit: 1 is 2c, 51 is Ah, 52 As.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace q7 {

using TCardCode = uint8_t;

constexpr TCardCode kNoCard = 0;
constexpr TCardCode kHiddenCard = 53;
// The 36-card deck of 6+ Hold'em holds the codes 17..52 (Six to Ace).
constexpr TCardCode kFirstSixPlusCard = 17;

// A table's decks; position p (1..N) is element p - 1. Filled once in code
// order and only ever permuted after that.
using TCardDeck = std::array<TCardCode, 52>;
using TCardDeck6 = std::array<TCardCode, 36>;

constexpr bool IsRealCard(int code) {
  return code >= 1 && code <= 52;
}
// 2..14 for a real card.
constexpr int CardRank(int code) {
  return (code - 1) / 4 + 2;
}
// 0..3 (c, d, h, s) for a real card.
constexpr int CardSuit(int code) {
  return (code - 1) % 4;
}
constexpr TCardCode MakeCard(int rank, int suit) {
  return static_cast<TCardCode>((rank - 2) * 4 + suit + 1);
}

TCardDeck NewDeck52();
TCardDeck6 NewDeck36();

// "Ah", "Td"; "??" for 53; empty for 0 or any other code.
std::string CardText(int code);
// "[Ah Kd ?? 7c]": up to seven codes in order, stopping at the first 0.
std::string CardListText(std::span<const TCardCode> cards);
// Parses "Ah" (case of the rank letter and suit letter ignored) into a code;
// 0 when the text is not a card.
TCardCode CardFromText(std::string_view text);

// Copies a player's seven codes, hiding (53) every position whose show-mask
// character is 'd'; positions past the mask's length stay as they are.
std::array<TCardCode, 7> ConcealCards(std::span<const TCardCode, 7> cards,
                                      std::string_view showMask);

}  // namespace q7
