#include "ring/RingTables.h"

#include <gtest/gtest.h>

#include "ring/RingGames.h"
#include "ring/RingSettings.h"
#include "ring/RingFixture.h"

namespace q7::test {
namespace {

using RingTablesTest = RingFixture;

// Client requests name a table as the browser spelt it: the look-up ignores
// letter case, and a name that is no table finds nothing.
TEST_F(RingTablesTest, FindsATableByItsNameInAnyLetterCase) {
  TRingGames games(FDataFolder);
  ASSERT_FALSE(games.Load().Failed());
  TRingSettings settings;
  for (const char* name : {"Oak", "Birch Lane", "Zz"}) {
    settings.ResetDefaults();
    settings.GameID.Value = name;
    ASSERT_TRUE(games.SaveToDB(settings));
  }
  ASSERT_FALSE(games.Load().Failed());
  TRingTables tables(FContext, nullptr);
  tables.CreateTables(games);
  tables.CreateTables(games);  // a second call makes no second table
  ASSERT_EQ(tables.Tables().size(), 3u);

  const struct {
    const char* asked;
    const char* found;  // nullptr: no table
  } cases[] = {
      {"Oak", "Oak"}, {"OAK", "Oak"}, {"birch lane", "Birch Lane"},
      {"zZ", "Zz"},   {"Oa", nullptr}, {"", nullptr}, {"Birch  Lane", nullptr},
  };
  for (const auto& c : cases) {
    TRingGame* table = tables.Find(c.asked);
    if (!c.found) {
      EXPECT_EQ(table, nullptr) << c.asked;
      continue;
    }
    ASSERT_NE(table, nullptr) << c.asked;
    EXPECT_EQ(table->ID(), c.found);
  }
}

}  // namespace
}  // namespace q7::test
