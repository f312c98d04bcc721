/*
 * Builds the one-line status text for a tournament from its live figures, choosing the wording by
 * state; tsSync and tsBreak fall to the default and give an empty text.
 */
#include "tournaments/TrnyStatus.h"

namespace q7 {

std::string TrnyStatusText(const TTrnyStatusFigures& f) {
  const std::string ofEntrants = std::to_string(f.Remaining) + " of " + std::to_string(f.Entrants);
  switch (f.Status) {
    case tsClosed:
      return "Offline";
    case tsClosing:
      return "Closing...";
    case tsRegistering:
      // During pre-registration the count is shown as "x", so the text reads "Registered: x of 9".
      return "Registered: " + (f.PreRegOnly ? std::string("x") : std::to_string(f.Waiting)) +
             " of " + std::to_string(f.MaxEntrants);
    case tsStarting:
      return "Starting: " + std::to_string(f.Entrants);
    case tsPaused:
      return "Paused: " + ofEntrants;
    case tsPlaying:
      return std::string(f.LastRun ? "*" : "") + "Playing: " + ofEntrants;
    case tsResetting:
      return "Resetting";
    default:
      return {};
  }
}

}  // namespace q7
