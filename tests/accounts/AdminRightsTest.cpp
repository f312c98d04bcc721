// Admin rights: the key catalogue against the settings and the account
// properties, profiles stored in Accounts.db and read back at start,
// deletion, names without regard to case, and the Read / ReadWrite test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AccountsFixture.h"
#include "accounts/AcctSettings.h"
#include "accounts/AdminRights.h"
#include "support/SqliteShell.h"

namespace q7::test {
namespace {

// Returns the position of the first match, or list.size() when the item is absent, so callers test
// presence with < size() and absence with == size().
size_t IndexOf(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

// Each Get...Key list runs parallel to its Get...Prop list, so one index gives a key and its
// label. Ring index 11 is "ringSeats" and the last tourney key is "trnyGameID", so the pairs given
// to InitKeys end those lists.
TEST(AdminRightsCatalogueTest, EverySettingAndAccountPropertyHasAKey) {
  TAdminRights rights;
  rights.InitKeys({{"ringGameID", "Name"}, {"ringSeats", "Seats"}}, {{"trnyGameID", "Name"}});

  const auto& sysKey = rights.GetSysKey();
  const auto& sysProp = rights.GetSysProp();
  ASSERT_EQ(sysKey.size(), sysProp.size());
  // The first nine system keys are fixed and come before the keys derived from the settings.
  EXPECT_EQ(std::vector<std::string>(sysKey.begin(), sysKey.begin() + 9),
            (std::vector<std::string>{"sysDataFolder", "sysAllFolders", "sysDownload",
                                      "sysStartButton", "sysStopButton", "sysAdminButton",
                                      "sysMessageButton", "sysThreads", "VacuumDB"}));
  // Header rows are skipped. Every other setting must appear as "sys" plus its key, so the total
  // is nine plus that count: 30 such settings would give 39 keys.
  size_t settings = 0;
  for (const TSysVar* var : Settings().DisplayList()) {
    if (var->VarType() == vtHeader) continue;
    ++settings;
    EXPECT_LT(IndexOf(sysKey, "sys" + var->Key()), sysKey.size()) << var->Key();
  }
  EXPECT_EQ(sysKey.size(), 9 + settings);
  const size_t siteName = IndexOf(sysKey, "sysSiteName");
  ASSERT_LT(siteName, sysKey.size());
  // The label at the index of sysSiteName must be "Site Information: Site name".
  EXPECT_EQ(sysProp[siteName], "Site Information: Site name");

  EXPECT_EQ(rights.GetRingKey().size(), 12u);
  EXPECT_EQ(rights.GetRingKey()[0], "ringNonCreator");
  EXPECT_EQ(rights.GetRingProp()[0], "NonCreator Access");
  EXPECT_EQ(rights.GetRingKey()[9], "ringActionButton");
  EXPECT_EQ(rights.GetRingKey()[11], "ringSeats");
  EXPECT_EQ(rights.GetTrnyKey()[1], "trnyViewButton");
  EXPECT_EQ(rights.GetTrnyProp()[1], "Toolbar: View");
  EXPECT_EQ(rights.GetTrnyKey().back(), "trnyGameID");

  const TAcctSettings account;
  const auto& acctKey = rights.GetAcctKey();
  // Twelve fixed account keys come first. After them comes one key per EditList property, in
  // EditList order, taken from that property's AdminKey and PropLabel.
  ASSERT_EQ(acctKey.size(), 12u + account.EditList.Count());
  EXPECT_EQ(acctKey[8], "acctChipsRegister");
  EXPECT_EQ(rights.GetAcctProp()[8], "Toolbar: Chips|Register");
  for (int i = 0; i < account.EditList.Count(); ++i) {
    EXPECT_EQ(acctKey[12 + i], account.EditList[i].Prop->AdminKey);
    EXPECT_EQ(rights.GetAcctProp()[12 + i], account.EditList[i].Prop->PropLabel);
  }
  // The password must be offered as a right, while the logged-in property must not be.
  EXPECT_LT(IndexOf(acctKey, "acctPassword"), acctKey.size());
  EXPECT_EQ(IndexOf(acctKey, "acctLoggedIn"), acctKey.size());

  const auto& connKey = rights.GetConnKey();
  // The last of the 25 connection keys has an "aconn" prefix instead of "conn".
  ASSERT_EQ(connKey.size(), 25u);
  EXPECT_EQ(connKey[4], "connID");
  EXPECT_EQ(rights.GetConnProp()[4], "SessionID");
  EXPECT_EQ(connKey[15], "connPacketsOut");
  EXPECT_EQ(rights.GetConnProp()[10], "Proxy");
  EXPECT_EQ(connKey.back(), "aconnLastAction");
  EXPECT_EQ(rights.GetConnProp().back(), "Admin LastAct");
  EXPECT_EQ(rights.GetLogKey(), (std::vector<std::string>{"logError", "logEvent"}));
  EXPECT_EQ(rights.GetLangKey().size(), 7u);
  EXPECT_EQ(rights.GetLangKey()[6], "lang5");
  EXPECT_EQ(rights.GetLangProp()[6], "Language 5");

  // No key is offered twice.
  std::set<std::string> all;
  size_t count = 0;
  // All seven lists go into one set. The set equals the summed sizes only if no key repeats,
  // within a list or across lists.
  for (const auto* list : {&sysKey, &rights.GetRingKey(), &rights.GetTrnyKey(), &acctKey, &connKey,
                           &rights.GetLogKey(), &rights.GetLangKey()}) {
    all.insert(list->begin(), list->end());
    count += list->size();
  }
  EXPECT_EQ(all.size(), count);
}

// The rights come from a JSON object that maps keys to levels. "Read" allows only reading and
// "ReadWrite" allows both. An empty level or an absent key allows nothing. Lower-case "read" still
// reads, but key lookup is exact, so "SYSSITENAME" gets nothing.
TEST(ProfileRightsTest, ReadAndReadWrite) {
  const TProfileRights rights(
      R"({"sysSiteName":"Read","acctBalance":"ReadWrite","acctNote":"","logEvent":"read"})");
  const struct {
    const char* Key;
    bool Read, Write;
  } cases[] = {
      {"sysSiteName", true, false},   {"acctBalance", true, true}, {"acctNote", false, false},
      {"sysAutoStart", false, false}, {"logEvent", true, false},   {"SYSSITENAME", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rights.CanRead(c.Key), c.Read) << c.Key;
    EXPECT_EQ(rights.CanWrite(c.Key), c.Write) << c.Key;
  }
  // Text that is not JSON gives rights that deny reading.
  const TProfileRights broken("not json");
  EXPECT_FALSE(broken.CanRead("sysSiteName"));
}

// Each test starts with the manager open, and R() reaches that manager's rights.
class AdminRightsTest : public AccountsFixture {
 protected:
  void SetUp() override { Open(); }
  TAdminRights& R() { return M().Rights(); }
  // Stops the manager (the writer drains) and loads the file again.
  void Reopen() {
    // Flushing first lets the queued writes reach Accounts.db, so the reload reads what the test
    // changed.
    M().Flush();
    Open();
  }
};

TEST_F(AdminRightsTest, ProfilesAreStoredSortedAndReadBack) {
  // SetRights returns "" on success and an error text otherwise.
  EXPECT_EQ(R().GetProfiles(), "");
  ASSERT_EQ(R().SetRights("Support", R"({"acctNote":"Read"})"), "");
  ASSERT_EQ(R().SetRights("Cashier", R"({"acctBalance":"ReadWrite"})"), "");
  // Names come back sorted and joined by "|", whatever order they were added in.
  EXPECT_EQ(R().GetProfiles(), "Cashier|Support");
  // Names are compared whole and without regard to case, so the prefix "Cash" does not match.
  EXPECT_TRUE(R().ProfileExists("cashier"));
  EXPECT_FALSE(R().ProfileExists("Cash"));
  EXPECT_EQ(R().GetRights("SUPPORT"), R"({"acctNote":"Read"})");
  EXPECT_EQ(R().GetRights("nobody"), "");
  EXPECT_TRUE(FCapture.HasEvent("System", "Edit admin rights profile \"Cashier\""));

  // After the reload, the rights are parsed again from the stored JSON.
  Reopen();
  EXPECT_EQ(R().GetProfiles(), "Cashier|Support");
  EXPECT_TRUE(R().GetProfileRights("Cashier").CanWrite("acctBalance"));
  EXPECT_FALSE(R().GetProfileRights("Support").CanWrite("acctNote"));
  EXPECT_TRUE(R().GetProfileRights("Support").CanRead("acctNote"));
}

TEST_F(AdminRightsTest, EmptyRightsDeleteTheProfile) {
  ASSERT_EQ(R().SetRights("Support", R"({"acctNote":"Read"})"), "");
  ASSERT_EQ(R().SetRights("Cashier", R"({"acctNote":"Read"})"), "");
  Reopen();
  // Empty rights delete the profile that matches regardless of case. The log records the spelling
  // that was passed in.
  ASSERT_EQ(R().SetRights("support", ""), "");
  EXPECT_FALSE(R().ProfileExists("Support"));
  EXPECT_EQ(R().GetProfiles(), "Cashier");
  EXPECT_TRUE(FCapture.HasEvent("System", "Delete admin rights profile \"support\""));
  Reopen();
  EXPECT_EQ(R().GetProfiles(), "Cashier");
  // An empty name is refused with an error text instead of being stored.
  EXPECT_EQ(R().SetRights("", "{}"), "Profile name is missing");
}

TEST_F(AdminRightsTest, RespellingAProfileLeavesOneRow) {
  ASSERT_EQ(R().SetRights("Support", R"({"acctNote":"Read"})"), "");
  Reopen();
  // Setting the profile with a new spelling replaces the row and keeps the new spelling, so the
  // table still holds one row.
  ASSERT_EQ(R().SetRights("SUPPORT", R"({"acctNote":"ReadWrite"})"), "");
  EXPECT_EQ(R().GetProfiles(), "SUPPORT");
  Reopen();
  EXPECT_EQ(R().GetProfiles(), "SUPPORT");
  EXPECT_EQ(R().GetRights("support"), R"({"acctNote":"ReadWrite"})");
  // The manager is stopped before the file is read directly with the shell.
  M().Stop();
  EXPECT_EQ(Sql(FDir, Folder() + "Accounts.db", "SELECT COUNT(*) FROM Admin;"), "1");
}

TEST_F(AdminRightsTest, UnknownKeysAreKept) {
  // Keys outside the catalogue are still stored and honoured.
  ASSERT_EQ(R().SetRights("Odd", R"({"noSuchKey":"ReadWrite"})"), "");
  Reopen();
  EXPECT_TRUE(R().GetProfileRights("Odd").CanWrite("noSuchKey"));
}

}  // namespace
}  // namespace q7::test
