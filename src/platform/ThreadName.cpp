#include "platform/ThreadName.h"

#include <pthread.h>

namespace q7 {
namespace {
thread_local std::string tName;
}

void SetThreadName(const std::string& name) {
  tName = name;
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

const std::string& ThreadName() { return tName; }

}  // namespace q7
