#pragma once
// One loaded ring game in the process-wide ring game list: its typed
// settings, until the live table takes their place in the list.
#include "core/ConfigEntry.h"
#include "ring/RingGameConfig.h"

namespace q7 {

using TRingGameEntry = TConfigEntry<TRingGameConfig>;

}  // namespace q7
