/*
 * Decides on each second tick whether a Timer event is due, moving FMark forward by whole
 * intervals, and queues the record only when the callback settings want it.
 */
#include "integration/CallbackTimer.h"

#include <algorithm>

#include "core/Strings.h"
#include "integration/CallbackCatalog.h"
#include "integration/CallbackManager.h"

namespace q7 {

bool TCallbackTimer::Check(uint32_t tick) {
  const int64_t interval =
      std::max<int64_t>(0, StrToIntDef(Trim(FManager.Setting("CallbackTimer")), 0));
  if (interval != FInterval) {
    FInterval = interval;
    FMark = tick;
    return false;
  }
  if (interval == 0) return false;
  const uint64_t ms = static_cast<uint64_t>(interval) * 1000;
  const uint32_t elapsed = tick - FMark;  // right across one wrap of the tick
  if (elapsed < ms) return false;
  FMark += static_cast<uint32_t>(ms);
  // With 60 s, a mark of 1000 and a tick of 200000, the mark steps to 61000, which is still 139000
  // behind, so it jumps to the tick.
  if (tick - FMark >= ms) FMark = tick;
  const TCallbackKind* kind = FindCallbackKind("Timer");
  if (CallbackWanted([this](std::string_view key) { return FManager.Setting(key); }, *kind)) {
    FManager.QueueAdd(CallbackRecord(*kind, {}));
  }
  return true;
}

}  // namespace q7
