/*
 * Builds the ring-game and tournament lobby list packets as JSON objects whose fields are parallel
 * arrays, with one array per lobby field and one position per listed game. Each public builder
 * picks the names to visit: every name from the directory, or the caller's names. It then passes a
 * per-name line lookup to BuildLobby. BuildLobby walks the names, skips games that have no line,
 * and appends each field's value to that field's array, so position k of every array describes the
 * same game.
 */
#include "player/LobbyPackets.h"

#include <array>
#include <functional>

#include "core/Packet.h"

namespace q7 {
namespace {

constexpr std::array<const char*, 15> kRingFields = {
    "ID",       "Game",     "GameIndex", "Primary", "Seats",   "StartCode", "StakesLo", "StakesHi",
    "Ante",     "BuyinMin", "BuyinMax",  "Players", "Waiting", "Password",  "VisPerm"};

constexpr std::array<const char*, 24> kTourneyFields = {
    "ID",     "SnG",    "Shootout",   "Game",     "GameIndex", "Primary",   "Buyin",   "EntryFee",
    "Ticket", "Rebuy",  "Reentry",    "TS",       "PreReg",    "Reg",       "Max",     "Starts",
    "StartsSort", "StartMin", "StartTime", "StartCode", "Running", "Tables", "Password", "VisPerm"};

// The list packet: one array per field, one item per game whose lobby line
// `lineOf` gives (an empty line leaves the game out).
template <size_t N>
std::string BuildLobby(std::string_view command, const std::array<const char*, N>& fields,
                       const std::vector<std::string>& visit, bool all,
                       const std::function<TPacket(const std::string&)>& lineOf) {
  std::array<std::string, N> items;
  int count = 0;
  for (const std::string& name : visit) {
    const TPacket line = lineOf(name);
    if (line.Empty()) continue;
    for (size_t i = 0; i < N; ++i) {
      // The comma goes before every game but the first. It is counted by games kept, not names
      // visited, so a skipped name leaves no empty slot.
      if (count > 0) items[i] += ',';
      // The lobby line's values are JSON already; a missing one would
      // break the array for the browser.
      const int at = line.Find(fields[i]);
      const std::string_view value = at >= 0 ? line.ValueAt(at) : std::string_view();
      // A field that is missing or empty in the line becomes "", so every array keeps exactly one
      // item per kept game; for example, a line without Password puts "" in that slot.
      items[i] += value.empty() ? std::string_view("\"\"") : value;
    }
    ++count;
  }
  TPacket packet;
  packet.AddQuoted("Command", command).AddQuoted("Clear", all ? "Yes" : "No");
  packet.Add("Count", count);
  for (size_t i = 0; i < N; ++i) packet.Add(fields[i], "[" + items[i] + "]");
  return JSONObject(packet);
}

}  // namespace

std::string BuildRingGameLobby(const TGameDirectory* games, int lang,
                               const std::vector<std::string>& names) {
  const bool all = names.empty();
  std::vector<std::string> visit;
  // With a null directory, visit stays empty, so the lambda below, which dereferences the
  // directory, is never called. An empty names list still yields Clear "Yes".
  if (games) visit = all ? games->RingGameNames() : names;
  return BuildLobby("RingGameLobby", kRingFields, visit, all, [&](const std::string& name) {
    return games->RingLobbyLine(name, lang);
  });
}

std::string BuildTournamentLobby(const TTourneyDirectory* tourneys, int lang,
                                 const std::vector<std::string>& names) {
  const bool all = names.empty();
  std::vector<std::string> visit;
  if (tourneys) visit = all ? tourneys->TourneyNames() : names;
  return BuildLobby("TournamentLobby", kTourneyFields, visit, all, [&](const std::string& name) {
    return tourneys->TourneyLobbyLine(name, lang);
  });
}

}  // namespace q7
