/*
 * Tests TLogData, which keeps event, error, chat and callback lines in memory and writes them to
 * dated files in a log folder. The fixture installs a manual clock, so each line's time and each
 * day's file name are fixed. It creates the log on first use, with a settings reader over
 * FSettings, so a test can change a setting between calls. The tests cover category switches,
 * memory limits, suppression of repeated and flooded lines, cutting of long text, file creation
 * and rollover, write failures, expiry of old files, the notifier and concurrent writers.
 */
#include "core/EventLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "core/DateTime.h"
#include "core/Log.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ReadFile;
using test::WriteFile;

// The three bytes each newly created file starts with; a file that already exists is appended to
// without them.
constexpr std::string_view kBOM = "\xEF\xBB\xBF";

// Counts lines by their CRLF endings, so a last line with no ending is not counted, and neither is
// a lone LF.
size_t CountLines(const std::string& text) {
  size_t n = 0;
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
  return n;
}

// A log in a temporary folder, on a manual clock standing at 2024-03-01
// 12:00:00 local time, with settings the test may change.
class EventLogTest : public ::testing::Test {
 protected:
  // Every line time and file name in the tests derives from this instant.
  EventLogTest() {
    SetLocalTime({2024, 3, 1, 12, 0, 0, 0});
    SetClock(&FClock);
  }
  // The log is destroyed first, while the manual clock is still installed, since its destruction
  // writes what is queued.
  ~EventLogTest() override {
    FLog.reset();
    SetClock(nullptr);
  }

  // A failing ASSERT_TRUE here returns only from this helper and leaves the clock unchanged.
  void SetLocalTime(const TDateTime& local) {
    std::chrono::system_clock::time_point t;
    ASSERT_TRUE(LocalToInstant(local, t));
    FClock.SetNow(t);
  }

  // The reader lambda looks FSettings up on each call rather than copying it, so assigning
  // FSettings later changes what the existing log does. Keys that are not set fall back to
  // DefaultLogSetting.
  TLogData& Log() {
    if (!FLog) {
      FLog = std::make_unique<TLogData>(Folder(), [this](std::string_view key) {
        auto it = FSettings.find(std::string(key));
        return it != FSettings.end() ? it->second : DefaultLogSetting(key);
      });
    }
    return *FLog;
  }

  fs::path Folder() const { return FTemp.Path() / "Logs"; }
  fs::path FilePath(const std::string& name) const { return Folder() / name; }
  std::string File(const std::string& name) const { return ReadFile(FilePath(name)); }

  // Writes out all four kinds of queued line, so that file contents can be checked after a test
  // that used several.
  void FlushAll() {
    Log().FlushEventLog(true);
    Log().FlushErrorLog(true);
    Log().FlushChatLog(true);
    Log().FlushCallbackLog(true);
  }

  // FLog is declared last and so is destroyed before FClock and FTemp, even without the
  // destructor's reset.
  test::TTempDir FTemp;
  TManualClock FClock;
  std::map<std::string, std::string> FSettings;
  std::unique_ptr<TLogData> FLog;
};

TEST_F(EventLogTest, EventLineGoesToMemoryAndToANewFileWithMarkAndCRLF) {
  Log().AddEvent("System", "Server started");
  // Times are shown to the second, so 1.5 s later reads as 12:00:01.
  FClock.Advance(1500ms);
  Log().AddEvent("Table", "Table 1 opened");
  Log().FlushEventLog(true);

  EXPECT_EQ(File("EventLog2024-03-01.txt"), std::string(kBOM) +
                                                "2024-03-01 12:00:00|System|Server started\r\n"
                                                "2024-03-01 12:00:01|Table|Table 1 opened\r\n");
  ASSERT_EQ(Log().EventCount(), 2);
  EXPECT_EQ(Log().GetEvent(0), "2024-03-01 12:00:00|System|Server started");
  // Indexes out of range on either side give an empty string; GetAllEvents joins the lines with
  // CRLF but adds none after the last.
  EXPECT_EQ(Log().GetEvent(2), "");
  EXPECT_EQ(Log().GetEvent(-1), "");
  EXPECT_EQ(Log().GetAllEvents(),
            "2024-03-01 12:00:00|System|Server started\r\n"
            "2024-03-01 12:00:01|Table|Table 1 opened");
}

TEST_F(EventLogTest, CategoriesFollowTheirSwitches) {
  struct TCase {
    const char* Category;
    std::map<std::string, std::string> Settings;
    bool Kept;
  };
  // With all twelve switches off, "Audit", which has no switch of its own, is still kept. It is
  // dropped in the last case, where LogMaxItems 0 and LogSave No leave it neither memory nor file.
  std::map<std::string, std::string> allOff;
  for (const char* key :
       {"LogAccount", "LogAdmin", "LogAPI", "LogConnect", "LogFile", "LogListing", "LogLogin",
        "LogLogout", "LogHouse", "LogResource", "LogSystem", "LogTable"}) {
    allOff[key] = "No";
  }
  // Setting values compare without case ("yes" and "Yes" both switch on), and an unknown or empty
  // category is not kept.
  const TCase cases[] = {
      {"System", {}, true},
      {"sYSTEM", {}, true},  // categories compare without case
      {"Table", {{"LogTable", "No"}}, false},
      {"Table", {{"LogTable", "yes"}}, true},
      {"File", {}, false},      // off by default
      {"Resource", {}, false},  // off by default
      {"Resource", {{"LogResource", "Yes"}}, true},
      {"Audit", allOff, true},
      {"Bogus", {}, false},
      {"", {}, false},
      {"Audit", {{"LogMaxItems", "0"}, {"LogSave", "No"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Category) + " " + std::to_string(c.Settings.size()));
    FSettings = c.Settings;
    // Clearing memory between cases makes EventCount reflect this case's line alone.
    Log().ClearEventLog();
    Log().AddEvent(c.Category, "x");
    EXPECT_EQ(Log().EventCount(), c.Kept ? 1 : 0);
  }
}

TEST_F(EventLogTest, LogSaveAndLogMaxItemsChooseFileAndMemory) {
  // LogSave No keeps a line in memory without writing it, and LogMaxItems 0 writes it without
  // keeping it, so the file holds only the second line.
  FSettings = {{"LogSave", "No"}};
  Log().AddEvent("Audit", "memory only");
  EXPECT_EQ(Log().GetAllEvents(), "2024-03-01 12:00:00|Audit|memory only");
  FSettings = {{"LogMaxItems", "0"}};
  Log().AddEvent("Audit", "file only");
  FlushAll();
  EXPECT_EQ(Log().EventCount(), 0);
  EXPECT_EQ(File("EventLog2024-03-01.txt"),
            std::string(kBOM) + "2024-03-01 12:00:00|Audit|file only\r\n");
}

// Memory drops the oldest line once three are held, so index 0 is the second line, while the files
// receive all four of each.
TEST_F(EventLogTest, MaxItemsTrimsMemoryButNotTheFile) {
  FSettings["LogMaxItems"] = "3";
  for (int i = 1; i <= 4; ++i) Log().AddEvent("System", "event " + std::to_string(i));
  for (int i = 1; i <= 4; ++i) Log().AddError("error " + std::to_string(i));
  FlushAll();

  ASSERT_EQ(Log().EventCount(), 3);
  EXPECT_EQ(Log().GetEvent(0), "2024-03-01 12:00:00|System|event 2");
  ASSERT_EQ(Log().ErrorCount(), 3);
  EXPECT_EQ(Log().GetError(0), "2024-03-01 12:00:00|error 2");
  EXPECT_EQ(CountLines(File("EventLog2024-03-01.txt")), 4u);
  EXPECT_EQ(CountLines(File("ErrorLog2024-03-01.txt")), 4u);
}

// Clearing empties memory only: the lines queued for the files are still written by the flush.
TEST_F(EventLogTest, ClearEmptiesMemoryOnly) {
  Log().AddEvent("System", "a");
  Log().AddError("b");
  Log().ClearEventLog();
  Log().ClearErrorLog();
  FlushAll();
  EXPECT_EQ(Log().EventCount(), 0);
  EXPECT_EQ(Log().ErrorCount(), 0);
  EXPECT_EQ(Log().GetAllErrors(), "");
  EXPECT_EQ(CountLines(File("EventLog2024-03-01.txt")), 1u);
  EXPECT_EQ(CountLines(File("ErrorLog2024-03-01.txt")), 1u);
}

// Each text has its own 60 s window, counted from when it was last written; suppressed repeats do
// not extend it. Disk full is written at 0, held at 59.999, written at 60.000 and held at 62.000.
// Socket closed is written at 59.999, held at 61.000 and written at 119.999. Disk full is then
// held at 119.999, 59.999 s after its second write, and written at 120.000.
TEST_F(EventLogTest, RepeatedErrorsAreSuppressedWithinTheWindow) {
  struct TStep {
    uint32_t AdvanceMs;
    const char* Text;
    bool Written;
  };
  const TStep steps[] = {
      {0, "disk full", true},         {59999, "disk full", false},  // within 60 s of the first
      {0, "socket closed", true},                                   // another text is not a repeat
      {1, "disk full", true},          // 60 s after the first: written again
      {1000, "socket closed", false},  // the two alternating never hide each other
      {1000, "disk full", false},     {57999, "socket closed", true},  // 60 s after its first
      {0, "disk full", false},                                         // 59.999 s after its second
      {1, "disk full", true},
  };
  int expected = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Text);
    FClock.Advance(std::chrono::milliseconds(step.AdvanceMs));
    Log().AddError(step.Text);
    if (step.Written) ++expected;
    EXPECT_EQ(Log().ErrorCount(), expected);
  }
  Log().FlushErrorLog(true);
  // Suppressed lines reach neither memory nor the file: five of the nine steps are written.
  EXPECT_EQ(CountLines(File("ErrorLog2024-03-01.txt")), static_cast<size_t>(expected));
}

TEST_F(EventLogTest, RepeatWindowSurvivesTheTickWrap) {
  // The tick starts 1000 ms short of the 32-bit limit; 2000 ms later it has wrapped to a small
  // value, and the repeat must still be seen as 2 s old.
  FClock.SetTick(0xFFFFFFFFu - 1000);
  Log().AddError("wrapped");
  FClock.Advance(2000ms);  // the tick wraps past zero
  Log().AddError("wrapped");
  EXPECT_EQ(Log().ErrorCount(), 1);
  // This is now 60 s after the first line, so the repeat is written.
  FClock.Advance(58000ms);
  Log().AddError("wrapped");
  EXPECT_EQ(Log().ErrorCount(), 2);
}

TEST_F(EventLogTest, ZeroWindowWritesEveryError) {
  // A window of 0 turns suppression off.
  FSettings["LogErrorDupes"] = "0";
  for (int i = 0; i < 3; ++i) Log().AddError("same");
  EXPECT_EQ(Log().ErrorCount(), 3);
}

TEST_F(EventLogTest, ErrorLineBreaksBecomeDashesButDebugKeepsThem) {
  Log().AddError("first\r\nsecond\nthird");
  Log().Debug("dbg");
  // Debug lines share the error list under a "[debug]" prefix, keep their line breaks in memory
  // and on file, and count toward ErrorCount.
  Log().Debug("dbg");  // never suppressed
  Log().Debug("a\r\nb");
  Log().FlushErrorLog(true);
  EXPECT_EQ(Log().GetError(0), "2024-03-01 12:00:00|first - second - third");
  EXPECT_EQ(Log().GetError(1), "2024-03-01 12:00:00|[debug] dbg");
  EXPECT_EQ(Log().ErrorCount(), 4);
  EXPECT_EQ(File("ErrorLog2024-03-01.txt"), std::string(kBOM) +
                                                "2024-03-01 12:00:00|first - second - third\r\n"
                                                "2024-03-01 12:00:00|[debug] dbg\r\n"
                                                "2024-03-01 12:00:00|[debug] dbg\r\n"
                                                "2024-03-01 12:00:00|[debug] a\r\nb\r\n");
}

// A client's text (a session's browser identifier) must not forge lines.
TEST_F(EventLogTest, EventLineBreaksBecomeDashes) {
  // Each CR, LF or CRLF becomes " - ", so the forged date and category stay inside one line, as
  // the two-line count of the file confirms.
  Log().AddEvent("Connect", "Connection S1 accepted, PC x\r\n2024-03-01 12:00:00|Admin|forged");
  Log().AddEvent("Connect", "a\rb\nc");
  Log().FlushEventLog(true);
  EXPECT_EQ(Log().GetEvent(0),
            "2024-03-01 12:00:00|Connect|Connection S1 accepted, PC x - 2024-03-01 "
            "12:00:00|Admin|forged");
  EXPECT_EQ(Log().GetEvent(1), "2024-03-01 12:00:00|Connect|a - b - c");
  EXPECT_EQ(CountLines(File("EventLog2024-03-01.txt")), 2u);
}

TEST_F(EventLogTest, LongDescriptionsAreCutAtACharacter) {
  const std::string name(60000, 'n');
  // The prefix has 43 bytes, so the marker reports 43 + 60000 = 60043, the size of the full text
  // before the cut.
  Log().AddError("Custom avatar error: account not found for " + name);
  // The full text is 4095 + 2 + 4 = 4101 bytes, the size the marker reports.
  Log().AddEvent("System", std::string(4095, 'x') + "\xC3\xA9tail");
  Log().AddChat("", "bob", std::string(10000, 'c'));
  Log().FlushErrorLog(true);
  const std::string error = Log().GetError(0);
  EXPECT_LT(error.size(), 4200u);
  EXPECT_NE(error.find("... (60043 bytes)"), std::string::npos);
  // The cut falls before the two-byte character, not inside it.
  const std::string event = Log().GetEvent(0);
  EXPECT_NE(event.find(std::string(4095, 'x') + "... (4101 bytes)"), std::string::npos);
  Log().FlushChatLog(true);
  // Chat lines are cut too: 10000 bytes of text still leave a file under 4200 bytes.
  EXPECT_LT(File("LobbyChat2024-03-01.txt").size(), 4200u);
}

// One client sending new names cannot fill the error file: each kind of
// peer line is written 20 times in 10 s, then counted; the count is
// written when the burst is over, and another kind is not held back.
TEST_F(EventLogTest, PeerLinesAreLimitedPerKindAndTheRestCounted) {
  // Of these 500 lines of one kind, the first 20 are written and 480 are held.
  for (int i = 0; i < 500; ++i) {
    Log().AddPeerError("Custom avatar error", "Custom avatar error: account not found for p" +
                                                  std::to_string(i));
  }
  // A different error kind and a peer event pass despite the held burst: 20 + 1 = 21 errors and
  // one event.
  Log().AddPeerError("Out of sequence packet", "Out of sequence packet (3) received from IP x");
  Log().AddPeerEvent("Connect", "Rogue connection", "Rogue connection on port 1 rejected");
  EXPECT_EQ(Log().ErrorCount(), 21);
  EXPECT_EQ(Log().EventCount(), 1);
  FClock.Advance(9999ms);
  // At 9.999 s the burst is still open, so this line is held as well, making 481 held.
  Log().AddPeerError("Custom avatar error", "still held");
  EXPECT_EQ(Log().ErrorCount(), 21);
  FClock.Advance(1ms);
  // At 10 s the burst has ended: its count is written first, then this line opens a new burst,
  // giving 21 + 2 = 23.
  Log().AddPeerError("Custom avatar error", "a new burst");
  ASSERT_EQ(Log().ErrorCount(), 23);
  EXPECT_EQ(Log().GetError(21),
            "2024-03-01 12:00:10|Custom avatar error: 481 more lines like this were not written");
  EXPECT_EQ(Log().GetError(22), "2024-03-01 12:00:10|a new burst");
}

TEST_F(EventLogTest, EndedBurstIsCountedBeforeTheNextPeerLine) {
  // Only the 21st line is held, so its count uses the singular wording.
  for (int i = 0; i < 21; ++i) Log().AddPeerError("Kind", "line " + std::to_string(i));
  EXPECT_EQ(Log().ErrorCount(), 20);
  FClock.Advance(10s);
  // Any peer line (the log thread's pass too) writes the counts of ended bursts first.
  Log().AddPeerError("Other", "other");
  ASSERT_EQ(Log().ErrorCount(), 22);
  EXPECT_EQ(Log().GetError(20), "2024-03-01 12:00:10|Kind: 1 more line like this was not written");
  EXPECT_EQ(Log().GetError(21), "2024-03-01 12:00:10|other");
}

// A flood of peer events is summed up in the event log, where its lines
// went: the error log stays empty.
TEST_F(EventLogTest, HeldBackEventsAreCountedInTheEventLog) {
  // Of 25 lines of one kind, 20 are written and 5 held; the count goes to the event list, making
  // 20 + count + new line = 22.
  for (int i = 0; i < 25; ++i)
    Log().AddPeerEvent("Connect", "Session gives way", "Session gives way " + std::to_string(i));
  EXPECT_EQ(Log().EventCount(), 20);
  FClock.Advance(10s);
  Log().AddPeerEvent("Connect", "Rogue connection", "Rogue connection on port 1 rejected");
  EXPECT_EQ(Log().ErrorCount(), 0);
  ASSERT_EQ(Log().EventCount(), 22);
  EXPECT_NE(Log().GetEvent(20).find("Session gives way: 5 more lines like this were not written"),
            std::string::npos)
      << Log().GetEvent(20);
}

TEST_F(EventLogTest, RepeatFilterRemembersABoundedNumberOfTexts) {
  // After 1500 distinct texts, the most recent is still remembered and the first is not, so only
  // the second extra line is written: 1501 in all.
  for (int i = 0; i < 1500; ++i) Log().AddError("error " + std::to_string(i));
  Log().AddError("error 1499");  // still remembered
  Log().AddError("error 0");     // forgotten: written again
  EXPECT_EQ(Log().ErrorCount(), 1501);
  EXPECT_EQ(Log().GetError(1500), "2024-03-01 12:00:00|error 0");
}

TEST_F(EventLogTest, ErrorsAreWrittenWhenEventsAreNotSaved) {
  // Errors are written to their file whatever LogSave says.
  FSettings["LogSave"] = "No";
  Log().AddError("kept");
  Log().FlushErrorLog(true);
  EXPECT_EQ(CountLines(File("ErrorLog2024-03-01.txt")), 1u);
}

TEST_F(EventLogTest, ChatLinesWithAndWithoutTitle) {
  // A chat line has a space, not '|', after the time; an empty title leaves out the bracketed
  // part, and the text may itself contain ": ".
  Log().AddChat("", "Alice", "hello");
  Log().AddChat("Lobby", "Bob", "hi: there");
  Log().FlushChatLog(true);
  EXPECT_EQ(File("LobbyChat2024-03-01.txt"), std::string(kBOM) +
                                                 "2024-03-01 12:00:00 Alice: hello\r\n"
                                                 "2024-03-01 12:00:00 [Lobby] Bob: hi: there\r\n");
  // Chat lines are kept in neither the event nor the error list.
  EXPECT_EQ(Log().EventCount() + Log().ErrorCount(), 0);
}

TEST_F(EventLogTest, CallbackRecordsBecomeJSONLinesNumberedFromZero) {
  // A record is a set of key=value pairs separated by CR and split at the first '=', so "Note=a=b"
  // keeps "a=b". Values are escaped for JSON, '"' and '/' included, and a trailing CR adds no
  // empty pair. The returned index counts from 0 within the day's file.
  EXPECT_EQ(Log().AddCallback("2024-03-01", "Event=Login\rPlayer=bo\"b/\rNote=a=b\rEmpty="), 0);
  EXPECT_EQ(Log().AddCallback("2024-03-01", "Event=Logout\r"), 1);
  Log().FlushCallbackLog(true);
  EXPECT_EQ(File("Callback2024-03-01.txt"),
            std::string(kBOM) + R"({"Event":"Login","Player":"bo\"b\/","Note":"a=b","Empty":""})"
                                "\r\n"
                                R"({"Event":"Logout"})"
                                "\r\n");
}

// The index continues from the lines already in that day's file, with each date counted on its
// own: 5 existing lines give 5, and 2 give 2.
TEST_F(EventLogTest, CallbackFileWithFiveLinesGivesIndexFive) {
  fs::create_directories(Folder());
  std::string existing(kBOM);
  for (int i = 0; i < 5; ++i) existing += "{\"Event\":\"Timer\"}\r\n";
  WriteFile(FilePath("Callback2024-03-01.txt"), existing);
  WriteFile(FilePath("Callback2024-02-29.txt"), std::string(kBOM) + "{}\r\n{}\r\n");

  EXPECT_EQ(Log().AddCallback("2024-03-01", "Event=Timer"), 5);
  EXPECT_EQ(Log().AddCallback("2024-03-01", "Event=Timer"), 6);
  // A record for another day lands in that day's file and is numbered there.
  EXPECT_EQ(Log().AddCallback("2024-02-29", "Event=Hand"), 2);
  EXPECT_EQ(Log().AddCallback("2024-03-01", "Event=Timer"), 7);
  FlushAll();
  EXPECT_EQ(CountLines(File("Callback2024-03-01.txt")), 8u);
  EXPECT_EQ(CountLines(File("Callback2024-02-29.txt")), 3u);
}

TEST_F(EventLogTest, CallbackWithBadDateIsAnError) {
  // A date that is not a plain date is refused: the call returns 0 and writes an error line
  // instead.
  EXPECT_EQ(Log().AddCallback("../../etc", "Event=Hand"), 0);
  EXPECT_EQ(Log().GetError(0),
            "2024-03-01 12:00:00|Error saving callback log (bad date \"../../etc\")");
}

TEST_F(EventLogTest, RolloverAtMidnightStartsANewFileWithMark) {
  // 23:59:59 plus 2 s is 00:00:01 of the next day, so the second line goes to a new file with its
  // own mark.
  SetLocalTime({2024, 2, 29, 23, 59, 59, 0});
  Log().AddEvent("System", "before");
  FClock.Advance(2000ms);
  Log().AddEvent("System", "after");
  // The old day's file received its lines when the handle moved on.
  EXPECT_EQ(File("EventLog2024-02-29.txt"),
            std::string(kBOM) + "2024-02-29 23:59:59|System|before\r\n");
  Log().FlushEventLog(true);
  EXPECT_EQ(File("EventLog2024-03-01.txt"),
            std::string(kBOM) + "2024-03-01 00:00:01|System|after\r\n");
}

TEST_F(EventLogTest, ReopeningAnExistingFileAppendsWithoutASecondMark) {
  fs::create_directories(Folder());
  WriteFile(FilePath("EventLog2024-03-01.txt"), std::string(kBOM) + "old\r\n");
  Log().AddEvent("System", "one");
  // Reopening the same day's file after closing appends to it, and since the file exists no second
  // mark is written.
  Log().CloseLogFiles();
  Log().AddEvent("System", "two");
  Log().FlushEventLog(true);
  EXPECT_EQ(File("EventLog2024-03-01.txt"), std::string(kBOM) +
                                                "old\r\n"
                                                "2024-03-01 12:00:00|System|one\r\n"
                                                "2024-03-01 12:00:00|System|two\r\n");
}

TEST_F(EventLogTest, FailedWriteKeepsTheLinesForTheNextFlush) {
  fs::create_directories(Folder());
  // Every write to /dev/full fails with "no space left".
  fs::create_symlink("/dev/full", FilePath("EventLog2024-03-01.txt"));
  Log().AddEvent("System", "one");
  Log().FlushEventLog(true);
  Log().AddEvent("System", "two");
  Log().CloseLogFiles();  // fails too, and keeps both lines

  // With the link gone, the flush creates a real file with its mark and writes both held lines in
  // order.
  fs::remove(FilePath("EventLog2024-03-01.txt"));
  Log().FlushEventLog(true);
  EXPECT_EQ(File("EventLog2024-03-01.txt"), std::string(kBOM) +
                                                "2024-03-01 12:00:00|System|one\r\n"
                                                "2024-03-01 12:00:00|System|two\r\n");
}

TEST_F(EventLogTest, UnusableFolderKeepsTheLinesUntilItCanBeMade) {
  fs::create_directories(FTemp.Path());
  // A plain file where the folder should be makes every open fail. The error text starts at 20,
  // just after the "2024-03-01 12:00:00|" prefix.
  WriteFile(Folder(), "not a folder");
  Log().AddEvent("System", "waiting");
  Log().AddChat("", "Alice", "hi");
  Log().FlushEventLog(true);
  EXPECT_EQ(Log().GetError(0).find("Error saving lobby chat (cannot open"), 20u);

  // Once the obstacle is removed, the folder is made and every held line is written.
  fs::remove(Folder());
  FlushAll();
  EXPECT_EQ(File("EventLog2024-03-01.txt"),
            std::string(kBOM) + "2024-03-01 12:00:00|System|waiting\r\n");
  EXPECT_EQ(CountLines(File("LobbyChat2024-03-01.txt")), 1u);
}

TEST_F(EventLogTest, FolderRemovedWhileOpenIsMadeAgain) {
  Log().AddEvent("System", "one");
  Log().FlushEventLog(true);
  // Removing the folder also removes the open file; the next flush makes both again, so only the
  // second line is in the new file.
  fs::remove_all(Folder());
  Log().AddEvent("System", "two");
  Log().FlushEventLog(true);
  EXPECT_EQ(File("EventLog2024-03-01.txt"),
            std::string(kBOM) + "2024-03-01 12:00:00|System|two\r\n");
}

TEST_F(EventLogTest, DestructionWritesWhatIsQueued) {
  Log().AddEvent("System", "last words");
  // Destroying the log writes its queue without an explicit flush.
  FLog.reset();
  EXPECT_EQ(CountLines(File("EventLog2024-03-01.txt")), 1u);
}

TEST_F(EventLogTest, ExpiryKeepsTheLastDaysOfEachKind) {
  struct TCase {
    const char* Key;
    const char* Days;
    std::vector<std::string> Prefixes;
    std::vector<std::string> SurvivingDates;
  };
  // Days counts back from today, 2024-03-01: 1 keeps only today, 2 adds the leap day 2024-02-29,
  // and 0 keeps everything. Each setting governs only its own prefixes.
  const TCase cases[] = {
      {"LogDays", "1", {"EventLog", "ErrorLog"}, {"2024-03-01"}},
      {"LogDays", "2", {"EventLog", "ErrorLog"}, {"2024-02-29", "2024-03-01"}},
      {"LogDays",
       "0",
       {"EventLog", "ErrorLog"},
       {"2023-12-31", "2024-02-28", "2024-02-29", "2024-03-01"}},
      {"LobbyChatDays", "1", {"LobbyChat"}, {"2024-03-01"}},
      {"CallbackFileDays", "3", {"Callback"}, {"2024-02-28", "2024-02-29", "2024-03-01"}},
  };
  const std::vector<std::string> dates = {"2023-12-31", "2024-02-28", "2024-02-29", "2024-03-01"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + "=" + c.Days);
    // Each case starts from a fresh folder with four dated files per prefix.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    for (const auto& prefix : {"EventLog", "ErrorLog", "LobbyChat", "Callback"}) {
      for (const auto& date : dates) WriteFile(FilePath(prefix + date + ".txt"), "x");
    }
    // These names do not match prefix + date + .txt, so expiry leaves them whatever the setting.
    WriteFile(FilePath("EventLog2023-01-01.bak"), "x");  // not a log file's name
    WriteFile(FilePath("EventLog-old.txt"), "x");
    FSettings = {{c.Key, c.Days}};
    Log().DeleteExpiredLogs();
    Log().DeleteExpiredChat();
    Log().DeleteExpiredCallbacks();

    for (const auto& prefix : {"EventLog", "ErrorLog", "LobbyChat", "Callback"}) {
      bool governed = std::find(c.Prefixes.begin(), c.Prefixes.end(), prefix) != c.Prefixes.end();
      for (const auto& date : dates) {
        bool survives = !governed || std::find(c.SurvivingDates.begin(), c.SurvivingDates.end(),
                                               date) != c.SurvivingDates.end();
        EXPECT_EQ(fs::exists(FilePath(prefix + date + ".txt")), survives) << prefix << date;
      }
    }
    EXPECT_TRUE(fs::exists(FilePath("EventLog2023-01-01.bak")));
    EXPECT_TRUE(fs::exists(FilePath("EventLog-old.txt")));
  }
}

TEST_F(EventLogTest, ExpiryWithoutFolderDoesNothing) {
  FSettings["LogDays"] = "1";
  // The log is created before the folder is removed, so the test shows that expiry does not make
  // the folder again.
  Log();
  fs::remove_all(Folder());
  Log().DeleteExpiredLogs();
  EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(EventLogTest, NotifierHearsNewLinesOutsideTheLock) {
  std::vector<std::pair<TLogList, std::string>> heard;
  // The notifier runs after the lock is released, so it may call back into the log; "seen 1" shows
  // the error is already counted when it runs.
  Log().SetNotifier([&](TLogList list, const std::string& line) {
    heard.emplace_back(list, line);
    // A console that logs in turn must not deadlock.
    if (list == llError) Log().AddEvent("Admin", "seen " + std::to_string(Log().ErrorCount()));
  });
  Log().AddEvent("System", "up");
  Log().AddError("oops");
  // Neither a suppressed repeat nor a line of an unknown category reaches the notifier.
  Log().AddError("oops");  // a repeat is not announced
  Log().AddEvent("Bogus", "dropped");
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], std::make_pair(llEvent, std::string("2024-03-01 12:00:00|System|up")));
  EXPECT_EQ(heard[1], std::make_pair(llError, std::string("2024-03-01 12:00:00|oops")));
  EXPECT_EQ(heard[2], std::make_pair(llEvent, std::string("2024-03-01 12:00:00|Admin|seen 1")));
}

TEST_F(EventLogTest, ThrowingSettingsReaderFallsBackToDefaults) {
  // A reader that throws leaves each setting at its default, so "File", off by default, is
  // dropped.
  TLogData log(Folder(), [](std::string_view) -> std::string { throw std::runtime_error("db"); });
  log.AddEvent("System", "x");
  log.AddEvent("File", "x");  // off by default
  EXPECT_EQ(log.EventCount(), 1);
}

TEST_F(EventLogTest, ConcurrentWritersLoseNoLine) {
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  Log();
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread waits on go so that all start together and contend for the lock; every 50th step
    // also flushes while the others write.
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) {
        std::string text = std::to_string(t) + "/" + std::to_string(i);
        Log().AddEvent("Table", text);
        Log().AddError(text);
        if (i % 50 == 0) Log().FlushEventLog(true);
        Log().AddCallback("2024-03-01", "Event=Hand\rText=" + text);
      }
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  FlushAll();
  // 8 × 500 = 4000 lines of each kind, in memory and on file, under one mark per file; the next
  // callback index is therefore 4000.
  EXPECT_EQ(Log().EventCount(), kThreads * kEach);
  EXPECT_EQ(Log().ErrorCount(), kThreads * kEach);
  for (const char* name :
       {"EventLog2024-03-01.txt", "ErrorLog2024-03-01.txt", "Callback2024-03-01.txt"}) {
    std::string text = File(name);
    EXPECT_EQ(CountLines(text), static_cast<size_t>(kThreads * kEach)) << name;
    EXPECT_EQ(text.rfind(kBOM, 0), 0u) << name;
  }
  EXPECT_EQ(Log().AddCallback("2024-03-01", "Event=Timer"), kThreads * kEach);
}

TEST_F(EventLogTest, GlobalFacadeUsesTheInstalledLog) {
  // With a log installed, the free functions write to it, and Debug lands in the error list,
  // giving 2 errors.
  SetLog(&Log());
  q7::AddEvent("System", "via facade");
  q7::AddError("facade error");
  q7::Debug("facade debug");
  SetLog(nullptr);
  EXPECT_EQ(Log().EventCount(), 1);
  EXPECT_EQ(Log().ErrorCount(), 2);

  ::testing::internal::CaptureStderr();
  // With no log installed, errors and debug lines go to standard error ending in a plain LF, and
  // events are dropped.
  q7::AddError("no log");
  q7::Debug("still none");
  q7::AddEvent("System", "dropped");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "2024-03-01 12:00:00|no log\n2024-03-01 12:00:00|[debug] still none\n");
}

}  // namespace
}  // namespace q7
