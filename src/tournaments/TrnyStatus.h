#pragma once
// The states of a tournament and the status text the admin console and the
// API show for it. Pure; any thread.
#include <cstdint>
#include <string>

namespace q7 {

enum TTrnyStatus : uint8_t {
  tsClosed,   // offline
  tsClosing,  // going offline
  tsRegistering,
  tsStarting,  // players seated, waiting for the first deal
  tsPaused,
  tsSync,  // waiting for every table to finish its hand
  tsBreak,
  tsPlaying,
  tsResetting,  // finished, waiting to reset
};

// What the status text is made of, taken from the live tournament.
struct TTrnyStatusFigures {
  TTrnyStatus Status = tsClosed;
  int Waiting = 0;          // registered for the next run
  bool PreRegOnly = false;  // only pre-registration is open: "x" for the count
  int MaxEntrants = 0;
  int Entrants = 0;
  int Remaining = 0;     // players still in
  bool LastRun = false;  // the current run is the last one
};

// "Offline", "Closing...", "Registered: 3 of 9" ("x of 9" during
// pre-registration), "Starting: 9", "Paused: 4 of 9", "Playing: 4 of 9"
// ("*Playing: ..." in the last run), "Resetting"; empty in any other state.
std::string TrnyStatusText(const TTrnyStatusFigures& figures);

}  // namespace q7
