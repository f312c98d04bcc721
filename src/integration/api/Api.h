#pragma once
// The HTTP API: the operator's web site manages the running server through
// requests to "/" + APIPath on the player listener. Each request names one
// command of the command table (ApiCommands.h) and carries the API
// password; the answer is name=value lines or one JSON object (ApiAnswer.h).
//
// The front door checks, in order: EnableAPI, the bad-password lockout of
// the client address (shared with the player logins), APIWhitelist (the
// local host always passes), the Command and Password parameters, the
// password against APIHash (a wrong one counts towards the lockout and its
// answer is held back one second, without holding a thread), and the
// command. Each refusal writes "Failed API attempt from " + address and why
// to the error log.
//
// Threads: ProcessAPI runs on the requesting connection's I/O thread; any
// number at once. Nothing is kept between requests.
#include <chrono>
#include <string>

#include "integration/api/ApiCall.h"

namespace q7 {

class TInvalidLogins;

struct TApiReply {
  std::string Text;
  // How long the answer waits before it is written (a wrong password).
  std::chrono::milliseconds HoldBack{0};
};

class TApi {
 public:
  static constexpr std::chrono::milliseconds kWrongPasswordHold{1000};
  // `lockout` null: the process-wide InvalidLogins().
  explicit TApi(TApiServices services, TInvalidLogins* lockout = nullptr);
  TApiReply ProcessAPI(const TPacket& params, const std::string& clientIP,
                       const std::string& proxyIP) const;
  const TApiServices& Services() const { return FServices; }

 private:
  bool PasswordOk(const std::string& password) const;
  bool Whitelisted(const std::string& clientIP) const;

  TApiServices FServices;
  TInvalidLogins& FLockout;
};

}  // namespace q7
