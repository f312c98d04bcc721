// The bots' styles: every decision is one the offer allows, sizes stay in
// the offered range, and each style plays like its name.
#include <gtest/gtest.h>

#include <map>

#include "BotStrategy.h"
#include "cards/Cards.h"
#include "core/Json.h"

namespace q7::bots {
namespace {

// Turns JSON text into a parsed object and then into an offer, the way each test builds its
// offers.
TBotOffer Offer(const char* json) {
  return ParseOffer(JSONObjectParse(json));
}

// Facing a bet of 4, with raises from 8 to 203 in steps of 1. The empty Button4 is not listed in
// Buttons, as the first test expects.
const char* kFacingBet =
    R"({"Command":"Buttons","Table":"T","Type":"R","Button1":"Fold","Button2":"Call",)"
    R"("Button3":"Raise","Button4":"","Preflop":"Yes","BringIn":0,"Call":4,"MinRaise":8,)"
    R"("MaxRaise":203,"IncRaise":195,"Multiple":1,"BB":2,"Bet":0,"Pot":7,"TimeBank":30})";
// Nothing to call, so the choices are Check or Bet. Multiple 0.5 makes bet sizes step by half a
// unit from 2.
const char* kFreeCheck =
    R"({"Command":"Buttons","Table":"T","Type":"R","Button1":"Fold","Button2":"Check",)"
    R"("Button3":"Bet","Button4":"","Call":0,"MinRaise":2,"MaxRaise":150,"Multiple":0.5,"Pot":12})";
// Only Fold and Call are offered, so RaiseButton gives "" and no raise size is legal.
const char* kNoRaise =
    R"({"Command":"Buttons","Table":"T","Type":"R","Button1":"Fold","Button2":"Call",)"
    R"("Button3":"","Button4":"","Call":10,"MinRaise":0,"MaxRaise":0,"Multiple":1,"Pot":30})";

// Rank 14 is the ace, here in suits 0 and 3. This is the strongest starting pair, and the offsuit
// seven-deuce below is a weak hand.
const std::vector<int> kAces = {MakeCard(14, 0), MakeCard(14, 3)};
const std::vector<int> kSevenTwo = {MakeCard(7, 0), MakeCard(2, 2)};

TEST(BotStrategyTest, OfferReadsTheButtonsPacket) {
  TBotOffer offer = Offer(kFacingBet);
  EXPECT_EQ(offer.Buttons, (std::vector<std::string>{"Fold", "Call", "Raise"}));
  EXPECT_EQ(offer.Call, Amount::FromUnits(4));
  EXPECT_EQ(offer.MinRaise, Amount::FromUnits(8));
  EXPECT_EQ(offer.MaxRaise, Amount::FromUnits(203));
  EXPECT_EQ(offer.RaiseButton(), "Raise");
  EXPECT_EQ(Offer(kNoRaise).RaiseButton(), "");
}

// Every style is tried against every offer and every hand, the empty hand included, with 300 draws
// each from seed 7.
TEST(BotStrategyTest, EveryDecisionIsLegal) {
  for (TBotStyle style : {bsRandom, bsTight, bsAggressive}) {
    for (const char* json : {kFacingBet, kFreeCheck, kNoRaise}) {
      const TBotOffer offer = Offer(json);
      for (const auto& cards : {kAces, kSevenTwo, std::vector<int>{}}) {
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
          TBotDecision d = Decide(style, offer, cards, random);
          SCOPED_TRACE(std::string(BotStyleName(style)) + " " + json);
          ASSERT_TRUE(offer.Has(d.Button)) << d.Button;
          if (d.Button == "Call") {
            EXPECT_EQ(d.Size, offer.Call);
          }
          if (d.Button == "Fold" || d.Button == "Check") {
            EXPECT_TRUE(d.Size.IsZero());
          }
          if (d.Button == "Raise" || d.Button == "Bet") {
            EXPECT_GE(d.Size, offer.MinRaise);
            EXPECT_LE(d.Size, offer.MaxRaise);
            // The size above MinRaise must be a whole number of steps. With kFreeCheck's Multiple
            // of 0.5, the sizes 2, 2.5 and 3 pass, while 2.25 leaves a remainder and fails.
            EXPECT_EQ((d.Size - offer.MinRaise).Raw() % offer.Multiple.Raw(), 0);
          }
        }
      }
    }
  }
}

// Counts the buttons chosen over 1000 decisions. The fixed seed 11 makes the counts the same on
// every run, so the exact and threshold checks below are checks of one known run.
std::map<std::string, int> Tally(TBotStyle style, const char* json, const std::vector<int>& cards) {
  std::map<std::string, int> tally;
  std::mt19937 random(11);
  for (int i = 0; i < 1000; ++i) ++tally[Decide(style, Offer(json), cards, random).Button];
  return tally;
}

TEST(BotStrategyTest, StylesPlayLikeTheirNames) {
  // Tight-passive: folds rubbish to a bet, never bets it when checking is free.
  EXPECT_EQ(Tally(bsTight, kFacingBet, kSevenTwo)["Fold"], 1000);
  EXPECT_EQ(Tally(bsTight, kFreeCheck, kSevenTwo)["Check"], 1000);
  EXPECT_EQ(Tally(bsTight, kFacingBet, kAces)["Fold"], 0);
  // Aggressive: raises aces most of the time and rubbish now and then.
  EXPECT_GT(Tally(bsAggressive, kFacingBet, kAces)["Raise"], 600);
  EXPECT_GT(Tally(bsAggressive, kFreeCheck, kSevenTwo)["Bet"], 200);
  // Random: every offered action comes up.
  auto random = Tally(bsRandom, kFacingBet, kSevenTwo);
  EXPECT_GT(random["Fold"], 200);
  EXPECT_GT(random["Call"], 200);
  EXPECT_GT(random["Raise"], 200);
}

// An offer whose buttons are neither betting nor calling actions yields an empty Button rather
// than a pick among them.
TEST(BotStrategyTest, NothingToBetOnIsNoDecision) {
  std::mt19937 random(1);
  TBotOffer offer = Offer(R"({"Button1":"Ready","Button2":"Wait"})");
  EXPECT_EQ(Decide(bsRandom, offer, kAces, random).Button, "");
}

// Only the order between hands is checked, plus an upper bound of 1.0 for the best pair.
TEST(BotStrategyTest, StartingStrengthRanksHands) {
  const std::vector<int> suitedAceKing = {MakeCard(14, 1), MakeCard(13, 1)};
  const std::vector<int> lowPair = {MakeCard(3, 0), MakeCard(3, 1)};
  EXPECT_GT(StartingStrength(kAces), StartingStrength(lowPair));
  EXPECT_GT(StartingStrength(lowPair), StartingStrength(kSevenTwo));
  EXPECT_GT(StartingStrength(suitedAceKing), StartingStrength(kSevenTwo));
  EXPECT_LE(StartingStrength(kAces), 1.0);
  // Hidden (53) and empty codes count as unknown.
  EXPECT_DOUBLE_EQ(StartingStrength({0, 53}), 0.5);
}

// Each style's name must parse back to the same style. An unknown name makes ParseBotStyle return
// false.
TEST(BotStrategyTest, StyleNamesRoundTrip) {
  for (TBotStyle style : {bsRandom, bsTight, bsAggressive}) {
    TBotStyle parsed;
    ASSERT_TRUE(ParseBotStyle(BotStyleName(style), parsed));
    EXPECT_EQ(parsed, style);
  }
  TBotStyle ignored;
  EXPECT_FALSE(ParseBotStyle("loose", ignored));
}

}  // namespace
}  // namespace q7::bots
