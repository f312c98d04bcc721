#pragma once
// Event callbacks: the parts of the server where something happens (logins,
// balance changes, hands, ...) queue an event record here; the sender thread
// "QL_Callback" (TCallbackThread) posts the records to `CallbackURL` one at a
// time, oldest first. Queueing stamps the record with "Time=" (local time to
// the second) and, when `CallbackFileSave` is on, writes it to the day's
// callback log and adds "Index=" + its line number there. The sender adds
// "Password=" on the way out, so the file never holds the password.
//
// The queue holds at most 10000 records; further ones are not posted (the
// file still gets them) and one error line tells of each run of drops.
// Records are taken only while the manager is open (the game server runs);
// closing discards what is queued.
//
// Lock order: FLock, then the log's lock (the callback file is written under
// FLock so that file order and queue order agree). The sender never posts
// while holding FLock, so a slow receiver never delays an emitter.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "core/Packet.h"
#include "core/SettingReader.h"
#include "integration/ChatRegEx.h"

namespace q7 {

class TLogData;

class TCallbackManager {
 public:
  static constexpr size_t kMaxQueue = 10000;

  // `settings` gives the Callback* settings at each call; `log` receives the
  // callback file lines (null: the process log of the moment).
  explicit TCallbackManager(TSettingReader settings, TLogData* log = nullptr);
  TCallbackManager(const TCallbackManager&) = delete;
  TCallbackManager& operator=(const TCallbackManager&) = delete;

  // Records are taken from Open until Close; Close empties the queue. Service
  // thread.
  void Open();
  void Close();

  // Stamps and queues one record (CR-joined name=value lines starting with
  // "Event="); false when it was not queued for posting (closed, no URL, or
  // the queue full). Any thread.
  bool QueueAdd(std::string record);
  // Queues a record handed over by another layer when its kind is in the
  // catalogue with exactly its fields and its switches are on; a malformed
  // record is refused with an error line. Any thread.
  void QueueEvent(const TPacket& record);
  // Any thread.
  bool QueueReady() const;
  size_t QueueCount() const;
  // Removes and returns the oldest record; "" when none. Any thread.
  std::string QueueNext();
  // Waits until a record is queued, a reset is asked for, `wake` holds or
  // `timeout` passes. Sender thread.
  template <class TPredicate>
  void WaitForWork(std::chrono::milliseconds timeout, TPredicate wake) {
    std::unique_lock lock(FLock);
    FWork.wait_for(lock, timeout, [&] { return !FQueue.empty() || FReset || wake(); });
  }
  // Wakes a sender in WaitForWork (after its `wake` condition changed).
  void Wake() { FWork.notify_all(); }

  // True when the chat line passes `CallbackLobbyChatRegEx`. Any thread.
  bool LobbyChatMatch(std::string_view chat);

  // The sender is to drop its HTTP client and make a new one (a changed URL
  // or TLS setting then takes effect on a fresh connection). Any thread.
  bool Reset() const;
  void SetReset(bool value);

  // The text of a setting. Any thread.
  std::string Setting(std::string_view key) const;

 private:
  const TSettingReader FSettings;
  TLogData* const FLog;
  mutable std::shared_mutex FLock;
  std::condition_variable_any FWork;  // signalled when a record or a reset arrives
  std::deque<std::string> FQueue;     // guarded by FLock, oldest first
  TChatRegEx FLobbyRegEx;             // guarded by FLock (write lock: it may recompile)
  bool FReset = false;                // guarded by FLock
  bool FOpen = false;                 // guarded by FLock
  bool FDropping = false;             // guarded by FLock: the queue was full and has not drained
};

}  // namespace q7
