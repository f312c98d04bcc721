// The console's tournament commands that act on live tournaments: on and
// off line, start, pause and resume, registrations to and from a file
// (TournamentsAction), delete, the administrator's chat line, the pick
// list, registering players, and taking players off the waiting list or
// removing the no-shows. They call
// the same tournament operations as the HTTP API (operations/TourneyOps.h)
// and word the answers for the console, one line per tournament.
#include <algorithm>

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/TourneyAccess.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "operations/TourneyOps.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

// Maps an action already checked by TournamentsAction to its operation. By the time this runs,
// saveregs and loadregs have returned early, so the only action left for the final line is
// "resume".
TResult RunAction(const TOpsContext& ops, const std::string& action, const std::string& name,
                  const std::string& user) {
  if (action == "online") return TournamentOnline(ops, name, user);
  // The two offline actions differ only in the flag, which is true for "offlinenow"; the two pause
  // actions below follow the same pattern.
  if (action == "offlinenow" || action == "offlineafter")
    return TournamentOffline(ops, name, action == "offlinenow", user);
  // Start passes srAdmin rather than the user name, unlike online and offline.
  if (action == "start") return TournamentStart(ops, name, srAdmin);
  if (action == "pausenow" || action == "pauseafter")
    return TournamentPause(ops, name, action == "pausenow");
  return TournamentResume(ops, name);
}

// Checks write access and the action name, then either hands the whole call to the registration
// file code or runs the action on each listed tournament. Each failure adds one refusal line.
void TournamentsAction(TAdminCall& call) {
  if (!call.NeedWrite("trnyActionButton", "You do not have write access to tournament actions"))
    return;
  // Lower-casing makes the action name case-insensitive. The unknown-action reply still echoes the
  // raw value, cut to 20 characters.
  const std::string action = LowerCase(call.Value("Action"));
  static const char* const kActions[] = {"online",   "offlinenow", "offlineafter", "start",
                                         "pausenow", "pauseafter", "resume",       "saveregs",
                                         "loadregs"};
  if (std::find(std::begin(kActions), std::end(kActions), action) == std::end(kActions))
    return call.Message("Unknown action: " + call.Value("Action").substr(0, 20));
  // This check also runs before saveregs and loadregs, so neither file action works without
  // running tournament operations.
  const TOpsContext* ops = RunningTourneyOps(call, "Game server is not running");
  if (!ops) return;
  if (action == "saveregs") return SaveRegistrations(call, *ops);
  if (action == "loadregs") return LoadRegistrations(call, *ops);
  std::vector<std::string> lines;
  for (const std::string& name : call.List("Tables")) {
    TTournament* t = WritableTourney(call, *ops, name, lines);
    if (!t) continue;
    // Passes t->ID() rather than the listed name, so both the operation and the refusal line use
    // the name the tournament itself holds.
    const TResult r = RunAction(*ops, action, t->ID(), call.User());
    if (r.Failed()) lines.push_back(TourneyRefusal(r.Text(), t->ID()));
  }
  // No message is sent when every action succeeded or when no tournament was listed.
  if (!lines.empty()) call.Message(lines);
}

// Checks only that the operations and their live tournaments exist, instead of calling
// RunningTourneyOps. It reports in groups: a count first, then the not-found, not-offline and
// denied names.
void TournamentsDelete(TAdminCall& call) {
  if (!call.NeedWrite("trnyDeleteButton", "You do not have write access to delete tournaments"))
    return;
  const TOpsContext* ops = call.Server.Config().Ops;
  if (!ops || !ops->LiveTournaments) return call.Message("Tournaments are not open");
  std::vector<std::string> notFound, online, denied;
  int deleted = 0;
  for (const std::string& name : call.List("Tables")) {
    TTournament* t = FindTournament(*ops, name);
    if (!t) {
      // Unknown names are cut to 64 characters before they are echoed.
      notFound.push_back(name.substr(0, 64));
    } else if (!TAdminSessions::CanWriteCreator(call.Session, t->Config().Creator,
                                                "trnyNonCreator")) {
      denied.push_back(t->ID());
    } else if (DeleteTournament(*ops, t->ID(), call.User()).Succeeded()) {
      ++deleted;
    } else {
      // Every failed delete is reported as not offline, whatever text the operation returned.
      online.push_back(t->ID());
    }
  }
  // The count line always comes first, even when the count is zero.
  std::vector<std::string> lines = {"Tournaments deleted: " + std::to_string(deleted)};
  const auto add = [&lines](const char* label, const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string line = label;
    // Example: {"A", "B"} gives the label followed by "A, B".
    for (size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
    lines.push_back(line);
  };
  add("Tournaments not found: ", notFound);
  add("Tournaments not offline: ", online);
  add("Non-creator access denied: ", denied);
  call.Message(lines);
}

void TournamentsMessage(TAdminCall& call) {
  if (!call.NeedWrite("trnyMessageButton", "You do not have write access to tournament messages"))
    return;
  const TOpsContext* ops = RunningTourneyOps(call, "Poker server is not online");
  if (!ops) return;
  // Trimming first means a message made only of spaces is refused as missing.
  const std::string text(Trim(call.Value("Message")));
  if (text.empty()) return call.Message("Error: No message specified");
  std::vector<std::string> lines;
  for (const std::string& name : call.List("Tables"))
    if (TTournament* t = WritableTourney(call, *ops, name, lines)) t->AdminChat(text);
  // The confirmation is added even when no listed tournament received the message.
  lines.push_back("Message sent");
  call.Message(lines);
}

// Has no access-right check of its own. It lists only the tournaments whose creator the session
// may read, and sends an empty list when there are no live tournaments.
void TournamentsPick(TAdminCall& call) {
  const TOpsContext* ops = call.Server.Config().Ops;
  std::vector<std::string> names;
  if (ops && ops->LiveTournaments)
    for (const TTournament* t : ops->LiveTournaments->All())
      if (TAdminSessions::CanReadCreator(call.Session, t->Config().Creator, "trnyNonCreator"))
        names.push_back(t->ID());
  // Sorting gives the pick list a fixed order whatever order All() returns.
  std::sort(names.begin(), names.end(), TTextLess());
  TPacket packet;
  packet.AddQuoted("Command", "TournamentsPick");
  packet.Add("Tournaments", JSONArray(names, true));
  call.Session.SendPacket(packet);
}

void TournamentsRegister(TAdminCall& call) {
  if (!call.NeedWrite("acctChipsRegister", "You do not have write access to register players"))
    return;
  const TOpsContext* ops = RunningTourneyOps(call, "Game server is not running");
  if (!ops) return;
  const std::string tournament = call.Value("Tournament");
  std::vector<std::string> lines;
  // The one tournament is checked before any player is registered; a refusal ends the command with
  // just that line.
  TTournament* t = WritableTourney(call, *ops, tournament, lines);
  if (!t) return call.Message(lines);
  // Any refusal lines from RegisterPlayers come before the count line.
  const int registered = RegisterPlayers(*ops, t->ID(), call.List("Accounts"), lines);
  lines.push_back("Players registered: " + std::to_string(registered));
  call.Message(lines);
}

// The tournament of the console's player view ("Table") when the
// administrator may change its players; else null after the refusal.
TTournament* ViewedTournament(TAdminCall& call, const TOpsContext*& ops) {
  // Shared by the unregister and no-show commands. On success `ops` is set as well, and both
  // callers then dereference it.
  if (!call.NeedWrite("trnyViewButton", "You do not have write access to tournament players"))
    return nullptr;
  ops = RunningTourneyOps(call, "Game server is not running");
  if (!ops) return nullptr;
  std::vector<std::string> lines;
  TTournament* t = WritableTourney(call, *ops, call.Value("Table"), lines);
  // Only a refusal is sent here; on success the caller writes its own reply.
  if (!t) call.Message(lines);
  return t;
}

void TournamentsUnregister(TAdminCall& call) {
  const TOpsContext* ops = nullptr;
  TTournament* t = ViewedTournament(call, ops);
  if (!t) return;
  std::vector<std::string> lines;
  for (const std::string& player : call.List("Players")) {
    // Each player is handled on its own, so one failure does not stop the rest.
    const TResult r = TournamentUnregister(*ops, t->ID(), player);
    // One line per player either way; a failing name is cut to 64 characters and placed after the
    // operation's text.
    lines.push_back(r.Succeeded()
                        ? player + " has been queued for removal from " + t->ID()
                        : r.Text() + ": " + player.substr(0, 64));
  }
  call.Message(lines);
}

void TournamentsRemoveNoShows(TAdminCall& call) {
  const TOpsContext* ops = nullptr;
  TTournament* t = ViewedTournament(call, ops);
  if (!t) return;
  const TResult r = TournamentRemoveNoShows(*ops, t->ID());
  // This exact text gets its own explanation; any other failure text falls through to
  // TourneyRefusal below.
  if (r.Text() == "Already in the money")
    return call.Message(
        "It is too late to remove no-show players as prize pool distribution has already "
        "started.");
  call.Message(r.Succeeded() ? "No-show players are being removed from " + t->ID()
                             : TourneyRefusal(r.Text(), t->ID()));
}

}  // namespace

// Binds each console command name to its file-local handler in the shared table.
void AddTourneyCommands(TAdminCommandTable& table) {
  table["TournamentsAction"] = TournamentsAction;
  table["TournamentsDelete"] = TournamentsDelete;
  table["TournamentsMessage"] = TournamentsMessage;
  table["TournamentsPick"] = TournamentsPick;
  table["TournamentsRegister"] = TournamentsRegister;
  table["TournamentsUnregister"] = TournamentsUnregister;
  table["TournamentsRemoveNoShows"] = TournamentsRemoveNoShows;
}

}  // namespace q7
