/*
 * Pushes go into the handle's own queue, while Finish, Close, RunAfter and session binding reach
 * the live connection through the weak link; once that connection is gone, only the handle's flags
 * and queue change.
 */
#include "net/WsHandle.h"

#include <utility>

namespace q7 {

TWsHandle::TWsHandle(std::weak_ptr<TWsLink> link, TWsAddresses addresses, size_t queueLimit)
    : FLink(link), FAddresses(std::move(addresses)), FQueue(queueLimit, [link] {
        if (auto live = link.lock()) live->WakeWriter();
      }) {}

void TWsHandle::Finish(uint16_t closeCode) {
  FFinishCode = closeCode;
  FFinishing = true;
  FClosing = true;
  FQueue.Close();
  if (auto live = FLink.lock()) live->WakeWriter();
}

void TWsHandle::Close() {
  FClosing = true;
  FQueue.Close();
  if (auto live = FLink.lock()) live->CloseNow();
}

void TWsHandle::RunAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  if (auto live = FLink.lock()) live->RunAfter(delay, std::move(task));
}

std::string TWsHandle::SessionID() const {
  TLock guard(FSessionLock);
  return FSessionID;
}

void TWsHandle::SetSessionID(const std::string& id) {
  {
    TLock guard(FSessionLock);
    FSessionID = id;
  }
  if (auto live = FLink.lock()) live->SessionBound(id);
}

void TWsHandle::CountSent(size_t frames, uint32_t tick) {
  FFramesOut += frames;
  FLastSendTick = tick;
}

}  // namespace q7
