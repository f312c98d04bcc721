#pragma once
// The demo ring games a new site gets with `quillon7 --demo` (scripts/run):
// a few tables of different games with small play-money stakes, stored in
// RingGames.db like any game the administrator makes.
#include <vector>

#include "ring/RingGameConfig.h"

namespace q7 {

class TRingGames;

// The demo games' settings.
std::vector<TRingGameConfig> DemoRingGames();
// Stores and lists them when the list is empty; the number added (0 when
// games exist already). A game that does not validate is logged and left
// out. Start-up thread.
int AddDemoRingGames(TRingGames& games);

}  // namespace q7
