/*
 * Records each table packet as one text line instead of sending it, so tests can read back what a
 * game would have sent. Every Send method formats its arguments with TLine: the command, then the
 * target as Type:Table or player@Type:Table, then name=value pairs. It passes the line to Record,
 * which appends it under FLock. Snapshot copies the lines, Take removes them, Clear drops them,
 * and Of filters a snapshot by command. PlayerLanguage and PlayerActivity answer from the
 * Languages and Activity maps instead of recording, except that PlayerActivity also records a Ping
 * line.
 */
#include "support/RecordingTablePackets.h"

#include <utility>

#include "core/AmountText.h"

namespace q7::test {

namespace {

// Builds one record line: the command, where it goes, then name=value pairs.
class TLine {
 public:
  // Head for a table-wide packet: with Type "Ring" and Table "T1", a "Deal" line starts "Deal
  // Ring:T1".
  TLine(std::string_view command, const TTableAddress& t) : FText(command) {
    FText += ' ';
    FText += Where(t);
  }
  // Head for a packet to one player: player "p1" at Ring:T1 gives "Clear p1@Ring:T1".
  TLine(std::string_view command, std::string_view player, const TTableAddress& t)
      : FText(command) {
    FText += ' ';
    FText += player;
    FText += '@';
    FText += Where(t);
  }
  // The head is given whole, for packets addressed to a tournament, a game or a player rather than
  // to a table.
  explicit TLine(std::string_view head) : FText(head) {}

  // Every other overload ends here and appends " name=value"; values are appended as they are,
  // with no quoting.
  TLine& operator()(std::string_view name, std::string_view value) {
    FText += ' ';
    FText += name;
    FText += '=';
    FText += value;
    return *this;
  }
  // Without this overload a string literal would pick the bool overload, because the built-in
  // pointer-to-bool conversion ranks above the user-defined conversion to string_view.
  TLine& operator()(std::string_view name, const char* value) {
    return (*this)(name, std::string_view(value));
  }
  TLine& operator()(std::string_view name, const std::string& value) {
    return (*this)(name, std::string_view(value));
  }
  // int and int64_t each have an exact overload, so an integer argument never has to choose among
  // conversions to the bool, Amount or string overloads.
  TLine& operator()(std::string_view name, int64_t value) {
    return (*this)(name, std::to_string(value));
  }
  TLine& operator()(std::string_view name, int value) {
    return (*this)(name, std::to_string(value));
  }
  // Amounts are written as AmountToStr text, so a line shows the amount form that the rest of the
  // code prints.
  TLine& operator()(std::string_view name, Amount value) {
    return (*this)(name, AmountToStr(value));
  }
  // Booleans are written as Yes or No, never as 1 or 0.
  TLine& operator()(std::string_view name, bool value) {
    return (*this)(name, value ? "Yes" : "No");
  }
  TLine& operator()(std::string_view name, const TLangTexts& texts) {
    return (*this)(name, Lang(texts));
  }
  // Moves the text out, so each TLine gives its text once; a second call returns a moved-from
  // string.
  std::string Text() { return std::move(FText); }

  static std::string Where(const TTableAddress& t) { return t.Type + ":" + t.Table; }
  // Gives one text when every language has the same text, otherwise all texts joined by '|' in
  // language order: {"Hi","Hi"} gives "Hi" and {"Hi","Salut"} gives "Hi|Salut". It reads texts[0],
  // so at least one text is needed.
  static std::string Lang(const TLangTexts& texts) {
    bool same = true;
    for (const auto& text : texts) same = same && text == texts[0];
    if (same) return texts[0];
    std::string all;
    for (size_t i = 0; i < texts.size(); ++i) all += (i ? "|" : "") + texts[i];
    return all;
  }
  // Writes a comma-separated list, with the element form chosen at compile time. Bools become Yes
  // or No, seat amounts become seat:amount, and strings are written as they are. Anything else
  // goes through std::to_string: {1,2,3} gives "1,2,3" and an empty span gives "".
  template <class T>
  static std::string List(std::span<const T> items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) text += ',';
      if constexpr (std::is_same_v<T, bool>) {
        text += items[i] ? "Yes" : "No";
      } else if constexpr (std::is_same_v<T, TSeatAmount>) {
        text += std::to_string(items[i].Seat) + ":" + AmountToStr(items[i].Value);
      } else if constexpr (std::is_same_v<T, std::string>) {
        text += items[i];
      } else {
        text += std::to_string(items[i]);
      }
    }
    return text;
  }

 private:
  std::string FText;
};

// Lets a std::array of any size reach TLine::List; a span parameter alone cannot deduce T from an
// array argument, because deduction ignores conversions.
template <class T, size_t N>
std::string List(const std::array<T, N>& items) {
  return TLine::List(std::span<const T>(items));
}

}  // namespace

// Copies under the lock, so callers read a stable list while the game keeps recording.
std::vector<std::string> TRecordingTablePackets::Snapshot() const {
  TLock lock(FLock);
  return FLines;
}

// Empties the record and returns what it held in one locked step, so no line is lost or read twice
// between reading and clearing.
std::vector<std::string> TRecordingTablePackets::Take() {
  TLock lock(FLock);
  return std::exchange(FLines, {});
}

// Matches the command word followed by a space. Of("Table") finds "Table Ring:T1 ..." but not
// "TableGame ..." or "TableHeader ...". A line that is only the command word is never found.
// Filtering runs on a snapshot, outside the lock.
std::vector<std::string> TRecordingTablePackets::Of(std::string_view command) const {
  std::vector<std::string> found;
  for (auto& line : Snapshot()) {
    if (line.size() > command.size() && line.compare(0, command.size(), command) == 0 &&
        line[command.size()] == ' ')
      found.push_back(line);
  }
  return found;
}

void TRecordingTablePackets::Clear() {
  TLock lock(FLock);
  FLines.clear();
}

// Each Send method comes through here, so lines keep the order in which their calls took FLock.
void TRecordingTablePackets::Record(std::string line) {
  TLock lock(FLock);
  FLines.push_back(std::move(line));
}

// Seats are written in the order given, comma separated.
void TRecordingTablePackets::SendDeal(const TTableAddress& t, std::span<const int> seats) {
  Record(TLine("Deal", t)("Seats", TLine::List(seats)).Text());
}
void TRecordingTablePackets::SendDealer(const TTableAddress& t, int dealer) {
  Record(TLine("Dealer", t)("Dealer", dealer).Text());
}
void TRecordingTablePackets::SendHotSeat(const TTableAddress& t, int seat) {
  Record(TLine("HotSeat", t)("Seat", seat).Text());
}
void TRecordingTablePackets::SendSpecialSeat(const TTableAddress& t, int seat) {
  Record(TLine("SpecialSeat", t)("Seat", seat).Text());
}
// All seven card slots are written, whatever they hold.
void TRecordingTablePackets::SendCards(const TTableAddress& t, const std::array<int, 7>& cards,
                                       int seat) {
  Record(TLine("Cards", t)("Cards", List(cards))("Seat", seat).Text());
}
void TRecordingTablePackets::SendPreFlop(const TTableAddress& t, int board1) {
  Record(TLine("PreFlop", t)("Board1", board1).Text());
}
void TRecordingTablePackets::SendFlop(const TTableAddress& t, int stage, bool courchevel,
                                      int board1, int board2, int board3) {
  Record(TLine("Flop", t)("Stage", stage)("Courchevel", courchevel)("Board1", board1)(
             "Board2", board2)("Board3", board3)
             .Text());
}
void TRecordingTablePackets::SendTurn(const TTableAddress& t, int stage, int board4) {
  Record(TLine("Turn", t)("Stage", stage)("Board4", board4).Text());
}
void TRecordingTablePackets::SendRiver(const TTableAddress& t, int stage, int board5) {
  Record(TLine("River", t)("Stage", stage)("Board5", board5).Text());
}
// All eight slots of the street's cards are written.
void TRecordingTablePackets::SendStreet(const TTableAddress& t, int street,
                                        const std::array<int, 8>& cards) {
  Record(TLine("Street", t)("Street", street)("Cards", List(cards)).Text());
}
void TRecordingTablePackets::SendBet(const TTableAddress& t, Amount bet, int seat) {
  Record(TLine("Bet", t)("Bet", bet)("Seat", seat).Text());
}
void TRecordingTablePackets::SendActionChips(const TTableAddress& t, std::string_view sound,
                                             int timeMs, Amount chips, int seat, int action1,
                                             int action2) {
  Record(TLine("ActionChips", t)("Sound", sound)("Time", timeMs)("Chips", chips)("Seat", seat)(
             "Action1", action1)("Action2", action2)
             .Text());
}
// Each seat amount is written as seat:amount, so seats 2 and 5 give "2:x,5:y", where x and y are
// the AmountToStr texts.
void TRecordingTablePackets::SendBetCollection(const TTableAddress& t, int pot,
                                               std::span<const TSeatAmount> seats) {
  Record(TLine("BetCollection", t)("Pot", pot)("Seats", TLine::List(seats)).Text());
}
void TRecordingTablePackets::SendPotRake(const TTableAddress& t, int pot, Amount value,
                                         Amount total, Amount rake) {
  Record(TLine("PotRake", t)("Pot", pot)("Value", value)("Total", total)("Rake", rake).Text());
}
// Winners use the same seat:amount form as the bet collection.
void TRecordingTablePackets::SendPotAward(const TTableAddress& t, int pot, int board,
                                          std::span<const TSeatAmount> winners) {
  Record(TLine("PotAward", t)("Pot", pot)("Board", board)("Seats", TLine::List(winners)).Text());
}
void TRecordingTablePackets::SendTotal(const TTableAddress& t, Amount total) {
  Record(TLine("Total", t)("Total", total).Text());
}
void TRecordingTablePackets::SendTimeLeft(const TTableAddress& t, int seat, int seconds,
                                          bool beep) {
  Record(TLine("TimeLeft", t)("Seat", seat)("Time", seconds)("Beep", beep).Text());
}
void TRecordingTablePackets::SendStraddleLive(const TTableAddress& t, bool live) {
  Record(TLine("StraddleLive", t)("Live", live).Text());
}
void TRecordingTablePackets::SendRunItTwice(const TTableAddress& t, std::span<const bool> seats) {
  Record(TLine("RunItTwice", t)("Seats", TLine::List(seats)).Text());
}
void TRecordingTablePackets::SendSuspendChat(const TTableAddress& t, bool suspend) {
  Record(TLine("SuspendChat", t)("Suspend", suspend).Text());
}
void TRecordingTablePackets::SendTableHeader(const TTableAddress& t, std::string_view hand) {
  Record(TLine("TableHeader", t)("Hand", hand).Text());
}
void TRecordingTablePackets::SendHistory(const TTableAddress& t, std::string_view hand,
                                         const TLangTexts& text) {
  Record(TLine("History", t)("Hand", hand)("Text", text).Text());
}
// Name and Cards go through the free List, so they are std::arrays. Each other replay field picks
// the TLine overload of its own type.
void TRecordingTablePackets::SendReplay(const TTableAddress& t, const TReplayRec& replay) {
  Record(TLine("Replay", t)("Hand", replay.Hand)("Game", replay.Game)("Board", replay.Board)(
             "Dealer", replay.Dealer)("Pots", replay.Pots)("Total", replay.Total)(
             "Rake", replay.Rake)("Name", List(replay.Name))("Cards", List(replay.Cards))
             .Text());
}

// Records only the length of the state text in characters, not its content, so a line shows that a
// table state went out and how large it was.
void TRecordingTablePackets::SendTable(const TTableAddress& t, std::string_view stateLines,
                                       bool closed) {
  Record(TLine("Table", t)("Lines", std::to_string(stateLines.size()))("Closed", closed).Text());
}
void TRecordingTablePackets::SendTableGame(const TTableAddress& t, std::string_view game,
                                           std::string_view limit, bool straddle) {
  Record(TLine("TableGame", t)("Game", game)("Limit", limit)("Straddle", straddle).Text());
}
void TRecordingTablePackets::SendTableImage(const TTableAddress& t, std::string_view graphic) {
  Record(TLine("TableImage", t)("Graphic", graphic).Text());
}
void TRecordingTablePackets::SendTableBanners(const TTableAddress& t, const TLangTexts& left,
                                              const TLangTexts& middle, const TLangTexts& right) {
  Record(TLine("TableBanners", t)("Left", left)("Middle", middle)("Right", right).Text());
}
// Seated and Waiting are wrapped in spans for TLine::List; Position and Other go through the value
// overloads.
void TRecordingTablePackets::SendTableMessage(const TTableAddress& t,
                                              const TTableMessageTexts& texts) {
  Record(TLine("TableMessage", t)("Seated", TLine::List(std::span(texts.Seated)))(
             "Waiting", TLine::List(std::span(texts.Waiting)))("Position", texts.Position)(
             "Other", texts.Other)
             .Text());
}
void TRecordingTablePackets::SendReserve(const TTableAddress& t, std::string_view player,
                                         int seat) {
  Record(TLine("Reserve", t)("Player", player)("Seat", seat).Text());
}
void TRecordingTablePackets::SendLevelTimer(const TTableAddress& t, int level, int timerSeconds,
                                            bool pause) {
  Record(TLine("LevelTimer", t)("Level", level)("Timer", timerSeconds)("Pause", pause).Text());
}
void TRecordingTablePackets::SendEndBreak(const TTableAddress& t, const TLangTexts& caption) {
  Record(TLine("EndBreak", t)("Caption", caption).Text());
}
// Keeps only the first language's lines, joined by ';': {"a","b"} gives Line=a;b. The lines of
// every other language are not recorded.
void TRecordingTablePackets::SendObserverStats(
    const TTableAddress& t, const std::array<std::vector<std::string>, kTableLanguages>& lines) {
  std::string text;
  for (const std::string& line : lines[0]) text += (text.empty() ? "" : ";") + line;
  Record(TLine("ObserverStats", t)("Line", text).Text());
}
void TRecordingTablePackets::SendICMChop(const TTableAddress& t, std::span<const bool> seats,
                                         const TLangTexts& caption) {
  Record(TLine("ICMChop", t)("Seats", TLine::List(seats))("Caption", caption).Text());
}
void TRecordingTablePackets::SendChat(const TTableAddress& t, std::string_view color,
                                      std::string_view title, bool chips, const TLangTexts& player,
                                      const TLangTexts& text) {
  Record(TLine("Chat", t)("Color", color)("Title", title)("Chips", chips)("Player", player)("Text",
                                                                                            text)
             .Text());
}
// Tournament packets carry no table address; the head is the command and the tournament name.
void TRecordingTablePackets::SendTournamentChat(std::string_view tournament, std::string_view color,
                                                const TLangTexts& player, const TLangTexts& text,
                                                bool toHistory) {
  Record(TLine("TournamentChat " + std::string(tournament))("Color", color)("Player", player)(
             "Text", text)("ToHistory", toHistory)
             .Text());
}
// Recorded under the command TableInfo, not the method's name, so Of("TableInfo") finds it.
void TRecordingTablePackets::BroadcastTournamentInfo(std::string_view tournament) {
  Record(TLine("TableInfo " + std::string(tournament)).Text());
}
// The head takes the Type:Game form of a table address, although the parameters come game first.
void TRecordingTablePackets::SendCurrentGamePlayers(std::string_view game, std::string_view type) {
  Record(TLine("CurrentGamePlayers " + std::string(type) + ":" + std::string(game)).Text());
}
void TRecordingTablePackets::SendCurrentGameWaiting(std::string_view game, std::string_view type) {
  Record(TLine("CurrentGameWaiting " + std::string(type) + ":" + std::string(game)).Text());
}

// Buttons goes through the free List, so it is a std::array; each other offer field is written
// through its own type's overload.
void TRecordingTablePackets::SendButtons(std::string_view player, const TTableAddress& t,
                                         const TButtonsOffer& o) {
  Record(TLine("Buttons", player, t)("Buttons", List(o.Buttons))("Preflop", o.Preflop)(
             "BringIn", o.BringIn)("Call", o.Call)("MinRaise", o.MinRaise)("MaxRaise", o.MaxRaise)(
             "IncRaise", o.IncRaise)("Multiple", o.Multiple)("BB", o.BB)("Bet", o.Bet)(
             "Pot", o.Pot)("TimeBank", o.TimeBank)
             .Text());
}
void TRecordingTablePackets::SendNextMove(std::string_view player, const TTableAddress& t,
                                          Amount call) {
  Record(TLine("NextMove", player, t)("Call", call).Text());
}
void TRecordingTablePackets::SendClear(std::string_view player, const TTableAddress& t) {
  Record(TLine("Clear", player, t).Text());
}
void TRecordingTablePackets::SendFoldCards(std::string_view player, const TTableAddress& t,
                                           bool ghost) {
  Record(TLine("FoldCards", player, t)("Ghost", ghost).Text());
}
void TRecordingTablePackets::SendSitOut(std::string_view player, const TTableAddress& t,
                                        bool show) {
  Record(TLine("SitOut", player, t)("Show", show).Text());
}
void TRecordingTablePackets::SendTableCapBanner(std::string_view player, const TTableAddress& t,
                                                std::string_view cap) {
  Record(TLine("TableCapBanner", player, t)("Cap", cap).Text());
}
// A mixed choice names only a ring table, so a ring address is built to give the player@Type:Table
// head.
void TRecordingTablePackets::SendMixedChoice(std::string_view player, std::string_view ringTable,
                                             std::string_view games, int select) {
  Record(TLine("MixedChoice", player, TTableAddress::Ring(std::string(ringTable)))("Games", games)(
             "Select", select)
             .Text());
}
// Invites also name only a ring table and are addressed the same way as a mixed choice.
void TRecordingTablePackets::SendInvite(std::string_view player, std::string_view ringTable,
                                        int timerSeconds, Amount minBuyIn, Amount maxBuyIn,
                                        Amount defBuyIn, bool primary, bool rathole) {
  Record(TLine("Invite", player, TTableAddress::Ring(std::string(ringTable)))(
             "Timer", timerSeconds)("MinBuyIn", minBuyIn)("MaxBuyIn", maxBuyIn)(
             "DefBuyIn", defBuyIn)("Primary", primary)("Rathole", rathole)
             .Text());
}
void TRecordingTablePackets::SendRules6Holdem(std::string_view player, const TTableAddress& t) {
  Record(TLine("Rules6Holdem", player, t).Text());
}
// Recorded under the same TableMessage command as the table-wide packet; only the player@ in the
// head tells the two apart.
void TRecordingTablePackets::SendPlayerTableMessage(std::string_view player, const TTableAddress& t,
                                                    std::string_view text) {
  Record(TLine("TableMessage", player, t)("Text", text).Text());
}
void TRecordingTablePackets::SendECards(std::string_view player, const TTableAddress& t,
                                        std::string_view hand, const std::array<int, 6>& cards,
                                        bool show) {
  Record(TLine("ECards", player, t)("Hand", hand)("Cards", List(cards))("Show", show).Text());
}
void TRecordingTablePackets::SendHandHelper(std::string_view player, const TTableAddress& t,
                                            int64_t highRank, int64_t lowRank, bool sixPlus) {
  Record(TLine("HandHelper", player, t)("HRank", highRank)("LRank", lowRank)("SixPlus", sixPlus)
             .Text());
}
void TRecordingTablePackets::SendMessageAddon(std::string_view player, std::string_view title,
                                              std::string_view text, const TTableAddress& t) {
  Record(TLine("MessageAddon", player, t)("Title", title)("Text", text).Text());
}
void TRecordingTablePackets::SendMessage(std::string_view player, std::string_view text,
                                         const TTableAddress& t) {
  Record(TLine("Message", player, t)("Text", text).Text());
}
// lcAdd is written as Add, and any other change as Remove.
void TRecordingTablePackets::SendTablesSitting(std::string_view player, const TTableAddress& game,
                                               TListChange change) {
  Record(TLine("TablesSitting", player, game)("Change",
                                              change == TListChange::lcAdd ? "Add" : "Remove")
             .Text());
}
void TRecordingTablePackets::SendTablesWaiting(std::string_view player, const TTableAddress& game,
                                               TListChange change) {
  Record(TLine("TablesWaiting", player, game)("Change",
                                              change == TListChange::lcAdd ? "Add" : "Remove")
             .Text());
}
// Addressed to the player alone; the head is the command and the player name, with no table.
void TRecordingTablePackets::SendPlayerText(std::string_view player, std::string_view lines) {
  Record(TLine("PlayerText " + std::string(player))("Lines", lines).Text());
}
void TRecordingTablePackets::OpenTableForPlayer(std::string_view player, const TTableAddress& t,
                                                const TOpenTableValues& v) {
  Record(TLine("OpenTable", player, t)("Game", v.Game)("Limit", v.Limit)("Mix", v.Mix)(
             "Graphic", v.Graphic)("Straddle", v.Straddle)("Primary", v.Primary)("SnG", v.SnG)(
             "MinChip", v.MinChip)
             .Text());
}

// Returns -1 when the Languages map has no entry for the player; the map is read under FLock, like
// the lines.
int TRecordingTablePackets::PlayerLanguage(std::string_view player) {
  TLock lock(FLock);
  auto it = Languages.find(std::string(player));
  return it == Languages.end() ? -1 : it->second;
}

// Records a Ping line, then reads the Activity map. A player with no entry gets a default
// time_point, the system clock's epoch.
std::chrono::system_clock::time_point TRecordingTablePackets::PlayerActivity(
    std::string_view player, bool ping) {
  // Record takes FLock itself, so the line is written before this method takes the lock below.
  Record(TLine("Ping " + std::string(player))("Ping", ping).Text());
  TLock lock(FLock);
  auto it = Activity.find(std::string(player));
  return it == Activity.end() ? std::chrono::system_clock::time_point() : it->second;
}

}  // namespace q7::test
