#include "service/Maintenance.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "service/TimerFixture.h"
#include "service/TimerThread.h"
#include "table/TableTimer.h"

namespace q7::test {
namespace {

class MaintenanceTest : public TTimerFixture {};

TEST_F(MaintenanceTest, DatedFilesAtOrBeforeTheCutOffDateGo) {
  // HistoryDays 7 on 10 March 2024: the cut-off date is 3 March.
  SetLocal("2024-03-10 00:00:05");
  struct TCase {
    const char* Name;
    bool Kept;
  };
  const TCase cases[] = {
      {"HandHistory/HH2024-03-02 Table 1.txt", false},
      {"HandHistory/HH2023-12-31 Table 1.txt", false},
      {"HandHistory/HH2024-03-03 Table 1.txt", true},  // the cut-off date itself
      {"HandHistory/HH2024-03-09 Table 1.txt", true},
      {"HandHistory/HH2024-03-01.txt", true},          // not "HH????-??-?? *.txt"
      {"HandHistory/HH2024-03-01 Table 1.log", true},
      {"HandHistory/TR2024-03-01 Cup.txt", true},
      {"HandHistory/notes.txt", true},
  };
  for (const TCase& c : cases) Touch(c.Name);
  EXPECT_EQ(DeleteExpiredDatedFiles(FDataFolder + "HandHistory", "HH", 7, FClock.Now()), 2);
  for (const TCase& c : cases) EXPECT_EQ(Exists(c.Name), c.Kept) << c.Name;
}

TEST_F(MaintenanceTest, NoDaysOrNoFolderDeleteNothing) {
  SetLocal("2024-03-10 00:00:05");
  Touch("HandHistory/HH2000-01-01 Table 1.txt");
  EXPECT_EQ(DeleteExpiredDatedFiles(FDataFolder + "HandHistory", "HH", 0, FClock.Now()), 0);
  EXPECT_TRUE(Exists("HandHistory/HH2000-01-01 Table 1.txt"));
  EXPECT_EQ(DeleteExpiredDatedFiles(FDataFolder + "Missing", "HH", 7, FClock.Now()), 0);
  // Days far beyond any date still work.
  EXPECT_EQ(DeleteExpiredDatedFiles(FDataFolder + "HandHistory", "HH", 1000000, FClock.Now()), 0);
}

TEST_F(MaintenanceTest, AFailingStepIsLoggedAndTheOthersRun) {
  SetLocal("2024-03-10 00:00:05");
  Set(vtHistoryDays, "7");
  Set(vtTourneyDays, "7");
  // What the expiry cannot delete: a folder with files under a history
  // file's name.
  Touch("HandHistory/HH2024-01-01 x.txt/inner");
  Touch("TourneyResults/TR2024-01-01 Cup.txt");
  TMaintenance(FContext, FDataFolder).ExpireFiles();
  EXPECT_NE(Errors().find("DeleteExpiredHistory error: "), std::string::npos) << Errors();
  EXPECT_FALSE(Exists("TourneyResults/TR2024-01-01 Cup.txt"));
  EXPECT_TRUE(Exists("HandHistory/HH2024-01-01 x.txt/inner"));
}

// The timer thread under a clock that jumps to each deadline: started a
// minute before midnight, it runs the daily maintenance on the first new
// minute of the new day, which removes exactly what each setting says is
// too old, and then nothing until the next day.
TEST_F(MaintenanceTest, TheTimerExpiresEachKindAtTheDayBoundary) {
  SetLocal("2024-03-09 23:59:00");
  Set(vtHistoryDays, "7");
  Set(vtTourneyDays, "3");
  Set(vtLogDays, "2");
  Set(vtLobbyChatDays, "1");
  Set(vtCallbackFileDays, "0");
  // Files dated against 10 March, the day the maintenance runs.
  const char* gone[] = {"HandHistory/HH2024-03-02 Table 1.txt",
                        "TourneyResults/TR2024-03-06 Cup.txt", "Logs/EventLog2024-03-08.txt",
                        "Logs/ErrorLog2024-03-01.txt", "Logs/LobbyChat2024-03-09.txt"};
  const char* kept[] = {"HandHistory/HH2024-03-03 Table 1.txt",
                        "TourneyResults/TR2024-03-07 Cup.txt", "Logs/EventLog2024-03-09.txt",
                        "Logs/LobbyChat2024-03-10.txt", "Logs/Callback2000-01-01.txt"};
  for (const char* name : gone) Touch(name);
  for (const char* name : kept) Touch(name);

  TMaintenance maintenance(FContext, FDataFolder);
  std::mutex lock;
  std::condition_variable ran;
  std::vector<TDateTime> runs;
  TTimerJobs jobs;
  jobs.DailyMaintenance = [&] {
    maintenance.Run();
    std::lock_guard guard(lock);
    runs.push_back(LocalNow());
    ran.notify_all();
  };
  TDateTime lastMaintenance = LocalNow();  // the start routine's "today"
  TJumpTableTimer jump(FClock);
  TTimerThread timer(FContext, lastMaintenance);
  timer.Start(std::move(jobs), &jump);
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(ran.wait_for(guard, std::chrono::seconds(60), [&] { return !runs.empty(); }));
  }
  timer.Stop();
  // The jumping clock lets the timer run on into the next days until the
  // stop: a slow machine sees more runs, each at its own midnight.
  ASSERT_GE(runs.size(), 1u);
  EXPECT_EQ(DateTimeToText(16, runs[0]), "2024-03-10 00:00");
  for (size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(DateTimeToText(16, runs[i]).substr(11), "00:00");
    EXPECT_GT(DateTimeToText(10, runs[i]), DateTimeToText(10, runs[i - 1]));
  }
  EXPECT_EQ(DateTimeToText(10, lastMaintenance), DateTimeToText(10, runs.back()));
  for (const char* name : gone) EXPECT_FALSE(Exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(Exists(name)) << name;
}

}  // namespace
}  // namespace q7::test
