// The ring game settings as admin rights keys: every setting once, in order,
// with its label.
#include <gtest/gtest.h>

#include <set>

#include "ring/RingRightsKeys.h"
#include "ring/RingSettings.h"

namespace q7::test {
namespace {

TEST(RingRightsKeysTest, EverySettingOnceWithItsLabel) {
  const TRightsKeys keys = RingRightsKeys();
  ASSERT_EQ(keys.size(), 50u);
  EXPECT_EQ(keys[0].Key, "ringGameID");
  EXPECT_EQ(keys[0].Caption, "Name");
  const TRingSettings settings;
  std::set<std::string> seen;
  for (const TRightsKey& key : keys) {
    EXPECT_EQ(key.Key.rfind("ring", 0), 0u) << key.Key;
    EXPECT_TRUE(seen.insert(key.Key).second) << key.Key;
  }
  // Every stored setting and the status are there.
  for (const auto& entry : settings.PropertyList) EXPECT_TRUE(seen.count(entry.Prop->AdminKey));
  EXPECT_TRUE(seen.count(settings.Status.AdminKey));
  EXPECT_TRUE(seen.count("ringDisBank"));
}

}  // namespace
}  // namespace q7::test
