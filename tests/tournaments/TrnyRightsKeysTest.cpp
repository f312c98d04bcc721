// The tournament settings as admin rights keys: every setting once, in
// order, with its label.
#include "tournaments/TrnyRightsKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

TEST(TrnyRightsKeysTest, EverySettingOnceWithItsLabel) {
  const TRightsKeys keys = TrnyRightsKeys();
  ASSERT_EQ(keys.size(), 76u);
  EXPECT_EQ(keys[0].Key, "trnyGameID");
  EXPECT_EQ(keys[0].Caption, "Name");
  EXPECT_EQ(keys[1].Key, "trnyGameStatus");
  EXPECT_EQ(keys.back().Key, "trnyNote");
  std::set<std::string> seen;
  for (const TRightsKey& key : keys) {
    EXPECT_EQ(key.Key.rfind("trny", 0), 0u) << key.Key;
    EXPECT_TRUE(seen.insert(key.Key).second) << key.Key;
  }
  const TTrnySettings settings;
  for (const auto& entry : settings.PropertyList) EXPECT_TRUE(seen.count(entry.Prop->AdminKey));
  EXPECT_TRUE(seen.count("trnyDisBank"));
}

}  // namespace
}  // namespace q7
