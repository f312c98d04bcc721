// Preparing a hand: players who cannot cover the forced bets sit out, the
// table decides whether it deals, the mixed rotation (and the dealer's
// choice) picks the game, the seats are reset, the deck is shuffled and the
// hand gets its number.
#include <stdexcept>

#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/DateTime.h"
#include "core/GameNames.h"
#include "table/Hand.h"
#include "table/TableHost.h"

namespace q7 {
namespace {

// Game indexes at or past kMixableGameCount are mixed types, and the index one past that is
// dealer's choice.
bool IsMixedType(std::string_view gameType) {
  return GameIndex(gameType) >= kMixableGameCount;
}
bool IsChoiceType(std::string_view gameType) {
  return GameIndex(gameType) == kMixableGameCount + 1;
}

}  // namespace

bool THand::Prepare(THandOutcome& outcome) {
  // Any early return from a wait reports hoClosing. PrepareTable failing gives hoNoHand unless the
  // table is stopping.
  outcome = hoClosing;
  FMixed = IsMixedType(FSettings.GameType);
  if (!FHost.PrepareTable()) {
    if (!FHost.Stopping()) outcome = hoNoHand;
    return false;
  }
  if (!Wait(100)) return false;
  SitOutShortStacks();
  int ready = 0;
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    // Seats marked for removal are unseated, and skipping seats play this hand before readiness is
    // counted.
    if (seat.Status == ssRemove) FHost.UnseatPlayer(s + 1);
    if (seat.Status == ssSkip) seat.Status = ssPlaying;
    ready += seat.Status == ssPlaying;
  }
  if (ready < 2 || !FHost.MayDeal(ready)) {
    // Fewer than two ready players idles the table and starts a new game after hands were dealt.
    // When MayDeal refuses two or more players, there is no hand, but the game goes on.
    if (ready < 2) {
      FHost.TableIdle(FPlay.FHadHands);
      if (FPlay.FHadHands) FPlay.ResetGame();
      FPlay.FHadHands = false;
    }
    outcome = hoNoHand;
    return false;
  }
  if (!ChooseGame()) return false;
  ready = 0;
  // The count is taken again because choosing a game may wait on a player.
  for (int s = 0; s < Count(); ++s) ready += Playing(s);
  if (ready < 2) {  // the hand cancels itself (THand::Cancel): the next one is a new game
    outcome = hoCancelled;
    return false;
  }
  ResetSeats();
  StartHand();
  return true;
}

// Rules of the game the table is dealing now (the current game of a mixed
// rotation); throws for a game type that names no game.
static TGameRules CurrentRules(const THandSettings& settings, int gameIndex) {
  if (!IsMixedType(settings.GameType)) {
    if (auto rules = GameRulesFor(std::string_view(settings.GameType))) return *rules;
  } else {
    const std::vector<TGameRules> rotation = MixedRotation(settings.MixedList);
    // Before the first hand the index is -1 and clamps to the first game.
    if (!rotation.empty())
      return rotation[static_cast<size_t>(std::clamp(gameIndex, 0, int(rotation.size()) - 1))];
  }
  throw std::invalid_argument("No game to deal for game type " + settings.GameType);
}

void THand::SitOutShortStacks() {
  // Uses the game of the current rotation index, before ChooseGame may move it, to size the
  // required stack.
  FRules = CurrentRules(FSettings, FPlay.FGameIndex);
  if (FHost.AbsentPlayersPost()) return;  // short stacks play all in; absent players post
  const Amount required = RequiredStack(FRules, FSettings.Stakes, FMixed);
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    // Short stacks are marked to sit out. Seats sitting out with no pending action and enough
    // non-zero chips return to play.
    if ((seat.Status == ssSkip || seat.Status == ssPlaying) && seat.Chips < required)
      seat.SitoutNextHand = true;
    if (seat.SitoutNextHand && seat.Status != ssEmpty && seat.Status != ssReserved &&
        seat.Status != ssRemove)
      SitOut(s);
    else if (seat.Status == ssSitOut && seat.Action == paNone && seat.Chips >= required &&
             !seat.Chips.IsZero())
      seat.Status = ssPlaying;
  }
}

bool THand::ChooseGame() {
  if (!FMixed) {
    FRules = CurrentRules(FSettings, 0);
  } else {
    const std::vector<TGameRules> rotation = MixedRotation(FSettings.MixedList);
    if (rotation.empty()) throw std::invalid_argument("Empty mixed list " + FSettings.MixedList);
    const int games = static_cast<int>(rotation.size());
    const int mixCap = FSettings.MixedHands > 0 ? FSettings.MixedHands : FSettings.Seats;
    const int current = FPlay.FGameIndex;
    // The game changes every mixCap hands (MixedHands, else the seat count). For example, with
    // mixCap 8, count 16, current 1 and 3 games, next is 2. A count of 0 or a bad index restarts
    // at game 0.
    if (FPlay.FMixedHandCount % mixCap == 0 || current < 0 || current >= games) {
      int next = current < 0 || current >= games || FPlay.FMixedHandCount == 0
                     ? 0
                     : (current + 1) % games;
      if (IsChoiceType(FSettings.GameType)) {
        int chooser = -1;
        for (int step = 1; step <= Count() && chooser < 0; ++step) {
          // FMixedChooser is one-based, so step 1 looks at the seat after the last chooser. For
          // example, FMixedChooser 3 looks at index 3 first, which is seat 4, and the search wraps
          // around.
          const int s = (FPlay.FMixedChooser + step - 1) % Count();  // FMixedChooser is a seat number
          if (Playing(s)) chooser = s;
        }
        if (chooser >= 0) {
          FPlay.FMixedChooser = chooser + 1;
          if (!AskMixedChoice(chooser, next, next)) return false;
          // A choice out of range falls back to the next game of the rotation.
          if (next < 0 || next >= games) next = current < 0 ? 0 : (current + 1) % games;
        }
      }
      // Only a real change notifies the host and announces the game.
      if (next != current) {
        FPlay.FGameIndex = next;
        FRules = rotation[static_cast<size_t>(next)];
        FHost.GameChanged();
        SystemChat("DealerNewMixGame", {GameCaption(FRules.Name, 0, FContext.Readers().LangText)});
      }
    }
    FRules = rotation[static_cast<size_t>(std::clamp(FPlay.FGameIndex, 0, games - 1))];
  }
  FGameName = std::string(FRules.Name);
  FForced = ForcedBetsFor(FRules, FSettings.Stakes);
  return true;
}

bool THand::AskMixedChoice(int chooser, int defaultIndex, int& choice) {
  TTableSeat& seat = SeatAt(chooser);
  SystemChat("DealerGameChoice", {seat.Player});
  // Clearing Choice keeps an earlier answer from counting.
  seat.Choice = -1;
  FPackets.SendSpecialSeat(FAddress, chooser + 1);
  FPackets.SendHotSeat(FAddress, chooser + 1);
  std::string games = "[";
  for (const TGameRules& rules : MixedRotation(FSettings.MixedList)) {
    if (games.size() > 1) games += ",";
    games += "\"" + GameCaption(rules.Name, seat.Lang, FContext.Readers().LangText) + "\"";
  }
  FPackets.SendMixedChoice(seat.Player, FSettings.TableName, games + "]", defaultIndex);
  // The deadline is TurnClock seconds in ticks. The signed difference keeps the comparison right
  // when the 32-bit tick wraps. Waiting stops at a choice, when the seat stops playing, or at the
  // deadline.
  const uint32_t deadline = Tick() + static_cast<uint32_t>(FSettings.TurnClock) * 1000;
  while (seat.Choice < 0 && seat.Status == ssPlaying &&
         static_cast<int32_t>(deadline - Tick()) > 0)
    if (!FHost.WaitUntil(deadline)) return false;
  choice = seat.Choice < 0 ? defaultIndex : seat.Choice;
  FPackets.SendHotSeat(FAddress, 0);
  // Sending an empty list withdraws the choice from the player.
  FPackets.SendMixedChoice(seat.Player, FSettings.TableName, "[]", 0);
  return !FHost.Stopping();
}

void THand::ResetSeats() {
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    if (seat.Player.empty() && seat.Status != ssEmpty) seat.Status = ssEmpty;
    // LastChips is the base of each seat's net in the hand summary.
    seat.LastChips = seat.Chips;
    seat.Added = seat.Bet = seat.Amount = Amount();
    seat.PotChips = {};
    seat.Pots = 0;
    seat.Cards = {};
    seat.Show = seat.Muck = seat.DealtIn = false;
    seat.ShowMask.clear();
    seat.Button.clear();
    seat.OweStraddle = false;
    seat.Summary = TSummaryRec();
    if (seat.IsEmpty()) continue;
    FPackets.SendFoldCards(seat.Player, FAddress, false);
    // A new game clears owed blinds and waits for the big blind.
    if (FPlay.FNewGame && seat.Status == ssPlaying) {
      seat.OweSB = seat.OweBB = seat.OweB6 = false;
      seat.WaitForBigBlind = false;
    }
  }
}

void THand::StartHand() {
  if (FPlay.FNewGame) {
    // A new game restarts the table count, so its first hand is number 1.
    FPlay.FTableHandCount = 0;
    SystemChat("DealerStartingNewGame", {});
  }
  ++FPlay.FTableHandCount;
  FPlay.FHadHands = true;
  TGenerator& generator = *FContext.Generator;
  int64_t number;
  std::vector<TCardCode> deck;
  // Games with a 36-card deck shuffle FDeck6, others the 52-card FDeck. Each deck keeps its order
  // for the next shuffle.
  if (FRules.DeckSize == 36) {
    number = generator.Shuffle36(FPlay.FDeck6);
    deck.assign(FPlay.FDeck6.begin(), FPlay.FDeck6.end());
  } else {
    number = generator.Shuffle52(FPlay.FDeck);
    deck.assign(FPlay.FDeck.begin(), FPlay.FDeck.end());
  }
  FDeal.emplace(deck);
  FPots.emplace(Count(), FSettings.Stakes.SmallestChip);
  // The shuffle's number and the table count form the hand number. For example, 1234 and 1 give
  // "1234-1".
  FPlay.FHandNumber = std::to_string(number) + "-" + std::to_string(FPlay.FTableHandCount);
  FHistoryDate = DateTimeToText(10, ToLocal(FContext.Now()));
  // The history file of the day before is closed at the first hand of a new day.
  if (FPlay.FHistoryFile && FHistoryDate != FPlay.FHistoryDate) FPlay.CloseHistory();
  FPlay.FHistoryDate = FHistoryDate;
  HistoryHeader();
  FPackets.SendTableHeader(FAddress, FPlay.FHandNumber);
  DealerChat("", {});
  DealerChat("DealerStartingHand", {FPlay.FHandNumber});
  if (FMixed) {
    const int mixCap = FSettings.MixedHands > 0 ? FSettings.MixedHands : FSettings.Seats;
    // Shows the hand's place in the current game. For example, count 10 with mixCap 8 gives 3 and
    // 8.
    DealerChat("DealerMixedCount",
               {GameCaption(FRules.Name, 0, FContext.Readers().LangText),
                std::to_string(FPlay.FMixedHandCount % mixCap + 1), std::to_string(mixCap)});
  }
}

}  // namespace q7
