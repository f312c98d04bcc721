#pragma once
// The writer thread of a kept-open file (Accounts.db "QL_Accounts",
// PlayerData.db "QL_PlayerData"): the threads that change the data only queue
// an entry and return at once; the writer writes every entry that arrived
// within the batching window (100 ms from the first one) in one transaction.
//
// An entry is a command word naming one of the file's statements, then the
// values bound as text to its parameters 1..n. A write or commit that fails
// stops the writer for good: the error log gets "FATAL DATABASE ERROR -
// Restart Server: " + the reason once, the failing entry and everything after
// it stay queued, and nothing more is written to the file until the server
// restarts (producers may go on queuing; the queue is unbounded). A clean Stop
// writes every queued entry before the thread ends, so shutdown loses nothing.
//
// Lock order: the file's lock (TDatabaseFile::Hold) before the queue lock.
// Producers take only the queue lock, so they never wait for the disk.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/Mutex.h"
#include "storage/DatabaseFile.h"

namespace q7 {

struct TWriterStatement {
  std::string Command;  // "UpdatePlayer"
  std::string SQL;      // "REPLACE INTO Players (...) VALUES (?, ...)"
};

class TQueuedWriter {
 public:
  using TEntry = std::vector<std::string>;  // command word, then the values to bind
  using TErrorSink = std::function<void(const std::string&)>;

  static constexpr std::chrono::milliseconds kBatchWindow{100};

  // `file` outlives the writer and is open before Start. Errors go to the
  // error log (AddError) unless `errors` is given.
  TQueuedWriter(std::string threadName, TDatabaseFile& file,
                std::vector<TWriterStatement> statements,
                std::chrono::milliseconds window = kBatchWindow, TErrorSink errors = {});
  ~TQueuedWriter();  // Stop()
  TQueuedWriter(const TQueuedWriter&) = delete;
  TQueuedWriter& operator=(const TQueuedWriter&) = delete;

  // Starts the thread once the file has opened. Start-up thread; once.
  void Start();
  // Appends an entry and returns at once. False (nothing queued, an error
  // logged) for an empty entry or a command word with no statement. Any thread.
  bool QueueAdd(TEntry entry);
  // Entries split from one text at CR LF (the account owner's form).
  bool QueueAddLines(std::string_view lines);
  // Appends several entries at once, so they go into the same transaction
  // (a money move that changes two rows). False, and nothing queued, when
  // any of them has no statement. Any thread.
  bool QueueAddBatch(std::vector<TEntry> entries);
  // Writes what is queued without waiting for the window and returns when the
  // queue is empty or the writer has stopped. Any thread but the writer, and
  // not while holding the file's lock (the writer needs it).
  void Flush();
  // Writes everything still queued, ends the thread and waits for it. Any
  // thread but the writer; repeated calls do nothing.
  void Stop();

  // Any thread.
  int QueueCount() const;
  bool Failed() const;
  // The reason of the fatal stop ("Accounts.db write error, code 19"), or "".
  std::string FatalError() const;
  // Transactions committed so far (for reports and measurements).
  int64_t BatchesWritten() const;

 private:
  void Run();
  bool PrepareStatements();
  // Waits for a batch to be due; false when stopping with nothing left.
  bool WaitForBatch();
  void WritePass();
  // Writes the entries in one transaction; sets `committed` to how many
  // reached the file and returns the error text ("" when all did).
  std::string WriteBatch(const std::deque<TEntry>& batch, size_t& committed);
  std::string WriteEntry(const TEntry& entry);
  void Fail(const std::string& error);
  void ReportError(const std::string& text) const;

  const std::string FThreadName;
  TDatabaseFile& FFile;
  const std::string FFileName;
  const std::chrono::milliseconds FWindow;
  const TErrorSink FErrors;
  std::map<std::string, std::string> FSQL;            // command word -> statement text
  std::map<std::string, TSQLiteStatement> FPrepared;  // writer thread only

  mutable TMutex FLock;
  TCondition FWake;  // a batch may be due, a flush or stop was asked
  TCondition FIdle;  // a batch ended or the writer stopped
  std::deque<TEntry> FQueue GUARDED_BY(FLock);
  // The first queued entry's arrival.
  std::chrono::steady_clock::time_point FBatchStart GUARDED_BY(FLock);
  int FFlushWaiters GUARDED_BY(FLock) = 0;
  bool FBusy GUARDED_BY(FLock) = false;  // a batch is being written
  bool FStop GUARDED_BY(FLock) = false;
  bool FRunning GUARDED_BY(FLock) = false;  // the thread runs its loop
  std::string FFatal GUARDED_BY(FLock);
  int64_t FBatches GUARDED_BY(FLock) = 0;

  TMutex FJoinLock;      // one Stop joins at a time
  std::thread FThread;   // started under FLock, joined under FJoinLock
};

}  // namespace q7
