/*
 * Builds a game's TGameRules from its index. The index gives the name, the name gives the flags,
 * and the flags pick one family. The family then fixes the deck, the kinds of forced bet and the
 * street table. ForcedBetsFor and RequiredStack turn a table's stakes into amounts under those
 * rules, and MixedRotation applies GameRulesFor to each listed name.
 */
#include "table/GameRules.h"

#include <algorithm>

#include "core/Strings.h"

namespace q7 {
namespace {

TGameFamily FamilyOf(const TGameFlags& flags) {
  // The checks run in this order, so flags that mark more than one family resolve to the first one
  // tested here.
  if (flags.IsRazz) return gfRazz;
  if (flags.Is7Card) return gfStud;
  if (flags.IsCourchevel) return gfCourchevel;
  if (flags.IsOmaha) return gfOmaha;
  if (flags.IsHoldem6) return gfSixPlus;
  return gfHoldem;
}

void SetFlopStreets(TGameRules& rules) {
  const bool courchevel = rules.Family == gfCourchevel;
  const bool sixPlus = rules.Family == gfSixPlus;
  // Courchevel shows the first flop card before the first betting round; the
  // flop then completes the three.
  rules.Streets[0] = {.BoardCards = courchevel ? 1 : 0,
                      .DownCards = rules.HoleCards,
                      .FirstToAct = sixPlus ? faLeftOfButton : faLeftOfBigBlind};
  // Streets[1] is the flop: Courchevel adds 2 cards to its early card, the other games deal 3. The
  // turn and river follow with one card each, bet at the big bet.
  rules.Streets[1] = {.BoardCards = courchevel ? 2 : 3};
  rules.Streets[2] = {.BoardCards = 1, .BigBetRound = true};
  rules.Streets[3] = {.BoardCards = 1, .BigBetRound = true};
  rules.StreetCount = 4;
}

void SetStudStreets(TGameRules& rules) {
  // Only Stud that is not hi/lo doubles on an open pair on fourth street; Razz and hi/lo Stud
  // never do.
  const bool doubleBet = rules.Family == gfStud && !rules.HiLo;
  rules.Streets[0] = {.DownCards = 2, .UpCards = 1, .FirstToAct = faBringIn, .StudStreet = 3};
  rules.Streets[1] = {
      .UpCards = 1, .DoubleBetOnOpenPair = doubleBet, .FirstToAct = faBestShowing, .StudStreet = 4};
  // Fifth and sixth street fill indexes 2 and 3 (street - 3). Seventh street, at index 4, is dealt
  // face down.
  for (int street = 5; street <= 6; ++street)
    rules.Streets[static_cast<size_t>(street - 3)] = {
        .UpCards = 1, .BigBetRound = true, .FirstToAct = faBestShowing, .StudStreet = street};
  rules.Streets[4] = {
      .DownCards = 1, .BigBetRound = true, .FirstToAct = faBestShowing, .StudStreet = 7};
  rules.StreetCount = 5;
}

}  // namespace

std::optional<TGameRules> GameRulesFor(int gameIndex) {
  // A negative index or one at or above kMixableGameCount gives nothing, so
  // GameRulesFor(string_view) also gives nothing when GameIndex does not return an index in that
  // range.
  if (gameIndex < 0 || gameIndex >= kMixableGameCount) return std::nullopt;
  TGameRules rules;
  rules.Index = gameIndex;
  rules.Name = GameName(gameIndex);
  rules.Flags = GameFlagsFromName(rules.Name);
  rules.Family = FamilyOf(rules.Flags);
  rules.Limit = GameLimitForm(rules.Name);
  rules.HiLo = rules.Flags.IsHiLo;
  rules.DeckSize = rules.Family == gfSixPlus ? 36 : 52;
  rules.BringIn = rules.IsStud();
  rules.ButtonBlind = rules.Family == gfSixPlus;
  // Blinds and ButtonBlind never both hold: stud uses a bring-in, 6+ a button blind, and every
  // other family uses small and big blinds and allows a straddle.
  rules.Blinds = !rules.IsStud() && !rules.ButtonBlind;
  rules.Straddle = rules.Blinds;
  rules.AnteAlways = rules.IsStud() || rules.ButtonBlind;
  rules.AllInRunOut = !rules.IsStud() && (rules.Limit == lfPotLimit || rules.Limit == lfNoLimit);
  if (rules.IsStud()) {
    rules.HoleCards = 7;
    SetStudStreets(rules);
  } else {
    // Omaha takes its hole-card count from the flags; every other flop game gets 2.
    rules.HoleCards = rules.Flags.IsOmaha ? rules.Flags.OmahaCards : 2;
    SetFlopStreets(rules);
  }
  return rules;
}

std::optional<TGameRules> GameRulesFor(std::string_view gameName) {
  return GameRulesFor(GameIndex(gameName));
}

std::vector<TGameRules> MixedRotation(std::string_view mixedList) {
  std::vector<TGameRules> games;
  const std::string normalized = NormalizeMixedList(mixedList);
  // Names that GameRulesFor rejects are dropped without notice, so the rotation can be shorter
  // than the list.
  for (const std::string& name : SplitText(normalized, ", "))
    if (auto rules = GameRulesFor(std::string_view(name))) games.push_back(*rules);
  return games;
}

int RunTwiceCardsNeeded(int boardCards) {
  // The clamp keeps the result between 0 and 10: boardCards -1 gives 10, and 7 gives 0.
  return 2 * std::clamp(5 - boardCards, 0, 5);
}

bool SharedSeventhCard(int cardsLeft, int playersInHand) {
  // With 3 cards left and 4 players still in, the answer is true and one shared card is dealt.
  return cardsLeft < playersInHand;
}

Amount WholeChips(Amount amount, Amount smallestChip) {
  if (smallestChip.Raw() <= 0) return amount;
  const int64_t chip = smallestChip.Raw();
  int64_t chips = amount.Raw() / chip;
  // Integer division truncates toward zero, so a negative amount with a remainder needs one chip
  // less to round down. For -7 with a chip of 5: -7 / 5 is -1, which becomes -2, giving -10.
  if (amount.Raw() < 0 && amount.Raw() % chip != 0) --chips;
  return Amount::FromRaw(chips * chip);
}

TForcedBets ForcedBetsFor(const TGameRules& rules, const TStakes& stakes) {
  TForcedBets bets;
  bets.SmallBet = stakes.SmallBet;
  bets.BigBet = stakes.BigBet;
  if (rules.AnteAlways || stakes.AnteAll) bets.Ante = stakes.Ante;
  if (rules.Blinds) {
    // Example: a small bet of 10 with a chip of 1 gives a big blind of 10 and a small blind of 5.
    // A small bet of 1 halves to 0, and the max raises the small blind to one chip.
    if (rules.FixedLimit() && !stakes.LimitBlinds) {
      bets.BigBlind = stakes.SmallBet;
      const Amount half =
          WholeChips(Amount::FromRaw(stakes.SmallBet.Raw() / 2), stakes.SmallestChip);
      bets.SmallBlind = std::max(half, stakes.SmallestChip);
    } else {
      bets.BigBlind = stakes.BigBlind;
      bets.SmallBlind = stakes.SmallBlind;
    }
    // The straddle doubles the big blind actually used, whichever branch set it.
    bets.Straddle = bets.BigBlind * 2;
    bets.OpeningBet = bets.BigBlind;
    bets.MinRaise = bets.BigBlind;
  }
  if (rules.ButtonBlind) {
    bets.ButtonBlind = stakes.Ante;
    bets.OpeningBet = stakes.Ante;
    bets.MinRaise = stakes.Ante;
  }
  if (rules.BringIn) {
    bets.BringIn = stakes.BringIn;
    bets.MinRaise = stakes.SmallBet;
  }
  // This runs last, so in every fixed-limit game the raise unit is the small bet, overriding what
  // the blind and button-blind branches set.
  if (rules.FixedLimit()) bets.MinRaise = stakes.SmallBet;
  return bets;
}

Amount RequiredStack(const TGameRules& rules, const TStakes& stakes, bool mixedTable) {
  const TForcedBets bets = ForcedBetsFor(rules, stakes);
  // 6+ needs twice the ante whatever mixedTable says.
  if (rules.ButtonBlind) return stakes.Ante * 2;
  if (rules.IsStud() && !mixedTable) return bets.Ante + bets.BringIn;
  // At a mixed table the stack must also cover the blinds of the other games:
  // the big blind of a fixed-limit game is its small bet.
  const Amount bigBlind = rules.IsStud() ? stakes.SmallBet : bets.BigBlind;
  return bets.Ante + bigBlind;
}

}  // namespace q7
