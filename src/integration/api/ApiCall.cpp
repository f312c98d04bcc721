/*
 * Holds one request's parameters and its answer, and turns the outcome into answer text. Ok and
 * LoggedError first write the request's event line, and FLogged keeps that to at most one line per
 * call; Error alone writes none.
 */
#include "integration/api/ApiCall.h"

#include "context/ServiceContext.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "settings/SystemSettings.h"

namespace q7 {

std::string TApiCall::Trimmed(std::string_view name) const {
  return std::string(Trim(Param(name)));
}

// Empty unless the DBTransAPILog setting is on; then the trimmed Log parameter is returned.
std::string TApiCall::TransactionLog() const {
  if (!FServices.Settings || !FServices.Settings->bValue(vtDBTransAPILog)) return {};
  return Trimmed("Log");
}

std::string TApiCall::Ok() {
  WriteLog();
  return APIOk(FAnswer);
}

std::string TApiCall::Error(std::string_view message) const {
  return APIError(Json(), message);
}

std::string TApiCall::LoggedError(std::string_view message) {
  WriteLog();
  return Error(message);
}

void TApiCall::WriteLog() {
  if (FLogged) return;
  FLogged = true;
  const std::string log = Trimmed("Log");
  if (FServices.Settings && FServices.Settings->bValue(vtLogAPIExempt) && SameText(log, "no"))
    return;
  std::string line = Param("Command") + " from " + FAddress;
  if (!log.empty()) line += " (" + log + ")";
  if (const TServiceContext* c = FServices.Ops.Context) {
    c->Event("API", line);
  } else {
    AddEvent("API", line);
  }
}

}  // namespace q7
