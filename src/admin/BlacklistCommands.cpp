// The blacklist from the console: the list, and entries added for
// accounts or live connections, edited or removed. Every change is
// announced to the consoles by the blacklist itself (BlacklistUpdate) and
// saved at once.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "player/PlayerSessions.h"
#include "protection/Blacklist.h"

namespace q7 {
namespace {

// Upper bound in characters for the Player, IP, PC, Note and Date fields, and for each account
// name added.
constexpr size_t kMaxField = 500;

// Returns the configured blacklist, or null after telling the console that it is not loaded;
// callers simply return on null.
TBlacklist* List(TAdminCall& call) {
  TBlacklist* blacklist = call.Server.Config().Blacklist;
  if (!blacklist) call.Message("The blacklist is not loaded");
  return blacklist;
}

void BlacklistInit(TAdminCall& call) {
  if (!call.NeedRead("acctBlacklist", "You do not have access to the blacklist")) return;
  TBlacklist* blacklist = List(call);
  if (!blacklist) return;
  call.Session.InitList(alBlacklist, [&] {
    // Seven parallel arrays are filled together for every entry, so index i of each array
    // describes the same entry.
    std::vector<std::string> ids, dates, players, ips, pcs, matches, notes;
    for (const std::string& id : blacklist->List().GetKeys()) {
      TObjRef<TBlacklistData> entry = blacklist->Get(id);
      // An ID listed by GetKeys may be gone by the time Get runs. Such an entry is skipped in all
      // arrays alike.
      if (!entry) continue;
      const TBlacklistFields fields = entry->Fields();
      ids.push_back(entry->ID());
      dates.push_back(fields.Date);
      players.push_back(fields.Player);
      ips.push_back(fields.IP);
      pcs.push_back(fields.PC);
      matches.push_back(fields.Match);
      notes.push_back(fields.Note);
    }
    TPacket packet;
    packet.AddQuoted("Command", "BlacklistInit");
    packet.Add("ID", JSONArray(ids, true));
    packet.Add("Date", JSONArray(dates, true));
    packet.Add("Player", JSONArray(players, true));
    packet.Add("IP", JSONArray(ips, true));
    packet.Add("PC", JSONArray(pcs, true));
    packet.Add("Match", JSONArray(matches, true));
    packet.Add("Note", JSONArray(notes, true));
    call.Session.SendPacket(packet);
    return true;
  });
}

// An explicit Match of All or Any wins. Otherwise a true Any flag gives Any, and anything else,
// including no flag, gives All.
std::string MatchOf(TAdminCall& call) {
  const std::string match = call.Value("Match");
  if (match == "All" || match == "Any") return match;
  return TextToBool(call.Value("Any"), false) ? "Any" : "All";
}

bool FieldsTooLong(TAdminCall& call) {
  for (const char* name : {"Player", "IP", "PC", "Note", "Date"})
    if (call.Value(name).size() > kMaxField) {
      call.Message(std::string(name) + " is too long");
      return true;
    }
  return false;
}

void BlacklistAction(TAdminCall& call) {
  if (!call.NeedWrite("acctBlacklist", "You do not have write access to the blacklist")) return;
  TBlacklist* blacklist = List(call);
  if (!blacklist || FieldsTooLong(call)) return;
  const std::string action = call.Value("Action");
  // One timestamp serves every entry added by this call.
  const std::string now = DateTimeToText(16, ToLocal(call.Server.Context().Now()));
  std::vector<std::string> report;
  // This error text is shared by all the adds, edits or removes of the call, and it is reported
  // once at the end rather than once per failure.
  TErrorText saveError;
  int count = 0;
  if (action == "AddAccounts") {
    for (const std::string& name : call.List("Accounts")) {
      // Names are trimmed before they are stored. Blank names and names longer than kMaxField are
      // skipped without a report, and only the adds that succeed are counted.
      if (Trim(name).empty() || name.size() > kMaxField) continue;
      if (blacklist->Add({now, std::string(Trim(name)), "", "", MatchOf(call), call.Value("Note")}, saveError)) ++count;
    }
    report.push_back("Blacklist entries added: " + std::to_string(count));
  } else if (action == "AddConnections") {
    TPlayerSessions* players = call.Server.Config().Players;
    for (const std::string& id : call.List("IDs")) {
      // Without player sessions, every ID is reported as not found rather than failing the whole
      // call.
      TObjRef<TPlayerSession> session = players ? players->List().GetKeyObject(id) : TObjRef<TPlayerSession>();
      if (!session) {
        report.push_back("Session ID not found: " + id.substr(0, 40));
        continue;
      }
      // The new entry copies the live session's player, IP and PC.
      if (blacklist->Add({now, session->Player(), session->IP(), session->PC(), MatchOf(call), call.Value("Note")},
                         saveError))
        ++count;
    }
    report.push_back("Blacklist entries added: " + std::to_string(count));
  } else if (action == "Edit") {
    const std::string id = call.Value("BLID");
    TBlacklistChanges changes;
    for (const auto& [name, field] : {std::pair{"Player", &changes.Player}, std::pair{"IP", &changes.IP},
                                      std::pair{"PC", &changes.PC}, std::pair{"Note", &changes.Note},
                                      std::pair{"Date", &changes.Date}, std::pair{"Match", &changes.Match}}) {
      // Only the fields present in the packet are set in the changes; the others stay unset.
      if (call.Packet.Has(name)) *field = call.Value(name);
    }
    // Match is checked before Edit runs, so a bad value changes nothing.
    if (changes.Match && *changes.Match != "All" && *changes.Match != "Any")
      return call.Message("Match must be All or Any");
    if (!blacklist->Edit(id, changes, saveError))
      return call.Message("Blacklist entry not found for ID \"" + id.substr(0, 40) + "\"");
    report.push_back("Blacklist entry edited");
  } else if (action == "Remove") {
    for (const std::string& id : call.List("BLIDs")) {
      // Each ID is removed on its own, and a missing one is reported without stopping the rest.
      if (blacklist->Remove(id, saveError)) ++count;
      else report.push_back("Blacklist entry not found for ID \"" + id.substr(0, 40) + "\"");
    }
    report.push_back("Blacklist entries removed: " + std::to_string(count));
  } else {
    return call.Message("Unknown action: " + action.substr(0, 20));
  }
  // Any save error is added after the counts, so the console sees both in one message.
  if (!saveError.empty()) report.push_back(saveError);
  call.Message(report);
}

}  // namespace

void AddBlacklistCommands(TAdminCommandTable& table) {
  table["BlacklistInit"] = BlacklistInit;
  table["BlacklistAction"] = BlacklistAction;
}

}  // namespace q7
