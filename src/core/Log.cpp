#include "core/Log.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "core/DateTime.h"
#include "core/EventLog.h"

namespace q7 {
namespace {

std::atomic<TLogData*> gLog{nullptr};
// Calls in progress; SetLog waits for them so the caller may free the old log.
std::atomic<int> gUsers{0};

class TUse {
 public:
  TUse() { gUsers.fetch_add(1); }
  ~TUse() { gUsers.fetch_sub(1); }
  TLogData* Log() const { return gLog.load(); }
};

// Without a log (tools, unit tests) errors still reach a person.
void ToStandardError(std::string_view prefix, std::string_view description) noexcept {
  try {
    std::string line = DateTimeToText(19, LocalNow());
    line.append("|").append(prefix).append(description).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
  } catch (...) {
  }
}

}  // namespace

void SetLog(TLogData* log) {
  gLog.store(log);
  // Both atomics are sequentially consistent: a call that counted itself
  // before this point is waited for, any later one sees the new log.
  while (gUsers.load() > 0) std::this_thread::yield();
}

TLogData* GetLog() {
  return gLog.load();
}

void AddEvent(std::string_view category, std::string_view description) {
  TUse use;
  if (TLogData* log = use.Log()) log->AddEvent(category, description);
}

void AddError(std::string_view description) {
  TUse use;
  if (TLogData* log = use.Log()) {
    log->AddError(description);
  } else {
    ToStandardError("", description);
  }
}

void AddPeerEvent(std::string_view category, std::string_view kind,
                  std::string_view description) {
  TUse use;
  if (TLogData* log = use.Log()) log->AddPeerEvent(category, kind, description);
}

void AddPeerError(std::string_view kind, std::string_view description) {
  TUse use;
  if (TLogData* log = use.Log()) {
    log->AddPeerError(kind, description);
  } else {
    ToStandardError("", description);
  }
}

void Debug(std::string_view description) {
  TUse use;
  if (TLogData* log = use.Log()) {
    log->Debug(description);
  } else {
    ToStandardError("[debug] ", description);
  }
}

}  // namespace q7
