// The callback queue: records stamped with the time and, when saved to the
// callback log, with their line there; nothing queued without a URL or
// while closed; the bound of 10000; records from other layers checked
// against the catalogue and their switches; the lobby chat filter.
#include "integration/CallbackManager.h"

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "integration/CallbackFixture.h"
#include "platform/Clock.h"

namespace q7::test {
namespace {

class CallbackManagerTest : public CallbackFixture {
 protected:
  void SetUp() override {
    // The manual clock is installed before the base SetUp builds the log and manager, so both see
    // the fixed time from the start. TearDown removes it only after they are destroyed.
    SetClock(&FClock);
    FClock.SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)));
    CallbackFixture::SetUp();
    // FNow is the 19-character local time text the manager is expected to append. Its first 10
    // characters form the date in the callback file name.
    FNow = DateTimeToText(19, LocalNow());
    FDate = FNow.substr(0, 10);
  }
  void TearDown() override {
    CallbackFixture::TearDown();
    SetClock(nullptr);
  }
  TManualClock FClock;
  std::string FNow, FDate;
};

TEST_F(CallbackManagerTest, RecordsGetTheTimeAndLeaveOldestFirst) {
  EXPECT_TRUE(FManager->QueueAdd("Event=Login\rPlayer=Alice\rSessionID=1"));
  FClock.Advance(std::chrono::seconds(2));
  EXPECT_TRUE(FManager->QueueAdd("Event=Logout\rPlayer=Alice"));
  EXPECT_TRUE(FManager->QueueReady());
  // The Time field is stamped when QueueAdd runs, not when QueueNext returns. The second record
  // therefore carries the time 2 s later.
  EXPECT_EQ(FManager->QueueNext(), "Event=Login\rPlayer=Alice\rSessionID=1\rTime=" + FNow);
  EXPECT_EQ(FManager->QueueNext(),
            "Event=Logout\rPlayer=Alice\rTime=" + DateTimeToText(19, LocalNow()));
  EXPECT_FALSE(FManager->QueueReady());
  // An empty queue gives an empty string rather than failing.
  EXPECT_EQ(FManager->QueueNext(), "");
  // Saving is off: no callback file.
  EXPECT_EQ(CallbackFile(FDate), "");
}

TEST_F(CallbackManagerTest, SavedRecordsCarryTheirLineInTheFile) {
  Set("CallbackFileSave", "Yes");
  Set("CallbackPassword", "secret");
  // A file that already holds lines from an earlier run: the count goes on.
  std::filesystem::create_directories(FDir.Path() / "Logs");
  // The existing file holds five lines after its three-byte prefix. The prefix is not counted, so
  // those lines take indices 0 to 4.
  WriteFile(FDir.Path() / "Logs" / ("Callback" + FDate + ".txt"),
            "\xEF\xBB\xBF{}\r\n{}\r\n{}\r\n{}\r\n{}\r\n");
  EXPECT_TRUE(FManager->QueueAdd("Event=Login\rPlayer=Alice\rSessionID=7"));
  EXPECT_TRUE(FManager->QueueAdd("Event=Logout\rPlayer=Alice"));
  // With saving on, each record gets "\rIndex=N", where N is its line in the file: 5 for the first
  // new record, 6 for the next.
  EXPECT_EQ(FManager->QueueNext(),
            "Event=Login\rPlayer=Alice\rSessionID=7\rTime=" + FNow + "\rIndex=5");
  EXPECT_EQ(FManager->QueueNext(), "Event=Logout\rPlayer=Alice\rTime=" + FNow + "\rIndex=6");
  // The file line has neither the index nor the password.
  const std::string file = CallbackFile(FDate);
  // The file line is a JSON object of the record's fields in order, Time included, ended by CRLF.
  EXPECT_NE(file.find("{\"Event\":\"Login\",\"Player\":\"Alice\",\"SessionID\":\"7\",\"Time\":\"" +
                      FNow + "\"}\r\n"),
            std::string::npos)
      << file;
  EXPECT_EQ(file.find("Index"), std::string::npos);
  EXPECT_EQ(file.find("secret"), std::string::npos);
}

TEST_F(CallbackManagerTest, WithoutAURLRecordsGoToTheFileOnly) {
  Set("CallbackFileSave", "Yes");
  // A URL of only spaces counts as none: QueueAdd returns false and nothing is queued, yet the
  // record is still written to the file.
  Set("CallbackURL", "   ");
  EXPECT_FALSE(FManager->QueueAdd("Event=Logout\rPlayer=Alice"));
  EXPECT_FALSE(FManager->QueueReady());
  EXPECT_NE(CallbackFile(FDate).find("\"Event\":\"Logout\""), std::string::npos);
}

TEST_F(CallbackManagerTest, AClosedManagerTakesNothingAndClosingEmptiesTheQueue) {
  Set("CallbackFileSave", "Yes");
  EXPECT_TRUE(FManager->QueueAdd("Event=Logout\rPlayer=A"));
  // Close discards what was queued and refuses later adds. A refused record is not written to the
  // file either.
  FManager->Close();
  EXPECT_FALSE(FManager->QueueReady());
  EXPECT_FALSE(FManager->QueueAdd("Event=Logout\rPlayer=B"));
  EXPECT_EQ(CallbackFile(FDate).find("\"B\""), std::string::npos);
  FManager->Open();
  EXPECT_TRUE(FManager->QueueAdd("Event=Logout\rPlayer=C"));
  // After reopening, only C is counted; A was dropped by Close.
  EXPECT_EQ(FManager->QueueCount(), 1u);
}

TEST_F(CallbackManagerTest, TheQueueHoldsTenThousandAndSaysOnceWhenItDrops) {
  // The queue is filled before saving is turned on, so the file holds only the overflowing
  // records.
  for (size_t i = 0; i < TCallbackManager::kMaxQueue; ++i) {
    ASSERT_TRUE(FManager->QueueAdd("Event=Logout\rPlayer=P" + std::to_string(i)));
  }
  Set("CallbackFileSave", "Yes");
  EXPECT_FALSE(FManager->QueueAdd("Event=Logout\rPlayer=Lost1"));
  EXPECT_FALSE(FManager->QueueAdd("Event=Logout\rPlayer=Lost2"));
  EXPECT_EQ(FManager->QueueCount(), TCallbackManager::kMaxQueue);
  // Dropped from the queue, still in the file.
  EXPECT_NE(CallbackFile(FDate).find("Lost2"), std::string::npos);
  const std::string errors = Errors();
  EXPECT_NE(errors.find("Callback queue full (10000 records)"), std::string::npos) << errors;
  // find equal to rfind shows the full-queue error was logged exactly once for two drops.
  EXPECT_EQ(errors.find("Callback queue full"), errors.rfind("Callback queue full"));
  // Oldest first: the first record leaves, and there is room for one more.
  EXPECT_EQ(FManager->QueueNext().substr(0, 27), "Event=Logout\rPlayer=P0\rTime");
  EXPECT_TRUE(FManager->QueueAdd("Event=Logout\rPlayer=Last"));
  // Removing one record frees exactly one place.
  EXPECT_FALSE(FManager->QueueAdd("Event=Logout\rPlayer=Lost3"));
}

TEST_F(CallbackManagerTest, RecordsFromOtherLayersFollowTheCatalogueAndTheirSwitches) {
  TPacket login;
  login.Add("Event", "Login").Add("Player", "Alice").Add("SessionID", "00000002");
  // QueueEvent reads CallbackEnable and the kind's switch at each call, so the Set calls in
  // between change the outcome.
  FManager->QueueEvent(login);  // CallbackLogin is off
  EXPECT_FALSE(FManager->QueueReady());
  Set("CallbackLogin", "Yes");
  FManager->QueueEvent(login);
  EXPECT_EQ(FManager->QueueNext(), "Event=Login\rPlayer=Alice\rSessionID=00000002\rTime=" + FNow);
  Set("CallbackEnable", "No");
  FManager->QueueEvent(login);
  EXPECT_FALSE(FManager->QueueReady());

  Set("CallbackEnable", "Yes");
  TPacket wrong;
  wrong.Add("Event", "Login").Add("SessionID", "1").Add("Player", "Alice");
  // Fields in the wrong order are refused, nothing is queued, and the refusal goes to the error
  // log with the catalogue's message.
  FManager->QueueEvent(wrong);
  EXPECT_FALSE(FManager->QueueReady());
  EXPECT_NE(Errors().find("Callback record refused: Callback event Login has the fields"),
            std::string::npos)
      << Errors();
}

TEST_F(CallbackManagerTest, LobbyChatFilter) {
  struct TCase {
    const char* RegEx;
    const char* Chat;
    bool Match;
  };
  // An empty pattern matches any chat. A pattern matches anywhere in the text and is
  // case-sensitive. A pattern that cannot compile, or the nested-repeat case, gives false. A byte
  // that is not valid UTF-8 still allows a match.
  const TCase cases[] = {
      {"", "anything at all", true},
      {"", "", true},
      {"^!", "!join", true},
      {"^!", "hello !join", false},
      {"join", "please join now", true},
      {"Join", "please join now", false},  // case counts
      {"(", "(", false},                   // does not compile
      {"caf\xC3\xA9", "un caf\xC3\xA9", true},
      {"ok", "\xFF ok", true},  // bad UTF-8 in the chat is no failure
      {"^(a+)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", false},
  };
  for (const auto& c : cases) {
    Set("CallbackLobbyChatRegEx", c.RegEx);
    EXPECT_EQ(FManager->LobbyChatMatch(c.Chat), c.Match) << c.RegEx << " / " << c.Chat;
  }
  // None of the cases may write to the error log, not even the pattern that fails to compile.
  EXPECT_EQ(Errors(), "");
}

// Reset starts false and returns whatever SetReset last stored.
TEST_F(CallbackManagerTest, ResetIsAFlagForTheSender) {
  EXPECT_FALSE(FManager->Reset());
  FManager->SetReset(true);
  EXPECT_TRUE(FManager->Reset());
  FManager->SetReset(false);
  EXPECT_FALSE(FManager->Reset());
}

}  // namespace
}  // namespace q7::test
