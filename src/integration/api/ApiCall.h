#pragma once
// One API request as a command handler sees it: the parameters, the
// caller's address text, the answer shape, the services the commands work
// on, and the API log line. Handlers end with Ok (which writes the log
// line) or Error (which writes none); the few commands that log a refusal
// too end with LoggedError.
#include <functional>
#include <string>
#include <string_view>

#include "core/Packet.h"
#include "integration/api/ApiAnswer.h"
#include "operations/OpsContext.h"

namespace q7 {

class TBlacklist;
class THandCache;
class TPlayerSessions;
class TSystemSettings;
class TTourneyResultsCache;

// What the commands work on; the start routine fills it in, tests build
// their own. Null parts answer as if nothing existed.
struct TApiServices {
  TOpsContext Ops;
  TSystemSettings* Settings = nullptr;
  TPlayerSessions* Sessions = nullptr;
  TBlacklist* Blacklist = nullptr;
  THandCache* Hands = nullptr;
  TTourneyResultsCache* Results = nullptr;
  // The data folder ("Logs", "HandHistory" and "TourneyResults" in it).
  std::string DataFolder;
  // SystemReboot: starts the machine's restart; "" when under way, else
  // the refusal (unset: the restart is not set up).
  std::function<std::string()> Reboot;
};

class TApiCall {
 public:
  TApiCall(const TPacket& params, std::string address, bool json, const TApiServices& services)
      : FParams(params), FAddress(std::move(address)), FAnswer(json), FServices(services) {}

  // The first parameter of that name (case ignored); "" when absent.
  std::string Param(std::string_view name) const { return FParams.Value(name); }
  // The parameter trimmed.
  std::string Trimmed(std::string_view name) const;
  // A line of that name exists, even with an empty value.
  bool Given(std::string_view name) const { return FParams.Has(name); }
  const TPacket& Params() const { return FParams; }
  bool Json() const { return FAnswer.Json(); }
  const std::string& Address() const { return FAddress; }
  const TApiServices& Services() const { return FServices; }
  const TOpsContext& Ops() const { return FServices.Ops; }
  TApiAnswer& Answer() { return FAnswer; }

  // The trimmed Log parameter when DBTransAPILog is on, else "": what goes
  // into the transaction source after "API: ".
  std::string TransactionLog() const;

  // Writes the log line and answers Ok with the collected lines.
  std::string Ok();
  // Answers the error; no log line.
  std::string Error(std::string_view message) const;
  // Writes the log line, then answers the error.
  std::string LoggedError(std::string_view message);
  // The API event line: Command + " from " + address (+ " (" + Log + ")"),
  // unless LogAPIExempt is on and Log is "no". Once per call.
  void WriteLog();

 private:
  const TPacket& FParams;
  const std::string FAddress;
  TApiAnswer FAnswer;
  const TApiServices& FServices;
  bool FLogged = false;
};

}  // namespace q7
