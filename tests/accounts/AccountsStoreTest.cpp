// Accounts.db: creation, every field through a save and a load, files
// written with other column sets, bad stored values, names, shutdown.
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/AccountFields.h"
#include "accounts/AccountName.h"
#include "storage/SQLite.h"

namespace q7::test {
namespace {

// Whole currency units; FromRaw counts ten-thousandths, so A(1) equals FromRaw(10000), as "12.50"
// loading as FromRaw(125000) shows.
Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

class AccountsStoreTest : public AccountsFixture {
 protected:
  // Runs statements on the file while no manager has it open.
  void Exec(const std::string& sql) {
    // Opened straight as a SQLite file, so callers close the manager first and the file then holds
    // all of its writes.
    TSQLiteDB db;
    ASSERT_EQ(db.Open(Folder() + "Accounts.db", false), kSQLiteOk);
    ASSERT_EQ(db.Exec(sql), kSQLiteOk) << db.ErrorMessage();
    db.Close();
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void; on failure the rows come back empty or partial. Each cell is read as text.
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    TSQLiteDB db;
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(db.Open(Folder() + "Accounts.db", false), kSQLiteOk);
    TSQLiteStatement s;
    EXPECT_EQ(db.Prepare(sql, s), kSQLiteOk) << db.ErrorMessage();
    while (s.Step() == kSQLiteRow) {
      auto& row = rows.emplace_back();
      for (int i = 0; i < s.ColumnCount(); ++i) row.push_back(s.ColumnText(i));
    }
    s.Finalize();
    db.Close();
    return rows;
  }
  // Stop runs before the reset; ShutdownSavesWhatIsStillModified relies on it writing out what is
  // still modified.
  void Close() {
    FManager->Stop();
    FManager.reset();
  }
};

TEST_F(AccountsStoreTest, NewFileHasTheTablesAndTheTwelveHouseRows) {
  Open();
  Close();
  // Compared as an ordered list, so the House rows must come back in exactly this order, each
  // valued "0".
  auto rows = Query("SELECT Name, Value FROM House");
  std::vector<std::string> names;
  for (const auto& row : rows) {
    names.push_back(row[0]);
    EXPECT_EQ(row[1], "0");
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "MasterAccount", "MasterAccount2", "RingAccount", "RingAccount2", "TourneyAccount",
                "TourneyAccount2", "RakeAccount", "RakeAccount2", "EntryFeeAccount",
                "EntryFeeAccount2", "LastHandNumber", "LastTournamentNumber"}));
  auto meta = Query("SELECT Value FROM Meta WHERE Name = 'Version'");
  ASSERT_EQ(meta.size(), 1u);
  EXPECT_EQ(meta[0][0], "7.00");
  auto columns = Query("PRAGMA table_info(Players)");
  ASSERT_EQ(columns.size(), 42u);
  EXPECT_EQ(columns[0][1], "Player");
  EXPECT_EQ(columns[41][1], "TFees2");
  EXPECT_EQ(Query("SELECT * FROM Admin").size(), 0u);
}

TEST_F(AccountsStoreTest, EveryFieldSurvivesSaveAndLoad) {
  Open();
  auto a = Create("Ünïcødé_1");
  a->SetAdminProfile("Support");
  a->SetAvatar(0);
  a->SetAvatarFile("me.png");
  ASSERT_TRUE(a->IncBalance(Amount::FromRaw(1234567), "T"));  // 123.4567: kept exactly
  ASSERT_TRUE(a->IncBalance2(Amount::FromRaw(5), "T"));       // 0.0005
  a->SetChat(kForever);
  a->SetChatColor1("#FF0000");
  a->SetChatColor2("#00FF00");
  a->SetChipsAccept(curSecondary, false);
  a->SetChipsTransfer(curPrimary, false);
  a->SetCreator("root");
  // Quotes, percent signs and semicolons in the texts must come back from the file unchanged.
  for (int i = 1; i <= 5; ++i) a->SetCustom(i, "c" + std::to_string(i) + " \"q\" 'x' %;");
  a->SetEmail("ü@example.com");
  ASSERT_TRUE(a->IncRake(A(1), Amount::FromRaw(3333)));
  ASSERT_TRUE(a->IncRake2(A(2), A(3)));
  ASSERT_TRUE(a->IncFees(A(4)));
  ASSERT_TRUE(a->IncFees2(A(5)));
  a->SetFirstLogin("2024-01-02 03:04");
  a->SetLastLogin("2024-05-06 07:08");
  a->SetGender("Female");
  a->SetLastReset(curPrimary, "2024-02-02 02:02");
  a->SetLastReset(curSecondary, "2024-03-03 03:03");
  a->SetLevel("Gold");
  a->SetLocation("Zürich");
  a->SetLogins(17);
  a->SetNote("a note, with, commas");
  // A made-up hash in the stored format: 8 characters, a dash, then 64 more.
  a->SetPasswordHash(std::string(8, 'A') + "-" + std::string(64, 'b'));
  a->SetPermissions("VIP, Alpha");
  a->SetRealName("Zoë Ω");
  a->SetSuspend("2030-01-01 00:00");
  a->SetTickets("T1, T1, T2");
  a->SetTitle("Boss");
  a->SetValCode("P12345");
  a->SaveAccount();
  // Taken before the reference is dropped and the manager closed; the loop below compares each
  // listed field's Get result on the reloaded record with this one.
  const TAccountRecord saved = a->Snapshot();
  a.Reset();
  Close();

  Open();
  auto b = M().GetAccount("üNÏCØDÉ_1");  // found in any letter case
  ASSERT_TRUE(b);
  const TAccountRecord loaded = b->Snapshot();
  for (const TAccountField& field : AccountFields()) {
    EXPECT_EQ(field.Get(loaded), field.Get(saved)) << field.Name;
  }
  EXPECT_EQ(loaded.Balance[curPrimary], Amount::FromRaw(1234567));
  EXPECT_EQ(loaded.Balance[curSecondary], Amount::FromRaw(5));
  // A freshly loaded record is not modified, and the house player totals are rebuilt from the
  // loaded balances.
  EXPECT_FALSE(loaded.Modified);
  EXPECT_EQ(M().House().GetPlayerBalance(), Amount::FromRaw(1234567));
  EXPECT_EQ(M().House().GetPlayerBalance2(), Amount::FromRaw(5));
}

TEST_F(AccountsStoreTest, ShutdownSavesWhatIsStillModified) {
  Open();
  auto a = Create("carol");
  // Neither change is saved explicitly; only the Stop inside Close can write them.
  a->SetTitle("Unsaved");
  ASSERT_TRUE(a->IncBalance(A(9), "T"));
  a.Reset();
  Close();
  Open();
  auto b = M().GetAccount("carol");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetTitle(), "Unsaved");
  EXPECT_EQ(b->GetBalance(), A(9));
}

TEST_F(AccountsStoreTest, OlderFileWithFewerColumnsLoadsAndGetsTheFullListOnSave) {
  Open();
  Close();
  // Replaces Players with a four-column table holding one row, including a column named Extra that
  // the account fields do not have.
  Exec(
      "DROP TABLE Players; CREATE TABLE Players (Player TEXT PRIMARY KEY, Balance TEXT, "
      "Tickets TEXT, Extra TEXT); INSERT INTO Players VALUES('dave', '12.50', 'A, B', 'junk')");
  Open();
  auto d = M().GetAccount("dave");
  ASSERT_TRUE(d);
  // '12.50' reads as FromRaw(125000); columns the file lacks take their defaults.
  EXPECT_EQ(d->GetBalance(), Amount::FromRaw(125000));
  EXPECT_EQ(d->GetTickets(), "A, B");
  EXPECT_EQ(d->GetTFees(curSecondary), Amount());
  EXPECT_TRUE(d->GetChipsAccept(curPrimary));  // default kept
  // The table gained the missing columns, so the next save writes them all.
  ASSERT_TRUE(d->IncFees2(A(3)));
  d->SaveAccount();
  d.Reset();
  Close();
  EXPECT_EQ(Query("PRAGMA table_info(Players)").size(), 43u);  // 42 and Extra
  auto row = Query("SELECT TFees2, Balance, Extra FROM Players WHERE Player = 'dave'");
  ASSERT_EQ(row.size(), 1u);
  // A row is replaced whole: a column the server does not know is not kept.
  EXPECT_EQ(row[0], (std::vector<std::string>{"3", "12.50", ""}));
}

TEST_F(AccountsStoreTest, WrongVersionLoadsNothingAndLeavesTheFile) {
  Open();
  Close();
  Exec("UPDATE Meta SET Value = '6.00' WHERE Name = 'Version'");
  // A separate manager built with the default constructor, because the fixture's own was reset by
  // Close.
  TAccountsManager manager;
  // The error names the version found; the manager stays not ready with an empty list, and the
  // Meta row keeps 6.00.
  EXPECT_EQ(manager.LoadAccounts(Folder(), false), "Unexpected Accounts.db version found: 6.00");
  EXPECT_FALSE(manager.Ready());
  EXPECT_EQ(manager.List().Count(), 0);
  EXPECT_EQ(Query("SELECT Value FROM Meta")[0][0], "6.00");
}

TEST_F(AccountsStoreTest, BadStoredValuesAreReportedNotGuessed) {
  Open();
  Close();
  // Four faults: eve's Balance '12abc' and an oversized Logins, EVE repeating eve in other letter
  // case, a row with an empty name, and a House value that is not a number.
  Exec(
      "INSERT INTO Players (Player, Balance, Balance2, Logins) VALUES('eve', '12abc', '', "
      "'99999999999'); INSERT INTO Players (Player, Balance) VALUES('EVE', '5'); "
      "INSERT INTO Players (Player, Balance) VALUES('', '7'); "
      "UPDATE House SET Value = 'lots' WHERE Name = 'RakeAccount'");
  Open();
  // Only one account remains: the empty-name row is skipped and the case repeat is reported.
  EXPECT_EQ(M().List().Count(), 1);
  auto e = M().GetAccount("eve");
  ASSERT_TRUE(e);
  // The oversized Logins loads as 0.
  EXPECT_EQ(e->GetLogins(), 0);
  EXPECT_TRUE(FCapture.HasError("repeats another name in different letter case"));
  EXPECT_TRUE(FCapture.HasError("a Players row without a name was skipped"));
  EXPECT_TRUE(FCapture.HasError("Accounts.db: unreadable House RakeAccount value \"lots\""));
  // Exactly one of eve / EVE was loaded; the totals count only that one.
  EXPECT_EQ(M().House().GetPlayerBalance(), e->GetBalance());
}

// One name case: the name tried, whether non-ASCII names are allowed, and the expected error,
// empty when creation must succeed.
struct TNameCase {
  const char* Name;
  bool Unicode;
  const char* Error;
};

class AccountNameTest : public AccountsStoreTest,
                        public ::testing::WithParamInterface<TNameCase> {};

TEST_P(AccountNameTest, NewNamesFollowTheRule) {
  const TNameCase& c = GetParam();
  TSettingOverride unicode(vtAllowUnicodeNames, c.Unicode ? "Yes" : "No");
  Open();
  TErrorText error;
  TObjRef<TAccountData> account = M().CreateAccount(c.Name, error);
  EXPECT_EQ(error, c.Error);
  // An account comes back exactly when no error is reported.
  EXPECT_EQ(static_cast<bool>(account), error.empty());
  if (!account) return;
  // A name that is accepted must also survive a save and a reload, found by the same text and
  // keeping its spelling.
  ASSERT_TRUE(account->IncBalance(A(1), "T"));
  account->SaveAccount();
  account.Reset();
  Close();
  Open();
  auto again = M().GetAccount(c.Name);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetPlayer(), c.Name);
}

// Messages are compared verbatim, in the wording the code produces.
const char* kLength = "Player name must from 3 to 12 characters in length";
const char* kChars = "Player name may only contain letters, numbers, dashes, and underscores";
const char* kAscii = "Player name may only contain ASCII letters, numbers, dashes, and underscores";

// gtest parameter names may hold only letters, digits and underscores, which many of these names
// break, so each case is named by its index; lengths count characters, so 12 Cyrillic letters pass
// and 13 fail.
INSTANTIATE_TEST_SUITE_P(
    Names, AccountNameTest,
    ::testing::Values(TNameCase{"abc", true, ""}, TNameCase{"a-b_c-d_e-f9", true, ""},
                      TNameCase{"Ünïcødé", true, ""}, TNameCase{"名前です", true, ""},
                      TNameCase{"Ωμέγα_12", true, ""}, TNameCase{"абвгдежзийкл", true, ""},
                      TNameCase{"ab", true, kLength}, TNameCase{"abcdefghijklm", true, kLength},
                      TNameCase{"абвгдежзийклм", true, kLength}, TNameCase{"", true, kLength},
                      TNameCase{"a b", true, kChars}, TNameCase{"bob'; --", true, kChars},
                      TNameCase{"tab\there", true, kChars}, TNameCase{"cr\r\nlf", true, kChars},
                      TNameCase{"émoji😀", true, kChars}, TNameCase{"a%b", true, kChars},
                      TNameCase{"bad\xff\xfe", true, kChars}, TNameCase{"Ünïcødé", false, kAscii},
                      TNameCase{"plain_ascii", false, ""}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(AccountsStoreTest, NamesAreUniqueWithoutRegardToCase) {
  Open();
  auto a = Create("Élodie");
  TErrorText error;
  EXPECT_FALSE(M().CreateAccount("éLODIE", error));
  EXPECT_EQ(error, "Player name already exists");
  // With 0 as the second argument, an empty name reports a range starting at 1 rather than 3.
  EXPECT_EQ(AccountNameError("abc", 0, true), "");
  EXPECT_EQ(AccountNameError("", 0, true), "Player name must from 1 to 12 characters in length");
}

}  // namespace
}  // namespace q7::test
