// The hand-play packets a table sends to everybody who has it open.
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Captions.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "table/TablePacketBuilders.h"
#include "table/TablePacketBuildersCommon.h"

namespace q7 {
namespace {

// The lines of a history text (CR LF, LF or CR separated) as a JSON array of
// strings; an empty text gives [""].
std::string HistoryLines(std::string_view text) {
  // Trace of "a\r\nb": the first break is found at 1, the line is "a", and since text[2] is '\n'
  // the next start is 3; the line "b" then ends at npos, giving ["a","b"]. An empty text gives
  // [""].
  std::string json = "[";
  size_t start = 0;
  bool first = true;
  while (true) {
    size_t end = text.find_first_of("\r\n", start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!first) json += ',';
    first = false;
    JSONQuoteTo(json, line);
    if (end == std::string_view::npos) break;
    // CR LF is one line break.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    // A break at the very end adds no empty last entry: "a\n" gives ["a"].
    if (start >= text.size()) break;
  }
  return json + "]";
}

// Quotes each of the N items in order. T must be a type that JSONQuoteTo accepts.
template <size_t N, class T>
std::string StringArray(const std::array<T, N>& items) {
  std::string json = "[";
  for (size_t i = 0; i < N; ++i) {
    if (i) json += ',';
    JSONQuoteTo(json, items[i]);
  }
  return json + "]";
}

// The replay viewer's object in one language.
std::string ReplayData(const TReplayRec& r, int language) {
  // Only Game and Action are taken in the requested language. Every other field is the same in all
  // languages.
  std::string json = "{\"Hand\":" + JSONQuote(r.Hand) + ",\"Game\":" + JSONQuote(r.Game[language]);
  json += ",\"Board\":" + JSONQuote(r.Board) + ",\"Board2\":" + JSONQuote(r.Board2);
  json += ",\"Rabbit\":[";
  // Rabbit becomes JSON booleans. Stack, Total and Rake are written unquoted through AmountToStr.
  for (size_t i = 0; i < r.Rabbit.size(); ++i) json += (i ? "," : "") + JSONBool(r.Rabbit[i]);
  json += "],\"Dealer\":" + std::to_string(r.Dealer) + ",\"BringIn\":" + std::to_string(r.BringIn);
  json += ",\"Pots\":" + std::to_string(r.Pots) + ",\"Total\":" + AmountToStr(r.Total);
  json += ",\"Rake\":" + AmountToStr(r.Rake);
  json += ",\"Seat\":" + IntArray(std::span<const int>(r.Seat));
  json += ",\"Name\":" + StringArray(r.Name);
  json += ",\"Stack\":[";
  for (size_t i = 0; i < r.Stack.size(); ++i) json += (i ? "," : "") + AmountToStr(r.Stack[i]);
  json += "],\"Avatar\":" + IntArray(std::span<const int>(r.Avatar));
  json += ",\"AvatarCrc\":" + StringArray(r.AvatarCrc);
  json += ",\"Cards\":" + StringArray(r.Cards);
  json += ",\"Action\":" + StringArray(r.Action[language]);
  return json + "}";
}

// "Seat" + number = amount for each seat.
void AddSeatAmounts(TPacket& packet, std::span<const TSeatAmount> seats) {
  // Each entry adds a field named from its seat number; seat 3 with value 50 gives Seat3=50.
  for (const auto& seat : seats) packet.Add("Seat" + std::to_string(seat.Seat), seat.Value);
}

}  // namespace

void TTablePacketBuilders::SendDeal(const TTableAddress& t, std::span<const int> seats) {
  std::string digits;
  // One digit per seat, taken as seat % 10, so seat 10 becomes '0'. For example, seats {1,3,10}
  // give "130".
  for (int seat : seats) digits += static_cast<char>('0' + seat % 10);
  ToTable(t, Head("Deal", t).AddQuoted("Seats", digits));
}

void TTablePacketBuilders::SendDealer(const TTableAddress& t, int dealer) {
  ToTable(t, Head("Dealer", t).Add("Dealer", dealer));
}

void TTablePacketBuilders::SendHotSeat(const TTableAddress& t, int seat) {
  ToTable(t, Head("HotSeat", t).Add("Seat", seat));
}

void TTablePacketBuilders::SendSpecialSeat(const TTableAddress& t, int seat) {
  ToTable(t, Head("SpecialSeat", t).Add("Seat", seat));
}

void TTablePacketBuilders::SendCards(const TTableAddress& t, const std::array<int, 7>& cards,
                                     int seat) {
  TPacket packet = Head("Cards", t);
  // The seven cards go out as Card1 to Card7 in array order.
  for (size_t i = 0; i < cards.size(); ++i) packet.Add("Card" + std::to_string(i + 1), cards[i]);
  ToTable(t, packet.Add("Seat", seat));
}

void TTablePacketBuilders::SendPreFlop(const TTableAddress& t, int board1) {
  ToTable(t, Head("PreFlop", t).Add("Board1", board1));
}

void TTablePacketBuilders::SendFlop(const TTableAddress& t, int stage, bool courchevel, int board1,
                                    int board2, int board3) {
  TPacket packet = Head("Flop", t);
  packet.Add("Stage", stage);
  AddFlag(packet, "Courchevel", courchevel);
  ToTable(t, packet.Add("Board1", board1).Add("Board2", board2).Add("Board3", board3));
}

void TTablePacketBuilders::SendTurn(const TTableAddress& t, int stage, int board4) {
  ToTable(t, Head("Turn", t).Add("Stage", stage).Add("Board4", board4));
}

void TTablePacketBuilders::SendRiver(const TTableAddress& t, int stage, int board5) {
  ToTable(t, Head("River", t).Add("Stage", stage).Add("Board5", board5));
}

void TTablePacketBuilders::SendStreet(const TTableAddress& t, int street,
                                      const std::array<int, 8>& cards) {
  // The eight cards are sent as one JSON integer array.
  ToTable(
      t,
      Head("Street", t).Add("Street", street).Add("Cards", IntArray(std::span<const int>(cards))));
}

void TTablePacketBuilders::SendBet(const TTableAddress& t, Amount bet, int seat) {
  ToTable(t, Head("Bet", t).Add("Bet", bet).Add("Seat", seat));
}

void TTablePacketBuilders::SendActionChips(const TTableAddress& t, std::string_view sound,
                                           int timeMs, Amount chips, int seat, int action1,
                                           int action2) {
  TPacket packet = Head("ActionChips", t);
  packet.AddQuoted("Sound", sound).Add("Time", timeMs).Add("Chips", chips).Add("Seat", seat);
  // The caption reader is fetched once. The captions themselves are looked up per language inside
  // the callback.
  const TLangReader texts = FContext.Readers().LangText;
  ToTableByLanguage(t, packet, [&](TPacket& p, int language) {
    // Set writes the caption into this language's copy of the packet, so each language gets its
    // own Action1 and Action2.
    p.Set("Action1", JSONQuote(ActionCaption(action1, language, texts)));
    p.Set("Action2", JSONQuote(ActionCaption(action2, language, texts)));
  });
}

void TTablePacketBuilders::SendBetCollection(const TTableAddress& t, int pot,
                                             std::span<const TSeatAmount> seats) {
  TPacket packet = Head("BetCollection", t);
  packet.Add("Pot", pot);
  AddSeatAmounts(packet, seats);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendPotRake(const TTableAddress& t, int pot, Amount value, Amount total,
                                       Amount rake) {
  ToTable(
      t,
      Head("PotRake", t).Add("Pot", pot).Add("Value", value).Add("Total", total).Add("Rake", rake));
}

void TTablePacketBuilders::SendPotAward(const TTableAddress& t, int pot, int board,
                                        std::span<const TSeatAmount> winners) {
  TPacket packet = Head("PotAward", t);
  packet.Add("Pot", pot).Add("Board", board);
  AddSeatAmounts(packet, winners);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendTotal(const TTableAddress& t, Amount total) {
  ToTable(t, Head("Total", t).Add("Total", total));
}

void TTablePacketBuilders::SendTimeLeft(const TTableAddress& t, int seat, int seconds, bool beep) {
  TPacket packet = Head("TimeLeft", t);
  packet.Add("Seat", seat).Add("Time", seconds);
  AddFlag(packet, "Beep", beep);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendStraddleLive(const TTableAddress& t, bool live) {
  TPacket packet = Head("StraddleLive", t);
  AddFlag(packet, "Live", live);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendRunItTwice(const TTableAddress& t, std::span<const bool> seats) {
  ToTable(t, Head("RunItTwice", t).Add("Seats", FlagArray(seats)));
}

void TTablePacketBuilders::SendSuspendChat(const TTableAddress& t, bool suspend) {
  TPacket packet = Head("SuspendChat", t);
  AddFlag(packet, "Suspend", suspend);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendTableHeader(const TTableAddress& t, std::string_view hand) {
  // Nothing is sent for a game the directory does not know.
  if (!FDirectory->GameExists(t)) return;
  ToTable(t, Head("TableHeader", t).AddQuoted("Hand", hand));
}

void TTablePacketBuilders::SendHistory(const TTableAddress& t, std::string_view hand,
                                       const TLangTexts& text) {
  TPacket packet = Head("History", t);
  packet.AddQuoted("Hand", hand);
  // Each language gets its own history text, split into a JSON array of lines.
  ToTableByLanguage(t, packet,
                    [&](TPacket& p, int language) { p.Set("Text", HistoryLines(text[language])); });
}

void TTablePacketBuilders::SendReplay(const TTableAddress& t, const TReplayRec& replay) {
  // The whole replay object is rebuilt per language, because its Game and Action fields depend on
  // the language.
  ToTableByLanguage(t, Head("Replay", t),
                    [&](TPacket& p, int language) { p.Set("Data", ReplayData(replay, language)); });
}

}  // namespace q7
