/*
 * Turns one parsed hand history into the tracker text layout. ExportTrackerHand parses the history
 * and gives the hand to a TWriter, which writes a header, then a line or block for each history
 * event in order, then a summary. Before writing, the writer indexes results, award totals and
 * second-board streets. As events pass it keeps state: each player's bet this street, the highest
 * bet, up cards, who has shown and which showdowns were headed. So the wording of later lines
 * depends on earlier events.
 */
#include "table/TrackerExport.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "table/HistoryReader.h"

namespace q7 {
namespace {

// "Hold'em No Limit", "Omaha Hi/Lo Pot Limit", "7 Card Stud Limit" ...
std::string TrackerGame(std::string_view game) {
  struct TWord {
    std::string_view Ours, Theirs;
  };
  // Longest names first: "Omaha-5 Hi-Lo" before "Omaha-5" before "Omaha".
  static constexpr TWord kGames[] = {
      {"6+Hold'em", "6+ Hold'em"},
      {"Hold'em", "Hold'em"},
      {"Omaha-5 Hi-Lo", "5 Card Omaha Hi/Lo"},
      {"Omaha-5", "5 Card Omaha"},
      {"Omaha-6 Hi-Lo", "6 Card Omaha Hi/Lo"},
      {"Omaha-6", "6 Card Omaha"},
      {"Omaha Hi-Lo", "Omaha Hi/Lo"},
      {"Omaha", "Omaha"},
      {"Courchevel Hi-Lo", "Courchevel Hi/Lo"},
      {"Courchevel", "Courchevel"},
      {"Stud Hi-Lo", "7 Card Stud Hi/Lo"},
      {"Stud", "7 Card Stud"},
      {"Razz", "Razz"},
  };
  // A game matching no entry is written as Hold'em. The first suffix that matches wins, so
  // "6+Hold'em" must stay above "Hold'em", which it ends with.
  std::string name = "Hold'em";
  for (const TWord& word : kGames)
    if (game.ends_with(word.Ours)) {
      name = word.Theirs;
      break;
    }
  // A Cap Limit game is a No Limit game with a cap per player and hand.
  switch (GameLimitForm(game)) {
    case lfLimit: return name + " Limit";
    case lfPotLimit: return name + " Pot Limit";
    default: return name + " No Limit";
  }
}

// An explicit seat count wins. Otherwise the highest seat number picks the size: 7 gives 9 for
// flop games and 8 for stud, while stud above 8 falls through to 9 or 10.
int TableSize(const THistoryHand& hand, int maxSeats) {
  if (maxSeats > 0) return maxSeats;
  int highest = 0;
  for (const THistorySeat& seat : hand.Seats) highest = std::max(highest, seat.Number);
  // A stud table seats at most 8.
  if (IsStudGame(hand.Game) && highest <= 8) return 8;
  for (int size : {2, 6, 9})
    if (highest <= size) return size;
  return 10;
}

// Splits on single spaces; runs of spaces yield no empty words, so "Ah  Kd" gives two words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find(' ', from);
    if (end == std::string_view::npos) end = text.size();
    if (end > from) words.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return words;
}

// Joins words from `from` up to but not including `to`, clipping `to` to the word count; an empty
// range gives an empty string.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string text;
  for (size_t k = from; k < to && k < words.size(); ++k) text += (text.empty() ? "" : " ") + words[k];
  return text;
}

class TWriter {
 public:
  TWriter(const THistoryHand& hand, const TTrackerOptions& options)
      : FHand(hand), FOptions(options), FStud(IsStudGame(hand.Game)) {
    // Results are indexed by player as pointers into the hand, which must outlive the writer.
    // Awards are summed per player so the summary can show each player's total across all pots.
    for (const THistoryResult& result : hand.Results) FResults[result.Player] = &result;
    for (const THistoryEvent& event : hand.Events) {
      if (event.Kind == heAward) FCollected[event.Player] += event.Value;
      // Streets dealt on a second board are noted, so the first board's heading for that street
      // can say FIRST.
      if (event.Kind == heStreet && event.Board == 2) FSecondStreets.insert(event.Street);
    }
  }

  // Moves the text out, so each writer yields its text once.
  std::string Write() {
    Header();
    for (const THistoryEvent& event : FHand.Events) Event(event);
    Summary();
    return std::move(FText);
  }

 private:
  void Out(std::string line) { FText += line + "\r\n"; }
  std::string Money(Amount value) const { return FOptions.Currency + AmountToStr(value); }
  std::string AllIn(const THistoryEvent& e) const { return e.AllIn ? " and is all-in" : ""; }
  const THistoryResult* Result(const std::string& player) const {
    const auto found = FResults.find(player);
    return found == FResults.end() ? nullptr : found->second;
  }
  bool IsHero(const std::string& player) const {
    return !FOptions.Hero.empty() && player == FOptions.Hero;
  }

  void Header() {
    // A game whose name contains "6+" shows its ante on both sides of the stakes instead of the
    // blinds.
    std::string stakes = FHand.Game.find("6+") != std::string::npos
                             ? Money(FHand.Ante) + "/" + Money(FHand.Ante)
                             : Money(FHand.Small) + "/" + Money(FHand.Big);
    if (!FOptions.CurrencyCode.empty()) stakes += " " + FOptions.CurrencyCode;
    std::string when = FHand.DateTime;
    std::replace(when.begin(), when.end(), '-', '/');
    if (!FOptions.TimeZone.empty()) when += " " + FOptions.TimeZone;
    Out("PokerStars Hand #" + FHand.Number + ": " + TrackerGame(FHand.Game) + " (" + stakes +
        ") - " + when);
    std::string table = "Table '" + FHand.Table + "' " +
                        std::to_string(TableSize(FHand, FOptions.MaxSeats)) + "-max";
    for (const THistorySeat& seat : FHand.Seats)
      if (!FStud && seat.Player == FHand.Button)
        table += " Seat #" + std::to_string(seat.Number) + " is the button";
    Out(table);
    for (const THistorySeat& seat : FHand.Seats)
      Out("Seat " + std::to_string(seat.Number) + ": " + seat.Player + " (" + Money(seat.Stack) +
          " in chips)" + (seat.SittingOut ? " is sitting out" : ""));
  }

  // FBets holds each player's total put in this street and FMax the highest of them; calls and
  // raises are worded against these.
  void Bet(const std::string& player, Amount to) {
    FBets[player] = to;
    FMax = std::max(FMax, to);
  }

  void Event(const THistoryEvent& e) {
    const std::string& p = e.Player;
    switch (e.Kind) {
      case heAnte: Out(p + ": posts the ante " + Money(e.Value) + AllIn(e)); break;
      case heSmallBlind:
        FRoles[p] += " (small blind)";
        Out(p + ": posts small blind " + Money(e.Value) + AllIn(e));
        Bet(p, e.Value);
        break;
      case heBigBlind:
        FRoles[p] += " (big blind)";
        Out(p + ": posts big blind " + Money(e.Value) + AllIn(e));
        Bet(p, e.Value);
        break;
      case heBothBlinds:
        Out(p + ": posts small & big blinds " + Money(e.Value) + AllIn(e));
        // Only the part above the small blind counts as the player's bet, never below zero: with a
        // small blind of 1, posting 3 bets 2.
        Bet(p, std::max(e.Value - FHand.Small, Amount()));
        break;
      case heStraddle:
        Out(p + ": posts straddle " + Money(e.Value) + AllIn(e));
        Bet(p, e.Value);
        break;
      case heButtonBlind:
        Out(p + ": posts button blind " + Money(e.Value) + AllIn(e));
        Bet(p, e.Value);
        break;
      case heFold: Out(p + ": folds"); break;
      case heCheck: Out(p + ": checks"); break;
      case heCall:
        Out(p + ": calls " + Money(e.Value) + AllIn(e));
        // A call's value is what it adds, so it stacks on the player's earlier bet this street.
        Bet(p, FBets[p] + e.Value);
        break;
      case heBringIn:
        Out(p + ": brings in for " + Money(e.Value) + AllIn(e));
        Bet(p, e.Value);
        FBringIn = true;
        break;
      case heBet:
      case heRaise: Raise(e); break;
      case heStreet: Street(e); break;
      case heDealt: Dealt(e); break;
      case heRunTwice: break;
      case heRefund: Out("Uncalled bet (" + Money(e.Value) + ") returned to " + p); break;
      case heShowdown: Showdown(e); break;
      case heShows:
        Out(p + ": shows [" + e.Cards + "]");
        FShown.insert(p);
        break;
      case heAward: Award(e); break;
      // Rake gets no line here; it appears only in the summary's total line.
      case heRake: break;
      case heTimedOut: Out(p + " has timed out"); break;
    }
  }

  void Raise(const THistoryEvent& e) {
    const std::string& p = e.Player;
    // The first bet or raise on 3rd street after a bring-in completes it; later ones are worded as
    // ordinary raises.
    if (FBringIn && FStreet == hs3rd && !FCompleted) {
      FCompleted = true;
      Out(p + ": completes it to " + Money(e.Value) + AllIn(e));
    } else if (e.Kind == heBet || FMax.IsZero()) {
      Out(p + ": bets " + Money(e.Value) + AllIn(e));
    } else {
      // Worded as the increase over the highest bet: with a highest bet of 4, a raise to 12 gives
      // "raises 8 to 12".
      Out(p + ": raises " + Money(e.Value - FMax) + " to " + Money(e.Value) + AllIn(e));
    }
    Bet(p, e.Value);
  }

  std::string StreetName(THistoryStreet street, int board) const {
    static const std::map<THistoryStreet, std::string> kNames = {
        {hsFlop, "FLOP"},         {hsTurn, "TURN"},         {hsRiver, "RIVER"},
        {hs3rd, "3rd STREET"},    {hs4th, "4th STREET"},    {hs5th, "5th STREET"},
        {hs6th, "6th STREET"}};
    // Only the streets listed here have names; at() throws std::out_of_range for any other.
    const std::string name = kNames.at(street);
    if (board == 2) return "SECOND " + name;
    // The first board's street is marked FIRST only when a second board also dealt that street.
    if (FSecondStreets.contains(street)) return "FIRST " + name;
    return name;
  }

  void Street(const THistoryEvent& e) {
    // Pre-flop writes only the hole-cards heading and the hero's cards; FStreet and the bets
    // posted so far are left as they are.
    if (e.Street == hsPreFlop) {
      // Courchevel's first board card comes with the flop.
      if (!e.Cards.empty() || FStud) return;
      Out("*** HOLE CARDS ***");
      if (const THistoryResult* hero = Result(FOptions.Hero))
        Out("Dealt to " + hero->Player + " [" + hero->Cards + "]");
      return;
    }
    FStreet = e.Street;
    // Bets reset at each later street; 3rd street keeps what was posted before it.
    if (e.Street != hs3rd) {
      FBets.clear();
      FMax = Amount();
    }
    const std::vector<std::string> cards = Words(e.Cards);
    std::string line = "*** " + StreetName(e.Street, e.Board) + " ***";
    // The turn, and the river outside stud, put the newest card in brackets of its own: "Ah Kd 7c
    // 2s" gives "[Ah Kd 7c] [2s]".
    if (e.Street == hsTurn || (e.Street == hsRiver && !FStud)) {
      line += " [" + Join(cards, 0, cards.size() - 1) + "] [" + Join(cards, cards.size() - 1, cards.size()) + "]";
    } else if (!cards.empty()) {
      line += " [" + e.Cards + "]";
    }
    Out(line);
    // The seventh stud card is dealt face down: only the hero sees his.
    if (FStud && e.Street == hsRiver && cards.empty())
      if (const THistoryResult* hero = Result(FOptions.Hero)) {
        const std::vector<std::string> own = Words(hero->Cards);
        // The hero's seven cards show as the six already known plus the new one.
        if (own.size() == 7) Out("Dealt to " + hero->Player + " [" + Join(own, 0, 6) + "] [" + own[6] + "]");
      }
  }

  // A stud up card: the hero sees his down cards too.
  void Dealt(const THistoryEvent& e) {
    // The hero's earlier cards are the first ups.size() + 2 of his own cards. On 4th street, with
    // one earlier up card, that is his first 3. Others show only their earlier up cards.
    std::vector<std::string>& ups = FUpCards[e.Player];
    const THistoryResult* own = IsHero(e.Player) ? Result(e.Player) : nullptr;
    const std::string before =
        own ? Join(Words(own->Cards), 0, ups.size() + 2) : Join(ups, 0, ups.size());
    ups.push_back(e.Cards);
    // 3rd street shows all cards in one bracket; later streets put the new card in its own
    // bracket.
    if (FStreet == hs3rd)
      Out("Dealt to " + e.Player + " [" + (before.empty() ? "" : before + " ") + e.Cards + "]");
    else
      Out("Dealt to " + e.Player + " [" + before + "] [" + e.Cards + "]");
  }

  void Showdown(const THistoryEvent& e) {
    // Each board's showdown heading is written once; the shown hands are listed only under the
    // first heading.
    if (FShowdowns.contains(e.Board)) return;
    FShowdowns.insert(e.Board);
    const bool twice = !FHand.Board2.empty();
    Out(std::string("*** ") + (twice ? (e.Board == 2 ? "SECOND " : "FIRST ") : "") + "SHOW DOWN ***");
    if (FShowdowns.size() > 1) return;
    for (const THistoryResult& result : FHand.Results)
      if (result.Showdown) {
        Out(result.Player + ": shows [" + result.Cards + "] (" + result.Action + ")");
        FShown.insert(result.Player);
      }
  }

  void Award(const THistoryEvent& e) {
    // Pot 0 is the only pot, 1 the main pot and n the side pot n - 1: pot 3 becomes "side pot-2".
    std::string pot = e.Pot == 0 ? "pot" : e.Pot == 1 ? "main pot" : "side pot-" + std::to_string(e.Pot - 1);
    Out(e.Player + " collected " + Money(e.Value) + " from " + pot);
    FPotTotals[e.Pot] += e.Value;
    // An award not marked Won, to a player who has not shown, adds one "doesn't show hand" line
    // per player, however many pots he collects.
    if (!e.Won && !FShown.contains(e.Player) && !FMuckSaid.contains(e.Player)) {
      FMuckSaid.insert(e.Player);
      Out(e.Player + ": doesn't show hand");
    }
  }

  std::string Folded(THistoryStreet street) const {
    switch (street) {
      case hsPreFlop: return "folded before Flop";
      case hsFlop: return "folded on the Flop";
      case hsTurn: return "folded on the Turn";
      case hsRiver: return "folded on the River";
      case hs3rd: return "folded on the 3rd Street";
      case hs4th: return "folded on the 4th Street";
      case hs5th: return "folded on the 5th Street";
      case hs6th: return "folded on the 6th Street";
      default: return "folded";
    }
  }

  void Summary() {
    Out("*** SUMMARY ***");
    std::string total = "Total pot " + Money(FHand.Total);
    // The per-pot breakdown appears only with several pots, or when the single pot is numbered;
    // pots 0 and 1 both read as Main pot.
    if (FPotTotals.size() > 1 || (FPotTotals.size() == 1 && !FPotTotals.contains(0)))
      for (const auto& [pot, chips] : FPotTotals)
        total += (pot <= 1 ? " Main pot " : " Side pot-" + std::to_string(pot - 1) + " ") +
                 Money(chips) + ".";
    Out(total + " | Rake " + Money(FHand.Rake));
    if (!FHand.Board2.empty()) {
      Out("Hand was run twice");
      Out("FIRST Board [" + FHand.Board + "]");
      Out("SECOND Board [" + FHand.Board2 + "]");
    } else if (!FHand.Board.empty()) {
      Out("Board [" + FHand.Board + "]");
    }
    for (const THistoryResult& r : FHand.Results) {
      std::string line = "Seat " + std::to_string(r.Number) + ": " + r.Player;
      if (!FStud && r.Player == FHand.Button) line += " (button)";
      if (const auto role = FRoles.find(r.Player); role != FRoles.end()) line += role->second;
      const auto won = FCollected.find(r.Player);
      const Amount collected = won == FCollected.end() ? Amount() : won->second;
      // Each seat gets one outcome, checked in this order: folded, showed and won, showed and
      // lost, collected without showing, else mucked.
      if (r.FoldedOn != hsNone)
        line += " " + Folded(r.FoldedOn);
      else if (r.Showdown && collected > Amount())
        line += " showed [" + r.Cards + "] and won (" + Money(collected) + ") with " + r.Action;
      else if (r.Showdown)
        line += " showed [" + r.Cards + "] and lost with " + r.Action;
      else if (collected > Amount())
        line += " collected (" + Money(collected) + ")";
      else
        line += " mucked";
      Out(line);
    }
  }

  const THistoryHand& FHand;
  const TTrackerOptions& FOptions;
  const bool FStud;
  std::string FText;
  std::map<std::string, const THistoryResult*> FResults;
  std::map<std::string, Amount> FCollected;
  std::map<std::string, std::string> FRoles;
  std::map<std::string, std::vector<std::string>> FUpCards;
  std::map<int, Amount> FPotTotals;
  std::set<THistoryStreet> FSecondStreets;
  std::set<int> FShowdowns;
  std::set<std::string> FShown, FMuckSaid;
  std::map<std::string, Amount> FBets;  // this street, by player
  Amount FMax;
  // FStreet holds the last street heading written; it starts at pre-flop, which Street() never
  // stores.
  THistoryStreet FStreet = hsPreFlop;
  // Whether a bring-in was posted and whether it has been completed, so only the first 3rd-street
  // raise after it completes.
  bool FBringIn = false, FCompleted = false;
};

}  // namespace

TTrackerHand ExportTrackerHand(std::string_view history, const TLangReader& langText,
                               const TTrackerOptions& options) {
  TTrackerHand out;
  const THistoryRead read = ReadHandHistory(history, langText);
  // A history that does not parse, or parses to no known game, gives an error and no text.
  if (!read.Error.empty()) {
    out.Error = "The hand cannot be exported: " + read.Error;
    return out;
  }
  if (read.Hand.Game.empty()) {
    out.Error = "The hand cannot be exported: unknown game \"" + read.Hand.Caption + "\"";
    return out;
  }
  out.Text = TWriter(read.Hand, options).Write();
  return out;
}

}  // namespace q7
