// The mail queue: mails go out one at a time on the worker, in order; a full
// queue and a stop fail mails with their reasons, each callback exactly once.
#include "integration/Mailer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace q7 {
namespace {

// A transport that holds each mail until the test lets it go.
class TGate {
 public:
  TErrorText Send(const TMailMessage& m, const std::atomic<bool>* abort) {
    std::unique_lock<std::mutex> lock(FLock);
    FSeen.push_back(m.Subject);
    FChanged.notify_all();
    // The abort flag is polled, as the SMTP client's progress callback does.
    while (FOpen == 0 && !abort->load()) FChanged.wait_for(lock, std::chrono::milliseconds(1));
    if (FOpen == 0) return "Mail sending stopped";
    --FOpen;
    return m.Subject == "bad" ? "550 no such user" : "";
  }
  void Let(int count) {
    std::lock_guard<std::mutex> guard(FLock);
    FOpen += count;
    FChanged.notify_all();
  }
  void WaitSeen(size_t count) {
    std::unique_lock<std::mutex> lock(FLock);
    FChanged.wait(lock, [&] { return FSeen.size() >= count; });
  }
  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> guard(FLock);
    return FSeen;
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  int FOpen = 0;
  std::vector<std::string> FSeen;
};

class MailerTest : public ::testing::Test {
 protected:
  std::unique_ptr<TMailer> MakeMailer(size_t maxPending) {
    return std::make_unique<TMailer>(
        [] { return TSmtpConfig{}; }, maxPending,
        [this](const TSmtpConfig&, const TMailMessage& m, const std::atomic<bool>* abort) {
          return FGate.Send(m, abort);
        });
  }
  void Send(TMailer& mailer, const std::string& subject) {
    TMailMessage m;
    m.Subject = subject;
    mailer.Send(m, [this, subject](const std::string& error) {
      std::lock_guard<std::mutex> guard(FLock);
      FResults.push_back(subject + "=" + error);
      FDone.notify_all();
    });
  }
  std::vector<std::string> WaitResults(size_t count) {
    std::unique_lock<std::mutex> lock(FLock);
    FDone.wait(lock, [&] { return FResults.size() >= count; });
    return FResults;
  }

  TGate FGate;
  std::mutex FLock;
  std::condition_variable FDone;
  std::vector<std::string> FResults;
};

TEST_F(MailerTest, SendsInOrderAndReportsEachOutcome) {
  auto mailer = MakeMailer(10);
  Send(*mailer, "one");
  Send(*mailer, "bad");
  Send(*mailer, "three");
  FGate.Let(3);
  EXPECT_EQ(WaitResults(3), (std::vector<std::string>{"one=", "bad=550 no such user", "three="}));
}

TEST_F(MailerTest, FullQueueRefusesAtOnce) {
  auto mailer = MakeMailer(1);
  Send(*mailer, "in flight");
  FGate.WaitSeen(1);  // taken off the queue by the worker
  Send(*mailer, "queued");
  Send(*mailer, "refused");
  EXPECT_EQ(WaitResults(1), (std::vector<std::string>{"refused=Mail queue is full"}));
  FGate.Let(2);
  EXPECT_EQ(WaitResults(3).size(), 3u);
}

TEST_F(MailerTest, StopEndsTheTransferAndFailsWhatIsQueued) {
  auto mailer = MakeMailer(10);
  Send(*mailer, "in flight");
  FGate.WaitSeen(1);
  Send(*mailer, "queued");
  mailer->Stop();
  auto results = WaitResults(2);
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<std::string>{"in flight=Mail sending stopped",
                                               "queued=Mail sending stopped"}));
  Send(*mailer, "late");
  EXPECT_EQ(WaitResults(3).back(), "late=Mail sending stopped");
  EXPECT_EQ(FGate.Seen().size(), 1u);
  mailer->Stop();  // again: nothing happens
}

}  // namespace
}  // namespace q7
