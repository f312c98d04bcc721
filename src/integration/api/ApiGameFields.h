#pragma once
// What the RingGames and Tournaments families share: a game's settings
// record read and written through its API field list, and an operation's
// result as the answer. TSettings is TRingSettings or TTrnySettings.
#include <string>
#include <vector>

#include "core/Result.h"
#include "integration/api/ApiAnswer.h"
#include "integration/api/ApiCall.h"

namespace q7 {

template <class TSettings>
std::vector<TApiList::TField> ApiGameFields(const TSettings& s) {
  std::vector<TApiList::TField> fields;
  for (const auto& entry : s.APIList) fields.push_back({std::string(entry.Name), entry.Prop->isStr()});
  return fields;
}

template <class TSettings>
std::vector<std::string> ApiGameValues(const TSettings& s) {
  std::vector<std::string> values;
  for (const auto& entry : s.APIList) values.push_back(entry.Prop->Value);
  return values;
}

// Every API field the request gives, except the name (which the operation
// sets).
template <class TSettings>
void TakeApiGameFields(const TApiCall& call, TSettings& s) {
  for (const auto& entry : s.APIList)
    if (entry.Prop != &s.GameID && call.Given(entry.Name)) entry.Prop->Value = call.Param(entry.Name);
}

inline std::string ApiResultAnswer(TApiCall& call, const TResult& r) {
  return r.Failed() ? call.Error(r.Text()) : call.Ok();
}

}  // namespace q7
