/*
 * Reads back one written hand history. ReadHandHistory cuts the text into lines and hands each to
 * a TReader until a line fails. The reader tries each line against an ordered, cached list of
 * language-0 texts, each paired with a function that turns the placeholder values into header
 * fields, seats or events. MatchPattern splits a text into literal and placeholder segments and
 * matches them recursively. After the summary header, lines are read as stats or seat results
 * instead. Finish then tags showdowns, awards and rake with their board.
 */
#include "table/HistoryReader.h"

#include <algorithm>
#include <functional>

#include "core/AmountText.h"
#include "core/GameNames.h"

namespace q7 {
namespace {

// Either a literal run of text or a placeholder, never both; Placeholder is the digit minus one.
struct TSegment {
  std::string_view Literal;
  int Placeholder = -1;  // 0 for %1%; -1 for a literal
};

// Splits at each %d% with d from 1 to 9; any other '%' stays inside the literal. Example: "%1%
// calls %2%" gives placeholder 0, literal " calls ", placeholder 1. Adjacent placeholders get no
// literal between them.
std::vector<TSegment> Segments(std::string_view pattern) {
  std::vector<TSegment> out;
  size_t from = 0;
  for (size_t at = 0;;) {
    const size_t mark = pattern.find('%', at);
    if (mark == std::string_view::npos) break;
    // mark + 2 < size makes sure both characters after the '%' exist before they are read.
    if (mark + 2 < pattern.size() && pattern[mark + 1] >= '1' && pattern[mark + 1] <= '9' &&
        pattern[mark + 2] == '%') {
      if (mark > from) out.push_back({pattern.substr(from, mark - from)});
      out.push_back({{}, pattern[mark + 1] - '1'});
      from = at = mark + 3;
    } else {
      at = mark + 1;
    }
  }
  // The text after the last placeholder becomes the final literal. An empty pattern yields no
  // segments, and that matches only an empty line.
  if (from < pattern.size()) out.push_back({pattern.substr(from)});
  return out;
}

// Matches segments from index on against what is left of line and stores each placeholder's text
// at its number. It succeeds only when the whole line is used up.
bool MatchFrom(const std::vector<TSegment>& segments, size_t index, std::string_view line,
               std::vector<std::string>& values) {
  if (index == segments.size()) return line.empty();
  const TSegment& segment = segments[index];
  if (segment.Placeholder < 0) {
    if (!line.starts_with(segment.Literal)) return false;
    return MatchFrom(segments, index + 1, line.substr(segment.Literal.size()), values);
  }
  // Grows values on demand, so a pattern that uses %3% but not %2% leaves an empty string at index
  // 1.
  const auto keep = [&](std::string_view value) {
    if (values.size() <= static_cast<size_t>(segment.Placeholder))
      values.resize(static_cast<size_t>(segment.Placeholder) + 1);
    values[static_cast<size_t>(segment.Placeholder)] = std::string(value);
  };
  // A placeholder that ends the pattern takes all the rest of the line, possibly empty.
  if (index + 1 == segments.size()) {
    keep(line);
    return true;
  }
  // The shortest value after which the rest matches.
  const std::string_view next = segments[index + 1].Literal;
  for (size_t at = line.find(next); at != std::string_view::npos; at = line.find(next, at + 1)) {
    keep(line.substr(0, at));
    if (MatchFrom(segments, index + 1, line.substr(at), values)) return true;
  }
  return false;
}

// The history's street names (language 0 stage names for the summary).
constexpr std::pair<std::string_view, THistoryStreet> kStageKeys[] = {
    {"HHEndPreFlop", hsPreFlop}, {"HHEndFlop", hsFlop},       {"HHEndTurn", hsTurn},
    {"HHEndRiver", hsRiver},     {"HHEndStreet3", hs3rd},     {"HHEndStreet4", hs4th},
    {"HHEndStreet5", hs5th},     {"HHEndStreet6", hs6th}};

// "[Kd]" gives "Kd"; text without both brackets comes back unchanged.
std::string Unbracket(std::string_view text) {
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

// Keeps the hand being built across lines. FInSummary switches Line to summary parsing, and
// FSecondBoard tags later streets as board 2.
class TReader {
 public:
  explicit TReader(const TLangReader& langText) : FLang(langText) {}

  // Returns an empty string on success, otherwise the error text. Empty lines are skipped, and the
  // first reader whose text matches takes the line.
  std::string Line(std::string_view line) {
    if (line.empty()) return {};
    if (FInSummary) return SummaryLine(line);
    for (const auto& [pattern, read] : Readers())
      if (auto values = MatchPattern(pattern, line)) {
        // A site's text may leave a value out: it reads as empty.
        values->resize(std::max<size_t>(values->size(), 9));
        read(*values);
        return {};
      }
    return "cannot read the line \"" + std::string(line) + "\"";
  }

  // Each showdown decides the board for itself and for the awards and rake after it, until the
  // next showdown. It is 2 only when its cards equal the second board and differ from the first.
  THistoryHand Finish() {
    // Showdowns (and their awards) of the second board show its cards.
    int board = 1;
    for (THistoryEvent& event : FHand.Events) {
      if (event.Kind == heShowdown)
        board = !FHand.Board2.empty() && event.Cards == FHand.Board2 && event.Cards != FHand.Board
                    ? 2
                    : 1;
      if (event.Kind == heShowdown || event.Kind == heAward || event.Kind == heRake)
        event.Board = board;
    }
    // Leaves FHand moved-from; ReadHandHistory calls this once, after the last line.
    return std::move(FHand);
  }

 private:
  using TValues = std::vector<std::string>;
  using TRead = std::function<void(const TValues&)>;

  // Every key is looked up in language 0, the language the history was written in.
  std::string Text(std::string_view key) const { return FLang(key, 0); }
  std::optional<TValues> Match(std::string_view key, std::string_view line) const {
    return MatchPattern(Text(key), line);
  }
  static Amount Money(const std::string& text) { return StrToAmount(text); }

  // v[0] is the player and v[1] the amount; an empty list gives an event with neither.
  void Add(THistoryEventKind kind, const TValues& v, bool allIn = false) {
    THistoryEvent event;
    event.Kind = kind;
    event.Player = v.empty() ? "" : v[0];
    if (v.size() > 1) event.Value = Money(v[1]);
    event.AllIn = allIn;
    FHand.Events.push_back(std::move(event));
  }
  void Street(THistoryStreet street, std::string cards) {
    THistoryEvent event;
    event.Kind = heStreet;
    event.Street = street;
    event.Cards = std::move(cards);
    event.Board = FSecondBoard ? 2 : 1;
    FHand.Events.push_back(std::move(event));
  }
  // "Main Pot", "Side Pot 2", "Hi Pot" ...: 0 the only pot, 1 the main pot,
  // n + 1 side pot n.
  int PotNumber(std::string_view name) const {
    for (const char* half : {"", "Hi", "Lo"}) {
      if (name == Text(std::string("DealerPot") + half)) return 0;
      if (name == Text(std::string("DealerMainPot") + half)) return 1;
      const std::string side = Text(std::string("DealerSidePot") + half) + " ";
      if (name.starts_with(side)) return 1 + std::atoi(std::string(name.substr(side.size())).c_str());
    }
    return 0;
  }
  // v[0] player, v[1] pot name, v[2] amount, v[3] hand description; Line's padding makes v[3]
  // present, possibly empty.
  void Award(const TValues& v, bool won) {
    THistoryEvent event;
    event.Kind = heAward;
    event.Player = v[0];
    event.Pot = PotNumber(v[1]);
    event.Value = Money(v[2]);
    event.Won = won;
    if (v.size() > 3) event.Hand = v[3];
    FHand.Events.push_back(std::move(event));
  }
  // The ante is cut off first so the slash parse sees only the blinds. Example "Blinds 1/2 Ante
  // 1": Ante 1, Small is the text between the first blank and the slash (1), Big is the text after
  // the slash (2).
  void Stakes(std::string_view text) {
    // "Blinds 1/2 Ante 1" or "Stakes 2/4".
    const std::string ante = " " + Text("HHAnte") + " ";
    if (const size_t at = text.find(ante); at != std::string_view::npos) {
      FHand.Ante = Money(std::string(text.substr(at + ante.size())));
      text = text.substr(0, at);
    }
    const std::string stakes = Text("HHStakes") + " ";
    FHand.FixedLimit = text.starts_with(stakes);
    const size_t blank = text.find(' '), slash = text.find('/');
    // Without a blank or a slash, Small and Big stay unset.
    if (blank == std::string_view::npos || slash == std::string_view::npos) return;
    FHand.Small = Money(std::string(text.substr(blank + 1, slash - blank - 1)));
    FHand.Big = Money(std::string(text.substr(slash + 1)));
  }
  // Game stays empty unless some mixable game's language-0 caption equals v[0]. The capped form
  // has the cap in v[2] and the stakes in v[3], the plain form has the stakes in v[2].
  void Game(const TValues& v, bool cap) {
    FHand.Caption = v[0];
    for (int index = 0; index < kMixableGameCount; ++index)
      if (GameCaption(GameName(index), 0, FLang) == v[0]) FHand.Game = GameName(index);
    if (cap) FHand.Cap = Money(v[2]);
    Stakes(v[cap ? 3 : 2]);
  }
  // v[0] seat number, v[1] player, v[2] stack.
  void Seat(const TValues& v, bool out) {
    FHand.Seats.push_back({std::atoi(v[0].c_str()), v[1], Money(v[2]), out});
  }

  // A line goes to the first text it matches, so a text listed earlier wins over any later one
  // that also fits.
  const std::vector<std::pair<std::string, TRead>>& Readers() {
    if (!FReaders.empty()) return FReaders;
    // Each line is tried against the texts in this order (the all-in forms
    // before the plain ones), each text read once.
    auto add = [&](const std::string& key, TRead read) {
      FReaders.emplace_back(Text(key), std::move(read));
    };
    add("HHHand", [&](const TValues& v) {
      // Keeps what precedes the first '-'; with no '-', find gives npos and the whole value is
      // kept.
      FHand.Number = v[0].substr(0, v[0].find('-'));
      FHand.DateTime = v.size() > 1 ? v[1] : "";
    });
    add("HHGameCL", [&](const TValues& v) { Game(v, true); });
    add("HHGame", [&](const TValues& v) { Game(v, false); });
    add("HHSite", [&](const TValues& v) { FHand.Site = v[0]; });
    add("HHTable", [&](const TValues& v) { FHand.Table = v[0]; });
    add("HHSeatOut", [&](const TValues& v) { Seat(v, true); });
    add("HHSeatWait", [&](const TValues& v) { Seat(v, true); });
    add("HHSeat", [&](const TValues& v) { Seat(v, false); });
    add("HHHasButton", [&](const TValues& v) { FHand.Button = v[0]; });
    constexpr std::pair<const char*, THistoryEventKind> kPosts[] = {
        {"HHPostsAnte", heAnte},         {"HHPostsSBBB", heBothBlinds},
        {"HHPostsSB", heSmallBlind},     {"HHPostsBB6", heButtonBlind},
        {"HHPostsBB", heBigBlind},       {"HHPostsStraddle", heStraddle},
        {"HHCalls", heCall},             {"HHBets", heBet},
        {"HHRaises", heRaise},           {"HHBringsIn", heBringIn}};
    for (const auto& [key, kind] : kPosts) {
      // Copied into a plain variable so each lambda can capture the kind by value.
      const THistoryEventKind k = kind;
      add(std::string(key) + "AllIn", [this, k](const TValues& v) { Add(k, v, true); });
      add(key, [this, k](const TValues& v) { Add(k, v); });
    }
    // A fold that shows adds two events, the fold and then the show. The show's Value is reset
    // because v[1] holds cards, not money.
    add("DealerShowsFold", [&](const TValues& v) {
      Add(heFold, v);
      Add(heShows, v);
      FHand.Events.back().Value = Amount();
      FHand.Events.back().Cards = Unbracket(v[1]);
    });
    add("HHFolds", [&](const TValues& v) { Add(heFold, v); });
    add("HHChecks", [&](const TValues& v) { Add(heCheck, v); });
    add("DealerHasTimedOut", [&](const TValues& v) { Add(heTimedOut, v); });
    add("HHHoleCards", [&](const TValues&) { Street(hsPreFlop, ""); });
    // Courchevel's first board card, before the first betting round.
    add("HHPreFlop", [&](const TValues& v) { Street(hsPreFlop, v[0]); });
    add("HHFlop", [&](const TValues& v) { Street(hsFlop, v[0]); });
    add("HHTurn", [&](const TValues& v) { Street(hsTurn, v[0]); });
    add("HHRiver", [&](const TValues& v) { Street(hsRiver, v[0]); });
    add("HH3rdStreet", [&](const TValues&) { Street(hs3rd, ""); });
    add("HH4thStreet", [&](const TValues&) { Street(hs4th, ""); });
    add("HH5thStreet", [&](const TValues&) { Street(hs5th, ""); });
    add("HH6thStreet", [&](const TValues&) { Street(hs6th, ""); });
    // v[1] is cards, so the Value that Add read from it is reset.
    add("HHDealt", [&](const TValues& v) {
      Add(heDealt, v);
      FHand.Events.back().Value = Amount();
      FHand.Events.back().Cards = Unbracket(v[1]);
    });
    // From here on, Street tags every street as the second board.
    add("HHRunTwice", [&](const TValues&) {
      FSecondBoard = true;
      Add(heRunTwice, {});
    });
    add("HHRefunded", [&](const TValues& v) { Add(heRefund, v); });
    // Cards keeps v[1] as written; Finish compares it with the summary's boards.
    add("HHShowDown", [&](const TValues& v) {
      Add(heShowdown, {});
      FHand.Events.back().Cards = v[1];
    });
    // This form carries no cards, so Cards stays empty.
    add("HHShowDown7", [&](const TValues&) { Add(heShowdown, {}); });
    add("DealerShows", [&](const TValues& v) {
      Add(heShows, v);
      FHand.Events.back().Value = Amount();
      FHand.Events.back().Cards = Unbracket(v[1]);
    });
    add("DealerWinsHand", [&](const TValues& v) { Award(v, true); });
    add("DealerSplits", [&](const TValues& v) { Award(v, true); });
    add("DealerWins", [&](const TValues& v) { Award(v, false); });
    // v[0] the rake, v[1] the pot's total; no player.
    add("HHRakePlayers", [&](const TValues& v) {
      THistoryEvent event;
      event.Kind = heRake;
      event.Value = Money(v[0]);
      event.Total = Money(v[1]);
      FHand.Events.push_back(std::move(event));
    });
    // Every later line goes to SummaryLine.
    add("HHSummary", [&](const TValues&) { FInSummary = true; });
    return FReaders;
  }

  std::string SummaryLine(std::string_view line) {
    if (auto v = Match("HHSummaryStats", line)) {
      const std::string& boards = (*v)[0];
      // Two boards are written back to back, "[..][..]"; split + 1 keeps the first closing bracket
      // with the first board. Example "[Ah Kd 2c 7s 9h][Ah Kd 2c Qs 5d]" gives Board "Ah Kd 2c 7s
      // 9h" and Board2 "Ah Kd 2c Qs 5d".
      const size_t split = boards.find("][");
      FHand.Board = Unbracket(boards.substr(0, split == std::string::npos ? boards.size() : split + 1));
      if (split != std::string::npos) FHand.Board2 = Unbracket(boards.substr(split + 1));
      FHand.Players = std::atoi((*v)[2].c_str());
      FHand.Pots = std::atoi((*v)[3].c_str());
      FHand.Total = Money((*v)[4]);
      FHand.Rake = Money((*v)[5]);
      return {};
    }
    // "Seat 1: ann (+18) [Qh Qd] Showdown with a Pair of Queens"
    const size_t close = line.find(") [");
    const size_t end = close == std::string_view::npos ? close : line.find("] ", close);
    const auto head = close == std::string_view::npos
                          ? std::nullopt
                          : Match("HHSeat", line.substr(0, close + 1));
    if (!head || end == std::string_view::npos)
      return "cannot read the summary line \"" + std::string(line) + "\"";
    THistoryResult result;
    result.Number = std::atoi((*head)[0].c_str());
    result.Player = (*head)[1];
    result.Net = Money((*head)[2]);
    // close + 3 skips ") ["; the cards end at the "] " found after it.
    result.Cards = std::string(line.substr(close + 3, end - close - 3));
    std::string_view action = line.substr(end + 2);
    constexpr std::string_view kShowdown = "Showdown with ";
    if (action.starts_with(kShowdown)) {
      result.Showdown = true;
      action.remove_prefix(kShowdown.size());
    }
    result.Action = std::string(action);
    result.WonWithoutShowdown = action == Text("HHWithoutShowdown");
    // The folded street's stage name is compared with each language-0 stage text; no match leaves
    // hsNone.
    if (auto folded = Match("HHFolded", action))
      for (const auto& [key, street] : kStageKeys)
        if ((*folded)[0] == Text(key)) result.FoldedOn = street;
    FHand.Results.push_back(std::move(result));
    return {};
  }

  const TLangReader& FLang;
  std::vector<std::pair<std::string, TRead>> FReaders;
  THistoryHand FHand;
  bool FInSummary = false;
  bool FSecondBoard = false;
};

}  // namespace

// The pattern is split into segments again on every call.
std::optional<std::vector<std::string>> MatchPattern(std::string_view pattern,
                                                     std::string_view line) {
  std::vector<std::string> values;
  if (!MatchFrom(Segments(pattern), 0, line, values)) return std::nullopt;
  return values;
}

// Handles both "\n" and "\r\n" endings, and a trailing newline adds no empty last line. On the
// first error it returns before Finish, so Hand stays default.
THistoryRead ReadHandHistory(std::string_view text, const TLangReader& langText) {
  THistoryRead read;
  TReader reader(langText);
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (line.ends_with('\r')) line.remove_suffix(1);
    from = end + 1;
    read.Error = reader.Line(line);
    if (!read.Error.empty()) return read;
  }
  read.Hand = reader.Finish();
  // A text without a hand header leaves Number empty and counts as no hand.
  if (read.Hand.Number.empty()) read.Error = "no hand in the text";
  return read;
}

}  // namespace q7
