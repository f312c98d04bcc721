#pragma once
// Change notices for the admin consoles. Game, session and account code queue
// a command and a key ("Add=Table 1", "Ref=Table 1", "Del=bob", "Pause=*");
// the GUI thread drains the queues once a second and hands each notice to the
// console updater. Refresh notices for one object coalesce while queued, so a
// busy table costs one refresh per drain, not one per change.
//
// The queues are unbounded: every producer notice is kept until drained
// (between drains a queue holds at most one "Ref" per object plus the adds,
// deletes and pauses made in that second).
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace q7 {

class TGUIUpdate {
 public:
  // Appends Command + "=" + Key, except that a "Ref" already queued for the
  // same key is not queued twice. Any thread.
  void QueueAdd(std::string_view command, std::string_view key);
  // Takes the oldest notice; false (and both outputs empty) when none is
  // queued. Any thread (the GUI thread in practice).
  bool QueueNext(std::string& command, std::string& key);
  // Any thread.
  int QueueCount() const;

 private:
  struct TNotice {
    std::string Command;
    std::string Key;
  };

  mutable std::mutex FLock;
  std::deque<TNotice> FQueue;                // guarded by FLock; oldest first
  std::unordered_set<std::string> FRefKeys;  // guarded by FLock; keys with a queued "Ref"
};

// The five process-wide queues. Any thread.
TGUIUpdate& GUITournaments();
TGUIUpdate& GUISessions();
TGUIUpdate& GUIAdminSessions();
TGUIUpdate& GUIAccounts();
TGUIUpdate& GUIRingGames();

}  // namespace q7
