#pragma once
// Small helpers the ring and tournament packet builders share: JSON arrays
// built one item at a time, flags, "%n%" placeholders, and the aligned
// caption/value lines of the information panes. Pure; any thread.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Amount.h"
#include "core/Packet.h"

namespace q7 {

// Builds a JSON array one element at a time.
class TJsonArray {
 public:
  TJsonArray& Raw(std::string_view value);
  TJsonArray& Quoted(std::string_view text);
  TJsonArray& Number(int64_t value) { return Raw(std::to_string(value)); }
  TJsonArray& Money(Amount value);
  TJsonArray& Empty() { return Raw("\"\""); }
  std::string Text() const { return FText + "]"; }

 private:
  std::string FText = "[";
};

// The JSON string "Yes" or "No".
inline std::string JSONFlag(bool flag) {
  return flag ? "\"Yes\"" : "\"No\"";
}

// `text` with "%1%", "%2%", ... replaced by the values in turn.
std::string FillValues(std::string text, std::initializer_list<std::string_view> values);

// Lines "caption|value" joined into aligned lines: every separator becomes
// two blanks plus the blanks that bring the values into one column. A line
// without a separator (a heading) stays as it is.
std::vector<std::string> AlignPaneLines(const std::vector<std::string>& lines);

// Count and Line of a pane: the lines aligned, then `after` as they are.
void AddPane(TPacket& packet, const std::vector<std::string>& lines,
             const std::vector<std::string>& after = {});

}  // namespace q7
