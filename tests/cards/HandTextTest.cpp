/*
 * Checks how packed hand values become text: full descriptions with or without kickers, bare
 * category names, low-hand strings, per-language text through a registered lookup, and the table
 * of text keys with their defaults. As the expected strings show, the top hex digit of a value is
 * the category and the digits after it are card ranks. Each test compares exact strings. The
 * lookup test installs a global callback and clears it with nullptr before it ends, so later tests
 * see the defaults.
 */
#include "cards/HandText.h"

#include <gtest/gtest.h>

#include <set>

namespace q7 {
namespace {

// Each case gives a value, whether kickers are wanted and the six-plus flag, and the trailing 0 in
// the call picks language 0. Trailing zero digits mean fewer known cards, so 0x8DDDD0 prints no
// kicker even with kickers on.
TEST(HandTextTest, DescriptionsWithAndWithoutKickers) {
  struct TCase {
    THandValue Value;
    bool WithKickers;
    bool SixPlus;
    const char* Text;
  };
  // In 0x8DDDD7 the leading 8 gives Four of a Kind, the D digits are Kings and the 7 prints as the
  // +7 kicker. A straight reads from its digits: 0x954321 ends in 1, the Ace played low, so it
  // reads Ace to Five. Under six-plus the digits 98765 read Ace to Nine, category 7 reads as a
  // Flush and 6 as a Full House. A zero value gives "?".
  const TCase cases[] = {
      {kRoyalFlush, true, false, "a Royal Flush"},
      {kRoyalFlush, false, true, "a Royal Flush"},
      {0x9DCBA9, true, false, "a Straight Flush, Nine to King"},
      {0x954321, true, false, "a Straight Flush, Ace to Five"},
      {0x998765, false, true, "a Straight Flush, Ace to Nine"},
      {0x8DDDD7, true, false, "Four of a Kind, Kings +7"},
      {0x8DDDD7, false, false, "Four of a Kind, Kings"},
      {0x8DDDD0, true, false, "Four of a Kind, Kings"},  // four up cards only
      {0x7DDD77, true, false, "a Full House, Kings full of Sevens"},
      {0x7EDA98, true, true, "a Flush, Ace high +KT98"},
      {0x6DDD77, true, true, "a Full House, Kings full of Sevens"},
      {0x6EB972, true, false, "a Flush, Ace high +J972"},
      {0x554321, true, false, "a Straight, Ace to Five"},
      {0x598765, true, true, "a Straight, Ace to Nine"},
      {0x598765, true, false, "a Straight, Five to Nine"},
      {0x5EDCBA, true, false, "a Straight, Ten to Ace"},
      {0x4333E2, true, false, "Three of a Kind, Threes +A2"},
      {0x4333E2, false, false, "Three of a Kind, Threes"},
      {0x3DD99E, true, false, "Two Pair, Kings and Nines +A"},
      {0x3DD990, true, false, "Two Pair, Kings and Nines"},
      {0x2EEA97, true, false, "a Pair of Aces +T97"},
      {0x2EEA97, false, false, "a Pair of Aces"},
      {0x2EE000, true, false, "a Pair of Aces"},
      {0x266000, true, false, "a Pair of Sixes"},
      {0x1ED975, true, false, "High Card Ace +K975"},
      {0x1ED975, false, false, "High Card Ace"},
      {0x1C0000, true, false, "High Card Queen"},
      {0, true, false, "?"},
  };
  // std::hex makes the failure message show the value in the same hex form as the table.
  for (const TCase& c : cases)
    EXPECT_EQ(HandDescription(c.Value, c.WithKickers, c.SixPlus, 0), c.Text) << std::hex << c.Value;
}

// HandName gives only the category. The six-plus flag swaps the names of categories 7 and 6, and a
// value whose category digit is 0 gives "?".
TEST(HandTextTest, NamesSwapFlushAndFullHouseBySixPlusRules) {
  EXPECT_EQ(HandName(kRoyalFlush, false, 0), "a Royal Flush");
  EXPECT_EQ(HandName(0x9DCBA9, false, 0), "a Straight Flush");
  EXPECT_EQ(HandName(0x7DDD77, false, 0), "a Full House");
  EXPECT_EQ(HandName(0x7DDD77, true, 0), "a Flush");
  EXPECT_EQ(HandName(0x6EB972, false, 0), "a Flush");
  EXPECT_EQ(HandName(0x6EB972, true, 0), "a Full House");
  EXPECT_EQ(HandName(0x2EE000, false, 0), "a Pair");
  EXPECT_EQ(HandName(0x1ED975, false, 0), "High Card");
  EXPECT_EQ(HandName(0x0ED975, false, 0), "?");
}

// Low values list their ranks high to low, with 1 for the Ace printed as A, and trailing zeros
// drop out, so 0x1D9000 gives K9. In 0x233521 the digit above the five ranks is not printed.
TEST(HandTextTest, LowDescriptions) {
  EXPECT_EQ(LowDescription(kNoLow, 0), "None");
  EXPECT_EQ(LowDescription(0x85421, 0), "8542A");
  EXPECT_EQ(LowDescription(0x54321, 0), "5432A");
  EXPECT_EQ(LowDescription(0x233521, 0), "3352A");  // Razz: the category is not written
  EXPECT_EQ(LowDescription(0x1D9000, 0), "K9");
}

// This lookup answers only language 1 and returns an empty string for anything else, which makes
// the formatter fall back to the built-in default for that key. In a template, %1% takes the rank
// name and %2% the kickers.
TEST(HandTextTest, RegisteredLookupServesEachLanguageAndFallsBackToDefaults) {
  SetHandTextLookup([](std::string_view key, int language) -> std::string {
    if (language != 1) return {};
    if (key == "HandPairLong") return "Ein Paar %1% +%2%";
    if (key == "CardsAces") return "Asse";
    if (key == "GameNone") return "Keine";
    return {};
  });
  EXPECT_EQ(HandDescription(0x2EEA97, true, false, 1), "Ein Paar Asse +T97");
  EXPECT_EQ(HandDescription(0x2EEA97, true, false, 0), "a Pair of Aces +T97");
  // With no kickers the pair uses a key this lookup does not answer, so the English template is
  // filled with the translated rank name.
  EXPECT_EQ(HandDescription(0x2EE000, true, false, 1), "a Pair of Asse");  // untranslated key
  EXPECT_EQ(LowDescription(kNoLow, 1), "Keine");
  SetHandTextLookup(nullptr);
  EXPECT_EQ(HandDescription(0x2EEA97, true, false, 1), "a Pair of Aces +T97");
}

// Every key in the exported table must appear only once and carry a non-empty default, and a
// sample of card, hand and game keys must be present.
TEST(HandTextTest, KeyTableHasEveryKeyOnceWithItsDefault) {
  std::set<std::string_view> keys;
  for (const THandTextKey& entry : HandTextKeys()) {
    EXPECT_TRUE(keys.insert(entry.Key).second) << entry.Key;
    EXPECT_FALSE(entry.Default.empty()) << entry.Key;
  }
  for (const char* key : {"CardsAce", "CardsKings", "HandRoyalFlush", "HandHighCardShort",
                          "HandHighCard", "GameNone"})
    EXPECT_TRUE(keys.count(key)) << key;
}

}  // namespace
}  // namespace q7
