// The callback sender against a real HTTP server on the loopback: the posted
// form (fields in record order, the password last), records in queue order,
// a second try on a fresh connection, one error line per run of failures and
// one when posting resumes, the client renewed on request, and what is
// still queued when the sender stops.
#include "integration/CallbackThread.h"

#include <gtest/gtest.h>

#include "integration/CallbackFixture.h"
#include "integration/CallbackPoster.h"
#include "integration/HttpSink.h"
#include "support/ServerProcess.h"

namespace q7::test {
namespace {

// Fixture that runs a THttpSink for each test and points CallbackURL at it; each test starts its
// own sender with StartSender once its settings are in place.
class CallbackThreadTest : public CallbackFixture {
 protected:
  void SetUp() override {
    CallbackFixture::SetUp();
    // A zero port means the sink could not bind a loopback socket, so every later wait would only
    // time out.
    ASSERT_NE(FSink.Port(), 0);
    // The blanks around the URL are deliberate: the tests expect posts to reach the sink anyway,
    // so they also cover a padded CallbackURL.
    Set("CallbackURL", " " + FSink.URL() + " ");
  }
  void TearDown() override {
    // The sender, which holds a reference to *FManager, is destroyed before the base teardown
    // runs.
    FThread.reset();
    CallbackFixture::TearDown();
  }
  // The sender with short pauses, so that failures do not slow the tests.
  void StartSender() {
    TCallbackThreadConfig config;
    // A 5 ms poll and a 1 ms pause after a failure keep the waits short; the 2 s timeouts bound
    // each post to the sink.
    config.Poll = std::chrono::milliseconds(5);
    config.FailurePause = std::chrono::milliseconds(1);
    config.Poster.ConnectTimeout = std::chrono::milliseconds(2000);
    config.Poster.ReadTimeout = std::chrono::milliseconds(2000);
    FThread = std::make_unique<TCallbackThread>(*FManager, config);
  }
  // Waits until the sender has taken everything queued.
  bool WaitSent() {
    // QueueReady turning false shows only that the queue is empty; the post of the last record
    // taken may still be under way.
    return TServerProcess::WaitFor([&] { return !FManager->QueueReady(); });
  }
  bool WaitError(const std::string& text) {
    return TServerProcess::WaitFor([&] { return Errors().find(text) != std::string::npos; });
  }
  // Blocks up to 20 s in THttpSink::Request and gives an empty body on time-out.
  std::string Body(size_t n) { return FSink.Request(n).Body; }

  THttpSink FSink;
  std::unique_ptr<TCallbackThread> FThread;
};

// Each CR-separated line becomes one field joined by '&'. Only the first '=' separates name and
// value, so later '=' signs are percent-encoded along with '&', '+', '%', ':' and each non-ASCII
// byte, and spaces become '+'. An empty line is skipped, and a line without '=' is kept as it is.
TEST(CallbackFormTest, EachLineIsOneFormField) {
  struct TCase {
    const char* Record;
    const char* Body;
  };
  const TCase cases[] = {
      {"Event=Login\rPlayer=Alice\rSessionID=00000001",
       "Event=Login&Player=Alice&SessionID=00000001"},
      {"Event=LobbyChat\rChat=a&b=c d+e%", "Event=LobbyChat&Chat=a%26b%3Dc+d%2Be%25"},
      {"Event=Login\rPlayer=J\xC3\xB6rg", "Event=Login&Player=J%C3%B6rg"},
      {"Event=Timer\r\rTime=2026-01-01 10:00:00", "Event=Timer&Time=2026-01-01+10%3A00%3A00"},
      {"Event=Hand\rName=", "Event=Hand&Name="},
      {"Flag", "Flag"},
      {"", ""},
  };
  // The record is streamed on failure so the failing case is named.
  for (const auto& c : cases) EXPECT_EQ(FormEncodeRecord(c.Record), c.Body) << c.Record;
}

// The sender adds Time and Index fields after the record's own fields, with Index counting records
// from 0, and the encoded password comes last.
TEST_F(CallbackThreadTest, PostsEachRecordAsAFormWithThePasswordLast) {
  Set("CallbackPassword", "s3cret&");
  Set("CallbackFileSave", "Yes");
  StartSender();
  FManager->QueueAdd("Event=Login\rPlayer=Alice\rSessionID=00000001");
  FManager->QueueAdd("Event=Logout\rPlayer=Alice");
  FManager->QueueAdd("Event=Login\rPlayer=Bob\rSessionID=00000002");
  // Request(0) waits for the first post, so no WaitSent is needed before reading it.
  const THttpRequest first = FSink.Request(0);
  EXPECT_TRUE(first.Head.starts_with("POST /cb HTTP/1.1\r\n")) << first.Head;
  EXPECT_NE(first.Head.find("User-Agent: Mozilla/5.0 (compatible; QL Server)\r\n"),
            std::string::npos)
      << first.Head;
  EXPECT_NE(first.Head.find("Content-Type: application/x-www-form-urlencoded\r\n"),
            std::string::npos)
      << first.Head;
  const std::string login = first.Body;
  // Time's value changes from run to run, so only the part before it and the part after it are
  // compared.
  ASSERT_TRUE(login.starts_with("Event=Login&Player=Alice&SessionID=00000001&Time=")) << login;
  EXPECT_TRUE(login.ends_with("&Index=0&Password=s3cret%26")) << login;
  EXPECT_TRUE(Body(1).starts_with("Event=Logout&Player=Alice&Time=")) << Body(1);
  EXPECT_TRUE(Body(1).ends_with("&Index=1&Password=s3cret%26")) << Body(1);
  EXPECT_TRUE(Body(2).starts_with("Event=Login&Player=Bob&")) << Body(2);
  EXPECT_EQ(Errors(), "");
}

// A 500 answer is retried once with the same body, then the record is dropped and one error line
// names the status.
TEST_F(CallbackThreadTest, AnErrorAnswerIsTriedOnceMoreThenTheRecordIsDropped) {
  FSink.SetStatus("500 Internal Server Error");
  StartSender();
  FManager->QueueAdd("Event=Logout\rPlayer=Alice");
  ASSERT_TRUE(WaitError("Callback event error: HTTP/1.1 500 Internal Server Error")) << Errors();
  // Exactly two requests: the first try and the one retry.
  EXPECT_EQ(FSink.Count(), 2u);
  EXPECT_EQ(Body(0), Body(1));
  // The next record that gets through ends the run of failures.
  FSink.SetStatus("200 OK");
  FManager->QueueAdd("Event=Logout\rPlayer=Bob");
  // The first success after a run of failures logs a "resumed" line.
  ASSERT_TRUE(WaitError("Callback events resumed")) << Errors();
  EXPECT_TRUE(Body(2).starts_with("Event=Logout&Player=Bob&")) << Body(2);
}

TEST_F(CallbackThreadTest, AReceiverThatIsDownCostsOneErrorLineAndTheRecords) {
  // DeadPort's listener is already closed, so each connect is refused.
  Set("CallbackURL", "http://127.0.0.1:" + std::to_string(THttpSink::DeadPort()) + "/cb");
  StartSender();
  for (const char* player : {"A", "B", "C"}) {
    FManager->QueueAdd("Event=Logout\rPlayer=" + std::string(player));
  }
  // All three records leave the queue even though every post fails.
  ASSERT_TRUE(WaitSent());
  ASSERT_TRUE(WaitError("Callback event error: ")) << Errors();
  Set("CallbackURL", FSink.URL());
  FManager->QueueAdd("Event=Logout\rPlayer=D");
  ASSERT_TRUE(WaitError("Callback events resumed")) << Errors();
  const std::string errors = Errors();
  // find and rfind agree only if the error text occurs once, which shows three failing records
  // cost a single line.
  EXPECT_EQ(errors.find("Callback event error: "), errors.rfind("Callback event error: "))
      << errors;
  EXPECT_NE(errors.find("Couldn't connect to server"), std::string::npos) << errors;
  // The three records are lost; only D arrived.
  EXPECT_EQ(FSink.Count(), 1u);
  EXPECT_TRUE(Body(0).starts_with("Event=Logout&Player=D&")) << Body(0);
}

TEST_F(CallbackThreadTest, OnlyWebAddressesArePosted) {
  // A non-HTTP scheme is refused, and the error mentions the protocol.
  Set("CallbackURL", "file:///etc/passwd");
  StartSender();
  FManager->QueueAdd("Event=Logout\rPlayer=A");
  ASSERT_TRUE(WaitError("Callback event error: ")) << Errors();
  EXPECT_NE(Errors().find("protocol"), std::string::npos) << Errors();
}

TEST_F(CallbackThreadTest, AResetRenewsTheClient) {
  StartSender();
  FManager->QueueAdd("Event=Logout\rPlayer=A");
  // Waiting for the first request ensures the client has been used before the reset is asked for.
  FSink.Request(0);
  FManager->SetReset(true);
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    return Events().find("|System|Callback socket reset") != std::string::npos;
  })) << Events();
  // The sender clears the reset flag once it has renewed the client and logged the system event.
  EXPECT_FALSE(FManager->Reset());
  FManager->QueueAdd("Event=Logout\rPlayer=B");
  // The next record arrives through the renewed client.
  EXPECT_TRUE(Body(1).starts_with("Event=Logout&Player=B&")) << Body(1);
}

TEST_F(CallbackThreadTest, StoppingPostsWhatIsStillQueued) {
  StartSender();
  FManager->QueueAdd("Event=Logout\rPlayer=A");
  FManager->QueueAdd("Event=Logout\rPlayer=B");
  // Stop posts what is queued before it returns, so the checks below need no wait.
  FThread->Stop();
  EXPECT_FALSE(FManager->QueueReady());
  EXPECT_EQ(FSink.Count(), 2u);
  // Stopped: later records wait for the next sender (or the manager's close).
  FManager->QueueAdd("Event=Logout\rPlayer=C");
  EXPECT_TRUE(FManager->QueueReady());
}

TEST_F(CallbackThreadTest, StoppingGivesUpAtTheFirstFailure) {
  // Fifty records against a refused port: Stop returns with records still queued rather than
  // trying each one.
  Set("CallbackURL", "http://127.0.0.1:" + std::to_string(THttpSink::DeadPort()) + "/cb");
  StartSender();
  for (int i = 0; i < 50; ++i) FManager->QueueAdd("Event=Logout\rPlayer=P" + std::to_string(i));
  FThread->Stop();
  EXPECT_GT(FManager->QueueCount(), 0u);
}

}  // namespace
}  // namespace q7::test
