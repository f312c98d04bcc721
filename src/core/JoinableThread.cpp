#include "core/JoinableThread.h"

namespace q7 {

TJoinableThread::~TJoinableThread() {
  Join();
}

bool TJoinableThread::Start(std::function<void()> body) {
  TLock lock(FLock);
  if (FJoining || FID != std::thread::id()) return false;
  // The new thread may ask who it is at once: it waits for the lock until
  // it is known.
  FThread = std::thread(std::move(body));
  FID = FThread.get_id();
  ++FStarts;
  return true;
}

void TJoinableThread::Join() {
  std::thread ending;
  {
    TLock lock(FLock);
    if (FID == std::this_thread::get_id()) return;
    const uint64_t found = FStarts;
    while (FJoining && FStarts == found) FJoined.Wait(lock);
    if (FStarts != found || !FThread.joinable()) return;
    FJoining = true;
    ending = std::move(FThread);
  }
  ending.join();
  {
    TLock lock(FLock);
    FJoining = false;
    FID = std::thread::id();
  }
  FJoined.NotifyAll();
}

bool TJoinableThread::Started() const {
  TLock lock(FLock);
  return FID != std::thread::id();
}

bool TJoinableThread::OnThreadOrNone() const {
  TLock lock(FLock);
  return FID == std::thread::id() || FID == std::this_thread::get_id();
}

}  // namespace q7
