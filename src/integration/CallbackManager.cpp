/*
 * Keeps the shared queue of callback records behind one reader/writer lock. Emitters stamp and
 * append in QueueAdd, and the sender wakes on FWork and drains with QueueNext. Open and Close gate
 * whether anything is taken. FDropping marks that the queue hit its limit, so only the first drop
 * of a run logs an error. It clears when QueueNext finds or leaves the queue empty, and on Close.
 */
#include "integration/CallbackManager.h"

#include <mutex>
#include <utility>

#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "integration/CallbackCatalog.h"

namespace q7 {

TCallbackManager::TCallbackManager(TSettingReader settings, TLogData* log)
    : FSettings(std::move(settings)), FLog(log) {}

std::string TCallbackManager::Setting(std::string_view key) const {
  // An empty reader yields "" for every key, which reads as off, or as no URL, further on.
  return FSettings ? FSettings(key) : std::string();
}

void TCallbackManager::Open() {
  std::unique_lock lock(FLock);
  FOpen = true;
}

void TCallbackManager::Close() {
  std::unique_lock lock(FLock);
  FOpen = false;
  FQueue.clear();
  FDropping = false;
}

bool TCallbackManager::QueueAdd(std::string record) {
  // Settings are read before taking the lock: their store logs, and the log
  // is below us in the lock order.
  const bool fileSave = TextToBool(Setting("CallbackFileSave"), false);
  const bool hasURL = !Trim(Setting("CallbackURL")).empty();
  const TDateTime now = LocalNow();
  bool full = false;
  bool firstDrop = false;
  {
    std::unique_lock lock(FLock);
    if (!FOpen) return false;
    // Time is appended before the file write, so the file copy and the posted copy carry the same
    // stamp. Index follows only when the file is written, and it is 0 when no log exists.
    record += "\rTime=" + DateTimeToText(19, now);
    if (fileSave) {
      TLogData* log = FLog ? FLog : GetLog();
      const int32_t index = log ? log->AddCallback(DateTimeToText(10, now), record) : 0;
      record += "\rIndex=" + std::to_string(index);
    }
    // With no URL the record may still have reached the file, but nothing is queued.
    if (!hasURL) return false;
    full = FQueue.size() >= kMaxQueue;
    if (full) {
      // Only the drop that turns FDropping on reports. With 10000 queued and three more arriving,
      // there is one error line and three refusals.
      firstDrop = !FDropping;
      FDropping = true;
    } else {
      FQueue.push_back(std::move(record));
    }
  }
  if (full) {
    if (firstDrop) {
      AddError("Callback queue full (" + std::to_string(kMaxQueue) +
               " records): records are not posted while it is full");
    }
    return false;
  }
  // Notifies after the lock is released, so the woken sender can take FLock at once.
  FWork.notify_one();
  return true;
}

void TCallbackManager::QueueEvent(const TPacket& record) {
  const TErrorText error = CheckCallbackRecord(record);
  if (!error.empty()) {
    AddError("Callback record refused: " + error);
    return;
  }
  // CheckCallbackRecord has already matched the kind, so this lookup finds it.
  if (!CallbackWanted(FSettings, *FindCallbackKind(record.ValueAt(0)))) return;
  QueueAdd(EventText(record));
}

bool TCallbackManager::QueueReady() const {
  std::shared_lock lock(FLock);
  return !FQueue.empty();
}

size_t TCallbackManager::QueueCount() const {
  std::shared_lock lock(FLock);
  return FQueue.size();
}

std::string TCallbackManager::QueueNext() {
  std::unique_lock lock(FLock);
  if (FQueue.empty()) {
    FDropping = false;
    return {};
  }
  std::string record = std::move(FQueue.front());
  FQueue.pop_front();
  // Draining to empty ends a run of drops, so the next overflow logs again.
  if (FQueue.empty()) FDropping = false;
  return record;
}

bool TCallbackManager::LobbyChatMatch(std::string_view chat) {
  // The pattern is read before locking, as in QueueAdd.
  const std::string source = Setting("CallbackLobbyChatRegEx");
  std::unique_lock lock(FLock);
  return FLobbyRegEx.Match(source, chat);
}

bool TCallbackManager::Reset() const {
  std::shared_lock lock(FLock);
  return FReset;
}

void TCallbackManager::SetReset(bool value) {
  {
    std::unique_lock lock(FLock);
    FReset = value;
  }
  // Only asking for a reset wakes the sender; clearing the flag does not.
  if (value) FWork.notify_one();
}

}  // namespace q7
