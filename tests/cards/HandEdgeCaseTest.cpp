/*
 * Checks the hand evaluators on chosen edge cases and on full enumeration. High and low values,
 * descriptions, the masks of used slots and the game flags parsed from names are compared with
 * expected values for Hold'em, 6+ Hold'em, Omaha variants, Courchevel, Razz and Stud. Each seat is
 * built from card text in which "--" is an empty slot, with board slots first and the seat's own
 * cards after them. The Stud helpers for bring-in, first to act and showing values are checked on
 * up cards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cards/HandRules.h"
#include "cards/HandText.h"
#include "cards/HoldemHand.h"
#include "cards/support/RandomDeal.h"

namespace q7 {
namespace {

using testing::Cards;

// Copies the parsed board and seat cards in order into the fixed slots. Slots past the given text
// keep TSeatCards' default values.
TSeatCards Seat(const std::string& board, const std::string& cards) {
  TSeatCards seat;
  const auto b = Cards(board), c = Cards(cards);
  std::copy(b.begin(), b.end(), seat.Board.begin());
  std::copy(c.begin(), c.end(), seat.Cards.begin());
  return seat;
}

struct TEdgeCase {
  const char* Game;
  const char* Board;
  const char* Cards;
  // A high value is written as one hex digit for the category followed by five rank digits. For
  // example 0x2DDE98 is a pair (2) of kings (D D) with ace, nine and eight kickers.
  THandValue High;
  THandValue Low;
  const char* Description;  // of the high value with kickers ("" to skip)
};

// In 6+ Hold'em the ace also plays below the six, written as 5 in 0x598765, and a flush (7)
// outranks a full house (6); normal rules swap those two digits. An Omaha hand must use exactly
// two hole cards and three board cards. So in the Hi-Lo case whose board holds only A and 2 there
// is no low, and with an empty board the high is built from the best two hole cards (0x1E6000).
const TEdgeCase kEdgeCases[] = {
    {"No Limit Hold'em", "Qs Js Ts 2d 3c", "As Ks", kRoyalFlush, kNoLow, "a Royal Flush"},
    {"No Limit Hold'em", "3d 4s 5h Kc Kd", "Ah 2c", 0x554321, kNoLow, "a Straight, Ace to Five"},
    {"No Limit 6+Hold'em", "6d 7s 8h Kc Kd", "Ah 9c", 0x598765, kNoLow, "a Straight, Ace to Nine"},
    // By normal rules the same cards are only a pair: no ace-to-nine straight.
    {"No Limit Hold'em", "6d 7s 8h Kc Kd", "Ah 9c", 0x2DDE98, kNoLow, "a Pair of Kings +A98"},
    {"No Limit 6+Hold'em", "Kh Ks 8h Th 6c", "Ah 9h", 0x7EDA98, kNoLow, "a Flush, Ace high +KT98"},
    {"No Limit 6+Hold'em", "Kh Ks 8h Th 6c", "Kd 8d", 0x6DDD88, kNoLow,
     "a Full House, Kings full of Eights"},
    {"No Limit Hold'em", "Kh Ks 8h Th 6c", "Ah 9h", 0x6EDA98, kNoLow, "a Flush, Ace high +KT98"},
    {"No Limit Hold'em", "Kh Ks 8h Th 6c", "Kd 8d", 0x7DDD88, kNoLow,
     "a Full House, Kings full of Eights"},
    {"No Limit 6+Hold'em", "6h 7h 8h Kc Kd", "Ah 9h", 0x998765, kNoLow,
     "a Straight Flush, Ace to Nine"},
    {"No Limit Hold'em", "Kc Kd 9h 9s 5c", "5d Ah", 0x3DD99E, kNoLow,
     "Two Pair, Kings and Nines +A"},
    {"No Limit Hold'em", "Kc Kd Ks 9h 9s", "9c 2d", 0x7DDD99, kNoLow,
     "a Full House, Kings full of Nines"},
    {"No Limit Hold'em", "Kc Kd Ks Kh 9s", "9c Ad", 0x8DDDDE, kNoLow, "Four of a Kind, Kings +A"},
    {"No Limit Hold'em", "-- -- -- -- --", "Ah Ad", 0x2EE000, kNoLow, "a Pair of Aces"},
    {"No Limit Hold'em", "-- -- -- -- --", "Ah Kd", 0x1ED000, kNoLow, "High Card Ace +K"},
    {"No Limit Hold'em", "-- -- -- -- --", "-- --", 0, kNoLow, ""},
    // Omaha: four hearts in the hand and one on the board make no flush,
    // nor does one in the hand with four on the board.
    {"Pot Limit Omaha", "2h 7c 8d 9s 3c", "Ah Kh Qh Jh", 0x1ED987, kNoLow, "High Card Ace +K987"},
    {"Pot Limit Omaha", "Kh Qh Jh 9h 5c", "Ah 2c 3d 4s", 0x1EDCB4, kNoLow, "High Card Ace +KQJ4"},
    {"Pot Limit Omaha", "Ks Kd Kc 7d 2s", "Kh 7c Qd Jd", 0x8DDDDC, kNoLow,
     "Four of a Kind, Kings +Q"},
    {"Pot Limit Omaha", "Ks Kd Kc 7d 2s", "Qh 7c 5d 4d", 0x4DDDC7, kNoLow,
     "Three of a Kind, Kings +Q7"},
    {"Pot Limit Omaha Hi-Lo", "3c 4d 5h Qs Jc", "Ac 2d Kh Ks", 0x554321, 0x54321, ""},
    {"Pot Limit Omaha Hi-Lo", "Ad 2d Kh Ks Qh", "Ac 2c 3c 4c", 0x3EEDD4, kNoLow, ""},
    {"Pot Limit Omaha-6 Hi-Lo", "-- -- -- -- --", "Ac 2c 3c 4c 5d 6d", 0x1E6000, kNoLow, ""},
    {"Limit Razz", "-- -- -- -- --", "Kc Kd 9h 7s 5c 3d 2h", 0, 0x197532, ""},
    {"Limit Razz", "-- -- -- -- --", "5c 5d 5h 3s 3c 2d Ah", 0, 0x233521, ""},
    {"Limit Razz", "-- -- -- -- --", "-- -- -- -- -- -- --", 0, kNoLow, ""},
    // A shared seventh card lies in board slot 5.
    {"Limit Stud Hi-Lo", "-- -- -- -- 8c", "Ac 2d 3h 4s Kc Kd --", 0x2DDE84, 0x84321, ""},
    {"Limit Stud Hi-Lo", "-- -- -- -- --", "Ac 2d 3h 4s Kc Kd 9c", 0x2DDE94, kNoLow, ""},
};

// Descriptions are checked only where the case gives one, and they are built from the expected
// value, not from the computed one.
TEST(HandEdgeCaseTest, ValuesAndDescriptions) {
  for (const TEdgeCase& c : kEdgeCases) {
    const TGameFlags flags = GameFlagsFromName(c.Game);
    const TSeatCards seat = Seat(c.Board, c.Cards);
    const std::string what = std::string(c.Game) + " " + c.Board + " | " + c.Cards;
    EXPECT_EQ(HighValue(flags, seat), c.High) << what;
    EXPECT_EQ(LowValue(flags, seat), c.Low) << what;
    if (*c.Description) {
      EXPECT_EQ(HandDescription(c.High, true, flags.IsHoldem6, 0), c.Description) << what;
    }
  }
}

// The same two seats reverse order between the rule sets, because the flush and full-house
// category digits swap.
TEST(HandEdgeCaseTest, SixPlusFlushBeatsFullHouseAndNormalRulesTheReverse) {
  const TSeatCards flush = Seat("Kh Ks 8h Th 6c", "Ah 9h"),
                   fullHouse = Seat("Kh Ks 8h Th 6c", "Kd 8d");
  const TGameFlags sixPlus = GameFlagsFromName("No Limit 6+Hold'em");
  const TGameFlags holdem = GameFlagsFromName("No Limit Hold'em");
  EXPECT_GT(HighValue(sixPlus, flush), HighValue(sixPlus, fullHouse));
  EXPECT_LT(HighValue(holdem, flush), HighValue(holdem, fullHouse));
}

// Every five-card hand of each deck, counted by category: the published
// counts for the 52-card deck, and for the 36-card deck those that follow
// from it (9 ranks, straights topped by 9 to Ace).
TEST(HandEdgeCaseTest, AllFiveCardHandsByCategory) {
  // Every five-card subset is enumerated: C(52,5) = 2598960 hands from code 1, or C(36,5) = 376992
  // from the first 6+ card. The expected counts sum to these totals. For 36 cards, flushes are 4 *
  // (C(9,5) - 6) = 480 and full houses 9 * 4 * 8 * 6 = 1728, filed under categories 7 and 6.
  for (bool sixPlus : {false, true}) {
    const int first = sixPlus ? kFirstSixPlusCard : 1;
    std::map<int, int64_t> byCategory;
    std::set<THandValue> distinct;
    std::array<TCardCode, 5> hand{};
    for (int a = first; a <= 52; ++a)
      for (int b = a + 1; b <= 52; ++b)
        for (int c = b + 1; c <= 52; ++c)
          for (int d = c + 1; d <= 52; ++d)
            for (int e = d + 1; e <= 52; ++e) {
              hand = {TCardCode(a), TCardCode(b), TCardCode(c), TCardCode(d), TCardCode(e)};
              const THandValue value = SevenCardValue(hand, sixPlus);
              ++byCategory[HandCategory(value)];
              distinct.insert(value);
            }
    const std::map<int, int64_t> expected =
        sixPlus
            ? std::map<int, int64_t>{{9, 24},    {8, 288},   {7, 480},    {6, 1728},  {5, 6120},
                                     {4, 16128}, {3, 36288}, {2, 193536}, {1, 122400}}
            : std::map<int, int64_t>{{9, 40},    {8, 624},    {7, 3744},    {6, 5108},   {5, 10200},
                                     {4, 54912}, {3, 123552}, {2, 1098240}, {1, 1302540}};
    EXPECT_EQ(byCategory, expected) << (sixPlus ? "36 cards" : "52 cards");
    if (!sixPlus) {
      // 7462 is the number of distinct five-card high values in the 52-card deck, so the evaluator
      // must neither merge nor split equal hands.
      EXPECT_EQ(distinct.size(), 7462u);
    }
  }
}

// A name carries its own flags. "Cap Limit" does not count as a limit game, Courchevel is an Omaha
// game with five cards, and OmahaCards stays 4 for games that are not Omaha.
TEST(HandEdgeCaseTest, GameFlagsFromNames) {
  struct TCase {
    const char* Name;
    bool Is7Card, IsRazz, IsHiLo, IsHoldem, IsHoldem6, IsOmaha, IsCourchevel, IsLimit;
    int OmahaCards;
  };
  const TCase cases[] = {
      {"No Limit Hold'em", false, false, false, true, false, false, false, false, 4},
      {"Pot Limit 6+Hold'em", false, false, false, true, true, false, false, false, 4},
      {"Limit Omaha Hi-Lo", false, false, true, false, false, true, false, true, 4},
      {"Pot Limit Omaha-5", false, false, false, false, false, true, false, false, 5},
      {"No Limit Omaha-6 Hi-Lo", false, false, true, false, false, true, false, false, 6},
      {"Limit Courchevel Hi-Lo", false, false, true, false, false, true, true, true, 5},
      {"Limit Razz", true, true, false, false, false, false, false, true, 4},
      {"Limit Stud Hi-Lo", true, false, true, false, false, false, false, true, 4},
      {"Cap Limit Hold'em", false, false, false, true, false, false, false, false, 4},
  };
  for (const TCase& c : cases) {
    const TGameFlags f = GameFlagsFromName(c.Name);
    EXPECT_EQ(f.Is7Card, c.Is7Card) << c.Name;
    EXPECT_EQ(f.IsRazz, c.IsRazz) << c.Name;
    EXPECT_EQ(f.IsHiLo, c.IsHiLo) << c.Name;
    EXPECT_EQ(f.IsHoldem, c.IsHoldem) << c.Name;
    EXPECT_EQ(f.IsHoldem6, c.IsHoldem6) << c.Name;
    EXPECT_EQ(f.IsOmaha, c.IsOmaha) << c.Name;
    EXPECT_EQ(f.IsCourchevel, c.IsCourchevel) << c.Name;
    EXPECT_EQ(f.IsLimitGame, c.IsLimit) << c.Name;
    EXPECT_EQ(f.OmahaCards, c.OmahaCards) << c.Name;
  }
}

// The mask has one character per slot: five board slots, then the seat's cards, so 7 for Hold'em,
// 9 for Omaha and 12 for Stud. A '1' marks a card of the value's hand. When copies tie, the
// earlier slot is used, as with the board's two nines in kings full. Partial hands mark fewer than
// five cards.
TEST(HandEdgeCaseTest, HandMasksOfTheTableSlots) {
  struct TCase {
    const char* Game;
    const char* Board;
    const char* Cards;
    const char* Mask;
  };
  const TCase cases[] = {
      {"No Limit Hold'em", "Qs Js Ts 2d 3c", "As Ks", "1110011"},
      {"No Limit Hold'em", "3d 4s 5h Kc Kd", "Ah 2c", "1110011"},
      {"No Limit Hold'em", "Kc Kd 9h 9s 5c", "5d Ah", "1111001"},  // third pair not used
      {"No Limit Hold'em", "Kc Kd Ks 9h 9s", "9c 2d", "1111100"},  // the first two nines
      {"No Limit Hold'em", "-- -- -- -- --", "Ah Ad", "0000011"},
      {"No Limit 6+Hold'em", "6d 7s 8h Kc Kd", "Ah 9c", "1110011"},
      {"Pot Limit Omaha", "Ks Kd Kc 7d 2s", "Kh 7c Qd Jd", "111001010"},
      {"Pot Limit Omaha-5", "Ks Kd Kc 7d 2s", "Qh 7c 5d 4d 3c", "1110011000"},
      {"Pot Limit Omaha", "-- -- -- -- --", "Ah Ad Kc 2s", "000001100"},
      {"Limit Courchevel", "Ac -- -- -- --", "Ad Kc Ks 2s 3h", "1000011000"},
      {"Limit Stud", "-- -- -- -- 8c", "Ac Ad 3h 3s Kc Kd --", "000011100110"},
      {"Limit Razz", "-- -- -- -- --", "5c 5d 5h 3s 3c 2d Ah", "000001001111"},
  };
  for (const TCase& c : cases) {
    const TGameFlags flags = GameFlagsFromName(c.Game);
    const TSeatCards seat = Seat(c.Board, c.Cards);
    // Razz is played for low, so its mask follows the low value.
    const THandValue value = flags.IsRazz ? LowValue(flags, seat) : HighValue(flags, seat);
    EXPECT_EQ(HandMask(flags, seat, value), c.Mask) << c.Game << " " << c.Board << " | " << c.Cards;
  }
}

// Stud brings in with the lowest up-card code; Razz brings in with the highest, where the ace
// ranks low. First to act is the highest showing value in Stud and the lowest in Razz, seats of -1
// are skipped, and ties go to the lower seat. Showing values read only the up slots, so the down
// first two cards and the seventh are left out: Kh Ks gives 0x2DD000, and 9h 2s gives 0x192000.
TEST(HandEdgeCaseTest, StudOrderOfPlay) {
  // Third street up cards by seat; 0 = not in the hand.
  const auto up = [](const std::string& text) { return Cards(text); };
  EXPECT_EQ(BringInIndex(up("Kc 2d 2c Ah"), false), 2);  // lowest code: deuce of clubs
  EXPECT_EQ(BringInIndex(up("Kc 2d -- Ks"), true), 3);   // Razz: highest, spades over clubs
  EXPECT_EQ(BringInIndex(up("Ah 2c -- --"), true), 1);   // an ace ranks under the deuce
  EXPECT_EQ(BringInIndex(up("Ah As -- --"), true), 1);   // ... and under it, spades still highest
  EXPECT_EQ(BringInIndex(up("-- --"), false), -1);
  const std::vector<THandValue> stud = {0x2DD000, -1, 0x2DD000, 0x1E0000};
  EXPECT_EQ(FirstToActIndex(stud, false), 0);  // equal values: the lowest seat
  const std::vector<THandValue> razz = {0x175000, 0x163000, -1, 0x2DD000};
  EXPECT_EQ(FirstToActIndex(razz, true), 1);
  const TSeatCards seat = Seat("-- -- -- -- --", "Ac 2d Kh Ks -- -- --");
  EXPECT_EQ(ShowingHighValue(seat), 0x2DD000);
  EXPECT_EQ(ShowingRazzValue(seat), 0x2DD000);
  EXPECT_EQ(ShowingRazzValue(Seat("-- -- -- -- --", "Kc Kd 9h 2s -- -- Ac")), 0x192000);
  // Only plain Stud with a pair showing allows the double bet; the Hi-Lo and Razz games never do.
  EXPECT_TRUE(OpenPairAllowsDoubleBet(GameFlagsFromName("Limit Stud"), 0x2DD000));
  EXPECT_FALSE(OpenPairAllowsDoubleBet(GameFlagsFromName("Limit Stud"), 0x1DC000));
  EXPECT_FALSE(OpenPairAllowsDoubleBet(GameFlagsFromName("Limit Stud Hi-Lo"), 0x2DD000));
  EXPECT_FALSE(OpenPairAllowsDoubleBet(GameFlagsFromName("Limit Razz"), 0x2DD000));
}

}  // namespace
}  // namespace q7
