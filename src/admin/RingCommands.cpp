// The console's ring game commands that act on live tables: on and off
// line, start, pause and resume (RingGamesAction), delete, the dealer
// message, and taking a player off a table or its waiting list. They call
// the same ring game operations as the HTTP API (operations/RingOps.h) and
// word the answers for the console, one line per table.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/RingAccess.h"
#include "context/ServiceContext.h"
#include "core/Strings.h"
#include "operations/RingOps.h"
#include "ring/RingGame.h"
#include "settings/RunState.h"

namespace q7 {

namespace {

void RingGamesAction(TAdminCall& call) {
  if (!call.NeedWrite("ringActionButton", "You do not have write access to ring game actions"))
    return;
  // Actions need both a running server and live tables. Either one missing gives the same message.
  if (!call.Server.Context().Run->Running() || !RingOpsOf(call))
    return call.Message("Game server is not running");
  // The action is lower-cased, so "OfflineNow" and "offlinenow" both match.
  const std::string action = LowerCase(call.Value("Action"));
  const std::string source = call.User();
  std::vector<std::string> lines;
  for (const std::string& table : call.List("Tables")) {
    TRingGame* game = WritableRing(call, table, lines);
    if (!game) continue;
    // The game's own ID is used from here on, not the table text from the packet.
    const std::string name = game->ID();
    TResult r;
    if (action == "online") {
      r = RingGameOnline(*RingOpsOf(call), name, source);
    } else if (action == "offlinenow" || action == "offlineafter") {
      // The flag chooses now over after the current hand; pause below uses the same split.
      r = RingGameOffline(*RingOpsOf(call), name, action == "offlinenow", source);
    } else if (action == "start") {
      r = RingGameStart(*RingOpsOf(call), name);
    } else if (action == "pausenow" || action == "pauseafter") {
      r = RingGamePause(*RingOpsOf(call), name, action == "pausenow");
    } else if (action == "resume") {
      r = RingGameResume(*RingOpsOf(call), name);
    } else {
      // An unknown action returns at the first writable table, and refusal lines gathered so far
      // are not sent.
      return call.Message("Unknown action: " + call.Value("Action"));
    }
    if (r.Failed()) lines.push_back(RingRefusal(r.Text(), name));
  }
  // Success sends nothing; only refusals come back, one line per table.
  if (!lines.empty()) call.Message(lines);
}

void RingGamesDelete(TAdminCall& call) {
  if (!call.NeedWrite("ringDeleteButton", "You do not have write access to delete ring games"))
    return;
  // Deleting needs live tables but, unlike the actions, no check that the server is running.
  if (!RingOpsOf(call)) return call.Message("Ring games are not open");
  // Any failed delete is listed as "not offline", whatever text the operation returned.
  std::vector<std::string> notFound, online, denied;
  int deleted = 0;
  for (const std::string& table : call.List("Tables")) {
    TRingGame* game = FindRingGame(*RingOpsOf(call), table);
    if (!game) {
      notFound.push_back(table);
      continue;
    }
    if (!TAdminSessions::CanWriteCreator(call.Session, game->Config().Creator, "ringNonCreator")) {
      denied.push_back(table);
      continue;
    }
    const TResult r = DeleteRingGame(*RingOpsOf(call), game->ID(), call.User());
    if (r.Succeeded()) {
      ++deleted;
    } else {
      online.push_back(table);
    }
  }
  std::vector<std::string> lines = {"Ring games deleted: " + std::to_string(deleted)};
  // Lists one group on a single line joined by ", ", e.g. "Ring games not found: Oak, Elm". An
  // empty group adds no line.
  const auto add = [&lines](const char* label, const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string line = label;
    for (size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
    lines.push_back(line);
  };
  add("Ring games not found: ", notFound);
  add("Ring games not offline: ", online);
  add("Non-creator access denied: ", denied);
  call.Message(lines);
}

void RingGamesMessage(TAdminCall& call) {
  if (!call.NeedWrite("ringMessageButton", "You do not have write access to ring game messages"))
    return;
  if (!call.Server.Context().Run->Running() || !RingOpsOf(call))
    return call.Message("Poker server is not online");
  const std::string text(Trim(call.Value("Message")));
  if (text.empty()) return call.Message("Error: No message specified");
  std::vector<std::string> lines;
  for (const std::string& table : call.List("Tables"))
    if (TRingGame* game = WritableRing(call, table, lines)) game->AdminChat(text);
  // "Message sent" is added even when no table received the message.
  lines.push_back("Message sent");
  call.Message(lines);
}

// The removal is queued on the table as text such as "Command=UnseatPlayer|Player=Ann". The table
// acts on it later, so the answer only says it was queued. The player name is not checked here.
void QueueRemoval(TAdminCall& call, const char* command) {
  if (!call.NeedWrite("ringViewButton", "You do not have write access to ring game players"))
    return;
  const std::string table = call.Value("Table"), player = call.Value("Player");
  std::vector<std::string> lines;
  TRingGame* game = WritableRing(call, table, lines);
  if (!game) return call.Message(lines);
  game->QueueAdd(std::string("Command=") + command + "|Player=" + player);
  call.Message(player + " has been queued for removal from " + table);
}

void RingGamesUnseat(TAdminCall& call) { QueueRemoval(call, "UnseatPlayer"); }
void RingGamesUnregister(TAdminCall& call) { QueueRemoval(call, "Unregister"); }

}  // namespace

void AddRingCommands(TAdminCommandTable& table) {
  table["RingGamesAction"] = RingGamesAction;
  table["RingGamesDelete"] = RingGamesDelete;
  table["RingGamesMessage"] = RingGamesMessage;
  table["RingGamesUnseat"] = RingGamesUnseat;
  table["RingGamesUnregister"] = RingGamesUnregister;
}

}  // namespace q7
