/*
 * Carries out the small helpers a command handler reaches through TAdminCall, and builds the
 * command table. List accepts a parameter either as a bare name or as a JSON array. NeedRead and
 * NeedWrite test a right through the session and report a refusal on failure. The table is a
 * function-local static filled by each group's Add function in turn.
 */
#include "admin/AdminCommands.h"

#include "core/Json.h"
#include "core/Strings.h"

namespace q7 {

// A value such as Bob yields {"Bob"}, while text starting with '[' is parsed as a JSON array.
// Empty text is also passed to JSONArrayParse.
std::vector<std::string> TAdminCall::List(std::string_view name) const {
  const std::string text = Packet.Value(name);
  // A single name sent bare counts as a list of one.
  if (!text.empty() && text.front() != '[') return {text};
  return JSONArrayParse(text);
}

std::string TAdminCall::Source() const {
  return "Admin: " + Session.UserName();
}

// An empty refusal lets a caller test a right without sending the console any message.
bool TAdminCall::NeedRead(std::string_view key, std::string_view refusal) const {
  if (Session.AdminRead(key)) return true;
  if (!refusal.empty()) Message(refusal);
  return false;
}

bool TAdminCall::NeedWrite(std::string_view key, std::string_view refusal) const {
  if (Session.AdminWrite(key)) return true;
  if (!refusal.empty()) Message(refusal);
  return false;
}

// Both sides are lowercased on every comparison, so names differing only in case count as the same
// key.
bool TTextLess::operator()(std::string_view a, std::string_view b) const {
  return LowerCase(a) < LowerCase(b);
}

// The lambda runs on the first call only, and later calls return the same table.
const TAdminCommandTable& AdminCommandTable() {
  static const TAdminCommandTable table = [] {
    TAdminCommandTable built;
    AddRingCommands(built);
    AddRingEditCommands(built);
    AddTourneyCommands(built);
    AddTourneyEditCommands(built);
    AddScheduleFileCommands(built);
    AddSessionCommands(built);
    AddAccountCommands(built);
    AddAccountListCommands(built);
    AddConnectionCommands(built);
    AddLogCommands(built);
    AddSystemCommands(built);
    AddBlacklistCommands(built);
    AddEMailCommands(built);
    AddHistoryCommands(built);
    AddBrowseCommands(built);
    AddLanguageCommands(built);
    AddHouseCommands(built);
    AddExportCommands(built);
    AddImportCommands(built);
    return built;
  }();
  return table;
}

}  // namespace q7
