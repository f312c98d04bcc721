#pragma once
// The console's commands: one table of name -> handler, matched without
// regard to case. Each group of commands lives in its own file and adds its
// rows through an Add...Commands function; a handler checks its rights key
// first and answers through the session (packets or an AdminMessage).
// Handlers run on the console's connection strand.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "admin/AdminSession.h"
#include "core/ErrorText.h"
#include "core/Packet.h"

namespace q7 {

class TAdminSessions;

// One command as its handler sees it.
struct TAdminCall {
  TAdminSessions& Server;
  TAdminSession& Session;
  const TPacket& Packet;

  std::string Value(std::string_view name) const { return Packet.Value(name); }
  // A list parameter (a JSON array of strings); empty when missing.
  std::vector<std::string> List(std::string_view name) const;
  // "Admin: " + user name, the source of balance and ticket changes.
  std::string Source() const;
  std::string User() const { return Session.UserName(); }
  void Message(std::string_view text) const { Session.AdminMessage(text); }
  void Message(const std::vector<std::string>& lines) const { Session.AdminMessage(lines); }
  // The rights tests; false also sends `refusal` (when not empty).
  bool NeedRead(std::string_view key, std::string_view refusal) const;
  bool NeedWrite(std::string_view key, std::string_view refusal) const;
};

using TAdminHandler = std::function<void(TAdminCall&)>;

struct TTextLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
using TAdminCommandTable = std::map<std::string, TAdminHandler, TTextLess>;

// The whole table, built once. Any thread.
const TAdminCommandTable& AdminCommandTable();

// Stores one grid's layout under the administrator's console settings and
// rebuilds the session's layout from it; the save's error text.
[[nodiscard]] TErrorText StoreGridLayout(TAdminSessions& server, TAdminSession& session,
                                         TAdminGrid grid, const std::vector<std::string>& fields);

// One row of the admin connections grid as `viewer` may see it (a JSON
// array of seven texts, "?" where a right is missing).
std::string AdminConnectionValues(const TAdminSession& viewer, const TAdminSession& shown);

// The ring game commands (RingCommands.cpp).
void AddRingCommands(TAdminCommandTable& table);
// The grid, editor, settings files and players view (RingEditCommands.cpp).
void AddRingEditCommands(TAdminCommandTable& table);
// The tournament commands (TourneyCommands.cpp).
void AddTourneyCommands(TAdminCommandTable& table);
// The grid, editor, settings files and players view (TourneyEditCommands.cpp).
void AddTourneyEditCommands(TAdminCommandTable& table);
// Blind schedule and payout structure files (ScheduleFileCommands.cpp).
void AddScheduleFileCommands(TAdminCommandTable& table);

// The groups.
void AddSessionCommands(TAdminCommandTable& table);
void AddAccountCommands(TAdminCommandTable& table);
void AddAccountListCommands(TAdminCommandTable& table);
void AddConnectionCommands(TAdminCommandTable& table);
void AddLogCommands(TAdminCommandTable& table);
void AddSystemCommands(TAdminCommandTable& table);
void AddBlacklistCommands(TAdminCommandTable& table);
void AddEMailCommands(TAdminCommandTable& table);
void AddHistoryCommands(TAdminCommandTable& table);
void AddBrowseCommands(TAdminCommandTable& table);
void AddLanguageCommands(TAdminCommandTable& table);
void AddHouseCommands(TAdminCommandTable& table);
void AddExportCommands(TAdminCommandTable& table);
void AddImportCommands(TAdminCommandTable& table);

}  // namespace q7
