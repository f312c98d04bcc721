#pragma once
// The process-wide log: events by category, errors with repeat suppression,
// debug lines, lobby chat and callback records. Events and errors are also
// kept in memory (newest last) for the admin console. Writers only format a
// line and queue it; the thread "QL_Log" writes the queued lines of each kind
// to its daily file once a second, so a burst of events costs one write per
// file per second.
//
// Files live in the Logs folder given to the constructor, one per kind and
// local date: "EventLog", "ErrorLog", "LobbyChat" and "Callback" + yyyy-mm-dd
// + ".txt" (UTF-8 with a byte-order mark, CR LF line ends). Other programs may
// read them while they are open.
//
// Lock order: FLock guards the lists and the files and is a leaf: nothing
// outside this class is called while it is held (settings are read before
// taking it, the admin-console notifier runs after releasing it, so a
// notifier that logs in turn cannot deadlock). FStopLock only wakes the log
// thread and is never held together with FLock.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>

#include "core/LogFile.h"
#include "core/LogSettings.h"
#include "core/PeerLineLimit.h"

namespace q7 {

// Which in-memory list a notified line joined.
enum TLogList { llEvent, llError };

// Told of every line added to the event or error list (admin consoles show
// it at once). Called on the logging thread, without the log's lock held.
using TLogNotifier = std::function<void(TLogList list, const std::string& line)>;

class TLogData {
 public:
  // Creates `logsFolder` when missing and starts the log thread. Settings are
  // read through `settings` at each line (defaults when empty).
  explicit TLogData(std::filesystem::path logsFolder, TSettingReader settings = DefaultLogSetting);
  // Stops the log thread, then flushes and closes every file.
  ~TLogData();
  TLogData(const TLogData&) = delete;
  TLogData& operator=(const TLogData&) = delete;

  // Installs the admin-console notifier (none by default). Any thread.
  void SetNotifier(TLogNotifier notifier);

  // The logging calls: any thread; they never throw.
  // An event of a known category ("Account", "Audit", ...; any case) whose
  // switch is on; other events are dropped. Line breaks in the description
  // become " - ", and a description over 4096 bytes is cut (errors too).
  void AddEvent(std::string_view category, std::string_view description);
  // An error; the same text again within LogErrorDupes seconds is dropped.
  void AddError(std::string_view description);
  // An event or error a remote peer caused (`kind` names the sort of line,
  // a fixed text such as "Custom avatar error"): each kind is written at
  // most 20 times in 10 seconds; the lines held back are counted and one
  // error line gives their number when the burst is over.
  void AddPeerEvent(std::string_view category, std::string_view kind,
                    std::string_view description);
  void AddPeerError(std::string_view kind, std::string_view description);
  // A "[debug] " line in the error list and file, never suppressed.
  void Debug(std::string_view description);
  // One lobby-chat line; `title` may be empty.
  void AddChat(std::string_view title, std::string_view player, std::string_view chat);
  // Writes the event record (CR-separated name=value lines) as one JSON object
  // line to "Callback" + date + ".txt", `date` being yyyy-mm-dd. Returns the
  // 0-based line number the record got in that file; 0 after a failure, which
  // is written to the error log.
  int32_t AddCallback(std::string_view date, std::string_view record);

  // The in-memory lists, oldest first. Any thread.
  int32_t EventCount() const;
  int32_t ErrorCount() const;
  // "" for an index out of range.
  std::string GetEvent(int32_t index) const;
  std::string GetError(int32_t index) const;
  // The whole list, lines separated by CR LF.
  std::string GetAllEvents() const;
  std::string GetAllErrors() const;
  // Empty the in-memory list only; the files keep their lines.
  void ClearEventLog();
  void ClearErrorLog();

  // Write one kind's queued lines to its file; a failed write keeps them for
  // the next flush. `takeLock` false only when the caller holds the lock
  // (never from outside this class in practice). Any thread.
  void FlushEventLog(bool takeLock);
  void FlushErrorLog(bool takeLock);
  void FlushChatLog(bool takeLock);
  void FlushCallbackLog(bool takeLock);
  // Flush and close all four files; the next line reopens its day's file.
  void CloseLogFiles();

  // Delete files older than the kind's days setting (0 keeps all): with N
  // days, today's file and those of the N - 1 days before survive.
  void DeleteExpiredLogs();
  void DeleteExpiredChat();
  void DeleteExpiredCallbacks();

  const std::filesystem::path& Folder() const { return FFolder; }

 private:
  struct TDupe {
    uint32_t Tick;
    std::string Text;
  };

  void AddErrorLine(std::string_view text, bool suppressRepeats);
  // Writes the summaries of ended bursts first.
  // `category`: the event category the kind's lines go to, "" for errors.
  bool PeerLineAllowed(std::string_view kind, std::string_view category = "");
  void WriteEndedBursts();
  bool IsRepeat(const std::string& text, uint32_t windowMs);  // FLock held
  void Notify(TLogList list, const std::string& line);
  void Flush(TLogFile& file, bool takeLock);
  void DeleteExpired(std::string_view prefix, int32_t days);
  void ThreadLoop();

  const std::filesystem::path FFolder;
  const TSettingReader FSettings;

  mutable std::shared_mutex FLock;
  std::deque<std::string> FEventList;             // guarded by FLock
  std::deque<std::string> FErrorList;             // guarded by FLock
  std::deque<TDupe> FErrorDupes;                  // guarded by FLock, oldest first
  std::unordered_set<std::string> FDupeTexts;     // guarded by FLock, the texts of FErrorDupes
  TLogFile FEventFile;                            // guarded by FLock
  TLogFile FErrorFile;                            // guarded by FLock
  TLogFile FChatFile;                             // guarded by FLock
  TLogFile FCallbackFile;                         // guarded by FLock; its line count is CBIndex
  std::shared_ptr<const TLogNotifier> FNotifier;  // guarded by FLock
  TPeerLineLimit FPeerLines;                      // guarded by FLock

  std::mutex FStopLock;
  std::condition_variable FStopSignal;
  bool FStopping = false;  // guarded by FStopLock
  std::thread FThread;
};

}  // namespace q7
