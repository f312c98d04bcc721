/*
 * Builds hand and low descriptions. It picks a text key from the value's category, gets the text
 * from the registered lookup or the built-in default, and fills its %n% tokens with rank names and
 * kicker characters. Rank names are themselves "Cards..." keys that go through the same lookup, so
 * one description can call the lookup several times. The lookup is one function behind a shared
 * mutex: Text takes it shared for each key, and SetHandTextLookup replaces it under the exclusive
 * lock.
 */
#include "cards/HandText.h"

#include <array>
#include <mutex>
#include <shared_mutex>

namespace q7 {
namespace {

// Default texts, searched linearly by key. A key that Text asks for but that is missing here has
// no fallback and comes out empty.
constexpr std::array<THandTextKey, 50> kKeys = {{
    {"CardsAce", "Ace"},
    {"CardsDeuce", "Deuce"},
    {"CardsThree", "Three"},
    {"CardsFour", "Four"},
    {"CardsFive", "Five"},
    {"CardsSix", "Six"},
    {"CardsSeven", "Seven"},
    {"CardsEight", "Eight"},
    {"CardsNine", "Nine"},
    {"CardsTen", "Ten"},
    {"CardsJack", "Jack"},
    {"CardsQueen", "Queen"},
    {"CardsKing", "King"},
    {"CardsAces", "Aces"},
    {"CardsDeuces", "Deuces"},
    {"CardsThrees", "Threes"},
    {"CardsFours", "Fours"},
    {"CardsFives", "Fives"},
    {"CardsSixes", "Sixes"},
    {"CardsSevens", "Sevens"},
    {"CardsEights", "Eights"},
    {"CardsNines", "Nines"},
    {"CardsTens", "Tens"},
    {"CardsJacks", "Jacks"},
    {"CardsQueens", "Queens"},
    {"CardsKings", "Kings"},
    {"HandRoyalFlush", "a Royal Flush"},
    {"HandStraightFlushLong", "a Straight Flush, %1% to %2%"},
    {"HandFourOfAKindLong", "Four of a Kind, %1% +%2%"},
    {"HandFullHouseLong", "a Full House, %1% full of %2%"},
    {"HandFlushLong", "a Flush, %1% high +%2%"},
    {"HandStraightLong", "a Straight, %1% to %2%"},
    {"HandThreeOfAKindLong", "Three of a Kind, %1% +%2%"},
    {"HandTwoPairLong", "Two Pair, %1% and %2% +%3%"},
    {"HandPairLong", "a Pair of %1% +%2%"},
    {"HandPairShort", "a Pair of %1%"},
    {"HandHighCardLong", "High Card %1% +%2%"},
    {"HandHighCardShort", "High Card %1%"},
    {"HandStraightFlush", "a Straight Flush"},
    {"HandFourOfAKind", "Four of a Kind"},
    {"HandFullHouse", "a Full House"},
    {"HandFlush", "a Flush"},
    {"HandStraight", "a Straight"},
    {"HandThreeOfAKind", "Three of a Kind"},
    {"HandTwoPair", "Two Pair"},
    {"HandPair", "a Pair"},
    {"HandHighCard", "High Card"},
    {"GameNone", "None"},
    {"HandHelper", "You have %1%"},
    {"HandHelperHiLo", "Hi: %1%  Lo: %2%"},
}};

// Rank names by rank 2..14, without the "Cards" prefix.
constexpr std::array<std::string_view, 15> kRankNames = {"",     "",     "Deuce", "Three", "Four",
                                                         "Five", "Six",  "Seven", "Eight", "Nine",
                                                         "Ten",  "Jack", "Queen", "King",  "Ace"};
// Indexed by rank 2..14; slots 0 and 1 are unused.
constexpr std::array<std::string_view, 15> kRankPlurals = {
    "",       "",      "Deuces", "Threes", "Fours",  "Fives", "Sixes", "Sevens",
    "Eights", "Nines", "Tens",   "Jacks",  "Queens", "Kings", "Aces"};
// Indexed by rank field: fields 1 and 14 both give 'A', 13 gives 'K' and 0 gives '?'.
constexpr std::string_view kKickerChars = "?A23456789TJQKA";

std::shared_mutex gLookupLock;
THandTextLookup gLookup;  // guarded by gLookupLock

std::string DefaultText(std::string_view key) {
  for (const THandTextKey& entry : kKeys)
    if (entry.Key == key) return std::string(entry.Default);
  return {};
}

// The shared lock covers only the lookup call. An empty result falls through to the default after
// the lock has been released.
std::string Text(std::string_view key, int language) {
  {
    std::shared_lock lock(gLookupLock);
    if (gLookup) {
      std::string text = gLookup(key, language);
      if (!text.empty()) return text;
    }
  }
  return DefaultText(key);
}

int AceHigh(int field) {
  return field == 1 ? 14 : field;
}

std::string Singular(int field, int language) {
  const int rank = AceHigh(field);
  // Field 0 (no card) and field 15 give an empty name, and Fill then substitutes that.
  if (rank < 2 || rank > 14) return {};
  return Text("Cards" + std::string(kRankNames[rank]), language);
}

std::string Plural(int field, int language) {
  const int rank = AceHigh(field);
  if (rank < 2 || rank > 14) return {};
  return Text("Cards" + std::string(kRankPlurals[rank]), language);
}

// Kicker characters of the given fields run together; 0 fields are skipped.
std::string Kickers(THandValue value, std::initializer_list<int> fields) {
  std::string text;
  for (int k : fields) {
    const int field = RankField(value, k);
    // Fields of 0 are skipped, so with fewer cards known the kicker run is shorter, or empty.
    if (field != 0) text += kKickerChars[field];
  }
  return text;
}

// Fills %1%, %2%, ... A kicker fill-in that came out empty (fewer than five
// cards known) takes its "+" with it instead of leaving "Aces +".
std::string Fill(std::string text, std::initializer_list<std::string> values) {
  int number = 1;
  for (const std::string& value : values) {
    const std::string token = "%" + std::to_string(number++) + "%";
    // Only the first occurrence of each token is replaced. If a token is missing, the value is
    // dropped and numbering still moves on.
    size_t at = text.find(token);
    if (at == std::string::npos) continue;
    size_t length = token.size();
    // An empty value also removes the "+" and one space before it: "a Pair of %1% +%2%" with an
    // empty %2% becomes "a Pair of Aces".
    if (value.empty() && at > 0 && text[at - 1] == '+') {
      --at;
      ++length;
      if (at > 0 && text[at - 1] == ' ') {
        --at;
        ++length;
      }
    }
    text.replace(at, length, value);
  }
  return text;
}

}  // namespace

std::span<const THandTextKey> HandTextKeys() {
  return kKeys;
}

void SetHandTextLookup(THandTextLookup lookup) {
  std::unique_lock lock(gLookupLock);
  gLookup = std::move(lookup);
}

std::string HandDescription(THandValue value, bool withKickers, bool sixPlus, int language) {
  const int category = HandCategory(value);
  const auto r = [value](int k) { return RankField(value, k); };
  const auto kickers = [&](std::initializer_list<int> fields) {
    return withKickers ? Kickers(value, fields) : std::string();
  };
  // The royal flush is matched on its exact value before the straight-flush category check can
  // claim it.
  if (value == kRoyalFlush) return Text("HandRoyalFlush", language);
  if (category == kStraightFlush || category == kStraight) {
    // By 6+ rules a low card of 5 is the ace of the ace-to-nine straight.
    const int low = (sixPlus && r(5) == 5) ? 14 : r(5);
    const char* key = category == kStraightFlush ? "HandStraightFlushLong" : "HandStraightLong";
    return Fill(Text(key, language), {Singular(low, language), Singular(r(1), language)});
  }
  if (category == kFourOfAKind)
    return Fill(Text("HandFourOfAKindLong", language), {Plural(r(1), language), kickers({5})});
  // By 6+ rules the full house and flush categories swap, so both checks go through the helper
  // functions.
  if (category == FullHouseCategory(sixPlus))
    return Fill(Text("HandFullHouseLong", language),
                {Plural(r(1), language), Plural(r(4), language)});
  if (category == FlushCategory(sixPlus))
    return Fill(Text("HandFlushLong", language), {Singular(r(1), language), kickers({2, 3, 4, 5})});
  if (category == kThreeOfAKind)
    return Fill(Text("HandThreeOfAKindLong", language), {Plural(r(1), language), kickers({4, 5})});
  if (category == kTwoPair)
    return Fill(Text("HandTwoPairLong", language),
                {Plural(r(1), language), Plural(r(3), language), kickers({5})});
  if (category == kOnePair) {
    const std::string extra = kickers({3, 4, 5});
    // The short form is used when withKickers is false or when fields 3..5 are all 0.
    if (extra.empty()) return Fill(Text("HandPairShort", language), {Plural(r(1), language)});
    return Fill(Text("HandPairLong", language), {Plural(r(1), language), extra});
  }
  if (category == kHighCard) {
    const std::string extra = kickers({2, 3, 4, 5});
    if (extra.empty()) return Fill(Text("HandHighCardShort", language), {Singular(r(1), language)});
    return Fill(Text("HandHighCardLong", language), {Singular(r(1), language), extra});
  }
  // "?" covers category 0 and any category not matched above.
  return "?";
}

std::string HandName(THandValue value, bool sixPlus, int language) {
  const int category = HandCategory(value);
  if (value == kRoyalFlush) return Text("HandRoyalFlush", language);
  if (category == kStraightFlush) return Text("HandStraightFlush", language);
  if (category == kFourOfAKind) return Text("HandFourOfAKind", language);
  if (category == FullHouseCategory(sixPlus)) return Text("HandFullHouse", language);
  if (category == FlushCategory(sixPlus)) return Text("HandFlush", language);
  if (category == kStraight) return Text("HandStraight", language);
  if (category == kThreeOfAKind) return Text("HandThreeOfAKind", language);
  if (category == kTwoPair) return Text("HandTwoPair", language);
  if (category == kOnePair) return Text("HandPair", language);
  if (category == kHighCard) return Text("HandHighCard", language);
  return "?";
}

std::string LowDescription(THandValue value, int language) {
  // kNoLow is tested first, because its fields would otherwise read as 15s.
  if (value == kNoLow) return Text("GameNone", language);
  static constexpr std::string_view kLowChars = "?A23456789TJQK";
  std::string text;
  for (int k = 1; k <= 5; ++k) {
    const int field = RankField(value, k);
    // Fields outside 1..13 are skipped: 7 6 4 3 1 reads "7643A".
    if (field >= 1 && field <= 13) text += kLowChars[field];
  }
  return text;
}

}  // namespace q7
