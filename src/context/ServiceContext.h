#pragma once
// TServiceContext: what the service hands to the subsystems it starts. The
// start routine owns every part and builds one context before the first
// subsystem that needs it; a subsystem keeps a reference to the context (or
// to the parts it needs) and never looks a dependency up by itself. Tests
// build their own context over their own parts, so nothing process-wide has
// to be installed for them.
//
// The context sits just above the accounts layer, so every layer from the
// network and the player sessions upward (the tables, the games, the admin
// console) can receive it. What stands higher (the mailer, the callbacks)
// reaches down through the hooks below, which the start routine fills in.
//
// Parts are not owned; each must outlive every subsystem given the context.
// The context itself is filled once at start-up and read-only afterwards;
// its helpers may be called from any thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/TextReaders.h"

namespace q7 {

class TAccountsManager;
class TClock;
class TGenerator;
class TRunState;
class THouseAccounts;
class TLanguageStrings;
class TLogData;
class TPacket;
class TPlayerData;
class TSystemSettings;

// Sends one mail to a player without waiting for the mail server: `done`
// gets the empty text once the mail is sent, else why it was not, on any
// thread (possibly before the call returns), exactly once.
using TMailDone = std::function<void(const std::string& error)>;
using TSendMail = std::function<void(const std::string& to, const std::string& subject,
                                     const std::string& body, TMailDone done)>;
// Hands one event record ("Event=Login", "Player=...") to the operator's
// callback queue; the lines are name=value texts, not JSON. Any thread.
using TQueueCallback = std::function<void(const TPacket& record)>;

struct TServiceContext {
  // Required parts: a context without them is a start-up fault.
  TClock* Clock = nullptr;
  TSystemSettings* Settings = nullptr;
  TLanguageStrings* Languages = nullptr;
  TGenerator* Generator = nullptr;
  TRunState* Run = nullptr;  // the run state: running flag, identifiers, figures
  // Optional parts: null while not open (a server running without its
  // accounts refuses logins; without a log, errors go to standard error).
  TLogData* Log = nullptr;
  TAccountsManager* Accounts = nullptr;
  THouseAccounts* House = nullptr;
  TPlayerData* PlayerData = nullptr;
  // Mail to players; unset, every mail fails with "Mail is not set up".
  TSendMail SendMail;
  // The operator's event callbacks; unset, none are queued. The caller
  // checks `CallbackEnable` and the event's own switch first.
  TQueueCallback QueueCallback;

  // Helpers over the parts. Any thread.
  std::chrono::system_clock::time_point Now() const;
  uint32_t TickCount() const;
  // The language text of `key` a player of `language` sees ("" when unknown).
  std::string Text(std::string_view key, int language) const;
  // The same with its "%1%" .. placeholders filled.
  std::string Format(std::string_view key, int language,
                     std::initializer_list<std::string_view> values) const;
  // The event and error lines of the log (errors reach standard error
  // without a log); never throw.
  void Event(std::string_view category, std::string_view description) const;
  void Error(std::string_view description) const;
  // Lines a remote peer caused, limited per `kind` (TLogData::AddPeerError).
  void PeerEvent(std::string_view category, std::string_view kind,
                 std::string_view description) const;
  void PeerError(std::string_view kind, std::string_view description) const;
  // Readers of this context's settings and texts for the core text helpers.
  TTextReaders Readers() const;
};

}  // namespace q7
