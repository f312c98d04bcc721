#pragma once
// The two shapes of an API answer. A handler collects its result lines in a
// TApiAnswer (texts quoted in JSON mode, numbers bare in both) and the
// answer text comes out as name=value lines ("Result=Ok" first, each line
// ended by CR LF) or as one JSON object. Lists of items (accounts, games,
// connections) go through TApiList: numbered fields in text mode
// (Player1, Balance1, Player2...), one array per field in JSON mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Amount.h"
#include "core/Packet.h"

namespace q7 {

class TApiAnswer {
 public:
  explicit TApiAnswer(bool json) : FJson(json) {}
  bool Json() const { return FJson; }
  // A text value: JSON-quoted in JSON mode.
  void Text(std::string_view name, std::string_view value);
  // A number written bare in both modes.
  void Number(std::string_view name, int64_t value);
  void Number(std::string_view name, Amount value);
  // A value written as it stands in both modes (a number already in text,
  // a JSON array in JSON mode).
  void Raw(std::string_view name, std::string_view value);
  const TPacket& Lines() const { return FLines; }

 private:
  bool FJson;
  TPacket FLines;
};

// "Result=Error" CR LF "Error=" message, or {"Result":"Error","Error":...}.
std::string APIError(bool json, std::string_view message);
// "Result=Ok" and the lines each followed by CR LF (none: "Result=Ok"
// alone), or {"Result":"Ok",...}.
std::string APIOk(bool json, const TPacket& lines = TPacket());
inline std::string APIOk(const TApiAnswer& answer) {
  return APIOk(answer.Json(), answer.Lines());
}

// A list with field selection. The fields are the command's own, in its
// order; `selection` is the Fields parameter (names separated by commas,
// letter case ignored, unknown names ignored). Only selected fields are
// written, always in the command's order.
class TApiList {
 public:
  struct TField {
    std::string Name;
    bool Quoted;  // a text (quoted in JSON) rather than a number
  };
  TApiList(std::vector<TField> fields, std::string_view selection);
  // Every field selected (a single item's full answer).
  explicit TApiList(std::vector<TField> fields);
  bool Selected(std::string_view field) const;
  bool AnySelected() const;
  // One item: the values in field order (unselected ones may be "").
  void Add(std::vector<std::string> values);
  int Count() const { return static_cast<int>(FItems.size()); }
  // The count line `countName` (omitted when empty), then the items.
  void WriteTo(TApiAnswer& answer, std::string_view countName) const;

 private:
  std::vector<TField> FFields;
  std::vector<bool> FSelected;
  std::vector<std::vector<std::string>> FItems;
};

// A game's kept player list of numbered lines (Player1, Seat1, ...,
// Player2, ...) as the API shows it: the lines as they stand in text mode;
// in JSON mode one array per field of `fields` over items 1..`count`.
void WriteNumberedLines(TApiAnswer& answer, const TPacket& lines, int64_t count,
                        const std::vector<TApiList::TField>& fields);

// One item's fields written as plain lines (no numbering): the answer of a
// Get command built from the same field list as its List command.
void WriteFields(TApiAnswer& answer, const std::vector<TApiList::TField>& fields,
                 const std::vector<std::string>& values);

}  // namespace q7
