/*
 * Turns the blind schedule text into levels and checks it. ReadBlindLevels splits the text on ","
 * and hands each item to ReadLevel, and BlindLevelAt picks one level by number. IsBlindSchedule
 * and EveryLevelHasAnte are the strict checks, while reading itself forgives bad parts.
 */
#include "tournaments/TrnyBlinds.h"

#include <optional>

#include "core/Strings.h"

namespace q7 {
namespace {

int64_t Part(std::string_view text) {
  return ParseInteger(Trim(text)).value_or(0);
}

// With no "/" the whole item is the small blind. With one "/" the second part goes to the ante,
// not the big blind, so "5/10" gives 5/0/10.
TBlindLevel ReadLevel(std::string_view item) {
  TBlindLevel level;
  const size_t first = item.find('/');
  if (first == std::string_view::npos) {
    level.SmallBlind = Part(item);
    return level;
  }
  level.SmallBlind = Part(item.substr(0, first));
  const size_t second = item.find('/', first + 1);
  if (second == std::string_view::npos) {
    level.Ante = Part(item.substr(first + 1));
    return level;
  }
  level.BigBlind = Part(item.substr(first + 1, second - first - 1));
  level.Ante = Part(item.substr(second + 1));
  return level;
}

// Signs are rejected even where ParseInteger would accept them, so "+5" fails here while Part
// would read it as 5.
bool IsCount(std::string_view text) {
  const std::optional<int64_t> value = ParseInteger(Trim(text));
  return value && *value >= 0 && Trim(text).find_first_of("+-") == std::string_view::npos;
}

}  // namespace

bool IsBlindSchedule(std::string_view schedule) {
  if (Trim(schedule).empty()) return false;
  for (const std::string& item : SplitText(schedule, ",")) {
    const std::vector<std::string> parts = SplitText(item, "/");
    // Exactly three parts per level: "10/20" fails here, though ReadLevel would still read it as
    // 10/0/20.
    if (parts.size() != 3) return false;
    for (const std::string& part : parts)
      if (!IsCount(part)) return false;
  }
  return true;
}

std::vector<TBlindLevel> ReadBlindLevels(std::string_view schedule) {
  if (Trim(schedule).empty()) return {TBlindLevel{1, 2, 0}};
  std::vector<TBlindLevel> levels;
  for (const std::string& item : SplitText(schedule, ",")) levels.push_back(ReadLevel(item));
  return levels;
}

TBlindLevel BlindLevelAt(const std::vector<TBlindLevel>& levels, int level) {
  // An empty list falls back to the same 1/2/0 as a blank schedule, and a level of 0 or below
  // counts as level 1.
  if (levels.empty()) return TBlindLevel{1, 2, 0};
  if (level < 1) level = 1;
  const size_t index = static_cast<size_t>(level) - 1;
  return index < levels.size() ? levels[index] : levels.back();
}

bool EveryLevelHasAnte(std::string_view schedule) {
  if (Trim(schedule).empty()) return false;
  // Reading is lenient, so an ante that is not a whole number counts as 0 and makes the check
  // false.
  for (const TBlindLevel& level : ReadBlindLevels(schedule)) {
    if (level.Ante <= 0) return false;
  }
  return true;
}

}  // namespace q7
