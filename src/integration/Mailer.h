#pragma once
// The mail sender: one worker thread ("QL_Mail") sends queued mails one at a
// time, so no network thread waits on a mail server. Each mail's outcome goes
// to its completion callback on the worker thread: the empty text when the
// server took it, else the reason.
//
// The queue holds at most `maxPending` mails; a mail beyond that fails at once
// with "Mail queue is full". Stop ends the transfer under way and fails every
// mail still queued with "Mail sending stopped".
//
// Lock order: FLock only (never held while a mail is sent or a callback runs).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "integration/MailMessage.h"
#include "integration/SmtpClient.h"

namespace q7 {

class TMailer {
 public:
  using TDone = std::function<void(const std::string& error)>;
  using TConfigSource = std::function<TSmtpConfig()>;
  using TTransport = std::function<TErrorText(const TSmtpConfig&, const TMailMessage&,
                                              const std::atomic<bool>* abort)>;

  // `config` is read when a mail is queued (the settings of that moment);
  // `transport` sends (SendSmtpMail unless a test gives another).
  explicit TMailer(TConfigSource config = SmtpConfigFromSettings, size_t maxPending = 100,
                   TTransport transport = SendSmtpMail);
  ~TMailer();
  TMailer(const TMailer&) = delete;
  TMailer& operator=(const TMailer&) = delete;

  // Queues the mail; `done` (may be empty) runs exactly once, on the worker
  // thread, or on the caller's when the mail is refused at once. Any thread.
  void Send(TMailMessage message, TDone done);
  // Fails what is queued and joins the worker; later mails fail at once.
  // Any thread but the worker's; idempotent.
  void Stop();

 private:
  struct TJob {
    TSmtpConfig Config;
    TMailMessage Message;
    TDone Done;
  };
  void Run();
  static void Finish(TJob& job, const std::string& error);

  const TConfigSource FConfig;
  const size_t FMaxPending;
  const TTransport FTransport;
  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<TJob> FQueue;  // guarded by FLock
  bool FStopping = false;   // guarded by FLock
  std::atomic<bool> FAbort{false};
  std::thread FThread;
};

}  // namespace q7
