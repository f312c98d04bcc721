#pragma once
// How a bot plays its turn: the offer of a "Buttons" packet and the bot's
// hole cards in, the button to click and its amount out. Three styles:
// random legal (any offered action, any legal size), tight-passive (plays
// good starting cards, checks and calls, raises only the best) and
// aggressive (bets and raises most hands, rarely folds). Pure functions of
// their inputs and the generator, so tests replay them.
#include <random>
#include <string>
#include <vector>

#include "core/Amount.h"
#include "core/Packet.h"

namespace q7::bots {

enum TBotStyle { bsRandom, bsTight, bsAggressive };

// "random", "tight", "aggressive"; false for anything else.
bool ParseBotStyle(const std::string& text, TBotStyle& style);
const char* BotStyleName(TBotStyle style);

// The player's turn as the "Buttons" packet offers it.
struct TBotOffer {
  std::vector<std::string> Buttons;  // Button1..Button4, empty ones left out
  Amount Call, BringIn, MinRaise, MaxRaise, Multiple, Pot;
  bool Has(const std::string& button) const;
  // The first of "Bet"/"Raise" offered, or "".
  std::string RaiseButton() const;
};

TBotOffer ParseOffer(const TPacket& buttons);

struct TBotDecision {
  std::string Button;  // empty: nothing to click
  Amount Size;         // the amount sent with it
};

// A number from 0 (worst) to 1 (best) for a set of hole cards (codes 1..52;
// others ignored): pairs, high cards, suited and connected cards.
double StartingStrength(const std::vector<int>& cards);

// The decision for an offer that holds betting actions ("Fold", "Check",
// "Call", "Bet", "Raise", "Bring"). Raise sizes stay within the offer's
// minimum and maximum, in whole multiples of the smallest chip.
TBotDecision Decide(TBotStyle style, const TBotOffer& offer, const std::vector<int>& holeCards,
                    std::mt19937& random);

}  // namespace q7::bots
