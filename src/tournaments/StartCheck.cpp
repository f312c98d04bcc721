/*
 * Decides from counts alone whether a registering tournament starts; the first reason that applies
 * wins.
 */
#include "tournaments/StartCheck.h"

#include <algorithm>

namespace q7 {

TStartDecision CheckStart(const TTournamentConfig& config, int waiting, int startNowVotes,
                          TStartReason setFromOutside) {
  TStartDecision decision;
  // With MaxEntrants 10 and 14 waiting, 10 are seated; a negative cap seats none.
  decision.Players = std::clamp(waiting, 0, std::max(config.MaxEntrants, 0));
  if (decision.Players < 2) return {};
  if (setFromOutside != srNone) {
    decision.Reason = setFromOutside;
  } else if (config.StartMin > 0 && startNowVotes >= config.StartMin) {
    decision.Reason = srNow;
  } else if (config.StartFull && decision.Players == config.MaxEntrants) {
    decision.Reason = srFull;
  } else if (config.StartOnDemand && decision.Players >= config.MinPlayers) {
    decision.Reason = srDemand;
  } else {
    return {};
  }
  return decision;
}

}  // namespace q7
