// The RingGames family: the ring games' settings and live tables. Every
// change goes through the ring game operations (operations/RingOps.h) that
// the admin console calls too, with the source "*API*".
#include "core/Json.h"
#include "core/Strings.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "integration/api/ApiGameFields.h"
#include "operations/RingOps.h"
#include "player/GameDirectory.h"
#include "player/PlayerSession.h"
#include "player/PlayerSessions.h"
#include "ring/RingGame.h"
#include "ring/RingSettings.h"
#include "ring/RingTables.h"

namespace q7 {
namespace {

// The source recorded by every operation this family runs, and the creator it gives new ring
// games.
constexpr std::string_view kSource = "*API*";

std::string RingGamesAdd(TApiCall& call) {
  TRingSettings s;
  // Every given field except the name is taken first. Name and Creator are then set, so a Creator
  // in the request is replaced by the source.
  TakeApiGameFields(call, s);
  s.GameID.Value = call.Param("Name");
  s.Creator.Value = std::string(kSource);
  return ApiResultAnswer(call, AddRingGame(call.Ops(), s, kSource));
}

std::string RingGamesEdit(TApiCall& call) {
  std::optional<std::string> newName;
  // An absent NewName leaves the name alone. A NewName line with an empty value is still passed
  // on.
  if (call.Given("NewName")) newName = call.Param("NewName");
  return ApiResultAnswer(call, EditRingGame(
                          call.Ops(), call.Param("Name"), newName,
                          [&call](TRingSettings& s) {
                            // The request's fields are applied to the settings EditRingGame
                            // supplies, and a default TErrorText is returned. Any check of the
                            // result is left to EditRingGame.
                            TakeApiGameFields(call, s);
                            return TErrorText();
                          },
                          kSource));
}

std::string RingGamesDelete(TApiCall& call) {
  return ApiResultAnswer(call, DeleteRingGame(call.Ops(), call.Param("Name"), kSource));
}

std::string RingGamesGet(TApiCall& call) {
  TRingGame* table = FindRingGame(call.Ops(), call.Param("Name"));
  if (!table) return call.Error("Ring game not found");
  TRingSettings s;
  s.LoadFrom(table->Config(), table->StatusText());
  WriteFields(call.Answer(), ApiGameFields(s), ApiGameValues(s));
  return call.Ok();
}

std::string RingGamesList(TApiCall& call) {
  TRingSettings s;
  // The column names come from a fresh settings record, since they are the same for every table.
  TApiList list(ApiGameFields(s), call.Param("Fields"));
  std::vector<TRingGame*> tables;
  if (call.Ops().RingTables) tables = call.Ops().RingTables->Tables();
  // Key order: by name without regard to case.
  std::sort(tables.begin(), tables.end(), [](const TRingGame* a, const TRingGame* b) {
    return LowerCase(a->ID()) < LowerCase(b->ID());
  });
  for (const TRingGame* table : tables) {
    // One settings record is reused, with each table's configuration and status loaded into it
    // before its values are read.
    s.LoadFrom(table->Config(), table->StatusText());
    list.Add(ApiGameValues(s));
  }
  list.WriteTo(call.Answer(), "RingGames");
  return call.Ok();
}

std::string RingGamesEject(TApiCall& call) {
  return ApiResultAnswer(call, RingGameEject(call.Ops(), call.Param("Name"), call.Param("Player")));
}

std::string RingGamesMessage(TApiCall& call) {
  const std::string message = call.Trimmed("Message");
  if (message.empty()) return call.Error("Message parameter missing");
  // Only an exact "*" reaches every table. With "*" the answer is Ok even when there are no ring
  // tables.
  if (call.Param("Name") == "*") {
    if (call.Ops().RingTables)
      for (TRingGame* table : call.Ops().RingTables->Tables()) table->AdminChat(message);
    return call.Ok();
  }
  TRingGame* table = FindRingGame(call.Ops(), call.Param("Name"));
  if (!table) return call.Error("Ring game not found");
  table->AdminChat(message);
  return call.Ok();
}

std::string RingGamesOffline(TApiCall& call) {
  // Only Now=yes, with letter case ignored, closes the table at once. Any other value waits for
  // the hand to end.
  return ApiResultAnswer(call, RingGameOffline(call.Ops(), call.Param("Name"),
                                      SameText(call.Param("Now"), "yes"), kSource));
}

std::string RingGamesOnline(TApiCall& call) {
  return ApiResultAnswer(call, RingGameOnline(call.Ops(), call.Param("Name"), kSource));
}

std::string RingGamesOpen(TApiCall& call) {
  const std::string player = call.Param("Player");
  if (player.empty()) return call.Error("No player specified");
  TPlayerSessions* sessions = call.Services().Sessions;
  auto session = sessions ? sessions->FindPlayerSession(player) : TObjRef<TPlayerSession>();
  // The session is checked before the table, so a player who is not logged in is refused even for
  // an unknown table.
  if (!session) return call.Error("Player " + player + " not logged in");
  TRingGame* table = FindRingGame(call.Ops(), call.Param("Name"));
  if (!table) return call.Error("Ring game not found");
  // Sessions is set here, because a session was found through it. Without a game directory nothing
  // opens, but the answer is still Ok.
  if (TGameDirectory* games = sessions->Games()) games->OpenRingTable(*session, table->ID());
  return call.Ok();
}

std::string RingGamesPause(TApiCall& call) {
  // The default is the opposite of RingGamesOffline: only Now=no, with letter case ignored, waits
  // for the next hand. An absent Now pauses at once.
  return ApiResultAnswer(call, RingGamePause(call.Ops(), call.Param("Name"),
                                    !SameText(call.Param("Now"), "no")));
}

std::string RingGamesResume(TApiCall& call) {
  return ApiResultAnswer(call, RingGameResume(call.Ops(), call.Param("Name")));
}

std::string RingGamesStart(TApiCall& call) {
  return ApiResultAnswer(call, RingGameStart(call.Ops(), call.Param("Name")));
}

// The table keeps its player information as Player1, Seat1, Chips1, Net1,
// Away1, ... and Count last; JSON gets Count first and one array per field.
std::string RingGamesPlaying(TApiCall& call) {
  TRingGame* table = FindRingGame(call.Ops(), call.Param("Name"));
  if (!table) return call.Error("Ring game not found");
  TPacket info;
  // Empty pieces, such as the one after a trailing CR LF, are skipped before the lines are parsed.
  for (const std::string& line : SplitText(table->GetPlayerInfo(), "\r\n"))
    if (!line.empty()) info.AddLine(line);
  TApiAnswer& a = call.Answer();
  const int64_t count = info.Integer("Count");
  if (a.Json()) a.Number("Count", count);
  // Player is the only text field, so it is the only one quoted; Seat, Chips, Net and Away are
  // numbers.
  WriteNumberedLines(a, info, count,
                     {{"Player", true}, {"Seat", false}, {"Chips", false}, {"Net", false},
                      {"Away", false}});
  return call.Ok();
}

std::string RingGamesWaiting(TApiCall& call) {
  TRingGame* table = FindRingGame(call.Ops(), call.Param("Name"));
  if (!table) return call.Error("Ring game not found");
  std::vector<std::string> names;
  // The waiting players are answered in the table's waiting order.
  for (const TWaitingEntry& e : table->Waiting()) names.push_back(e.Player);
  TApiAnswer& a = call.Answer();
  a.Number("Count", static_cast<int64_t>(names.size()));
  if (a.Json()) {
    a.Raw("Wait", JSONArray(names, true));
  } else {
    for (size_t i = 0; i < names.size(); ++i) a.Raw("Wait" + std::to_string(i + 1), names[i]);
  }
  return call.Ok();
}

// The reference lists these rows in this order. Lookup by Name ignores letter case.
const TApiCommand kCommands[] = {
    {"RingGamesAdd", "RingGames", "Name, then any ring game field (Game, Seats, SmallBlind, ...)",
     true, "Creates an offline ring game after checking its settings.",
     "Name=Oak&Game=Hold%27em&SmallBlind=1&BigBlind=2", RingGamesAdd},
    {"RingGamesDelete", "RingGames", "Name", true, "Deletes an offline ring game.", "Name=Oak",
     RingGamesDelete},
    {"RingGamesEdit", "RingGames", "Name, NewName, then any ring game field", true,
     "Changes an offline ring game; NewName renames it.", "Name=Oak&Seats=6", RingGamesEdit},
    {"RingGamesEject", "RingGames", "Name, Player", true,
     "Takes the player off the waiting list, else out of his seat.", "Name=Oak&Player=Ann",
     RingGamesEject},
    {"RingGamesGet", "RingGames", "Name", false, "Answers every ring game field.", "Name=Oak",
     RingGamesGet},
    {"RingGamesList", "RingGames", "Fields (ring game field names)", false,
     "Count line RingGames, then the selected fields of every ring game in name order.",
     "Fields=Name,Status", RingGamesList},
    {"RingGamesMessage", "RingGames", "Name (or * for all), Message", true,
     "A dealer line in the table chat from the administrator.", "Name=*&Message=Hello",
     RingGamesMessage},
    {"RingGamesOffline", "RingGames", "Name, Now (yes: at once)", true,
     "Closes the table after the current hand, or at once with Now=yes.", "Name=Oak&Now=yes",
     RingGamesOffline},
    {"RingGamesOnline", "RingGames", "Name", true, "Opens an offline ring game.", "Name=Oak",
     RingGamesOnline},
    {"RingGamesOpen", "RingGames", "Player, Name", true,
     "Opens the table on the logged-in player's browser.", "Player=Ann&Name=Oak", RingGamesOpen},
    {"RingGamesPause", "RingGames", "Name, Now (no: after the hand)", true,
     "Pauses the table now, or before its next hand with Now=no.", "Name=Oak", RingGamesPause},
    {"RingGamesPlaying", "RingGames", "Name", false,
     "Count and per seated player Player, Seat, Chips, Net and Away (minutes).", "Name=Oak",
     RingGamesPlaying},
    {"RingGamesResume", "RingGames", "Name", true, "Resumes a paused table.", "Name=Oak",
     RingGamesResume},
    {"RingGamesStart", "RingGames", "Name", true,
     "Makes a table waiting for players deal at once.", "Name=Oak", RingGamesStart},
    {"RingGamesWaiting", "RingGames", "Name", false,
     "Count and the waiting players in order (Wait1, ... or the array Wait).", "Name=Oak",
     RingGamesWaiting},
};

}  // namespace

std::span<const TApiCommand> ApiRingGameCommands() {
  return kCommands;
}

}  // namespace q7
