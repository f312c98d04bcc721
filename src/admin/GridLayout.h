#pragma once
// The layout of one console grid (accounts, ring games, tournaments): its
// columns in the administrator's order, whether each is numeric, shown, and
// its width. The stored form, kept per administrator in AdminData.db, is a
// JSON array of "Name|Show|Width" texts (the width "125" when missing).
// Plain values; pure functions. Any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Packet.h"

namespace q7 {

// A column a grid can show: its name, the rights key that reads it and
// whether its values are numbers.
struct TGridColumn {
  std::string Name;
  std::string Key;
  bool Numeric = false;
};

struct TGridLayout {
  std::vector<std::string> Fields;   // column names
  std::vector<std::string> Numbers;  // "Yes"/"No"
  std::vector<std::string> Show;     // "Yes"/"No"
  std::vector<std::string> Widths;
};

inline constexpr std::string_view kDefaultColumnWidth = "125";

// The stored entries first (unknown names dropped, each name once), then
// every other column of the grid, shown when `canRead` its key, width 125.
TGridLayout BuildGridLayout(const std::vector<std::string>& stored,
                            const std::vector<TGridColumn>& columns,
                            const std::function<bool(std::string_view key)>& canRead);

// Appends "Fields", "Numbers", "Show" and "Widths" as JSON arrays.
void AddLayoutArrays(TPacket& packet, const TGridLayout& layout);

}  // namespace q7
