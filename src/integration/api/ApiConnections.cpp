// The Connections family: the player sessions (player/PlayerSessions.h),
// read, sent a message, or ended.
#include "core/DateTime.h"
#include "core/Strings.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "player/PlayerSession.h"
#include "player/PlayerSessions.h"
#include "context/ServiceContext.h"

namespace q7 {
namespace {

// The column names and their order for both ConnectionsGet and ConnectionsList. The flag is true
// for text values and false for the numeric Lang and packet counts, the same meaning ApiGameFields
// gives it from isStr. Values must return its entries in exactly this order.
const std::vector<TApiList::TField>& Fields() {
  static const std::vector<TApiList::TField> kFields = {
      {"SessionID", true}, {"Status", true},     {"Player", true},    {"Lang", false},
      {"PC", true},        {"IP", true},         {"Proxy", true},     {"Connect", true},
      {"Login", true},     {"LastAction", true}, {"PacketsIn", false}, {"PacketsOut", false}};
  return kFields;
}

std::string Time16(TTimePoint t) {
  // A default time point means the event has not happened, for example a session not yet logged
  // in. It answers the 16-character zero text instead of converting the epoch.
  if (t == TTimePoint()) return "0000-00-00 00:00";
  return DateTimeToText(16, ToLocal(t));
}

std::vector<std::string> Values(const TPlayerSession& s) {
  return {s.ID(),
          s.Status(),
          s.Player(),
          std::to_string(s.Language()),
          s.PC(),
          s.IP(),
          s.ProxyIP(),
          Time16(s.Created()),
          Time16(s.LoggedIn()),
          Time16(s.LastAction()),
          std::to_string(s.PacketsIn()),
          std::to_string(s.PacketsOut())};
}

// Returns an empty reference when there is no session service or no SessionID. This means a
// non-empty result guarantees Services().Sessions is set, which ConnectionsTerminate relies on.
TObjRef<TPlayerSession> Session(const TApiCall& call) {
  TPlayerSessions* sessions = call.Services().Sessions;
  const std::string id = call.Param("SessionID");
  if (!sessions || id.empty()) return {};
  return sessions->List().GetKeyObject(id);
}

std::string ConnectionsGet(TApiCall& call) {
  auto session = Session(call);
  if (!session) return call.Error("SessionID not found");
  WriteFields(call.Answer(), Fields(), Values(*session));
  return call.Ok();
}

std::string ConnectionsList(TApiCall& call) {
  TApiList list(Fields(), call.Param("Fields"));
  // Without a session service the list is still answered, with a count of zero.
  if (TPlayerSessions* sessions = call.Services().Sessions) {
    // The keys are read first and each session is then looked up again. A session that ends
    // between the two steps is skipped instead of being listed.
    for (const std::string& id : sessions->List().GetKeys())
      if (auto session = sessions->List().GetKeyObject(id)) list.Add(Values(*session));
  }
  list.WriteTo(call.Answer(), "Connections");
  return call.Ok();
}

std::string ConnectionsMessage(TApiCall& call) {
  const std::string message = call.Trimmed("Message");
  if (message.empty()) return call.Error("No message specified");
  TPlayerSessions* sessions = call.Services().Sessions;
  const TServiceContext* context = call.Ops().Context;
  // The dialog title comes from the context's "DialogMessage" text in each session's own language.
  // Without a context the title is empty and the message is still sent.
  const auto send = [&](TPlayerSession& s) {
    s.SendMessage(context ? context->Text("DialogMessage", s.Language()) : "", message);
  };
  // Only an exact "*" means every session. With "*" the answer is Ok even when there is no session
  // service and nothing was sent.
  if (call.Param("SessionID") == "*") {
    if (sessions) sessions->ForEachSession(send);
    return call.Ok();
  }
  auto session = Session(call);
  if (!session) return call.Error("SessionID not found");
  send(*session);
  return call.Ok();
}

std::string ConnectionsTerminate(TApiCall& call) {
  auto session = Session(call);
  if (!session) return call.Error("SessionID not found");
  // Sessions cannot be null here, because Session found a session only through it.
  call.Services().Sessions->TerminateSession(*session);
  // The site listing is notified only when a listener is set.
  if (call.Ops().SiteListingChanged) call.Ops().SiteListingChanged();
  return call.Ok();
}

const TApiCommand kCommands[] = {
    {"ConnectionsGet", "Connections", "SessionID", false,
     "Answers SessionID, Status (Ok or Discon), Player, Lang, PC, IP, Proxy, Connect, Login, "
     "LastAction, PacketsIn and PacketsOut.",
     "SessionID=00000001", ConnectionsGet},
    {"ConnectionsList", "Connections",
     "Fields (sessionid, status, player, lang, pc, ip, proxy, connect, login, lastaction, "
     "packetsin, packetsout)",
     false, "Count line Connections, then the selected fields of every session.",
     "Fields=SessionID,Player,IP", ConnectionsList},
    {"ConnectionsMessage", "Connections", "SessionID (or * for all), Message", true,
     "Shows the message in a dialog on the session's browser, or on every browser.",
     "SessionID=*&Message=Restart%20in%205%20minutes", ConnectionsMessage},
    {"ConnectionsTerminate", "Connections", "SessionID", true,
     "Logs the session's player out and ends the session.", "SessionID=00000001",
     ConnectionsTerminate},
};

}  // namespace

std::span<const TApiCommand> ApiConnectionCommands() {
  return kCommands;
}

}  // namespace q7
