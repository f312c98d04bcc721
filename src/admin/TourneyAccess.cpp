#include "admin/TourneyAccess.h"

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "operations/TourneyOps.h"
#include "tournaments/Tournament.h"

namespace q7 {

const TOpsContext* TourneyOpsOf(const TAdminCall& call) {
  const TOpsContext* ops = call.Server.Config().Ops;
  return ops && ops->LiveTournaments ? ops : nullptr;
}

TTournament* WritableTourney(const TAdminCall& call, const TOpsContext& ops, const std::string& name,
                             std::vector<std::string>& lines) {
  TTournament* t = FindTournament(ops, name);
  if (!t) {
    lines.push_back("Tournament not found: " + name.substr(0, 64));
    return nullptr;
  }
  if (!TAdminSessions::CanWriteCreator(call.Session, t->Config().Creator, "trnyNonCreator")) {
    lines.push_back("Non-Creator write access denied for: " + t->ID());
    return nullptr;
  }
  return t;
}

std::string TourneyRefusal(const std::string& text, const std::string& name) {
  if (text == "Tournament is already offline") return "Tournament " + name + " is already offline";
  if (text == "Secondary currency setting not enabled")
    return "Secondary currency setting not enabled for " + name;
  if (text == "Tournament has less than 2 registered players")
    return name + " cannot be manually started until it has at least 2 registered players";
  if (text == "Tournament is still resetting") return name + " is still resetting";
  if (text == "Tournament cannot be paused during rest break.")
    return name + " cannot be paused during rest break";
  if (text == "Tournament cannot be paused during registration")
    return name + " cannot be paused during registration";
  return text + ": " + name;
}

}  // namespace q7
