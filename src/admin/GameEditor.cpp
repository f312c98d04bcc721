/*
 * Turns the editor's parallel Keys and Values lists into pairs, refusing mismatched lengths, more
 * than kMaxFields entries or an overlong value.
 */
#include "admin/GameEditor.h"

namespace q7::gameedit {

TErrorText Submitted(const TAdminCall& call, TPairs& pairs) {
  const std::vector<std::string> keys = call.List("Keys");
  const std::vector<std::string> values = call.List("Values");
  if (keys.size() != values.size()) return "Keys and values do not match";
  if (keys.size() > kMaxFields) return "Too many values";
  for (size_t i = 0; i < keys.size(); ++i) {
    // Pairs added before the long value stay in `pairs`.
    if (values[i].size() > kMaxFieldValue) return "Value too long for " + keys[i].substr(0, 40);
    pairs.emplace_back(keys[i], values[i]);
  }
  return {};
}

}  // namespace q7::gameedit
