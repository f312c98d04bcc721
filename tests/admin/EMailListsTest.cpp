/*
 * Tests the e-mail lists kept in a folder: Load reads them back, and Change applies Add, Del or
 * Ref to a named list, returning "" on success or an error text. Names are compared without regard
 * to case, and addresses come back sorted after a reload.
 */
#include "admin/EMailLists.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace q7::test {
namespace {

TEST(EMailListsTest, ChangesAreCheckedSortedAndSurviveAReload) {
  TTempDir dir;
  const std::string folder = dir.File("") ;
  {
    TEMailLists lists(folder);
    ASSERT_EQ(lists.Load(), "");
    // "Friends" is created with addresses given out of order; the reload below returns them
    // sorted.
    EXPECT_EQ(lists.Change("Add", "Friends", {"b@x.org", "a@x.org"}), "");
    const struct {
      std::string Action, Name, Refusal;
    } cases[] = {
        {"Add", "friends", "Error: EMail list \"friends\" already exists"},
        {"Del", "Strangers", "Error: EMail list \"Strangers\" not found"},
        {"Ref", "Strangers", "Error: EMail list \"Strangers\" not found"},
        {"Add", "", "Error: EMail list name is missing"},
        {"Drop", "Friends", "Error: unknown EMail list action \"Drop\""},
    };
    for (const auto& c : cases) EXPECT_EQ(lists.Change(c.Action, c.Name, {"c@x.org"}), c.Refusal) << c.Action;
    EXPECT_EQ(lists.Change("Add", "Other", {}), "");
    // "other" deletes "Other", so after the reload only Friends remains, and "FRIENDS" finds it.
    EXPECT_EQ(lists.Change("Del", "other", {}), "");
  }
  TEMailLists reloaded(folder);
  ASSERT_EQ(reloaded.Load(), "");
  EXPECT_EQ(reloaded.Names(), std::vector<std::string>{"Friends"});
  std::vector<std::string> addresses;
  ASSERT_TRUE(reloaded.Get("FRIENDS", addresses));
  EXPECT_EQ(addresses, (std::vector<std::string>{"a@x.org", "b@x.org"}));
}

}  // namespace
}  // namespace q7::test
