#pragma once
// The daily maintenance of the data folder: hand histories, tournament
// results, event, callback and chat logs and account transactions older
// than their settings say (`HistoryDays`, `TourneyDays`, `LogDays`,
// `CallbackFileDays`, `LobbyChatDays`, `DBTransDays`; 0 keeps everything).
// The timer runs it once per local date; the game server's start runs it
// too, so a server started once a week still expires its files.
//
// Any thread; one run at a time in practice (the timer thread, or the
// service while the timer is stopped).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace q7 {

struct TServiceContext;

// Deletes the files "prefix" + "yyyy-mm-dd " + anything + ".txt" directly in
// `folder` whose date is more than `days` × 24 hours before `now` (local
// date): the files of the cut-off date itself are kept. `days` 0 (or less)
// and a missing folder delete nothing. Returns how many were deleted;
// throws std::filesystem::filesystem_error when the folder cannot be read or
// a file cannot be deleted.
int DeleteExpiredDatedFiles(const std::filesystem::path& folder, std::string_view prefix,
                            int64_t days, std::chrono::system_clock::time_point now);

class TMaintenance {
 public:
  // The context's clock, settings, log and player data are read at each
  // run; `dataFolder` ends in "/".
  TMaintenance(const TServiceContext& context, std::string dataFolder);

  // Hand histories, then tournament results; each failure is logged on its
  // own ("DeleteExpiredHistory error: ...", "DeleteExpiredTourneyResults
  // error: ...") and the other step still runs.
  void ExpireFiles();
  // The whole daily maintenance: the files, then the event, callback and
  // chat logs, then the account transactions.
  void Run();

 private:
  const TServiceContext& FContext;
  const std::string FDataFolder;
};

}  // namespace q7
