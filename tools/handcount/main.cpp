// handcount FAMILY...: enumerates every hand of a family and prints how many
// fall in each category, one "category-number name count" line each, then
// "distinct N" (the number of different values seen). The counts for the
// 52-card deck are published, so they check the evaluators end to end.
//
// Families: holdem5, holdem7, sixplus5, sixplus7 (36-card deck, 6+ rules),
// low8-7 (seven-card eight-or-better lows by top card, and no low),
// razz5, razz7. The time taken goes to standard error.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cards/HandValue.h"
#include "cards/HoldemHand.h"
#include "cards/RazzHand.h"

namespace {

using namespace q7;

// One way to value hands: card count, whether the six-plus range (kFirstSixPlusCard to 52)
// replaces codes 1 to 52, the evaluator, the value-to-category mapping and each category's printed
// name.
struct TFamily {
  const char* Name;
  int Cards;
  bool SixPlus;
  THandValue (*Value)(std::span<const TCardCode> cards);
  int (*Category)(THandValue value);
  const char* (*CategoryName)(int category);
};

// With sixPlus, numbers 6 and 7 swap names, so a 6 prints as "full-house" and a 7 as "flush" while
// the numbers keep their order; anything outside 0 to 9 prints "?".
const char* HighName(int category, bool sixPlus) {
  static const char* const kNames[] = {
      "none",     "high-card", "one-pair",   "two-pair",       "three-of-a-kind",
      "straight", "flush",     "full-house", "four-of-a-kind", "straight-flush"};
  if (sixPlus && (category == 6 || category == 7)) return category == 6 ? "full-house" : "flush";
  return category >= 0 && category <= 9 ? kNames[category] : "?";
}

// Numbers 5 and 6, like any other unlisted one, print as "?".
const char* RazzName(int category) {
  switch (category) {
    case 1:
      return "no-pair";
    case 2:
      return "one-pair";
    case 3:
      return "two-pair";
    case 4:
      return "three-of-a-kind";
    case 7:
      return "full-house";
    case 8:
      return "four-of-a-kind";
    default:
      return "?";
  }
}

// Indexed by the low's top card: 5 to 8 name lows, 0 is no low, and 1 to 4 map to empty names.
const char* LowName(int top) {
  static const char* const kNames[] = {"no-low",   "",        "",          "",         "",
                                       "five-low", "six-low", "seven-low", "eight-low"};
  return top >= 0 && top <= 8 ? kNames[top] : "?";
}

// Top card of an eight-or-better low; 0 for no low.
int LowTop(THandValue value) {
  return value == kNoLow ? 0 : RankField(value, 1);
}

// Hold'em and six-plus families all use the seven-card evaluator on a span of Cards cards; only
// its flag picks six-plus rules.
const TFamily kFamilies[] = {
    {"holdem5", 5, false, [](auto c) { return SevenCardValue(c, false); }, HandCategory,
     [](int k) { return HighName(k, false); }},
    {"holdem7", 7, false, [](auto c) { return SevenCardValue(c, false); }, HandCategory,
     [](int k) { return HighName(k, false); }},
    {"sixplus5", 5, true, [](auto c) { return SevenCardValue(c, true); }, HandCategory,
     [](int k) { return HighName(k, true); }},
    {"sixplus7", 7, true, [](auto c) { return SevenCardValue(c, true); }, HandCategory,
     [](int k) { return HighName(k, true); }},
    {"low8-7", 7, false, [](auto c) { return StudLowValue(c); }, LowTop, LowName},
    {"razz5", 5, false, [](auto c) { return RazzValue(c); }, HandCategory, RazzName},
    {"razz7", 7, false, [](auto c) { return RazzValue(c); }, HandCategory, RazzName},
};

void Count(const TFamily& family) {
  const auto start = std::chrono::steady_clock::now();
  const int first = family.SixPlus ? kFirstSixPlusCard : 1;
  const int k = family.Cards;
  std::array<TCardCode, 7> hand{};
  // The first combination is the k lowest codes, e.g. 1,2,3,4,5 for five cards.
  for (int i = 0; i < k; ++i) hand[i] = static_cast<TCardCode>(first + i);
  std::array<int64_t, 16> perCategory{};
  // One flag per value, indexed by the value itself, so distinct values are counted without a set.
  std::vector<bool> seen(1 << 24, false);
  int64_t distinct = 0, total = 0;
  const std::span<const TCardCode> cards(hand.data(), static_cast<size_t>(k));
  for (;;) {
    const THandValue value = family.Value(cards);
    // The & 15 keeps the index within the 16 counters whatever Category returns.
    ++perCategory[family.Category(value) & 15];
    if (!seen[value]) {
      seen[value] = true;
      ++distinct;
    }
    ++total;
    // Next combination in lexicographic order.
    int i = k - 1;
    while (i >= 0 && hand[i] == 52 - (k - 1 - i)) --i;
    // Position i is at its maximum when it equals 52 - (k - 1 - i), leaving room for the cards
    // after it. For five cards, {1,2,3,4,52} finds i = 3, giving {1,2,3,5,6}; {48,49,50,51,52}
    // leaves i = -1 and ends the loop.
    if (i < 0) break;
    ++hand[i];
    for (int j = i + 1; j < k; ++j) hand[j] = static_cast<TCardCode>(hand[j - 1] + 1);
  }
  // Printed from the highest category number down, skipping empty ones.
  for (int category = 15; category >= 0; --category)
    if (perCategory[category] > 0)
      std::printf("%d %s %lld\n", category, family.CategoryName(category),
                  static_cast<long long>(perCategory[category]));
  std::printf("distinct %lld\n", static_cast<long long>(distinct));
  // Flushed before the timing goes to standard error, so the counts come first on a shared
  // terminal.
  std::fflush(stdout);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%s: %lld hands in %.2f s\n", family.Name, static_cast<long long>(total),
               seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: handcount FAMILY...\nfamilies:");
    for (const TFamily& family : kFamilies) std::fprintf(stderr, " %s", family.Name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  for (int a = 1; a < argc; ++a) {
    const TFamily* found = nullptr;
    for (const TFamily& family : kFamilies)
      if (std::strcmp(family.Name, argv[a]) == 0) found = &family;
    // An unknown name stops with exit code 2; families named before it are already printed.
    if (found == nullptr) {
      std::fprintf(stderr,
                   "handcount: unknown family \"%s\" (run without arguments for the list)\n",
                   argv[a]);
      return 2;
    }
    // The family name heads each block only when several were asked for.
    if (argc > 2) std::printf("%s\n", found->Name);
    Count(*found);
  }
  return 0;
}
