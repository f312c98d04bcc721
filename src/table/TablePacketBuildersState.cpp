// The table-state packets to everybody who has a table open, table chat, and
// what goes to every table of a tournament or to a game's lobby watchers.
#include <array>
#include <optional>

#include "context/ServiceContext.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"
#include "table/PacketText.h"
#include "table/TablePacketBuilders.h"
#include "table/TablePacketBuildersCommon.h"

namespace q7 {
namespace {

// Place (from 1) of `player` in `names` compared without regard to case, 0
// when absent.
int PlaceOf(const std::vector<std::string>& names, std::string_view player) {
  // The first match wins, so a name listed twice keeps its earlier place. For example, names
  // {"Ann","bob"} with player "BOB" returns 2.
  for (size_t i = 0; i < names.size(); ++i)
    if (SameTextUnicode(names[i], player)) return static_cast<int>(i) + 1;
  return 0;
}

// Only the first occurrence is replaced, and a text without `what` comes back unchanged. For
// example, "You are %1% in line" with "3" gives "You are 3 in line".
std::string ReplaceFirst(std::string text, std::string_view what, std::string_view with) {
  if (auto pos = text.find(what); pos != std::string::npos) text.replace(pos, what.size(), with);
  return text;
}

}  // namespace

void TTablePacketBuilders::SendTable(const TTableAddress& t, std::string_view stateLines,
                                     bool closed) {
  TPacket packet = Head("Table", t);
  // The engine's kept state lines go in unchanged, ahead of the Closed flag.
  AddLines(packet, stateLines);
  AddFlag(packet, "Closed", closed);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendTableGame(const TTableAddress& t, std::string_view game,
                                         std::string_view limit, bool straddle) {
  TPacket packet = Head("TableGame", t);
  packet.AddQuoted("Game", game).AddQuoted("Limit", limit);
  AddFlag(packet, "Straddle", straddle);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendTableImage(const TTableAddress& t, std::string_view graphic) {
  ToTable(t, Head("TableImage", t).AddQuoted("Graphic", graphic));
}

void TTablePacketBuilders::SendTableBanners(const TTableAddress& t, const TLangTexts& left,
                                            const TLangTexts& middle, const TLangTexts& right) {
  // The head holds the fields common to every recipient. The callback adds the language-dependent
  // texts for the language index it is given.
  ToTableByLanguage(t, Head("TableBanners", t), [&](TPacket& p, int language) {
    p.Set("Left", JSONQuote(left[language]));
    p.Set("Middle", JSONQuote(middle[language]));
    p.Set("Right", JSONQuote(right[language]));
  });
}

void TTablePacketBuilders::SendTableMessage(const TTableAddress& t,
                                            const TTableMessageTexts& texts) {
  // The head is built once, and each text gets its own copy of it before "Text" is added.
  const TPacket head = Head("TableMessage", t);
  auto build = [&](std::string_view text) {
    TPacket packet = head;
    return JSONObject(packet.AddQuoted("Text", text));
  };
  // Everybody who is neither seated nor waiting gets the same text per
  // language: built once per language.
  std::array<std::optional<std::string>, kTableLanguages> other;
  FSessions.ForEachViewer(t.Entry(), [&](TPlayerSession& s) {
    const int language = s.Language();
    // Every text is indexed by language, so a session whose language lies outside 0..5 gets
    // nothing.
    if (language < 0 || language >= kTableLanguages) return;
    const std::string player = s.Player();
    // Seated players get nothing. A viewer with no player name skips both list lookups and falls
    // through to the Other text.
    if (!player.empty() && PlaceOf(texts.Seated, player) > 0) return;
    const int place = player.empty() ? 0 : PlaceOf(texts.Waiting, player);
    if (place > 0) {
      // The Position text is built per waiting player because it carries his own place. For
      // example, place 2 turns "%1%" into "2". An empty result sends nothing.
      const std::string text = ReplaceFirst(texts.Position[language], "%1%", std::to_string(place));
      if (!text.empty()) s.SendString(build(text));
      return;
    }
    auto& json = other[language];
    // An unset entry means "not built yet". An empty string records that this language's Other
    // text is blank, so later viewers of that language skip it without another lookup.
    if (!json) json = texts.Other[language].empty() ? "" : build(texts.Other[language]);
    if (!json->empty()) s.SendString(*json);
  });
}

void TTablePacketBuilders::SendReserve(const TTableAddress& t, std::string_view player, int seat) {
  ToTable(t, Head("Reserve", t).AddQuoted("Player", player).Add("Seat", seat));
}

void TTablePacketBuilders::SendLevelTimer(const TTableAddress& t, int level, int timerSeconds,
                                          bool pause) {
  TPacket packet = Head("LevelTimer", t);
  packet.Add("Level", level).Add("Timer", timerSeconds);
  AddFlag(packet, "Pause", pause);
  ToTable(t, packet);
}

void TTablePacketBuilders::SendEndBreak(const TTableAddress& t, const TLangTexts& caption) {
  ToTableByLanguage(t, Head("EndBreak", t), [&](TPacket& p, int language) {
    p.Set("Caption", JSONQuote(caption[language]));
  });
}

void TTablePacketBuilders::SendObserverStats(
    const TTableAddress& t, const std::array<std::vector<std::string>, kTableLanguages>& lines) {
  ToTableByLanguage(t, Head("ObserverStats", t), [&](TPacket& p, int language) {
    // Count is taken from the aligned lines, so it always matches the number of entries in Line.
    const std::vector<std::string> aligned = AlignPaneLines(lines[static_cast<size_t>(language)]);
    p.Set("Count", std::to_string(aligned.size()));
    p.Set("Line", JSONArray(std::span<const std::string>(aligned), true));
  });
}

void TTablePacketBuilders::SendICMChop(const TTableAddress& t, std::span<const bool> seats,
                                       const TLangTexts& caption) {
  TPacket packet = Head("ICMChop", t);
  // The seat flags do not depend on language, so they are added once, before the per-language
  // caption.
  packet.Add("Seats", FlagArray(seats));
  ToTableByLanguage(
      t, packet, [&](TPacket& p, int language) { p.Set("Caption", JSONQuote(caption[language])); });
}

void TTablePacketBuilders::ChatToHistory(const TTableAddress& t, const TLangTexts& player,
                                         const TLangTexts& text) {
  // Only the language-0 texts are used, both for these checks and for the history line.
  const std::string& speaker = player[0];
  if (speaker.empty() || !FContext.Settings->bValue(vtHistoryChat)) return;
  // Lines spoken as the dealer or the system never reach the history; these names are compared
  // against the language-0 reserved texts. Admin lines are written only when LogAdminChat is on.
  if (speaker == FContext.Text("ReservedDealer", 0) ||
      speaker == FContext.Text("ReservedSystem", 0))
    return;
  if (speaker == FContext.Text("ReservedAdmin", 0) && !FContext.Settings->bValue(vtLogAdminChat))
    return;
  // The line reads, for example, Ann: "hello".
  FDirectory->AddHistoryLine(t, speaker + ": \"" + text[0] + "\"");
}

void TTablePacketBuilders::SendChat(const TTableAddress& t, std::string_view color,
                                    std::string_view title, bool chips, const TLangTexts& player,
                                    const TLangTexts& text) {
  // The history line is written before the chat packet is sent to the table.
  ChatToHistory(t, player, text);
  TPacket packet = Head("Chat", t);
  packet.AddQuoted("Color", color).AddQuoted("Title", title);
  AddFlag(packet, "Chips", chips);
  ToTableByLanguage(t, packet, [&](TPacket& p, int language) {
    p.Set("Player", JSONQuote(player[language]));
    p.Set("Text", JSONQuote(text[language]));
  });
}

void TTablePacketBuilders::SendTournamentChat(std::string_view tournament, std::string_view color,
                                              const TLangTexts& player, const TLangTexts& text,
                                              bool toHistory) {
  // Unlike SendChat, this path checks neither reserved speakers nor HistoryChat. The line is
  // written once for the tournament through the directory.
  if (toHistory) {
    const std::string& speaker = player[0];
    FDirectory->AddTournamentHistoryLine(tournament, speaker + ": \"" + text[0] + "\"");
  }
  const int tables = FDirectory->TournamentTableCount(tournament);
  // Table addresses are rebuilt from the count. For example, "Spring" with 3 tables gives "Spring
  // - Table 1" through "Spring - Table 3". A count of zero or less sends nothing.
  for (int number = 1; number <= tables; ++number) {
    const auto t =
        TTableAddress::Tourney(std::string(tournament) + " - Table " + std::to_string(number));
    TPacket packet = Head("Chat", t);
    packet.AddQuoted("Color", color);
    ToTableByLanguage(t, packet, [&](TPacket& p, int language) {
      p.Set("Player", JSONQuote(player[language]));
      p.Set("Text", JSONQuote(text[language]));
    });
  }
}

void TTablePacketBuilders::BroadcastTournamentInfo(std::string_view tournament) {
  const int tables = FDirectory->TournamentTableCount(tournament);
  // With no tables, the per-language info is not even fetched.
  if (tables <= 0) return;
  std::array<TPacket, kTableLanguages> info;
  // Each language's info is parsed once, outside the table loop, and every table reuses it.
  for (int language = 0; language < kTableLanguages; ++language)
    info[language] = ParseLines(FDirectory->TournamentInfo(tournament, language));
  for (int number = 1; number <= tables; ++number) {
    const auto t =
        TTableAddress::Tourney(std::string(tournament) + " - Table " + std::to_string(number));
    FSessions.SendToTableByLanguage(t.Entry(), [&](int language) {
      // Working on a copy keeps the shared per-language packet free of this table's name. A
      // language with no info yields an empty text.
      TPacket packet = info[language];
      if (packet.Empty()) return std::string();
      return JSONObject(packet.Set("Table", JSONQuote(t.Table)));
    });
  }
}

void TTablePacketBuilders::SendCurrentGamePlayers(std::string_view game, std::string_view type) {
  SendToGameWatchers(game, type, FDirectory->PlayerPacket(game, type));
}

void TTablePacketBuilders::SendCurrentGameWaiting(std::string_view game, std::string_view type) {
  SendToGameWatchers(game, type, FDirectory->WaitPacket(game, type));
}

void TTablePacketBuilders::SendToGameWatchers(std::string_view game, std::string_view type,
                                              std::string_view lines) {
  // Only ring ("R") and tournament ("T") games have lobby watchers here; any other type sends
  // nothing.
  if (type != "R" && type != "T") return;
  const std::string json = JSONObject(ParseLines(lines));
  // When the lines produce only an empty object, nothing is sent.
  if (json == "{}") return;
  FSessions.ForEachWatcher(type, game, [&](TPlayerSession& s) { s.SendString(json); });
}

}  // namespace q7
