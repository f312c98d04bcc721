// The accounts' look-ups that replace walks over the whole list: the e-mail
// index (kept current through every way an address changes) and the folded
// names that keep look-alike names apart.
#include <gtest/gtest.h>

#include <string>

#include "AccountsFixture.h"
#include "accounts/EmailIndex.h"
#include "accounts/NameFold.h"

namespace q7::test {
namespace {

TEST(EmailIndexTest, AnAddressCountsOnlyForOtherAccountsWithoutRegardToCase) {
  TEmailIndex index;
  index.Change("Ann", "", "ann@x.com");
  index.Change("Bob", "", "");
  index.Change("Jösé", "", "J@X.COM");
  struct TCase {
    const char* Email;
    const char* Player;
    bool Used;
  } cases[] = {
      {"ANN@x.com", "Bob", true},      {"ann@x.com", "ann", false},  // its own, any case
      {"j@x.com", "Ann", true},        {"j@x.com", "JÖSÉ", false},
      {"", "Ann", false},              {"   ", "Ann", false},
      {"nobody@x.com", "Ann", false},  {"ÀNN@X.COM", "Bob", false},  // another letter
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Email) + " / " + c.Player);
    EXPECT_EQ(index.UsedByOther(c.Email, c.Player), c.Used);
  }
  EXPECT_EQ(index.Size(), 2u);
}

TEST(EmailIndexTest, SharedAddressesAndChangesKeepEveryOwner) {
  TEmailIndex index;
  index.Change("Ann", "", "same@x.com");
  index.Change("Bob", "", "SAME@x.com");
  EXPECT_TRUE(index.UsedByOther("same@x.com", "Ann")) << "Bob still has it";
  index.Change("Bob", "SAME@x.com", "bob@x.com");
  EXPECT_FALSE(index.UsedByOther("same@x.com", "Ann"));
  EXPECT_TRUE(index.UsedByOther("BOB@X.COM", "Ann"));
  index.Change("Bob", "bob@x.com", "");
  index.Change("Ann", "same@x.com", "");
  EXPECT_EQ(index.Size(), 0u);
}

class AccountIndexTest : public AccountsFixture {};

// Every way an address changes reaches the index: the setter, an edit of
// the whole record, deletion, and loading the file.
TEST_F(AccountIndexTest, TheManagerKeepsTheIndexCurrent) {
  Open();
  auto ann = Create("Ann");
  ann->SetEmail("ann@x.com");
  EXPECT_TRUE(M().EmailUsedByOther("ANN@X.COM", "Bob"));
  ann->Edit([](TAccountRecord& r) { r.Email = "ann@y.com"; });
  EXPECT_FALSE(M().EmailUsedByOther("ann@x.com", "Bob"));
  EXPECT_TRUE(M().EmailUsedByOther("ann@y.com", "Bob"));
  ann->SaveAccount();
  ann.Reset();
  Open();
  EXPECT_TRUE(M().EmailUsedByOther("Ann@Y.com", "Bob")) << "loaded from the file";
  Amount balance, balance2;
  ASSERT_TRUE(M().DeleteAccount("ann", "Test ann", balance, balance2));
  EXPECT_FALSE(M().EmailUsedByOther("ann@y.com", "Bob"));
  EXPECT_EQ(M().Emails().Size(), 0u);
}

TEST(NameFoldTest, CompatibilityFormsAndCaseFoldAway) {
  struct TCase {
    const char* Name;
    const char* Folded;
  } cases[] = {
      {"Bob", "bob"},          {"BOB", "bob"},
      {"Ｂｏｂ", "bob"},       // full-width letters
      {"ﬁsh", "fish"},         // ligature
      {"Ⅻ", "xii"},            // Roman numeral sign
      {"x²", "x2"},            // superscript
      {"Straße", "strasse"},   // case folding, not just lower case
      {"Élodie", "élodie"},    {"名前", "名前"},
      {"bad\xff", "bad\xff"},  // not UTF-8: only itself
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FoldAccountName(c.Name), c.Folded);
  }
}

TEST_F(AccountIndexTest, NamesThatFoldAlikeCannotSitSideBySide) {
  Open();
  auto bob = Create("Bob");
  bob->SaveAccount();
  for (const char* lookalike : {"Ｂｏｂ", "ＢＯＢ", "bob"}) {
    SCOPED_TRACE(lookalike);
    TErrorText error;
    EXPECT_FALSE(M().CreateAccount(lookalike, error));
    EXPECT_EQ(error, "Player name already exists");
  }
  auto fish = Create("fish");
  TErrorText error;
  EXPECT_FALSE(M().CreateAccount("ﬁsh", error));
  // Folded names survive a restart, and a deleted name is free again.
  bob.Reset();
  fish->SaveAccount();
  fish.Reset();
  Open();
  EXPECT_FALSE(M().CreateAccount("Ｂｏｂ", error));
  Amount balance, balance2;
  ASSERT_TRUE(M().DeleteAccount("Bob", "Test Bob", balance, balance2));
  EXPECT_TRUE(Create("Ｂｏｂ"));
}

}  // namespace
}  // namespace q7::test
