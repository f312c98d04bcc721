#pragma once
// The rules of each game type as a hand needs them: the family, the betting
// structure, hi/lo, the deck, the hole cards, what each street deals, who
// opens each betting round and which forced bets a hand starts with. Built
// from the game names (core/GameNames.h) and the game flags of the cards
// layer (cards/HandRules.h), so the server classifies games in one place;
// the amounts come from the table's stakes. Pure; any thread.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cards/HandRules.h"
#include "core/Amount.h"
#include "core/GameNames.h"

namespace q7 {

enum TGameFamily { gfHoldem, gfSixPlus, gfOmaha, gfCourchevel, gfStud, gfRazz };

// Who acts first in a betting round.
enum TFirstToAct {
  faLeftOfBigBlind,  // left of the big blind (left of the straddle when one is live)
  faLeftOfButton,    // left of the button
  faBringIn,         // the lowest up card brings in (Razz: the highest)
  faBestShowing      // the best showing hand (Stud: highest; Razz: lowest)
};

// One street: what it deals and how it is bet.
struct TStreetRule {
  int BoardCards = 0;  // community cards dealt on this street
  int DownCards = 0;   // cards dealt face down to each player
  int UpCards = 0;     // cards dealt face up to each player (stud)
  // Fixed limit: the big bet is the unit of this round (else the small bet).
  bool BigBetRound = false;
  // Stud fourth street: an open pair lets players bet the big bet.
  bool DoubleBetOnOpenPair = false;
  TFirstToAct FirstToAct = faLeftOfButton;
  int StudStreet = 0;  // 3 to 7 in stud games, 0 otherwise
};

inline constexpr int kMaxStreets = 5;

struct TGameRules {
  int Index = -1;
  std::string_view Name;  // the table's spelling
  TGameFamily Family = gfHoldem;
  TLimitForm Limit = lfNoLimit;
  TGameFlags Flags;  // for the evaluators
  bool HiLo = false;
  int DeckSize = 52;         // 36 for 6+ Hold'em (Six to Ace)
  int HoleCards = 2;         // cards each player receives over the hand (stud: 7)
  bool Blinds = false;       // a small and a big blind, a moving button (not stud, not 6+)
  bool ButtonBlind = false;  // 6+: the button and every seat owing it post the ante amount
  bool AnteAlways = false;   // the ante is in force whatever AnteAll says
  bool BringIn = false;      // stud and razz
  bool Straddle = false;     // a straddle may be posted (blind games)
  // Flop games in Pot Limit and No Limit: once fewer than two players
  // holding cards can bet, the rest of the board is dealt without betting,
  // and the players may agree to run it twice.
  bool AllInRunOut = false;
  int StreetCount = 0;
  std::array<TStreetRule, kMaxStreets> Streets{};

  bool IsStud() const { return Family == gfStud || Family == gfRazz; }
  bool FixedLimit() const { return Limit == lfLimit; }
  std::span<const TStreetRule> StreetList() const {
    return std::span<const TStreetRule>(Streets).first(static_cast<size_t>(StreetCount));
  }
};

// Rules of a game by index (0 to 41) or name (case ignored); nothing for the
// mixed forms (42, 43) and for anything outside the table.
std::optional<TGameRules> GameRulesFor(int gameIndex);
std::optional<TGameRules> GameRulesFor(std::string_view gameName);
// The games of a mixed table's rotation, in order, from its game list;
// names that are not mixable games are left out.
std::vector<TGameRules> MixedRotation(std::string_view mixedList);

// Cards a second board needs when the players agree to run it twice with
// `boardCards` of the first board dealt: twice what is left to deal (10, 4
// or 2 before the flop, turn or river).
int RunTwiceCardsNeeded(int boardCards);
// Stud seventh street: with fewer cards left in the deck than players still
// in the hand, one shared card is dealt face up instead.
bool SharedSeventhCard(int cardsLeft, int playersInHand);

// A table's stakes as its settings give them.
struct TStakes {
  Amount SmallestChip = Amount::FromUnits(1);
  Amount SmallBlind;
  Amount BigBlind;
  Amount SmallBet;
  Amount BigBet;
  Amount Ante;
  bool AnteAll = false;
  Amount BringIn;
  Amount CapLimit;
  // A Limit game posts SmallBlind and BigBlind as they stand (a tournament
  // level names both) instead of half the small bet and the small bet.
  bool LimitBlinds = false;
};

// The forced bets of one hand of a game at those stakes.
struct TForcedBets {
  Amount SmallBlind;   // Limit: half the small bet rounded down, at least one chip
  Amount BigBlind;     // Limit: the small bet; 0 in stud and 6+ (LimitBlinds: the stakes')
  Amount Straddle;     // twice the big blind where a straddle may be posted
  Amount Ante;         // the ante in force, 0 when none
  Amount ButtonBlind;  // 6+: the ante amount
  Amount BringIn;      // stud and razz
  Amount SmallBet;     // fixed-limit units; the small bet also completes a bring-in
  Amount BigBet;
  // The opening bet and minimum raise increment of the first betting round
  // (later rounds open at 0 with the same increment in big-bet games).
  Amount OpeningBet;
  Amount MinRaise;
};
TForcedBets ForcedBetsFor(const TGameRules& rules, const TStakes& stakes);

// The stack a player needs to be dealt in: 6+ twice the ante; stud and razz
// the ante and the bring-in (at a mixed table the ante and the big blind, as
// for the other games); otherwise the ante and the big blind.
Amount RequiredStack(const TGameRules& rules, const TStakes& stakes, bool mixedTable);

// Rounds down to a whole number of smallest chips (a chip of 0 or less
// leaves the amount as it is).
Amount WholeChips(Amount amount, Amount smallestChip);

}  // namespace q7
