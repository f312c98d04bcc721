#pragma once
// The catalogue of event records posted to the operator's site: each kind's
// event name, the Yes/No setting that switches it on, and its fields in the
// order they are written. Emitters build records through CallbackRecord (or
// hand a packet that CheckCallbackRecord accepts), so every record the site
// gets follows this one table.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"
#include "core/Packet.h"
#include "core/SettingReader.h"

namespace q7 {

struct TCallbackKind {
  std::string_view Event;                // "Login"
  std::string_view Switch;               // its setting, "CallbackLogin"; "" for Timer
  std::vector<std::string_view> Fields;  // in record order, after "Event"
};

// Every kind, in the order of the admin console's settings. Any thread.
std::span<const TCallbackKind> CallbackKinds();
// The kind of that event name (exact case), or null. Any thread.
const TCallbackKind* FindCallbackKind(std::string_view event);

// True when `CallbackEnable` and the kind's own switch are on (Timer has no
// switch of its own). Any thread.
bool CallbackWanted(const TSettingReader& settings, const TCallbackKind& kind);

// "Event=" + name, then each field = its value, joined by carriage returns;
// a CR or LF inside a value becomes a blank. `values` must hold one value per
// field (checked). Any thread.
std::string CallbackRecord(const TCallbackKind& kind, std::span<const std::string> values);

// Empty when the record's first line is "Event=" + a known kind and its
// other lines are exactly that kind's fields in order; else what is wrong.
[[nodiscard]] TErrorText CheckCallbackRecord(const TPacket& record);

}  // namespace q7
