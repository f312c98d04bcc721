/*
 * Deals one hand's cards from a private copy of the deck by moving FNext forward. DealRounds,
 * SecondBoard and Rabbit all draw through DealCard, so the pointer only ever advances, and a
 * used-up deck throws out_of_range. The two order functions do not touch the deck: they return
 * indexes into `playing`, ready for DealRounds.
 */
#include "table/Deal.h"

#include <stdexcept>
#include <string>

namespace q7 {

TDeal::TDeal(std::span<const TCardCode> deck) : FDeck(deck.begin(), deck.end()) {}

TCardCode TDeal::DealCard() {
  // The message shows CardPtr (FNext + 1), so a 52-card deck that is used up reports position 53.
  if (FNext >= static_cast<int>(FDeck.size()))
    throw std::out_of_range("CardPtr out of range (" + std::to_string(CardPtr()) +
                            ") in DealCard function");
  return FDeck[static_cast<size_t>(FNext++)];
}

std::vector<std::vector<TCardCode>> TDeal::DealRounds(std::span<const int> order, int rounds) {
  std::vector<std::vector<TCardCode>> cards(order.size());
  // Round by round, not seat by seat. With order {2, 5} and 2 rounds, the deck goes seat 2, seat
  // 5, seat 2, seat 5.
  for (int round = 0; round < rounds; ++round)
    for (size_t k = 0; k < order.size(); ++k) cards[k].push_back(DealCard());
  return cards;
}

std::array<TCardCode, 5> TDeal::SecondBoard(std::span<const TCardCode, 5> firstBoard, int agreed) {
  std::array<TCardCode, 5> board{};
  for (int k = 0; k < 5; ++k)
    board[static_cast<size_t>(k)] = k < agreed ? firstBoard[static_cast<size_t>(k)] : DealCard();
  return board;
}

std::vector<TCardCode> TDeal::Rabbit(int boardCards) {
  std::vector<TCardCode> cards;
  // It stops when Left() reaches 0, so it never throws. With boardCards 3 it draws at most 2
  // cards; with 5 or more it returns nothing.
  for (int k = boardCards; k < 5 && Left() > 0; ++k) cards.push_back(DealCard());
  return cards;
}

std::optional<std::vector<int>> FlopDealOrder(std::span<const bool> playing, int button) {
  const int count = static_cast<int>(playing.size());
  if (button < 0 || button >= count || !playing[static_cast<size_t>(button)]) return std::nullopt;
  std::vector<int> order;
  // The last step, (button + count) % count, lands on the button itself, so the button comes last.
  // With count 6 and button 4 the order is 5, 0, 1, 2, 3, 4.
  for (int step = 1; step <= count; ++step) {
    const int seat = (button + step) % count;
    if (playing[static_cast<size_t>(seat)]) order.push_back(seat);
  }
  return order;
}

std::vector<int> StudDealOrder(std::span<const bool> playing) {
  std::vector<int> order;
  for (int seat = 0; seat < static_cast<int>(playing.size()); ++seat)
    if (playing[static_cast<size_t>(seat)]) order.push_back(seat);
  return order;
}

}  // namespace q7
