/*
 * Batches write commands for a long-lived database file on a thread of its own. Producers queue
 * entries under FLock; each entry is a command name followed by its text values. The first entry
 * into an empty queue stamps the batch start and wakes the thread. The thread waits out the
 * window, then writes the whole queue in one transaction under the file's lock. Uncommitted
 * entries return to the head of the queue, and a write error is recorded as fatal and ends the
 * thread.
 */
#include "storage/QueuedWriter.h"

#include <exception>
#include <iterator>

#include "core/Log.h"
#include "core/ThreadGuard.h"
#include "core/Version.h"
#include "platform/StackTrace.h"
#include "platform/ThreadName.h"

namespace q7 {

TQueuedWriter::TQueuedWriter(std::string threadName, TDatabaseFile& file,
                             std::vector<TWriterStatement> statements,
                             std::chrono::milliseconds window, TErrorSink errors)
    : FThreadName(std::move(threadName)),
      FFile(file),
      FFileName(file.FileName()),
      FWindow(window),
      FErrors(std::move(errors)) {
  for (TWriterStatement& s : statements) FSQL.emplace(std::move(s.Command), std::move(s.SQL));
}

TQueuedWriter::~TQueuedWriter() {
  Stop();
}

void TQueuedWriter::Start() {
  TLock lock(FLock);
  // A second Start, or a Start after Stop, does nothing. FRunning is set before the thread exists,
  // so a Flush called right after Start still waits.
  if (FThread.joinable() || FStop) return;
  FRunning = true;
  FThread = std::thread([this] { Run(); });
}

bool TQueuedWriter::QueueAdd(TEntry entry) {
  // Rejected entries are reported and never queued; the command must be one of those given to the
  // constructor.
  if (entry.empty() || !FSQL.contains(entry.front())) {
    ReportError(FFileName + " queue error: no statement for \"" +
                (entry.empty() ? std::string() : entry.front()) + "\"");
    return false;
  }
  TLock lock(FLock);
  // Only the first entry of a batch stamps the start and wakes the thread, so the window counts
  // from the oldest waiting entry.
  if (FQueue.empty()) {
    FBatchStart = std::chrono::steady_clock::now();
    FWake.NotifyOne();
  }
  FQueue.push_back(std::move(entry));
  return true;
}

bool TQueuedWriter::QueueAddBatch(std::vector<TEntry> entries) {
  for (const TEntry& entry : entries) {
    // Every entry is checked before any is queued, so one bad entry rejects the whole batch.
    if (entry.empty() || !FSQL.contains(entry.front())) {
      ReportError(FFileName + " queue error: no statement for \"" +
                  (entry.empty() ? std::string() : entry.front()) + "\"");
      return false;
    }
  }
  if (entries.empty()) return true;
  TLock lock(FLock);
  if (FQueue.empty()) {
    FBatchStart = std::chrono::steady_clock::now();
    FWake.NotifyOne();
  }
  for (TEntry& entry : entries) FQueue.push_back(std::move(entry));
  return true;
}

bool TQueuedWriter::QueueAddLines(std::string_view lines) {
  TEntry entry;
  size_t start = 0;
  for (;;) {
    // Splits on CRLF: "a CRLF b" gives the entry {a, b}, and a trailing CRLF adds an empty last
    // value.
    size_t end = lines.find("\r\n", start);
    entry.emplace_back(lines.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return QueueAdd(std::move(entry));
}

void TQueuedWriter::Flush() {
  TLock lock(FLock);
  if (!FRunning) return;
  ++FFlushWaiters;
  FWake.NotifyOne();
  while (!((FQueue.empty() && !FBusy) || !FRunning || !FFatal.empty())) FIdle.Wait(lock);
  --FFlushWaiters;
}

void TQueuedWriter::Stop() {
  TLock join(FJoinLock);
  {
    TLock lock(FLock);
    // Once FStop is set, the thread writes whatever is still queued without waiting and ends when
    // the queue is empty.
    FStop = true;
    FWake.NotifyOne();
  }
  // A Stop called on the writer thread itself skips the join, since a thread cannot join itself;
  // FJoinLock lets only one Stop join at a time.
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}

int TQueuedWriter::QueueCount() const {
  TLock lock(FLock);
  return static_cast<int>(FQueue.size());
}

bool TQueuedWriter::Failed() const {
  TLock lock(FLock);
  return !FFatal.empty();
}

std::string TQueuedWriter::FatalError() const {
  TLock lock(FLock);
  return FFatal;
}

int64_t TQueuedWriter::BatchesWritten() const {
  TLock lock(FLock);
  return FBatches;
}

void TQueuedWriter::Run() {
  SetThreadName(FThreadName);
  bool prepared = false;
  GuardedPass(FThreadName, [this, &prepared] { prepared = PrepareStatements(); });
  while (prepared && WaitForBatch()) {
    GuardedPass(FThreadName, [this] { WritePass(); });
    if (Failed()) break;
  }
  GuardedPass(FThreadName, [this] {
    auto hold = FFile.Hold();
    FPrepared.clear();
  });
  TLock lock(FLock);
  FRunning = false;
  FIdle.NotifyAll();
}

bool TQueuedWriter::PrepareStatements() {
  auto hold = FFile.Hold();
  for (const auto& [command, sql] : FSQL) {
    int rc = FFile.DB().Prepare(sql, FPrepared[command]);
    if (rc != kSQLiteOk) {
      Fail(FFileName + " prepare error, SQLite code " + std::to_string(rc) + " (" +
           FFile.DB().ErrorMessage() + ")");
      return false;
    }
  }
  return true;
}

bool TQueuedWriter::WaitForBatch() {
  TLock lock(FLock);
  for (;;) {
    if (FQueue.empty()) {
      if (FStop) return false;
      FWake.Wait(lock);
      continue;
    }
    // Example with a 200 ms window: entries queued at 0 ms and 150 ms are both written at about
    // 200 ms, unless a Stop or a Flush arrives first.
    if (FStop || FFlushWaiters > 0) return true;
    auto due = FBatchStart + FWindow;
    if (std::chrono::steady_clock::now() >= due) return true;
    FWake.WaitUntil(lock, due);
  }
}

void TQueuedWriter::WritePass() {
  std::deque<TEntry> batch;
  {
    TLock lock(FLock);
    // The whole queue is taken at once, so producers keep adding to an empty queue while this
    // batch is written; FBusy keeps Flush waiting.
    batch.swap(FQueue);
    FBusy = true;
  }
  size_t committed = 0;
  std::string error;
  try {
    error = WriteBatch(batch, committed);
  } catch (...) {
    TLock lock(FLock);
    FQueue.insert(FQueue.begin(), std::make_move_iterator(batch.begin()),
                  std::make_move_iterator(batch.end()));
    FBusy = false;
    FIdle.NotifyAll();
    throw;
  }
  {
    TLock lock(FLock);
    // Example: with 5 entries where the third fails, committed is 2, so entries 3 to 5 return
    // ahead of anything queued meanwhile.
    if (committed > 0) ++FBatches;
    // The failing entry and those after it go back to the head of the queue.
    FQueue.insert(FQueue.begin(), std::make_move_iterator(batch.begin() + committed),
                  std::make_move_iterator(batch.end()));
    FBusy = false;
    FIdle.NotifyAll();
  }
  if (!error.empty()) Fail(error);
}

std::string TQueuedWriter::WriteBatch(const std::deque<TEntry>& batch, size_t& committed) {
  committed = 0;
  auto hold = FFile.Hold();
  // With the file not ready, committed stays 0 and the whole batch is requeued before the writer
  // fails.
  if (!FFile.IsReady()) return FFileName + " write error: file not open";
  TSQLiteDB& db = FFile.DB();
  size_t written = 0;
  std::string error;
  try {
    int rc = db.Begin();
    if (rc != kSQLiteOk) return FFileName + " write error, code " + std::to_string(rc);
    for (; written < batch.size(); ++written) {
      error = WriteEntry(batch[written]);
      if (!error.empty()) break;
    }
  } catch (const std::exception& e) {
    TErrorLines lines = ErrorLines(FFileName + " write", e.what());
    ReportError(lines.Stack);
    if (db.InTransaction()) db.Rollback();
    return lines.Error;
  }
  int rc = db.Commit();
  if (rc != kSQLiteOk) {
    std::string commitError = FFileName + " commit error, SQLite code " + std::to_string(rc) +
                              " (" + db.ErrorMessage() + ")";
    // A failed commit may leave the transaction open; committed stays 0, so every entry is
    // requeued.
    if (db.InTransaction()) db.Rollback();
    return commitError;
  }
  committed = written;
  return error;
}

std::string TQueuedWriter::WriteEntry(const TEntry& entry) {
  auto it = FPrepared.find(entry.front());
  if (it == FPrepared.end()) return FFileName + " write error: no statement for " + entry.front();
  TSQLiteStatement& statement = it->second;
  statement.ClearBindings();
  int parameters = statement.ParameterCount();
  int values = static_cast<int>(entry.size()) - 1;
  if (values != parameters) {
    ReportError(FFileName + " write warning: \"" + entry.front() + "\" has " +
                std::to_string(values) + " values for " + std::to_string(parameters) +
                " parameters");
  }
  // A count mismatch is only a warning: extra values are ignored and missing parameters stay
  // unbound, so 3 values for 2 parameters binds the first two.
  for (int i = 1; i <= values && i <= parameters; ++i) statement.BindText(i, entry[i]);
  int rc = statement.Step();
  // The statement is reset before rc is checked, so the next entry can reuse it even after a
  // failure.
  statement.Reset();
  if (rc != kSQLiteOk && rc != kSQLiteDone) {
    return FFileName + " write error, code " + std::to_string(rc);
  }
  return {};
}

void TQueuedWriter::Fail(const std::string& error) {
  {
    TLock lock(FLock);
    // The last error recorded wins; Failed() becomes true, waiting Flush calls return and Run
    // leaves its loop.
    FFatal = error;
    FIdle.NotifyAll();
  }
  ReportError("FATAL DATABASE ERROR - Restart Server: " + error);
}

void TQueuedWriter::ReportError(const std::string& text) const {
  if (FErrors) {
    FErrors(text);
  } else {
    AddError(text);
  }
}

}  // namespace q7
