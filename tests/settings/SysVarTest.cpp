/*
 * Tests TSysVar against an in-memory store that counts reads and logs every save. A variable reads
 * its stored text when constructed, and a missing key is saved with its default. Caption rows
 * never touch the store. The tests also cover the bool, int and amount readings of the same text,
 * and check that each setter writes through to the store at once while SetDefault does not.
 */
#include "settings/SysVar.h"

#include <gtest/gtest.h>

#include <map>

#include "core/Strings.h"
#include "settings/SettingStore.h"

namespace q7 {
namespace {

// A store kept in memory that records what was read and saved.
class TMemoryStore : public TSettingStore {
 public:
  // Finds the key without regard to case by scanning Stored. On a miss it saves the default, so a
  // first read also shows up in Saves.
  std::string ReadSetting(std::string_view key, std::string_view defaultValue) override {
    ++Reads;
    for (const auto& [name, value] : Stored) {
      if (SameText(name, key)) return value;
    }
    SaveSetting(key, defaultValue);
    return std::string(defaultValue);
  }
  // Only records the save; Stored is left unchanged.
  void SaveSetting(std::string_view key, std::string_view value) override {
    Saves.push_back(std::string(key) + "=" + std::string(value));
  }

  std::map<std::string, std::string> Stored;
  std::vector<std::string> Saves;
  int Reads = 0;
};

// An arbitrary type index; these tests do not depend on which setting it names.
constexpr auto kSomeSetting = static_cast<TVarType>(7);

TEST(SysVarTest, StoredTextIsReadUnderAnyCaseOfTheKey) {
  TMemoryStore store;
  store.Stored["autostart"] = "No";
  TSysVar var(kSomeSetting, etBool, "AutoStart", "Yes", "Auto start", "Starts games.", &store);
  EXPECT_EQ(var.sValue(), "No");
  EXPECT_EQ(var.VarType(), kSomeSetting);
  EXPECT_EQ(var.EditType(), etBool);
  EXPECT_EQ(var.Key(), "AutoStart");
  EXPECT_EQ(var.Desc(), "Auto start");
  EXPECT_EQ(var.Help(), "Starts games.");
  // The stored text was found, so nothing was saved.
  EXPECT_EQ(store.Saves, std::vector<std::string>{});
}

TEST(SysVarTest, NewKeyIsStoredWithItsDefault) {
  TMemoryStore store;
  TSysVar var(kSomeSetting, etText, "SiteName", "Poker", "Site name", "", &store);
  EXPECT_EQ(var.sValue(), "Poker");
  EXPECT_EQ(store.Saves, std::vector<std::string>{"SiteName=Poker"});
}

TEST(SysVarTest, CaptionIsNeverReadNorWritten) {
  TMemoryStore store;
  // An empty key with etNone marks a caption. Its value lives only in memory: it is never read,
  // and SetsValue never saves it.
  TSysVar header(kSomeSetting, etNone, "", "", "Site Information", "Who you are.", &store);
  header.SetsValue("changed");
  EXPECT_EQ(header.sValue(), "changed");
  EXPECT_EQ(store.Reads, 0);
  EXPECT_EQ(store.Saves, std::vector<std::string>{});
}

TEST(SysVarTest, TypedReads) {
  struct TCase {
    std::string Text;
    bool Bool;
    int32_t Int;
    int64_t RawAmount;
  };
  // Bool is true only for "Yes" in any case; a trailing space makes it false. Int is 0 for
  // trailing text or anything beyond int32. An amount holds 10000 raw per unit and keeps two
  // decimals, dropping the rest: 12.345 gives 123400 and 1.005 gives 10000. 2147483648 is too big
  // for int but fits an amount.
  const TCase cases[] = {
      {"Yes", true, 0, 0},
      {"YES", true, 0, 0},
      {"yes ", false, 0, 0},
      {"1", false, 1, 10000},
      {"No", false, 0, 0},
      {"12", false, 12, 120000},
      {"-5", false, -5, -50000},
      {"12abc", false, 0, 0},
      {"", false, 0, 0},
      {"2147483647", false, 2147483647, 21474836470000},
      {"2147483648", false, 0, 21474836480000},
      {"12.345", false, 0, 123400},
      {"1.005", false, 0, 10000},
      {"ten", false, 0, 0},
  };
  TMemoryStore store;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // One store is shared by all cases, so each case overwrites the stored value before building a
    // new variable.
    store.Stored["Value"] = c.Text;
    TSysVar var(kSomeSetting, etText, "Value", "", "", "", &store);
    EXPECT_EQ(var.bValue(), c.Bool);
    EXPECT_EQ(var.iValue(), c.Int);
    EXPECT_EQ(var.cValue().Raw(), c.RawAmount);
  }
}

TEST(SysVarTest, WritesAreSavedAtOnceAsText) {
  TMemoryStore store;
  store.Stored["Rake"] = "0";
  TSysVar var(kSomeSetting, etCurrency, "Rake", "0", "", "", &store);
  var.SetbValue(true);
  var.SetbValue(false);
  var.SetiValue(-42);
  var.SetcValue(Amount::FromRaw(125000));
  var.SetcValue(Amount::FromUnits(20));
  var.SetsValue("as given ");
  // Each setter saves at once. Bools become Yes or No. Raw 125000 is written as "12.50", whole
  // units have no decimals, and text is kept exactly as given.
  EXPECT_EQ(store.Saves, (std::vector<std::string>{"Rake=Yes", "Rake=No", "Rake=-42", "Rake=12.50",
                                                   "Rake=20", "Rake=as given "}));
  EXPECT_EQ(var.sValue(), "as given ");
}

TEST(SysVarTest, SetDefaultChangesMemoryOnly) {
  TMemoryStore store;
  store.Stored["Port"] = "81";
  TSysVar var(kSomeSetting, etText, "Port", "80", "", "", &store);
  // Resets only the in-memory value; nothing is saved.
  var.SetDefault();
  EXPECT_EQ(var.sValue(), "80");
  EXPECT_EQ(var.Default(), "80");
  EXPECT_EQ(store.Saves, std::vector<std::string>{});
}

}  // namespace
}  // namespace q7
