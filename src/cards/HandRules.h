#pragma once
// What the tables ask of the cards layer at a showdown, for the hand helper
// and for Stud's order of play: the game flags of a game name, the high and
// low values of one seat under those flags, the mask of the cards that make
// a hand, and the Stud first-to-act rules. Any thread; no allocation except
// the mask text.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cards/Cards.h"
#include "cards/HandValue.h"

namespace q7 {

// Builds the evaluator tables (about 30 ms) so that the first showdown does
// not wait for them; the start routine calls it. Any thread.
void PrepareHandEvaluators();

// Set from the name of the game a table is dealing ("Pot Limit Omaha-5 Hi-Lo").
struct TGameFlags {
  bool Is7Card = false;       // "Stud" or "Razz"
  bool IsRazz = false;        // "Razz"
  bool IsHiLo = false;        // "Hi-Lo"
  bool IsHoldem = false;      // "Hold'em"
  bool IsHoldem6 = false;     // "6+"
  bool IsOmaha = false;       // "Omaha" or "Courchevel"
  bool IsCourchevel = false;  // "Courchevel"
  bool IsLimitGame = false;   // begins with "Limit"
  int OmahaCards = 4;         // 6 for "Omaha-6", 5 for "Omaha-5" or Courchevel
};
TGameFlags GameFlagsFromName(std::string_view gameName);

// One seat as the evaluators see it. Hold'em uses Cards[0..1], Omaha
// Cards[0..OmahaCards-1], Stud and Razz all seven (Cards[6] is the seventh
// card; when it is the table's shared seventh card it stays 0 and the shared
// card sits in Board[4]). 0 marks a card not dealt.
struct TSeatCards {
  std::array<TCardCode, 5> Board{};
  std::array<TCardCode, 7> Cards{};
};

// High value; 0 for a seat without cards and in Razz.
THandValue HighValue(const TGameFlags& flags, const TSeatCards& seat);
// Razz value in Razz, eight-or-better low in Hi-Lo games; kNoLow for a seat
// without cards and in games without a low.
THandValue LowValue(const TGameFlags& flags, const TSeatCards& seat);
// Value of the Stud up cards (seat cards 3 to 6; 1, 2 and 7 are down cards).
THandValue ShowingHighValue(const TSeatCards& seat);
THandValue ShowingRazzValue(const TSeatCards& seat);

// "0"/"1" per card slot, "1" for the cards of the five-card hand of `value`
// (the high value; the Razz value in Razz). Hold'em: 7 marks, board 1..5
// then hole 1..2. Omaha: 5 + OmahaCards marks, board then hole, exactly two
// hole and three board cards. Stud and Razz: 12 marks, board 1..5 (slot 5 a
// shared seventh card), the seat's cards 1..6, its own seventh card.
std::string HandMask(const TGameFlags& flags, const TSeatCards& seat, THandValue value);

// Third street: the index of the seat that brings in, from each seat's first
// up card (0 for seats not in the hand); -1 when none. Stud: the lowest
// code. Razz: the highest code, an ace counting below the deuce.
int BringInIndex(std::span<const TCardCode> firstUpCards, bool razz);
// Later streets: the index of the first to act from each seat's showing
// value (negative for seats not in the hand): Stud the greatest, Razz the
// smallest; the lowest index wins ties. -1 when none.
int FirstToActIndex(std::span<const THandValue> showingValues, bool razz);
// 7-Card Stud (not Hi-Lo, not Razz): an open pair on fourth street allows
// the double bet.
bool OpenPairAllowsDoubleBet(const TGameFlags& flags, THandValue fourthStreetShowing);

}  // namespace q7
