/*
 * Helpers the tournament commands share to reach the tournament operations and to turn their
 * results into report lines. TourneyOpsOf finds the operations context; RunningTourneyOps also
 * requires the game server to be running and sends the caller's refusal itself. WritableTourney
 * looks up one tournament, checks the non-creator write right and adds a report line when either
 * check fails. TourneyRefusal rewords known operation errors so they name the tournament.
 * RegisterPlayers registers players one at a time and stops at the first sign that registration is
 * closed.
 */
#include "admin/TourneyAccess.h"

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "operations/TourneyOps.h"
#include "settings/RunState.h"
#include "tournaments/Tournament.h"

namespace q7 {

const TOpsContext* TourneyOpsOf(const TAdminCall& call) {
  const TOpsContext* ops = call.Server.Config().Ops;
  // Null both when there are no operations and when LiveTournaments is unset, so callers need only
  // one check.
  return ops && ops->LiveTournaments ? ops : nullptr;
}

const TOpsContext* RunningTourneyOps(const TAdminCall& call, std::string_view refusal) {
  const TOpsContext* ops = TourneyOpsOf(call);
  // Either failure gets the same refusal chosen by the caller, sent here, so on null the caller
  // only has to return.
  if (!call.Server.Context().Run->Running() || !ops) {
    call.Message(refusal);
    return nullptr;
  }
  return ops;
}

TTournament* WritableTourney(const TAdminCall& call, const TOpsContext& ops, const std::string& name,
                             std::vector<std::string>& lines) {
  TTournament* t = FindTournament(ops, name);
  if (!t) {
    lines.push_back("Tournament not found: " + name.substr(0, 64));
    return nullptr;
  }
  // The refusal names the tournament by its ID rather than by the name that was given.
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
  // Any other text is passed on with the name appended: text "X" and name "Y" give "X: Y".
  return text + ": " + name;
}

int RegisterPlayers(const TOpsContext& ops, const std::string& tournament,
                    const std::vector<std::string>& players, std::vector<std::string>& lines) {
  int registered = 0;
  for (const std::string& player : players) {
    const TResult r = TournamentRegister(ops, tournament, player, "");
    const std::string& text = r.Text();
    if (r.Succeeded()) {
      ++registered;
    } else if (text == "Tournament is offline" || text == "Registration period not open") {
      lines.push_back("Tournament registration not open: " + tournament);
      break;
    } else {
      // Any other failure concerns this player only, and the loop goes on with the next one.
      lines.push_back(text + ": " + player.substr(0, 64));
    }
  }
  return registered;
}

}  // namespace q7
