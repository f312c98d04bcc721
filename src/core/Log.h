#pragma once
// The process-wide log, reachable from any thread without passing it around.
// The start routine installs the TLogData it creates and removes it last at
// shutdown; with none installed, errors go to standard error and the rest is
// dropped (unit tests, tools).
#include <string_view>

#include "platform/ScopedInstall.h"

namespace q7 {

class TLogData;

// Any thread. The caller keeps the object alive until SetLog(nullptr).
void SetLog(TLogData* log);
TLogData* GetLog();
// Installs a log for one scope (tests).
using TScopedLog = TScopedInstall<TLogData, SetLog>;

// Any thread; never throws.
void AddEvent(std::string_view category, std::string_view description);
void AddError(std::string_view description);
void Debug(std::string_view description);
// Lines a remote peer caused, limited per `kind` (TLogData::AddPeerError).
void AddPeerEvent(std::string_view category, std::string_view kind,
                  std::string_view description);
void AddPeerError(std::string_view kind, std::string_view description);

}  // namespace q7
