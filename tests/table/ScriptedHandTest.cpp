// Whole hands with real cards through the pieces: a stacked deck dealt in
// table order, the evaluators of the cards layer, the betting rounds, the
// pots and the awards.
#include <gtest/gtest.h>

#include "cards/HandRules.h"
#include "table/Betting.h"
#include "table/Deal.h"
#include "table/PotAward.h"
#include "table/Pots.h"

namespace q7 {
namespace {

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

std::vector<TCardCode> Codes(std::initializer_list<const char*> texts) {
  std::vector<TCardCode> codes;
  for (const char* text : texts) codes.push_back(CardFromText(text));
  return codes;
}

// Omaha Hi-Lo, button seat 3 (folded after posting nothing), seats 0 to 2
// all in for 100 and a dead chip from seat 3: seat 1's three aces win high,
// seat 0's 7-4-3-2-A wins low, seat 2 has no low.
TEST(ScriptedHandTest, OmahaHiLoSplitsHighAndLowWithTheOddChipHigh) {
  const TGameRules rules = *GameRulesFor(std::string_view("Pot Limit Omaha Hi-Lo"));
  // Deal order from the button's left: seats 0, 1, 2, 3; four rounds.
  const auto deck = Codes({"3c", "Ac", "Kh", "2h",  // round 1
                           "4d", "Ad", "Kd", "3h",  // round 2
                           "Qh", "5c", "8c", "4h",  // round 3
                           "Qs", "6c", "8d", "5h",  // round 4
                           "As", "2d", "7h", "Kc", "9s"});
  TDeal deal(deck);
  const bool playing[] = {true, true, true, true};
  const auto order = FlopDealOrder(playing, 3);
  ASSERT_TRUE(order.has_value());
  const auto hole = deal.DealRounds(*order, rules.HoleCards);
  std::array<TCardCode, 5> board{};
  for (TCardCode& card : board) card = deal.DealCard();

  TPots pots(4, A(1));
  std::vector<TPotSeat> bets = {
      {true, true, A(100)}, {true, true, A(100)}, {true, true, A(100)}, {false, false, A(1)}};
  pots.Collect(bets);
  ASSERT_EQ(pots.Total(), A(301));

  std::vector<TSeatValues> values(4);
  for (int s = 0; s < 3; ++s) {
    TSeatCards seat;
    seat.Board = board;
    std::copy(hole[s].begin(), hole[s].end(), seat.Cards.begin());
    values[s] = {HighValue(rules.Flags, seat), LowValue(rules.Flags, seat)};
  }
  EXPECT_EQ(values[0].Low, 0x74321);
  EXPECT_EQ(HandCategory(values[1].High), kThreeOfAKind);
  EXPECT_EQ(values[2].Low, kNoLow);

  const bool inHand[] = {true, true, true, false};
  const std::vector<std::vector<TSeatValues>> boards = {values};
  const auto awards = AwardPots(pots, inHand, boards, {.HiLo = true, .OddChipStart = 0});
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].Half, phHigh);
  EXPECT_EQ(awards[0].Shares, (std::vector<std::pair<int, Amount>>{{1, A(151)}}));
  EXPECT_EQ(awards[1].Half, phLow);
  EXPECT_EQ(awards[1].Shares, (std::vector<std::pair<int, Amount>>{{0, A(150)}}));
}

// Limit Razz: the highest door card brings in (an ace counts low), the next
// player completes, and at the end the lowest hand takes the pot.
TEST(ScriptedHandTest, RazzBringInAndTheLowestHandWins) {
  const TGameRules rules = *GameRulesFor(std::string_view("Limit Razz"));
  // Third street: two down cards each, then the door cards K, 4, A.
  const auto deck = Codes({"2c", "3c", "5c", "4c", "6c", "7c", "Kd", "4d", "Ad",  //
                           "8h", "Qh", "9h",                                      // 4th
                           "Th", "Jh", "8d",                                      // 5th
                           "7h", "2h", "6d",                                      // 6th
                           "9c", "3h", "5d"});                                    // 7th
  TDeal deal(deck);
  const bool playing[] = {true, true, true};
  const auto order = StudDealOrder(playing);
  std::vector<std::vector<TCardCode>> cards = deal.DealRounds(order, 2);
  for (int street = 0; street < rules.StreetCount; ++street) {
    const auto more =
        deal.DealRounds(order, rules.Streets[street].UpCards + rules.Streets[street].DownCards -
                                   (street == 0 ? 2 : 0));
    for (size_t k = 0; k < cards.size(); ++k)
      cards[k].insert(cards[k].end(), more[k].begin(), more[k].end());
  }
  const TCardCode doors[] = {cards[0][2], cards[1][2], cards[2][2]};
  const int bringIn = BringInIndex(doors, true);
  EXPECT_EQ(bringIn, 0);  // the king

  TStakes stakes;
  stakes.SmallBet = A(4);
  stakes.BigBet = A(8);
  stakes.Ante = A(1);
  stakes.BringIn = A(1);
  TRoundSetup setup = OpenRound(rules, stakes, 0, false, false);
  setup.BringInSeat = bringIn;
  TBetSeat player;
  player.InHand = true;
  player.Stack = A(50);
  std::vector<TBetSeat> seats(3, player);
  TBettingRound third(setup, seats);
  EXPECT_EQ(third.Act(0, bbBringIn).Kind, bkBringIn);
  EXPECT_EQ(third.Act(1, bbRaise, A(4)).BetTo, A(4));
  EXPECT_EQ(third.Act(2, bbCall).Kind, bkCall);
  EXPECT_EQ(third.Act(0, bbFold).Kind, bkFold);
  EXPECT_TRUE(third.Complete());

  TPots pots(3, A(1));
  std::vector<TPotSeat> bets;
  for (const TBetSeat& s : third.Seats()) bets.push_back({s.InHand, s.Stack.IsZero(), s.Bet});
  pots.Collect(bets);
  ASSERT_EQ(pots.Total(), A(9));

  std::vector<TSeatValues> values(3);
  for (int s = 1; s < 3; ++s) {
    TSeatCards seat;
    std::copy(cards[s].begin(), cards[s].end(), seat.Cards.begin());
    values[s] = {0, LowValue(rules.Flags, seat)};
  }
  // Seat 1 has J-6-4-3-2, seat 2 8-7-6-5-A: seat 2 takes the pot.
  EXPECT_LT(values[2].Low, values[1].Low);
  const bool inHand[] = {false, true, true};
  const std::vector<std::vector<TSeatValues>> boards = {values};
  const auto awards = AwardPots(pots, inHand, boards, {.Razz = true, .OddChipStart = bringIn});
  ASSERT_EQ(awards.size(), 1u);
  const int winner = 2;
  EXPECT_EQ(awards[0].Shares, (std::vector<std::pair<int, Amount>>{{winner, A(9)}}));
  EXPECT_EQ(awards[0].Value, values[winner].Low);
}

}  // namespace
}  // namespace q7
