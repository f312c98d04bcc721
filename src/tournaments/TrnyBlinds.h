#pragma once
// The blind schedule text of a tournament: levels separated by ",", each
// small blind/big blind/ante as whole chips ("10/20/0, 15/30/0"). Pure; any
// thread.
#include <cstdint>
#include <string_view>
#include <vector>

namespace q7 {

struct TBlindLevel {
  int64_t SmallBlind = 0;
  int64_t BigBlind = 0;
  int64_t Ante = 0;
  bool operator==(const TBlindLevel&) const = default;
};

// Level 1 first. The small blind is the text before the first "/", the big
// blind the text between the first and the second, the ante everything
// after the second; each part is trimmed and one that is not a whole number
// counts as 0 ("5/10" is small blind 5, big blind 0, ante 10). A blank
// schedule is the single level 1/2/0.
std::vector<TBlindLevel> ReadBlindLevels(std::string_view schedule);

// The level in play at `level` (1 for the first); levels past the last
// repeat the last one.
TBlindLevel BlindLevelAt(const std::vector<TBlindLevel>& levels, int level);

// True when the schedule is written as it should be: one or more levels,
// each three whole numbers of 0 or more joined by "/" (what an imported
// schedule file must hold; reading stays lenient for stored settings).
bool IsBlindSchedule(std::string_view schedule);

// True when the schedule is not blank and every level has an ante above 0
// (what Stud, Razz and 6+Hold'em need).
bool EveryLevelHasAnte(std::string_view schedule);

}  // namespace q7
