#include "table/TableEngine.h"

#include "core/ErrorText.h"
#include "core/Log.h"

namespace q7 {

TTableEngine::TTableEngine(TClock& clock, TTableTimer* timer)
    : FOwnTimer(timer ? nullptr : std::make_unique<TClockTableTimer>(clock)),
      FTimer(timer ? timer : FOwnTimer.get()),
      FQueue(*FTimer) {}

TTableEngine::~TTableEngine() {
  // The derived table stops its thread before its own fields go; this is
  // the last guard.
  FThread.Join();
}

bool TTableEngine::WaitUntilTick(uint32_t deadline) {
  for (bool slept = false;; slept = true) {
    ServiceTable();
    if (ClosingNow()) return false;
    const bool paused = IsPaused();
    // Back to the caller after each wake-up, with what woke the table
    // served: a click must not wait for the end of the turn's second.
    if (!paused && (slept || TicksLeft(Tick(), deadline) == 0)) return true;
    FQueue.Sleep(paused ? kNoDeadline : deadline);
  }
}

int TTableEngine::FindSeat(std::string_view player, int seats) const {
  if (player.empty()) return 0;
  for (int n = 1; n <= seats && n <= kMaxSeats; ++n)
    if (SeatAt(n).Status != ssEmpty && SeatAt(n).Player == player) return n;
  return 0;
}

void TTableEngine::StartThread(std::function<void()> body) {
  FThread.Join();
  const bool started = FThread.Start(std::move(body));
  Q7_CHECK(started);
}

void TTableEngine::JoinThread() {
  FThread.Join();
}

bool TTableEngine::OnTableThread() const {
  return FThread.OnThreadOrNone();
}

}  // namespace q7
