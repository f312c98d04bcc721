/*
 * Keeps each thread's full name in a thread-local string, hands the kernel its first 15
 * characters, and lets a scope swap the full name in and back.
 */
#include "platform/ThreadName.h"

#include <pthread.h>

#include <utility>

namespace q7 {
namespace {
thread_local std::string tName;
}

void SetThreadName(const std::string& name) {
  tName = name;
  // The kernel refuses longer names, hence the cut to 15.
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

const std::string& ThreadName() { return tName; }

// An empty name leaves the current name alone, and the destructor then does nothing.
TThreadNameScope::TThreadNameScope(const std::string& name) : FActive(!name.empty()) {
  if (!FActive) return;
  FPrevious = std::exchange(tName, name);
}

TThreadNameScope::~TThreadNameScope() {
  if (FActive) tName = std::move(FPrevious);
}

}  // namespace q7
