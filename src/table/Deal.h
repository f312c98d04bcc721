#pragma once
// The cards of one hand: the table's shuffled deck (52 cards, or 36 for 6+
// Hold'em) with the pointer to the next card, the order in which seats
// receive their cards, the second board of a hand run twice and the rabbit
// cards of the summary. The shuffle itself is the generator's (Shuffle52,
// Shuffle36); the deck here is a copy in deal order.
//
// A plain value owned by the table thread for the length of a hand.
// Running out of cards is a fault of the hand, not of a player: DealCard
// throws, the table thread's guard logs the message and the table closes.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cards/Cards.h"

namespace q7 {

// The hand fails with this text when the button seat is not playing as the
// cards go out.
inline constexpr std::string_view kButtonStatusError = "Status error for button position";

class TDeal {
 public:
  // `deck`: the codes in the order they are dealt (position 1 first).
  explicit TDeal(std::span<const TCardCode> deck);

  // The card at the pointer, which then moves on. Throws std::out_of_range
  // "CardPtr out of range (" + pointer + ") in DealCard function" when the
  // deck is used up.
  TCardCode DealCard();
  // Cards left to deal.
  int Left() const { return static_cast<int>(FDeck.size()) - FNext; }
  // The position of the next card, from 1.
  int CardPtr() const { return FNext + 1; }

  // `rounds` cards to each seat of `order`, one card at a time round the
  // table; the result is indexed like `order`.
  std::vector<std::vector<TCardCode>> DealRounds(std::span<const int> order, int rounds);
  // The second board of a hand run twice: the first `agreed` cards of the
  // first board (those out before the players agreed), the rest fresh.
  std::array<TCardCode, 5> SecondBoard(std::span<const TCardCode, 5> firstBoard, int agreed);
  // The rabbit cards of the summary: the cards that would have completed a
  // board of `boardCards`, drawn from the deck now (as many as are left).
  std::vector<TCardCode> Rabbit(int boardCards);

 private:
  std::vector<TCardCode> FDeck;
  int FNext = 0;
};

// Flop games: every playing seat from the one after the button round to the
// button itself; nothing when the button seat is not playing (the hand then
// fails with kButtonStatusError). `playing` is indexed by seat - 1.
std::optional<std::vector<int>> FlopDealOrder(std::span<const bool> playing, int button);
// Stud and Razz: every playing seat in seat order from seat 1.
std::vector<int> StudDealOrder(std::span<const bool> playing);

}  // namespace q7
