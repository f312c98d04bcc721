/*
 * Builds a grid's column layout from stored "Name|Show|Width" entries and the grid's known
 * columns, and sends it as four parallel arrays. Stored entries come first, in their stored order.
 * Known columns with no stored entry follow in their declared order.
 */
#include "admin/GridLayout.h"

#include <algorithm>

#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"

namespace q7 {
namespace {

const TGridColumn* FindColumn(const std::vector<TGridColumn>& columns, std::string_view name) {
  for (const TGridColumn& column : columns)
    if (SameText(column.Name, name)) return &column;
  return nullptr;
}

// Names match without regard to case, so each column appears at most once.
bool Listed(const TGridLayout& layout, std::string_view name) {
  return std::any_of(layout.Fields.begin(), layout.Fields.end(),
                     [&](const std::string& field) { return SameText(field, name); });
}

void Append(TGridLayout& layout, const TGridColumn& column, bool show, std::string width) {
  layout.Fields.push_back(column.Name);
  layout.Numbers.push_back(YesNo(column.Numeric));
  layout.Show.push_back(YesNo(show));
  layout.Widths.push_back(std::move(width));
}

}  // namespace

TGridLayout BuildGridLayout(const std::vector<std::string>& stored,
                            const std::vector<TGridColumn>& columns,
                            const std::function<bool(std::string_view key)>& canRead) {
  TGridLayout layout;
  for (const std::string& entry : stored) {
    const size_t bar1 = entry.find('|');
    const std::string_view name = std::string_view(entry).substr(0, bar1);
    const TGridColumn* column = FindColumn(columns, name);
    // Unknown names and repeats are dropped, and the column's own spelling is used.
    if (!column || Listed(layout, column->Name)) continue;
    std::string show, width(kDefaultColumnWidth);
    if (bar1 != std::string::npos) {
      const size_t bar2 = entry.find('|', bar1 + 1);
      // "Seats|no|80" gives show "no" and width "80"; a bare "Seats" keeps TextToBool's default of
      // shown and the default width.
      show = entry.substr(bar1 + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar1 - 1);
      if (bar2 != std::string::npos) {
        // Widths are whole pixels; anything else falls back to the default.
        const std::string text = entry.substr(bar2 + 1);
        // Only one to five digits are kept as a width: "120" stays, while "12px" or "123456" falls
        // back.
        if (!text.empty() && text.size() <= 5 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
          width = text;
      }
    }
    Append(layout, *column, TextToBool(show, true), std::move(width));
  }
  for (const TGridColumn& column : columns) {
    if (Listed(layout, column.Name)) continue;
    // A column with no stored entry is shown when canRead allows its key, or always when canRead
    // is empty.
    Append(layout, column, !canRead || canRead(column.Key), std::string(kDefaultColumnWidth));
  }
  return layout;
}

void AddLayoutArrays(TPacket& packet, const TGridLayout& layout) {
  packet.Add("Fields", JSONArray(layout.Fields, true));
  packet.Add("Numbers", JSONArray(layout.Numbers, true));
  packet.Add("Show", JSONArray(layout.Show, true));
  packet.Add("Widths", JSONArray(layout.Widths, true));
}

}  // namespace q7
