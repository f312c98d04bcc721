/*
 * Builds default settings and pairs each grid column's admin key with its label, in grid order.
 */
#include "tournaments/TrnyRightsKeys.h"

#include "tournaments/TrnySettings.h"

namespace q7 {

TRightsKeys TrnyRightsKeys() {
  const TTrnySettings settings;
  TRightsKeys keys;
  for (const auto& column : settings.GridList) {
    keys.push_back({column.Prop->AdminKey, column.Prop->PropLabel});
  }
  return keys;
}

}  // namespace q7
