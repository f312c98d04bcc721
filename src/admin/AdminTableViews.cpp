// The detail view of one table: the seated and the waiting players of the
// ring game or tournament a console has open (RingView / TrnyView). The
// games hand their player texts (name=value lines) over after every change;
// no packet is built while no console looks at that game.
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

// "Count" of a player text; 0 when missing or not a number.
int64_t CountOf(const TPacket& lines) {
  // Clamps the count to 0..100000, so a negative or oversized Count yields no items at all; for
  // example, Count=-3 and Count=200000 both give 0, and every array comes out empty.
  const int64_t count = lines.Integer("Count", 0);
  return count < 0 || count > 100000 ? 0 : count;
}

// Builds a JSON array from the lines name1..name<count>, in order. Quoted items become JSON
// strings, while bare items must stay numbers, so an empty bare value is sent as 0. For Count=2
// with Chips1=500 and Chips2 empty, the bare Chips array holds 500 and 0.
std::string Items(const TPacket& lines, int64_t count, const char* name, bool quote) {
  std::vector<std::string> items;
  for (int64_t i = 1; i <= count; ++i) {
    std::string value = lines.Value(name + std::to_string(i));
    // A bare item that is not a number would break the array.
    if (!quote && !ParseInteger(value) && value.find_first_not_of("0123456789.-") != std::string::npos)
      value = "0";
    items.push_back(quote ? JSONQuote(value) : (value.empty() ? "0" : value));
  }
  return JSONArray(items, false);
}

// The waiting text has one name=value line per player. Only the names are kept, in line order, and
// Count is the number of lines rather than a Count field.
TPacket WaitingPacket(const char* command, const std::string& game, const std::string& waiting) {
  const TPacket lines = ParseLines(waiting);
  std::vector<std::string> names;
  for (size_t i = 0; i < lines.Count(); ++i) names.emplace_back(lines.NameAt(i));
  TPacket packet;
  packet.AddQuoted("Command", command);
  packet.AddQuoted("Table", game);
  packet.Add("Count", static_cast<int64_t>(names.size()));
  packet.Add("Players", JSONArray(names, true));
  return packet;
}

}  // namespace

// Names go out as quoted strings, and chips and nets as bare numbers. All three arrays have Count
// items, so the console can read them by index.
TPacket TAdminSessions::RingPlayingPacket(const std::string& game, const std::string& players) {
  const TPacket lines = ParseLines(players);
  const int64_t count = CountOf(lines);
  TPacket packet;
  packet.AddQuoted("Command", "RingGamesPlaying");
  packet.AddQuoted("Table", game);
  packet.Add("Count", count);
  packet.Add("Players", Items(lines, count, "Player", true));
  packet.Add("Chips", Items(lines, count, "Chips", false));
  packet.Add("Nets", Items(lines, count, "Net", false));
  return packet;
}

TPacket TAdminSessions::RingWaitingPacket(const std::string& game, const std::string& waiting) {
  return WaitingPacket("RingGamesWaiting", game, waiting);
}

// Unlike the ring packet, every tournament column is sent as quoted text, chips and ranks
// included.
TPacket TAdminSessions::TrnyPlayingPacket(const std::string& game, const std::string& players) {
  const TPacket lines = ParseLines(players);
  const int64_t count = CountOf(lines);
  TPacket packet;
  packet.AddQuoted("Command", "TournamentsPlaying");
  packet.AddQuoted("Table", game);
  packet.Add("Count", count);
  packet.Add("Players", Items(lines, count, "Player", true));
  packet.Add("NoShows", Items(lines, count, "NoShow", true));
  packet.Add("Tables", Items(lines, count, "Table", true));
  packet.Add("Chips", Items(lines, count, "Chips", true));
  packet.Add("Ranks", Items(lines, count, "Rank", true));
  return packet;
}

TPacket TAdminSessions::TrnyWaitingPacket(const std::string& game, const std::string& waiting) {
  return WaitingPacket("TournamentsWaiting", game, waiting);
}

void TAdminSessions::BroadcastView(bool ring, const std::string& game,
                                   const std::function<TPacket()>& build) {
  // With no session at all there is nothing to visit, so the scan is skipped.
  if (FList.Count() == 0) return;
  std::optional<TPacket> packet;
  ForEachLoggedIn([&](TAdminSession& session) {
    if ((ring ? session.RingView() : session.TrnyView()) != game) return;
    // The packet is built only when the first viewer is found and is then reused for every later
    // one, so an unwatched game costs no parsing.
    if (!packet) packet = build();
    session.SendPacket(*packet);
  });
}

void TAdminSessions::BroadcastRingPlaying(const std::string& game, const std::string& players) {
  BroadcastView(true, game, [&] { return RingPlayingPacket(game, players); });
}

void TAdminSessions::BroadcastRingWaiting(const std::string& game, const std::string& waiting) {
  BroadcastView(true, game, [&] { return RingWaitingPacket(game, waiting); });
}

void TAdminSessions::BroadcastTrnyPlaying(const std::string& game, const std::string& players) {
  BroadcastView(false, game, [&] { return TrnyPlayingPacket(game, players); });
}

void TAdminSessions::BroadcastTrnyWaiting(const std::string& game, const std::string& waiting) {
  BroadcastView(false, game, [&] { return TrnyWaitingPacket(game, waiting); });
}

std::string TAdminSessions::TrnyPlayersText(const TTournament& tournament) {
  TPacket lines;
  int count = 0;
  for (const TTourneyPlayer& p : tournament.PlayerList()) {
    const std::string n = std::to_string(++count);
    lines.Add("Player" + n, p.Player);
    lines.Add("NoShow" + n, p.NoShow ? "Yes" : "No");
    lines.Add("Table" + n, p.TableNum);
    lines.Add("Chips" + n, p.Chips);
    // A player without a place gets its position in the list as rank: the third entry with Place 0
    // gets Rank 3, while a finished player keeps its Place.
    lines.Add("Rank" + n, p.Place > 0 ? p.Place : count);
  }
  // Count is added after the loop, so it equals the number of players written.
  lines.Add("Count", count);
  return lines.Join("\r\n");
}

std::string TAdminSessions::TrnyWaitingText(const TTournament& tournament) {
  std::string text;
  // Each waiting player becomes a line with an empty value, which is the form WaitingPacket reads
  // names from.
  for (const TTourneyWaiting& w : tournament.Waiting()) text += w.Player + "=\r\n";
  return text;
}

void TAdminSessions::BroadcastTrnyView(const TTournament& tournament) {
  const std::string& game = tournament.ID();
  // The texts are built inside the builders, so nothing is formatted while no console views this
  // tournament. The two calls scan the sessions separately.
  BroadcastView(false, game, [&] { return TrnyPlayingPacket(game, TrnyPlayersText(tournament)); });
  BroadcastView(false, game, [&] { return TrnyWaitingPacket(game, TrnyWaitingText(tournament)); });
}

}  // namespace q7
