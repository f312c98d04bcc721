#pragma once
// Random test deals from a seeded deck, so every run checks the same hands.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cards/Cards.h"

namespace q7::testing {

class TDealer {
 public:
  explicit TDealer(uint64_t seed) : FRandom(seed) {}

  // `count` distinct cards from the 52-card deck, or from the 36-card deck
  // (Six to Ace) when sixPlus.
  std::vector<TCardCode> Deal(size_t count, bool sixPlus = false) {
    std::vector<TCardCode> deck;
    for (int code = sixPlus ? kFirstSixPlusCard : 1; code <= 52; ++code)
      deck.push_back(static_cast<TCardCode>(code));
    for (size_t k = 0; k < count; ++k) {
      std::uniform_int_distribution<size_t> pick(k, deck.size() - 1);
      std::swap(deck[k], deck[pick(FRandom)]);
    }
    deck.resize(count);
    return deck;
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

 private:
  std::mt19937_64 FRandom;
};

// Hands per family in the oracle tests: a few seconds by default,
// Q7_CARDS_ORACLE_HANDS=N for a longer run.
inline int OracleHands(int fallback) {
  const char* text = std::getenv("Q7_CARDS_ORACLE_HANDS");
  if (text == nullptr || *text == '\0') return fallback;
  return std::max(1, std::atoi(text));
}

// Cards from text such as "Ah Kd 7c"; "--" stands for an empty slot.
inline std::vector<TCardCode> Cards(const std::string& text) {
  std::vector<TCardCode> cards;
  for (size_t at = 0; at + 1 < text.size(); at += 3)
    cards.push_back(text.compare(at, 2, "--") == 0 ? kNoCard : CardFromText(text.substr(at, 2)));
  return cards;
}

}  // namespace q7::testing
