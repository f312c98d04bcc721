#pragma once
// One load session of the login mode: its own WebSocket, the opening
// exchange, a new account, the salt request and the login, then a logout so
// the server's session list does not fill up. Blocking; one thread per
// session at a time.
#include <memory>
#include <string>

#include "LoadBrowser.h"

namespace q7::load {

struct TLoginResult {
  bool Ok = false;
  // Why it failed: the server's "Error" text, or what went wrong on the wire.
  std::string Error;
  double LoginMs = 0;  // "LoginRequest" sent -> "Login" Ok
  double TotalMs = 0;  // connect -> "Login" Ok
  // The connection after a login, with "Logout" sent: the server closes it
  // after a pause, which the caller waits out (WaitClosed) once every
  // session is done, so that the pause does not slow the run. Empty after
  // a failure.
  std::unique_ptr<TLoadBrowser> Browser;
};

// The account name of session `index`: "ld" + run tag + index (at most 12
// characters for a 4-character tag and indexes below 1,000,000).
std::string LoadPlayerName(const TLoginTarget& target, int index);

// The steps of a session, each false with `error` set when refused or on a
// wire failure. `index` makes the PC identifier unique. Any thread.
bool OpenSession(TLoadBrowser& browser, const TLoginTarget& target, int index, std::string& error);
bool CreateAccount(TLoadBrowser& browser, const std::string& name, const std::string& password,
                   std::string& error);
bool LogIn(TLoadBrowser& browser, const std::string& name, const std::string& password,
           std::string& error);

// Runs session `index` from connect to the logout request. Any thread.
TLoginResult RunLoginSession(const TLoginTarget& target, int index);

}  // namespace q7::load
