// The Tournaments family: the tournaments' settings and live runs. Every
// change goes through the tournament operations (operations/TourneyOps.h)
// that the admin console calls too, with the source "*API*".
#include <algorithm>

#include "core/Json.h"
#include "core/Strings.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "integration/api/ApiFiles.h"
#include "integration/api/ApiGameFields.h"
#include "operations/TourneyOps.h"
#include "player/GameDirectory.h"
#include "player/PlayerSession.h"
#include "player/PlayerSessions.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyPackets.h"
#include "tournaments/TourneyResults.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

// Source given to every tournament operation that takes one, and stored as Creator on added
// tournaments.
constexpr std::string_view kSource = "*API*";

std::string TournamentsAdd(TApiCall& call) {
  TTrnySettings s;
  // Field parameters are taken first. Name and Creator are assigned afterwards, so they override
  // anything TakeApiGameFields set there.
  TakeApiGameFields(call, s);
  s.GameID.Value = call.Param("Name");
  s.Creator.Value = std::string(kSource);
  return ApiResultAnswer(call, AddTournament(call.Ops(), s, kSource));
}

std::string TournamentsEdit(TApiCall& call) {
  // The rename is optional. Given distinguishes an absent NewName (no rename) from an empty one,
  // which is still passed on.
  std::optional<std::string> newName;
  if (call.Given("NewName")) newName = call.Param("NewName");
  return ApiResultAnswer(call, EditTournament(
                          call.Ops(), call.Param("Name"), newName,
                          [&call](TTrnySettings& s) {
                            TakeApiGameFields(call, s);
                            return TErrorText();
                          },
                          kSource));
}

std::string TournamentsDelete(TApiCall& call) {
  return ApiResultAnswer(call, DeleteTournament(call.Ops(), call.Param("Name"), kSource));
}

std::string TournamentsGet(TApiCall& call) {
  TTournament* t = FindTournament(call.Ops(), call.Param("Name"));
  if (!t) return call.Error("Tournament not found");
  TTrnySettings s;
  // The settings are rebuilt from the tournament's config and status text, so the answer shows the
  // stored fields.
  s.LoadFrom(t->Config(), t->StatusText());
  WriteFields(call.Answer(), ApiGameFields(s), ApiGameValues(s));
  return call.Ok();
}

std::string TournamentsList(TApiCall& call) {
  TTrnySettings s;
  // Fields selects columns from the field list of a blank settings object. The same s is reloaded
  // for each tournament.
  TApiList list(ApiGameFields(s), call.Param("Fields"));
  std::vector<TTournament*> all;
  // With no live tournaments the list is empty but still written under Tournaments.
  if (call.Ops().LiveTournaments) all = call.Ops().LiveTournaments->All();
  // Sorting on lowercase IDs keeps case out of the order, so "alpha" comes before "Beta".
  std::sort(all.begin(), all.end(), [](const TTournament* a, const TTournament* b) {
    return LowerCase(a->ID()) < LowerCase(b->ID());
  });
  for (const TTournament* t : all) {
    s.LoadFrom(t->Config(), t->StatusText());
    list.Add(ApiGameValues(s));
  }
  list.WriteTo(call.Answer(), "Tournaments");
  return call.Ok();
}

std::string TournamentsOnline(TApiCall& call) {
  return ApiResultAnswer(call, TournamentOnline(call.Ops(), call.Param("Name"), kSource));
}

std::string TournamentsOffline(TApiCall& call) {
  // Now means at once only when it is "yes" in any case. Anything else, including absence, means
  // not at once.
  return ApiResultAnswer(call, TournamentOffline(call.Ops(), call.Param("Name"),
                                        SameText(call.Param("Now"), "yes"), kSource));
}

std::string TournamentsStart(TApiCall& call) {
  return ApiResultAnswer(call, TournamentStart(call.Ops(), call.Param("Name")));
}

std::string TournamentsRegister(TApiCall& call) {
  return ApiResultAnswer(call, TournamentRegister(call.Ops(), call.Param("Name"), call.Param("Player"),
                                         call.Param("Negative")));
}

std::string TournamentsUnregister(TApiCall& call) {
  return ApiResultAnswer(call, TournamentUnregister(call.Ops(), call.Param("Name"), call.Param("Player")));
}

std::string TournamentsRemoveNoShows(TApiCall& call) {
  return ApiResultAnswer(call, TournamentRemoveNoShows(call.Ops(), call.Param("Name")));
}

std::string TournamentsWaiting(TApiCall& call) {
  TTournament* t = FindTournament(call.Ops(), call.Param("Name"));
  if (!t) return call.Error("Tournament not found");
  std::vector<std::string> names;
  // Names are taken in the tournament's waiting order.
  for (const TTourneyWaiting& w : t->Waiting()) names.push_back(w.Player);
  TApiAnswer& a = call.Answer();
  a.Number("Count", static_cast<int64_t>(names.size()));
  if (a.Json()) {
    a.Raw("Wait", JSONArray(names, true));
  } else {
    // Text answers number the lines from 1, so three players give Wait1 to Wait3.
    for (size_t i = 0; i < names.size(); ++i) a.Raw("Wait" + std::to_string(i + 1), names[i]);
  }
  return call.Ok();
}

std::string TournamentsResults(TApiCall& call) {
  // A non-empty Number reads the cache. A value that parses to 0 or less, or a missing cache, ends
  // in the not-found error.
  if (!call.Param("Number").empty()) {
    const int64_t number = call.Params().Integer("Number", 0);
    const std::string text =
        call.Services().Results && number > 0 ? call.Services().Results->Find(number) : "";
    if (text.empty()) return call.Error("Tourney number not found in cache");
    // The request is logged before the cached text is answered directly through CachedTextAnswer.
    call.WriteLog();
    return CachedTextAnswer(call.Json(), text);
  }
  // Without Number, DatedFiles lists or reads the results files whose names start with TR.
  return DatedFiles(call, "TourneyResults", "TR", "results");
}

std::string TournamentsMessage(TApiCall& call) {
  const std::string message = call.Trimmed("Message");
  if (message.empty()) return call.Error("Message parameter missing");
  // "*" sends the line to every live tournament and answers Ok even when there are none.
  if (call.Param("Name") == "*") {
    if (call.Ops().LiveTournaments)
      for (TTournament* t : call.Ops().LiveTournaments->All()) t->AdminChat(message);
    return call.Ok();
  }
  TTournament* t = FindTournament(call.Ops(), call.Param("Name"));
  if (!t) return call.Error("Tournament not found");
  t->AdminChat(message);
  return call.Ok();
}

std::string TournamentsOpen(TApiCall& call) {
  const std::string player = call.Param("Player");
  // The player must be logged in before the tournament is even looked up.
  if (player.empty()) return call.Error("No player specified");
  TPlayerSessions* sessions = call.Services().Sessions;
  auto session = sessions ? sessions->FindPlayerSession(player) : TObjRef<TPlayerSession>();
  if (!session) return call.Error("Player " + player + " not logged in");
  TTournament* t = FindTournament(call.Ops(), call.Param("Name"));
  if (!t) return call.Error("Tournament not found");
  // The table count is at least 1 even when TableCount is 0. With 3 tables, Table=7 becomes 3 and
  // Table=0 becomes 1.
  const int64_t tables = std::max(1, t->TableCount());
  const int64_t table = std::clamp<int64_t>(call.Params().Integer("Table", 1), 1, tables);
  // The table is named "<ID> - Table <n>". Without a game directory nothing opens, yet the call
  // answers Ok.
  if (TGameDirectory* games = sessions->Games())
    games->OpenTourneyTable(*session, t->ID() + " - Table " + std::to_string(table));
  return call.Ok();
}

std::string TournamentsPause(TApiCall& call) {
  return ApiResultAnswer(call, TournamentPause(call.Ops(), call.Param("Name"),
                                               !SameText(call.Param("Now"), "no")));
}

std::string TournamentsResume(TApiCall& call) {
  return ApiResultAnswer(call, TournamentResume(call.Ops(), call.Param("Name")));
}

// Number, then the player list as the tournament keeps it (Time, Player1,
// Table1, ... Count); JSON puts Time and Count first and one array per field.
std::string TournamentsPlaying(TApiCall& call) {
  TTournament* t = FindTournament(call.Ops(), call.Param("Name"));
  if (!t) return call.Error("Tournament not found");
  // The player list comes from the tournament's lobby input, parsed by TourneyPlayerInfo. Count is
  // read from that packet.
  const TPacket info = TourneyPlayerInfo(t->LobbyInput(true));
  TApiAnswer& a = call.Answer();
  a.Number("Number", t->Figures().TourneyNumber);
  const int64_t count = info.Integer("Count");
  if (a.Json()) {
    a.Text("Time", info.Value("Time"));
    a.Number("Count", count);
  }
  WriteNumberedLines(a, info, count,
                     {{"Player", true}, {"Table", false}, {"Seat", false}, {"Chips", true},
                      {"Rebuys", false}, {"AddOns", false}, {"Rank", false}, {"NoShow", true},
                      {"Away", false}});
  return call.Ok();
}

// Number, then the status summary; JSON quotes Time and gathers the
// payouts into one array Payout.
std::string TournamentsStats(TApiCall& call) {
  TTournament* t = FindTournament(call.Ops(), call.Param("Name"));
  if (!t) return call.Error("Tournament not found");
  // Text answers copy every status entry as is, in packet order.
  const TPacket info = TourneyStatusInfo(t->LobbyInput(true));
  TApiAnswer& a = call.Answer();
  a.Number("Number", t->Figures().TourneyNumber);
  std::vector<std::string> payouts;
  for (size_t i = 0; i < info.Count(); ++i) {
    const std::string name(info.NameAt(i));
    if (!a.Json()) {
      a.Raw(name, info.ValueAt(i));
    } else if (name == "Time") {
      a.Text(name, info.ValueAt(i));
    } else if (name.starts_with("Payout") && name != "Payouts") {
      payouts.emplace_back(info.ValueAt(i));
    } else {
      a.Raw(name, info.ValueAt(i));
    }
  }
  // JSON always gets the Payout array, even when it is empty.
  if (a.Json()) a.Raw("Payout", JSONArray(payouts, false));
  return call.Ok();
}

// Same layout as the other families' tables. The flag is set on every command that acts rather
// than only answers; Get, List, Playing, Results, Stats and Waiting leave it clear.
const TApiCommand kCommands[] = {
    {"TournamentsAdd", "Tournaments", "Name, then any tournament field", true,
     "Creates an offline tournament after checking its settings.", "Name=Sunday%20Special",
     TournamentsAdd},
    {"TournamentsDelete", "Tournaments", "Name", true, "Deletes an offline tournament.",
     "Name=Sunday%20Special", TournamentsDelete},
    {"TournamentsEdit", "Tournaments", "Name, NewName, then any tournament field", true,
     "Changes an offline tournament; NewName renames it.", "Name=Sunday%20Special&BuyIn=10",
     TournamentsEdit},
    {"TournamentsGet", "Tournaments", "Name", false, "Answers every tournament field.",
     "Name=Sunday%20Special", TournamentsGet},
    {"TournamentsList", "Tournaments", "Fields (tournament field names)", false,
     "Count line Tournaments, then the selected fields of every tournament in name order.",
     "Fields=Name,Status", TournamentsList},
    {"TournamentsMessage", "Tournaments", "Name (or * for all), Message", true,
     "A line from the administrator in the chat of every table of the tournament.",
     "Name=*&Message=Hello", TournamentsMessage},
    {"TournamentsOffline", "Tournaments", "Name, Now (yes: at once)", true,
     "Takes the tournament offline (waiting players refunded); during a run without Now=yes "
     "the run is marked the last one, and a second request clears the mark.",
     "Name=Sunday%20Special&Now=yes", TournamentsOffline},
    {"TournamentsOnline", "Tournaments", "Name", true, "Puts an offline tournament online.",
     "Name=Sunday%20Special", TournamentsOnline},
    {"TournamentsOpen", "Tournaments", "Player, Name, Table (default 1)", true,
     "Opens a table of the tournament on the logged-in player's browser (Table is kept "
     "within 1 and the number of tables).",
     "Player=Ann&Name=Sunday%20Special&Table=2", TournamentsOpen},
    {"TournamentsPause", "Tournaments", "Name, Now (no: after the hands in play)", true,
     "Pauses a starting or playing tournament now, or once its tables finish their hands "
     "with Now=no; the level and late registration clocks stand still while it is paused.",
     "Name=Sunday%20Special", TournamentsPause},
    {"TournamentsPlaying", "Tournaments", "Name", false,
     "Number, Time (h:mm played), then per player Player, Table, Seat, Chips, Rebuys, AddOns, "
     "Rank, NoShow and Away (minutes), players out last with Chips Removed or Finished, and "
     "Count.",
     "Name=Sunday%20Special", TournamentsPlaying},
    {"TournamentsRegister", "Tournaments", "Name, Player, Negative (allow, skip)", true,
     "Registers the player (queued to the tournament, which charges the buy-in).",
     "Name=Sunday%20Special&Player=Ann", TournamentsRegister},
    {"TournamentsRemoveNoShows", "Tournaments", "Name", true,
     "Removes the players who never appeared, before any prize is paid.",
     "Name=Sunday%20Special", TournamentsRemoveNoShows},
    {"TournamentsResults", "Tournaments", "Number, or Date and Name with Start and Count", false,
     "With Number: that run's results from the cache. With Date and Name: the lines of the "
     "results file. Otherwise Files and the Date and Name of every results file.",
     "Number=42", TournamentsResults},
    {"TournamentsResume", "Tournaments", "Name", true, "Resumes a paused tournament.",
     "Name=Sunday%20Special", TournamentsResume},
    {"TournamentsStart", "Tournaments", "Name", true,
     "Starts a registering tournament that has at least two players.", "Name=Sunday%20Special",
     TournamentsStart},
    {"TournamentsStats", "Tournaments", "Name", false,
     "Number, Time, LevelNumber, LevelSeconds (left in the level), Entrants, LateRegs, "
     "Playing, Removed, Rebuys, AddOns, Smallest, Average, Largest, Prizepool, Payouts and "
     "Payout1.. (the array Payout in JSON).",
     "Name=Sunday%20Special", TournamentsStats},
    {"TournamentsUnregister", "Tournaments", "Name, Player", true,
     "Unregisters the player (queued; the tournament refunds him).",
     "Name=Sunday%20Special&Player=Ann", TournamentsUnregister},
    {"TournamentsWaiting", "Tournaments", "Name", false,
     "Count and the registered players in order (Wait1, ... or the array Wait).",
     "Name=Sunday%20Special", TournamentsWaiting},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const TApiCommand> ApiTournamentCommands() {
  return kCommands;
}

}  // namespace q7
