/*
 * These are the helpers the ring game commands share. RingOpsOf yields the operations only while
 * their tables exist, WritableRing adds the creator check to the table look-up, and RingRefusal
 * rewords an operation's refusal text with the table name. WritableRing reports a refusal by
 * adding a line for the caller to send.
 */
#include "admin/RingAccess.h"

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "operations/RingOps.h"
#include "ring/RingGame.h"

namespace q7 {

const TOpsContext* RingOpsOf(const TAdminCall& call) {
  const TOpsContext* ops = call.Server.Config().Ops;
  // Null when there are no operations or they have no live tables.
  return ops && ops->RingTables ? ops : nullptr;
}

TRingGame* WritableRing(const TAdminCall& call, const std::string& table,
                        std::vector<std::string>& lines) {
  const TOpsContext* ops = RingOpsOf(call);
  TRingGame* game = ops ? FindRingGame(*ops, table) : nullptr;
  if (!game) {
    lines.push_back("Ring game not found: " + table.substr(0, 64));
    return nullptr;
  }
  // Changing a table made by another administrator needs the "ringNonCreator" right.
  if (!TAdminSessions::CanWriteCreator(call.Session, game->Config().Creator, "ringNonCreator")) {
    lines.push_back("Non-Creator write access denied for: " + table.substr(0, 64));
    return nullptr;
  }
  return game;
}

// Four known texts get the table name placed inside them, matched exactly, with the full stop in
// "closing." included. Any other text gets ": table" appended, e.g. "Ring game not found: Oak".
std::string RingRefusal(const std::string& text, const std::string& table) {
  if (text == "Ring game is already offline") return "Ring game " + table + " is already offline";
  if (text == "Ring game is already closing.") return "Ring game " + table + " is already closing";
  if (text == "Ring game is already closing after current hand")
    return "Ring game " + table + " is already closing after current hand";
  if (text == "Secondary currency setting not enabled")
    return "Secondary currency setting not enabled for " + table;
  return text + ": " + table;
}

}  // namespace q7
