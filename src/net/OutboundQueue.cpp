/*
 * Guards a deque of texts with one lock: producers push and the writer takes batches. Wakes are
 * edge-triggered, so only the push that makes the queue non-empty calls the wake, and the writer
 * must drain until empty before it waits again.
 */
#include "net/OutboundQueue.h"

#include <utility>

namespace q7 {

TOutboundQueue::TOutboundQueue(size_t limit, std::function<void()> wake)
    : FLimit(limit), FWake(std::move(wake)) {}

bool TOutboundQueue::Push(std::string text) {
  bool wasEmpty = false;
  {
    TLock guard(FLock);
    // A full queue refuses the new text; nothing already queued is displaced.
    if (FClosed || FTexts.size() >= FLimit) return false;
    wasEmpty = FTexts.empty();
    FTexts.push_back(std::move(text));
  }
  // Called outside the lock, so a wake function that takes other locks cannot deadlock against
  // producers.
  if (wasEmpty && FWake) FWake();
  return true;
}

size_t TOutboundQueue::TakeBatch(std::vector<std::string>& out, size_t max) {
  TLock guard(FLock);
  size_t count = 0;
  while (count < max && !FTexts.empty()) {
    out.push_back(std::move(FTexts.front()));
    FTexts.pop_front();
    ++count;
  }
  // A queue that once held a burst keeps its blocks; give them back.
  if (FTexts.empty()) FTexts.shrink_to_fit();
  return count;
}

void TOutboundQueue::Clear() {
  TLock guard(FLock);
  // Does not close the queue: later pushes are accepted again.
  FTexts.clear();
  FTexts.shrink_to_fit();
}

void TOutboundQueue::Close() {
  TLock guard(FLock);
  FClosed = true;
}

bool TOutboundQueue::Closed() const {
  TLock guard(FLock);
  return FClosed;
}

bool TOutboundQueue::Empty() const {
  TLock guard(FLock);
  return FTexts.empty();
}

size_t TOutboundQueue::Size() const {
  TLock guard(FLock);
  return FTexts.size();
}

}  // namespace q7
