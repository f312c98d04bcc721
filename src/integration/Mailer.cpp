/*
 * Runs a producer–consumer queue. Send takes a snapshot of the settings and queues a job under
 * FLock. The worker, Run, takes jobs one at a time and sends each through the transport with
 * FAbort. Finish hands each outcome to the job's callback. Stop marks the mailer as stopping, sets
 * FAbort, takes the queue out and fails those jobs after the join.
 */
#include "integration/Mailer.h"

#include <exception>
#include <utility>

#include "core/Log.h"
#include "platform/ThreadName.h"

namespace q7 {

TMailer::TMailer(TConfigSource config, size_t maxPending, TTransport transport)
    : FConfig(std::move(config)), FMaxPending(maxPending), FTransport(std::move(transport)) {
  FThread = std::thread([this] { Run(); });
}

TMailer::~TMailer() {
  Stop();
}

void TMailer::Send(TMailMessage message, TDone done) {
  TJob job{{}, std::move(message), std::move(done)};
  std::string refusal;
  try {
    // Read outside the lock; if the source throws, the exception becomes the refusal instead of
    // leaving Send.
    job.Config = FConfig ? FConfig() : TSmtpConfig{};
  } catch (const std::exception& e) {
    refusal = std::string("Mail settings unreadable: ") + e.what();
  }
  {
    std::lock_guard<std::mutex> guard(FLock);
    if (refusal.empty() && FStopping) refusal = "Mail sending stopped";
    if (refusal.empty() && FQueue.size() >= FMaxPending) refusal = "Mail queue is full";
    if (refusal.empty()) {
      FQueue.push_back(std::move(job));
      FWake.notify_one();
      return;
    }
  }
  // A refused job finishes on the caller's thread, after FLock has been released.
  Finish(job, refusal);
}

void TMailer::Stop() {
  std::deque<TJob> dropped;
  {
    std::lock_guard<std::mutex> guard(FLock);
    // A second Stop, after the join, finds nothing to do.
    if (FStopping && !FThread.joinable()) return;
    FStopping = true;
    FAbort = true;
    dropped.swap(FQueue);
    FWake.notify_all();
  }
  if (FThread.joinable()) FThread.join();
  // Dropped jobs finish only after the join, so none of their callbacks runs alongside one from
  // the worker.
  for (auto& job : dropped) Finish(job, "Mail sending stopped");
}

void TMailer::Finish(TJob& job, const std::string& error) {
  if (!job.Done) return;
  try {
    job.Done(error);
  } catch (const std::exception& e) {
    AddError(std::string("Mail completion error: ") + e.what());
  } catch (...) {
    AddError("Mail completion error");
  }
}

void TMailer::Run() {
  SetThreadName("QL_Mail");
  for (;;) {
    TJob job;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FWake.wait(lock, [this] { return FStopping || !FQueue.empty(); });
      // Stopping wins over a non-empty queue; Stop has already taken those jobs.
      if (FStopping) return;
      job = std::move(FQueue.front());
      FQueue.pop_front();
    }
    std::string error;
    try {
      error = FTransport(job.Config, job.Message, &FAbort);
    } catch (const std::exception& e) {
      AddError(std::string("SendMail error: ") + e.what());
      error = std::string("SendMail error: ") + e.what();
    } catch (...) {
      error = "SendMail error";
      AddError(error);
    }
    Finish(job, error);
  }
}

}  // namespace q7
