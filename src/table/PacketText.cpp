/*
 * Text helpers for building packets. TJsonArray appends items to text that starts with "[" and is
 * closed only when Text reads it. FillValues substitutes numbered placeholders. AlignPaneLines
 * lines up caption/value pairs, and AddPane writes them out as a pane's Count and Line fields.
 */
#include "table/PacketText.h"

#include <algorithm>
#include <span>

#include "core/AmountText.h"
#include "core/Json.h"
#include "core/Utf8.h"

namespace q7 {

TJsonArray& TJsonArray::Raw(std::string_view value) {
  // The text holds only "[" until the first item, so a comma goes before every item except the
  // first.
  FText += FText.size() > 1 ? "," : "";
  FText += value;
  return *this;
}

TJsonArray& TJsonArray::Quoted(std::string_view text) {
  FText += FText.size() > 1 ? "," : "";
  JSONQuoteTo(FText, text);
  return *this;
}

TJsonArray& TJsonArray::Money(Amount value) {
  // The amount is written unquoted, as AmountToStr renders it.
  return Raw(AmountToStr(value));
}

std::string FillValues(std::string text, std::initializer_list<std::string_view> values) {
  int n = 1;
  for (std::string_view value : values) {
    const std::string mark = "%" + std::to_string(n++) + "%";
    // The search resumes after the inserted value, so a value containing its own mark is not
    // replaced again. A later number's mark inside an earlier value is still filled in its turn.
    for (size_t pos = text.find(mark); pos != std::string::npos;
         pos = text.find(mark, pos + value.size()))
      text.replace(pos, mark.size(), value);
  }
  return text;
}

std::vector<std::string> AlignPaneLines(const std::vector<std::string>& lines) {
  size_t widest = 0;
  for (const auto& line : lines)
    if (auto bar = line.find('|'); bar != std::string::npos)
      widest = std::max(widest, Utf8Length(std::string_view(line).substr(0, bar)));
  std::vector<std::string> aligned;
  aligned.reserve(lines.size());
  for (const auto& line : lines) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos) {
      aligned.push_back(line);
      continue;
    }
    const size_t width = Utf8Length(std::string_view(line).substr(0, bar));
    // Example: "Blinds|10/20" and "Ante|5" give a widest caption of 6, so Ante gets 2 + 6 - 4 = 4
    // blanks.
    aligned.push_back(line.substr(0, bar) + std::string(2 + widest - width, ' ') +
                      line.substr(bar + 1));
  }
  return aligned;
}

void AddPane(TPacket& packet, const std::vector<std::string>& lines,
             const std::vector<std::string>& after) {
  auto aligned = AlignPaneLines(lines);
  aligned.insert(aligned.end(), after.begin(), after.end());
  // Count includes the `after` lines as well as the aligned ones.
  packet.Add("Count", static_cast<int64_t>(aligned.size()));
  packet.Add("Line", JSONArray(std::span<const std::string>(aligned), true));
}

}  // namespace q7
