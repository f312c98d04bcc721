/*
 * Implements the admin-console notice queues: QueueAdd and QueueNext share FRefKeys, so a key
 * stays in the set while a "Ref" for it waits in FQueue and a second "Ref" for it is dropped.
 */
#include "core/GUIUpdate.h"

namespace q7 {
namespace {
constexpr std::string_view kRefresh = "Ref";
}  // namespace

void TGUIUpdate::QueueAdd(std::string_view command, std::string_view key) {
  TNotice notice{std::string(command), std::string(key)};
  // Decided before locking, so only the set lookup and the queue change run under FLock.
  bool refresh = command == kRefresh;
  std::lock_guard lock(FLock);
  if (refresh && FRefKeys.contains(notice.Key)) return;
  FQueue.push_back(notice);
  // Marked after queuing: a failed mark only lets a later "Ref" through twice.
  if (refresh) FRefKeys.insert(std::move(notice.Key));
}

bool TGUIUpdate::QueueNext(std::string& command, std::string& key) {
  std::lock_guard lock(FLock);
  if (FQueue.empty()) {
    command.clear();
    key.clear();
    return false;
  }
  TNotice& first = FQueue.front();
  // Forgetting the key here lets the next "Ref" for that object be queued again after this one is
  // drained.
  if (first.Command == kRefresh) FRefKeys.erase(first.Key);
  command = std::move(first.Command);
  key = std::move(first.Key);
  FQueue.pop_front();
  return true;
}

int TGUIUpdate::QueueCount() const {
  std::lock_guard lock(FLock);
  return static_cast<int>(FQueue.size());
}

TGUIUpdate& GUITournaments() {
  // A function-local static is built on the first call, and C++ makes that first construction safe
  // when several threads call at once.
  static TGUIUpdate queue;
  return queue;
}

TGUIUpdate& GUISessions() {
  static TGUIUpdate queue;
  return queue;
}

TGUIUpdate& GUIAdminSessions() {
  static TGUIUpdate queue;
  return queue;
}

TGUIUpdate& GUIAccounts() {
  static TGUIUpdate queue;
  return queue;
}

TGUIUpdate& GUIRingGames() {
  static TGUIUpdate queue;
  return queue;
}

}  // namespace q7
