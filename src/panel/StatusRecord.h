#pragma once
// The server status as the control panel and the metrics see it: the
// figures the GUI thread's status refresh computes, their texts, and the
// two JSON records of the control link. Pure functions; any thread.
#include <cstdint>
#include <string>

#include "core/DateTime.h"

namespace q7 {

struct TServerStatus {
  bool Running = false;  // the game server runs
  int Logins = 0;        // player sessions with a player name
  int FilledSeats = 0;   // ring seats taken + tournament players left
  int RunningRing = 0;   // ring tables running or closing after the hand
  int RunningTrny = 0;   // tournaments starting, synchronising, on a break or playing
  uint64_t MemoryKB = 0;
  int Threads = 0;
  double CPUPercent = 0;  // of the whole machine since the previous refresh
  int64_t UpSeconds = 0;
  std::string UpTime;         // "" while the game server is stopped
  double HandsPerMinute = 0;  // over about the last minute
};

// "1 day  2 hrs  1 min", "0 days  0 hrs  2 mins": days, hours 0-23, minutes
// 0-59, each word plural unless the count is 1, joined by two blanks.
std::string UpTimeText(int64_t seconds);

// Whole seconds from the UTC start time to `now`; 0 when the start lies
// after now (the clock was set back) or is empty.
int64_t SecondsSince(const TDateTime& utcStart, const TDateTime& utcNow);

// {"Command":"Status","Running":"Yes","Memory":20480,"Threads":12,"CPU":0.5,"UpTime":"..."}
std::string StatusRecordJSON(const TServerStatus& status);

// {"Command":"Debug","Report":"..."}: the report headed by the product's
// short name, version and bitness, then CR LF and `report`.
std::string DebugAnswerJSON(const std::string& report);

// The CPU percentage with one decimal ("0.5").
std::string PercentText(double percent);

}  // namespace q7
