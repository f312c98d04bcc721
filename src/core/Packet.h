#pragma once
// The text packet: the one message shape of the server, an ordered list of
// name=value lines. The name is everything before the first "=", the value
// everything after it. Duplicate names are allowed; look-ups find the first
// line whose name matches without regard to ASCII case, and a missing name
// reads as the empty text.
//
// Three ways out:
//  - JSONObject: for browsers and the control panel; every value is already a
//    JSON literal (JSONQuote'd text, a number, true/false, an array or object).
//  - CommandText: internal command packets between threads, "|"-joined,
//    first field "Command=" + name, plain values.
//  - EventText: callback event records, joined with carriage returns.
//
// A TPacket is a plain value: not locked, one owner at a time. Building one
// appends to a single buffer, so a typical packet costs two allocations.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Amount.h"

namespace q7 {

class TPacket {
 public:
  TPacket() = default;

  // Appends name=value. The name must not contain "=".
  TPacket& Add(std::string_view name, std::string_view value);
  TPacket& Add(std::string_view name, const char* value) {
    return Add(name, std::string_view(value));
  }
  TPacket& Add(std::string_view name, const std::string& value) {
    return Add(name, std::string_view(value));
  }
  // Decimal number.
  template <std::integral T>
  requires(!std::same_as<T, bool>) TPacket& Add(std::string_view name, T value) {
    return AddNumber(name, static_cast<int64_t>(value));
  }
  TPacket& Add(std::string_view name, bool) = delete;  // say JSONBool or YesNo
  // AmountToStr of the amount.
  TPacket& Add(std::string_view name, Amount value);
  // Value as a JSON string literal (JSONQuote), for client packets.
  TPacket& AddQuoted(std::string_view name, std::string_view text);
  // Appends a raw "name=value" line; a line without "=" is a name with an
  // empty value.
  TPacket& AddLine(std::string_view line);
  // Replaces the value of the first line with that name, or appends the line.
  TPacket& Set(std::string_view name, std::string_view value);
  void Clear();
  void Reserve(size_t lines, size_t bytes);

  size_t Count() const { return FLines.size(); }
  bool Empty() const { return FLines.empty(); }
  // Line i (0 <= i < Count()); the views live until the packet next changes.
  std::string_view NameAt(size_t i) const;
  std::string_view ValueAt(size_t i) const;
  std::string_view LineAt(size_t i) const;

  // Index of the first line with that name (ASCII case ignored), or -1.
  int Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) >= 0; }
  std::string Value(std::string_view name) const;
  // The value as a whole number; `defaultValue` when missing or not a number.
  int64_t Integer(std::string_view name, int64_t defaultValue = 0) const;
  // The value read by StrToAmount (two decimals at most).
  Amount AmountValue(std::string_view name, Amount defaultValue = Amount()) const;
  // TextToBool of the value: "yes"/"no" in any case, else the default.
  bool Bool(std::string_view name, bool defaultValue = false) const;

  // The lines joined with `separator`; values are written as they are.
  std::string Join(std::string_view separator) const;

 private:
  TPacket& AddNumber(std::string_view name, int64_t value);

  struct TLine {
    uint32_t Start;   // offset of the name in FText
    uint32_t Equals;  // offset of the "=" (or of the end when there is none)
    uint32_t End;     // offset just past the value
  };
  void AppendLine(std::string_view name, std::string_view value, bool hasEquals);

  std::string FText;
  std::vector<TLine> FLines;
};

// "{" + "\"name\":value" for each line, joined by "," + "}"; "{}" when empty.
std::string JSONObject(const TPacket& packet);

// Internal command packet: lines joined by "|". A "|" inside a value would
// split it into a forged field, so it is written as a blank.
std::string CommandText(const TPacket& packet);
// Splits at "|" and reads the pieces as lines; empty pieces are skipped.
TPacket ParseCommand(std::string_view text);

// Event record: lines joined by carriage returns. A CR inside a value is
// written as a blank for the same reason.
std::string EventText(const TPacket& packet);
TPacket ParseEvent(std::string_view text);

// Plain "name=value" lines separated by CR LF, LF or CR (stored lists, the
// crash files); empty lines are skipped.
TPacket ParseLines(std::string_view text);

}  // namespace q7
