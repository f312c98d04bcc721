#pragma once
// The results record of a tournament run: its text, the daily results file
// under "TourneyResults" it is appended to, and the cache of the last 100
// records the API reads by run number.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/Mutex.h"
#include "tournaments/TournamentConfig.h"
#include "tournaments/TourneyPlayer.h"

namespace q7 {

// The figures of one run that the record reports.
struct TRunFigures {
  int64_t Number = 0;
  int Entrants = 0, Uniques = 0, LateEntrants = 0, Tickets = 0, Removed = 0;
  int Rebuys = 0, AddOns = 0;
  Amount NetBonus;
  bool PlayerChop = false;  // an ICM chop was accepted
  std::string Start;        // 19 characters
  std::string Stop;         // 19 characters, with " (Abort)" when aborted
};

// The record's text, lines ended by CR LF and an empty line last. Pure.
std::string ResultsText(const TTournamentConfig& config, const TRunFigures& run,
                        const std::vector<TTourneyPlayer>& finished);

// Appends `text` to dataFolder + "TourneyResults/TR" + date + " " +
// FileNameEncode(name) + ".txt" (a new file starts with the UTF-8 byte
// order mark; the folder is made when missing). `date` is 10 characters.
// False, with an error line, when it cannot be written.
bool AppendResultsFile(const std::string& dataFolder, const std::string& date,
                       const std::string& name, const std::string& text);

// The last 100 records by run number. Any thread (its own lock, a leaf).
class TTourneyResultsCache {
 public:
  static constexpr size_t kSize = 100;
  void Add(int64_t number, std::string text);
  // The record's text, "" when it is not (or no longer) kept.
  std::string Find(int64_t number) const;

 private:
  mutable TMutex FLock;
  std::deque<std::pair<int64_t, std::string>> FItems GUARDED_BY(FLock);
};

}  // namespace q7
