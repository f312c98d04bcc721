/*
 * Checks the game table that GameRulesFor reads, looked up by exact name or by index, and the
 * helpers built on it. The rows give each game's family, limit form, Hi-Lo flag, deck size, hole
 * cards and per-round street rules. ForcedBetsFor and RequiredStack turn a TStakes into the
 * blinds, antes, bring-in, opening bet, minimum raise and the stack a player must bring.
 * MixedRotation parses a comma list of games. RunTwiceCardsNeeded, SharedSeventhCard and
 * WholeChips cover running out the board, the seventh-street card shortage and chip rounding.
 */
#include "table/GameRules.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// Whole units of currency; C below gives hundredths.
Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

// The expected lookup result for one game name. Deck is the deck size and Hole the cards each
// player gets in a hand.
struct TRulesCase {
  const char* Name;
  TGameFamily Family;
  TLimitForm Limit;
  bool HiLo;
  int Deck;
  int Hole;
};

// One row per family and form, including every Hi-Lo form and each hole-card count.
const TRulesCase kRulesCases[] = {
    {"Limit Hold'em", gfHoldem, lfLimit, false, 52, 2},
    {"No Limit Hold'em", gfHoldem, lfNoLimit, false, 52, 2},
    {"Pot Limit 6+Hold'em", gfSixPlus, lfPotLimit, false, 36, 2},
    {"Cap Limit 6+Hold'em", gfSixPlus, lfCapLimit, false, 36, 2},
    {"Limit Omaha", gfOmaha, lfLimit, false, 52, 4},
    {"Pot Limit Omaha Hi-Lo", gfOmaha, lfPotLimit, true, 52, 4},
    {"Cap Limit Omaha-5", gfOmaha, lfCapLimit, false, 52, 5},
    {"No Limit Omaha-5 Hi-Lo", gfOmaha, lfNoLimit, true, 52, 5},
    {"Pot Limit Omaha-6", gfOmaha, lfPotLimit, false, 52, 6},
    {"Limit Omaha-6 Hi-Lo", gfOmaha, lfLimit, true, 52, 6},
    {"No Limit Courchevel", gfCourchevel, lfNoLimit, false, 52, 5},
    {"Cap Limit Courchevel Hi-Lo", gfCourchevel, lfCapLimit, true, 52, 5},
    {"Limit Razz", gfRazz, lfLimit, false, 52, 7},
    {"Limit Stud", gfStud, lfLimit, false, 52, 7},
    {"Limit Stud Hi-Lo", gfStud, lfLimit, true, 52, 7},
};

// Flags.IsHiLo must agree with the HiLo field for every row, so the two cannot drift apart.
TEST(GameRulesTest, FamilyFormDeckAndHoleCards) {
  for (const TRulesCase& c : kRulesCases) {
    SCOPED_TRACE(c.Name);
    const auto rules = GameRulesFor(std::string_view(c.Name));
    ASSERT_TRUE(rules.has_value());
    EXPECT_EQ(rules->Name, c.Name);
    EXPECT_EQ(rules->Family, c.Family);
    EXPECT_EQ(rules->Limit, c.Limit);
    EXPECT_EQ(rules->HiLo, c.HiLo);
    EXPECT_EQ(rules->DeckSize, c.Deck);
    EXPECT_EQ(rules->HoleCards, c.Hole);
    EXPECT_EQ(rules->Flags.IsHiLo, c.HiLo);
  }
}

// Every mixable game deals a whole hand that fits its deck at a full table.
TEST(GameRulesTest, EveryGameDealsAWholeHand) {
  // Walks every index below kMixableGameCount and sums each street's cards. Flop games must add up
  // to a five-card board over four betting rounds. Stud games add up to no board over five rounds.
  for (int i = 0; i < kMixableGameCount; ++i) {
    const auto rules = GameRulesFor(i);
    ASSERT_TRUE(rules.has_value()) << i;
    SCOPED_TRACE(rules->Name);
    EXPECT_EQ(rules->Index, i);
    int board = 0, own = 0, betRounds = 0;
    for (const TStreetRule& street : rules->StreetList()) {
      board += street.BoardCards;
      own += street.DownCards + street.UpCards;
      ++betRounds;
    }
    EXPECT_EQ(own, rules->HoleCards);
    EXPECT_EQ(board, rules->IsStud() ? 0 : 5);
    EXPECT_EQ(betRounds, rules->IsStud() ? 5 : 4);
    // Exactly one kind of forced bet opens the action.
    EXPECT_EQ(int(rules->Blinds) + int(rules->ButtonBlind) + int(rules->BringIn), 1);
    // A straddle is offered exactly where blinds are.
    EXPECT_EQ(rules->Straddle, rules->Blinds);
    EXPECT_EQ(rules->IsStud(), rules->FixedLimit() && rules->BringIn);
  }
  // Out-of-range indices yield no rules, on both sides. So do names missing from the table,
  // including a limit form of 6+Hold'em.
  EXPECT_FALSE(GameRulesFor(42).has_value());
  EXPECT_FALSE(GameRulesFor(std::string_view("Mixed Choice")).has_value());
  EXPECT_FALSE(GameRulesFor(-1).has_value());
  EXPECT_FALSE(GameRulesFor(std::string_view("Limit 6+Hold'em")).has_value());
}

// Streets[k] is the k-th betting round. Index 0 is before the flop or third street.
TEST(GameRulesTest, StreetsOfEachFamily) {
  const auto holdem = *GameRulesFor(std::string_view("Limit Hold'em"));
  EXPECT_EQ(holdem.Streets[0].DownCards, 2);
  EXPECT_EQ(holdem.Streets[0].FirstToAct, faLeftOfBigBlind);
  EXPECT_EQ(holdem.Streets[1].BoardCards, 3);
  EXPECT_FALSE(holdem.Streets[1].BigBetRound);
  EXPECT_TRUE(holdem.Streets[2].BigBetRound);
  EXPECT_EQ(holdem.Streets[3].FirstToAct, faLeftOfButton);

  // In 6+Hold'em the action before the flop starts left of the button, not left of the big blind.
  const auto sixPlus = *GameRulesFor(std::string_view("No Limit 6+Hold'em"));
  EXPECT_EQ(sixPlus.Streets[0].FirstToAct, faLeftOfButton);

  // Courchevel shows one board card with the five down cards, and the next street adds two. The
  // flop still ends with three board cards.
  const auto courchevel = *GameRulesFor(std::string_view("Pot Limit Courchevel"));
  EXPECT_EQ(courchevel.Streets[0].BoardCards, 1);
  EXPECT_EQ(courchevel.Streets[0].DownCards, 5);
  EXPECT_EQ(courchevel.Streets[1].BoardCards, 2);

  const auto stud = *GameRulesFor(std::string_view("Limit Stud"));
  const int studStreets[] = {3, 4, 5, 6, 7};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(stud.Streets[k].StudStreet, studStreets[k]);
  EXPECT_EQ(stud.Streets[0].DownCards, 2);
  EXPECT_EQ(stud.Streets[0].UpCards, 1);
  EXPECT_EQ(stud.Streets[0].FirstToAct, faBringIn);
  EXPECT_TRUE(stud.Streets[1].DoubleBetOnOpenPair);
  EXPECT_FALSE(stud.Streets[1].BigBetRound);
  EXPECT_TRUE(stud.Streets[2].BigBetRound);
  EXPECT_EQ(stud.Streets[4].DownCards, 1);
  EXPECT_EQ(stud.Streets[4].FirstToAct, faBestShowing);
  // The double bet on an open pair is plain Stud's alone.
  EXPECT_FALSE(GameRulesFor(std::string_view("Limit Stud Hi-Lo"))->Streets[1].DoubleBetOnOpenPair);
  EXPECT_FALSE(GameRulesFor(std::string_view("Limit Razz"))->Streets[1].DoubleBetOnOpenPair);
}

TEST(GameRulesTest, MixedRotationKeepsTheListOrder) {
  // Matching ignores case and the result takes the table's spelling. "Mixed" is not a game, so it
  // is dropped, and the other games keep the order of the list.
  const auto games = MixedRotation("Limit Razz, pot limit omaha, Mixed, Limit Stud Hi-Lo");
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].Family, gfRazz);
  EXPECT_EQ(games[1].Name, "Pot Limit Omaha");
  EXPECT_EQ(games[2].HiLo, true);
  EXPECT_TRUE(MixedRotation("").empty());
}

// FromRaw counts ten-thousandths, so C(100) equals A(1); the WholeChips cases rely on this.
Amount C(int64_t hundredths) {
  return Amount::FromRaw(hundredths * 100);
}

// In the expected values, the required stack equals the big blind, plus the ante when everyone
// antes (2.50). For 6+Hold'em it is ante plus button blind (1.00). For Stud it is ante plus
// bring-in (1.50), or ante plus small bet (4.50) when mixed. The ante is charged in Hold'em only
// with AnteAll, while Razz gives the same values with or without it.
TEST(GameRulesTest, ForcedBetsAndRequiredStack) {
  // Stakes: blinds 1/2, bets 4/8, ante 0.50, bring-in 1.
  TStakes stakes;
  stakes.SmallBlind = A(1);
  stakes.BigBlind = A(2);
  stakes.SmallBet = A(4);
  stakes.BigBet = A(8);
  stakes.Ante = C(50);
  stakes.BringIn = A(1);
  struct TCase {
    const char* Name;
    bool AnteAll;
    Amount Chip;
    Amount SmallBlind, BigBlind, Ante, ButtonBlind, BringIn, Opening, MinRaise;
    Amount Required, RequiredMixed;
  };
  const TCase cases[] = {
      {"No Limit Hold'em", false, C(1), A(1), A(2), {}, {}, {}, A(2), A(2), A(2), A(2)},
      {"No Limit Hold'em", true, C(1), A(1), A(2), C(50), {}, {}, A(2), A(2), C(250), C(250)},
      // Limit: the small blind is half the small bet, the big blind the small bet.
      {"Limit Omaha", false, C(1), A(2), A(4), {}, {}, {}, A(4), A(4), A(4), A(4)},
      {"Pot Limit 6+Hold'em", false, C(1), {}, {}, C(50), C(50), {}, C(50), C(50), A(1), A(1)},
      {"Limit Stud", false, C(1), {}, {}, C(50), {}, A(1), {}, A(4), C(150), C(450)},
      {"Limit Razz", true, C(1), {}, {}, C(50), {}, A(1), {}, A(4), C(150), C(450)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.AnteAll ? " ante all" : ""));
    const TGameRules rules = *GameRulesFor(std::string_view(c.Name));
    stakes.AnteAll = c.AnteAll;
    stakes.SmallestChip = c.Chip;
    const TForcedBets bets = ForcedBetsFor(rules, stakes);
    EXPECT_EQ(bets.SmallBlind, c.SmallBlind);
    EXPECT_EQ(bets.BigBlind, c.BigBlind);
    // The straddle is always twice the big blind, so it is zero where there are no blinds.
    EXPECT_EQ(bets.Straddle, c.BigBlind * 2);
    EXPECT_EQ(bets.Ante, c.Ante);
    EXPECT_EQ(bets.ButtonBlind, c.ButtonBlind);
    EXPECT_EQ(bets.BringIn, c.BringIn);
    EXPECT_EQ(bets.OpeningBet, c.Opening);
    EXPECT_EQ(bets.MinRaise, c.MinRaise);
    EXPECT_EQ(RequiredStack(rules, stakes, false), c.Required);
    EXPECT_EQ(RequiredStack(rules, stakes, true), c.RequiredMixed);
  }
}

// The limit small blind is half the small bet, rounded down to a multiple of SmallestChip, but
// never less than one chip.
TEST(GameRulesTest, LimitSmallBlindIsWholeChipsAndAtLeastOne) {
  const TGameRules rules = *GameRulesFor(std::string_view("Limit Hold'em"));
  struct TCase {
    Amount SmallBet, Chip, SmallBlind;
  };
  const TCase cases[] = {
      {A(5), A(1), A(2)},     // half of 5 rounds down to 2
      {A(1), A(1), A(1)},     // half of 1 is 0: one chip
      {C(25), C(10), C(10)},  // 0.125 -> 0.10
      {C(3), C(1), C(1)},     // 0.015 -> 0.01
      {A(10), A(5), A(5)},
  };
  for (const TCase& c : cases) {
    TStakes stakes;
    stakes.SmallBet = c.SmallBet;
    stakes.SmallestChip = c.Chip;
    EXPECT_EQ(ForcedBetsFor(rules, stakes).SmallBlind, c.SmallBlind) << c.SmallBet.Raw();
  }
}

// Only no-limit and pot-limit games run the board out when players are all in; limit and cap-limit
// games do not.
TEST(GameRulesTest, RunOutsAndTheSharedSeventhCard) {
  const std::pair<const char*, bool> runOut[] = {
      {"No Limit Hold'em", true},     {"Pot Limit Omaha Hi-Lo", true}, {"No Limit 6+Hold'em", true},
      {"Pot Limit Courchevel", true}, {"Limit Hold'em", false},        {"Cap Limit Omaha", false},
      {"Limit Stud", false},          {"Limit Razz", false},
  };
  for (const auto& [name, expected] : runOut)
    EXPECT_EQ(GameRulesFor(std::string_view(name))->AllInRunOut, expected) << name;
  // The argument is the count of board cards already out. Each of the two runs needs the rest of a
  // five-card board, 2 × (5 − n) cards: 0 gives 10 and 3 gives 4.
  EXPECT_EQ(RunTwiceCardsNeeded(0), 10);
  EXPECT_EQ(RunTwiceCardsNeeded(3), 4);
  EXPECT_EQ(RunTwiceCardsNeeded(4), 2);
  EXPECT_EQ(RunTwiceCardsNeeded(5), 0);
  // Eight players on seventh street with three cards left share one card.
  EXPECT_TRUE(SharedSeventhCard(3, 8));
  // With as many cards left as players, no card is shared.
  EXPECT_FALSE(SharedSeventhCard(8, 8));
}

// Rounds toward negative infinity to a multiple of the chip, so −0.01 becomes −1 and not 0. A zero
// chip leaves the amount unchanged.
TEST(GameRulesTest, WholeChipsRoundsDown) {
  EXPECT_EQ(WholeChips(C(1234), C(5)), C(1230));
  EXPECT_EQ(WholeChips(C(1234), A(1)), A(12));
  EXPECT_EQ(WholeChips(C(-1), A(1)), A(-1));
  EXPECT_EQ(WholeChips(C(1234), Amount()), C(1234));
}

}  // namespace
}  // namespace q7
