#pragma once
// Field helpers the table packet builders share (internal to the builders).
#include <span>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "core/Packet.h"
#include "core/TextHelpers.h"

namespace q7 {

// A flag: the JSON string "Yes" or "No".
inline void AddFlag(TPacket& packet, std::string_view name, bool flag) {
  packet.AddQuoted(name, flag ? "Yes" : "No");
}

// Appends ready name=value lines separated by CR LF, LF or CR.
inline void AddLines(TPacket& packet, std::string_view lines) {
  TPacket parsed = ParseLines(lines);
  for (size_t i = 0; i < parsed.Count(); ++i) packet.AddLine(parsed.LineAt(i));
}

// A JSON array of integers.
template <class T>
std::string IntArray(std::span<const T> values) {
  std::string text = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(values[i]);
  }
  return text + "]";
}

// A JSON array of "Yes" / "No" strings.
inline std::string FlagArray(std::span<const bool> flags) {
  std::string text = "[";
  for (size_t i = 0; i < flags.size(); ++i) {
    if (i) text += ',';
    text += flags[i] ? "\"Yes\"" : "\"No\"";
  }
  return text + "]";
}

}  // namespace q7
