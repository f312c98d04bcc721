/*
 * Keeps hand histories in a fixed-size ring keyed by global hand number and finds them by a
 * case-ignoring match, all under one lock.
 */
#include "table/HandCache.h"

#include "core/Strings.h"

namespace q7 {
namespace {

std::string_view GlobalNumber(std::string_view handNumber) {
  return handNumber.substr(0, handNumber.find('-'));
}

}  // namespace

void THandCache::StoreHand(std::string_view handNumber, std::string text) {
  std::pair<std::string, std::string> entry(std::string(GlobalNumber(handNumber)), std::move(text));
  TLock lock(FLock);
  if (FEntries.size() < FCapacity) {
    FEntries.push_back(std::move(entry));
    return;
  }
  // Once the ring is full, FNext walks it: capacity 3 overwrites slots 0, 1, 2, then 0 again.
  FEntries[FNext] = std::move(entry);
  FNext = (FNext + 1) % FCapacity;
}

std::string THandCache::FindHand(std::string_view handNumber) const {
  const std::string_view key = GlobalNumber(handNumber);
  TLock lock(FLock);
  for (const auto& [number, text] : FEntries)
    if (SameText(number, key)) return text;
  return {};
}

}  // namespace q7
