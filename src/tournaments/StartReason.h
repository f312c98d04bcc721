#pragma once
// Why a tournament run started, and the language key whose text names the
// reason in the start message. Pure; any thread.
#include <cstdint>
#include <string_view>

namespace q7 {

enum TStartReason : uint8_t {
  srNone,
  srTimer,   // the start time came
  srAdmin,   // an administrator's command
  srCode,    // a player entered the start code
  srNow,     // enough Start Now votes
  srFull,    // every seat taken, with Start when full
  srDemand,  // Minimum players registered, with Start on demand
  srRemote,
  srAPI,
};

// "TourneyStartTimer" ... "TourneyStartAPI"; empty for srNone.
std::string_view StartReasonKey(TStartReason reason);

}  // namespace q7
