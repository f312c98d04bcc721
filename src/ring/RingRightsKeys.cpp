/*
 * Collects one admin key and label per ring setting, in the definition list's order, by expanding
 * that list over a default TRingSettings.
 */
#include "ring/RingRightsKeys.h"

#include "ring/RingSettings.h"

namespace q7 {

TRightsKeys RingRightsKeys() {
  const TRingSettings settings;
  TRightsKeys keys;
#define Q7_RING(member, stored, grid, api, key, label, type, def, pick, help) \
  keys.push_back({settings.member.AdminKey, settings.member.PropLabel});
#include "ring/RingSettings.def"
#undef Q7_RING
  return keys;
}

}  // namespace q7
