// The player connections: the grid of player sessions, messages to them,
// logging them out, finding a player's sessions and asking a browser for
// its diagnostics.
#include "accounts/ConnSettings.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "player/PlayerSessions.h"

namespace q7 {
namespace {

// Longest message text, measured after trimming, that is sent to players.
constexpr size_t kMaxMessage = 4000;

// Returns the player session list, or null after telling the console that it is not available.
TPlayerSessions* Players(TAdminCall& call) {
  TPlayerSessions* players = call.Server.Config().Players;
  if (!players) call.Message("Player sessions are not available");
  return players;
}

void ConnectionsInit(TAdminCall& call) {
  TPlayerSessions* players = Players(call);
  if (!players) return;
  call.Session.InitList(alConnections, [&] {
    std::vector<std::string> headers, numbers;
    TConnSettings columns;
    // Headers and number flags come from a default TConnSettings, one per column, so the console
    // learns the grid's shape before the rows arrive.
    for (int i = 0; i < TConnSettings::kColumnCount; ++i) {
      headers.push_back(TConnSettings::ColumnName(i));
      numbers.push_back(YesNo(columns.Column(i).isNum()));
    }
    TPacket packet;
    packet.AddQuoted("Command", "ConnectionsInit");
    packet.Add("Headers", JSONArray(headers, true));
    packet.Add("Numbers", JSONArray(numbers, true));
    int count = 0;
    for (const std::string& id : players->List().GetKeys()) {
      // Sessions that end between GetKeys and this lookup give no values and are left out, so
      // Count counts only the rows actually written.
      std::optional<TConnValues> values = call.Server.ConnectionValues(id);
      if (!values) continue;
      // The single TConnSettings is reloaded for each session and then turned into a row using the
      // console's columns.
      columns.LoadFrom(*values);
      packet.Add("Values" + std::to_string(++count), TAdminSessions::ConnectionRow(call.Session, columns));
    }
    packet.Add("Count", count);
    call.Session.SendPacket(packet);
    return true;
  });
}

void ConnectionsMessage(TAdminCall& call) {
  if (!call.NeedWrite("connMessageButton", "You do not have write access to the Message feature")) return;
  TPlayerSessions* players = Players(call);
  if (!players) return;
  const std::string text(Trim(call.Value("Message")));
  // The text is trimmed first, so a message made only of spaces counts as empty.
  if (text.empty()) return call.Message("Error: No message specified");
  if (text.size() > kMaxMessage) return call.Message("Error: Message is too long");
  std::vector<std::string> report;
  for (const std::string& id : call.List("Connections")) {
    TObjRef<TPlayerSession> session = players->List().GetKeyObject(id);
    if (!session) {
      report.push_back("Session ID not found: " + id.substr(0, 40));
      continue;
    }
    // The dialog title is looked up in each player's own language.
    session->SendMessage(call.Server.Context().Text("DialogMessage", session->Language()), text);
  }
  // "Message sent" is reported even when some IDs were not found; those IDs are listed before it.
  report.push_back("Message sent");
  call.Message(report);
}

void ConnectionsTerminate(TAdminCall& call) {
  if (!call.NeedWrite("connTerminateButton", "You do not have write access to the Terminate feature")) return;
  TPlayerSessions* players = Players(call);
  if (!players) return;
  std::vector<std::string> report;
  int count = 0;
  for (const std::string& id : call.List("Connections")) {
    // TerminateSession returns false for an unknown ID, which is then reported; the count holds
    // only the sessions it ended.
    if (players->TerminateSession(id)) ++count;
    else report.push_back("Session ID not found: " + id.substr(0, 40));
  }
  report.push_back("Sessions terminated: " + std::to_string(count));
  call.Message(report);
}

void ConnectionsSearch(TAdminCall& call) {
  if (!call.NeedRead("connSearchButton", "You do not have access to the Search feature")) return;
  TPlayerSessions* players = Players(call);
  if (!players) return;
  const std::string player(Trim(call.Value("Player")));
  if (player.empty()) return call.Message("No player specified");
  std::vector<std::string> lines;
  for (const std::string& id : players->List().GetKeys()) {
    TObjRef<TPlayerSession> session = players->List().GetKeyObject(id);
    // Every live session is compared by player name with SameText, and the answer lists the ID,
    // status and IP of each match.
    if (!session || !SameText(session->Player(), player)) continue;
    lines.push_back(session->ID() + " (" + session->Status() + ", IP " + session->IP() + ")");
  }
  if (lines.empty()) lines.push_back("No sessions found for " + player.substr(0, 64));
  else lines.insert(lines.begin(), "Sessions of " + player + ":");
  call.Message(lines);
}

void ConnectionsDebug(TAdminCall& call) {
  if (!call.NeedRead("connDebugButton", "You do not have access to the Debug feature")) return;
  TPlayerSessions* players = Players(call);
  if (!players) return;
  const std::string id = call.Value("Connection");
  TObjRef<TPlayerSession> session = players->List().GetKeyObject(id);
  if (!session) return call.Message("Session ID not found: " + id.substr(0, 40));
  // Nothing is answered to the console here. The Debug packet goes to the player's session and
  // carries this console's session ID as AdminID.
  TPacket packet;
  packet.AddQuoted("Command", "Debug");
  packet.AddQuoted("AdminID", call.Session.ID());
  session->SendPacket(packet);
}

}  // namespace

void AddConnectionCommands(TAdminCommandTable& table) {
  table["ConnectionsInit"] = ConnectionsInit;
  table["ConnectionsMessage"] = ConnectionsMessage;
  table["ConnectionsTerminate"] = ConnectionsTerminate;
  table["ConnectionsSearch"] = ConnectionsSearch;
  table["ConnectionsDebug"] = ConnectionsDebug;
}

}  // namespace q7
