// The two logs' lists: the lines the log keeps in memory, then every new
// line as it is written (BroadcastErrorLogAdd / BroadcastEventLogAdd).
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/EventLog.h"
#include "core/Json.h"

namespace q7 {
namespace {

// The lambda sends every line the log holds in memory, with their count, as one packet for `list`.
// It is handed to the session's InitList.
void SendLog(TAdminCall& call, TAdminList list, const char* command, bool errors) {
  call.Session.InitList(list, [&] {
    const TLogData* log = call.Server.Context().Log;
    std::vector<std::string> lines;
    // With no log, the count is 0 and an empty list is still sent, so the console always gets an
    // answer.
    const int32_t count = !log ? 0 : errors ? log->ErrorCount() : log->EventCount();
    lines.reserve(count);
    for (int32_t i = 0; i < count; ++i) lines.push_back(errors ? log->GetError(i) : log->GetEvent(i));
    TPacket packet;
    packet.AddQuoted("Command", command);
    packet.Add("Count", static_cast<int64_t>(lines.size()));
    packet.Add("Log", JSONArray(lines, true));
    call.Session.SendPacket(packet);
    return true;
  });
}

// Each log has its own read key: "logError" for errors and "logEvent" for events.
void ErrorLogInit(TAdminCall& call) {
  if (!call.NeedRead("logError", "You do not have access to the error log")) return;
  SendLog(call, alErrors, "ErrorLogInit", true);
}

void EventLogInit(TAdminCall& call) {
  if (!call.NeedRead("logEvent", "You do not have access to the event log")) return;
  SendLog(call, alEvents, "EventLogInit", false);
}

}  // namespace

void AddLogCommands(TAdminCommandTable& table) {
  table["ErrorLogInit"] = ErrorLogInit;
  table["EventLogInit"] = EventLogInit;
}

}  // namespace q7
