// Account settings: the four name lists, both check sets with their exact
// messages and order, the copy into an account (trimming, cuts in
// characters, balance changes booked against the master house account,
// exact amounts), the copy out of an account, and password hashes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "AccountsFixture.h"
#include "accounts/AccountFields.h"
#include "accounts/AcctSettings.h"
#include "accounts/PasswordHash.h"
#include "cards/Generator.h"
#include "core/DateTime.h"
#include "core/Utf8.h"

namespace q7::test {
namespace {

// Names of a property list in its order, so whole lists can be compared.
std::vector<std::string> Names(const TAcctPropList& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.emplace_back(entry.Name);
  return names;
}

// The piece repeated count times; with a two-byte piece such as "é" the byte length is twice the
// character count, which the length checks below rely on.
std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(AcctSettingsListsTest, ListsFollowTheFieldListInTheirOrder) {
  const TAcctSettings s;
  const auto db = Names(s.DBList);
  ASSERT_EQ(db.size(), size_t(kAccountFieldCount));
  // DBList mirrors AccountFields entry for entry.
  for (int i = 0; i < kAccountFieldCount; ++i) EXPECT_EQ(db[i], AccountFields()[i].Name);

  std::vector<std::string> edit = db;
  // EditList is DBList with Password inserted at index 6, right after RealName, which the next
  // line confirms.
  edit.insert(edit.begin() + 6, "Password");
  ASSERT_EQ(edit[5], "RealName");
  EXPECT_EQ(Names(s.EditList), edit);

  // APIList is EditList with the two password rows renamed and the five live values appended.
  std::vector<std::string> api = edit;
  for (auto& name : api) {
    if (name == "Password") name = "PW";
    if (name == "PasswordHash") name = "PWHash";
  }
  for (const char* extra : {"RingChips", "RingChips2", "RegChips", "RegChips2", "SessionID"})
    api.emplace_back(extra);
  EXPECT_EQ(Names(s.APIList), api);

  const std::vector<std::string> grid = {
      "Player",  "Online",   "Creator", "Admin",    "Title",   "Level",   "RealName",
      "Gender",  "Location", "Balance", "Balance2", "LReset",  "LReset2", "Perms",
      "Tickets", "ChipTr",   "ChipTr2", "ChipAc",   "ChipAc2", "Suspend", "Chat",
      "ChatCo1", "ChatCo2",  "FLogin",  "LLogin",   "Logins",  "Email",   "ValCode",
      "AvIndex", "AvFile",   "Custom1", "Custom2",  "Custom3", "Custom4", "Custom5",
      "Note",    "ERake",    "ERake2",  "PRake",    "PRake2",  "TFees",   "TFees2"};
  EXPECT_EQ(Names(s.GridList), grid);
  // Find ignores letter case: "online" finds the LoggedIn property under its grid name Online.
  EXPECT_EQ(s.GridList.Find("online"), &s.LoggedIn);
  EXPECT_EQ(s.APIList.Find("PW"), &s.Password);
}

TEST(AcctSettingsListsTest, PropertiesCarryTheirKeysTypesAndDefaults) {
  const TAcctSettings s;
  // Every editor row's AdminKey is "acct" followed by its name in the list.
  for (const auto& entry : s.EditList)
    EXPECT_EQ(entry.Prop->AdminKey, "acct" + std::string(entry.Name));
  EXPECT_EQ(s.LoggedIn.AdminKey, "acctLoggedIn");
  EXPECT_EQ(s.LoggedIn.PropLabel, "Logged In");
  EXPECT_EQ(s.Gender.PickList, "Male|Female|Unspecified");
  EXPECT_EQ(s.Gender.Value, "Unspecified");
  EXPECT_EQ(s.ChipsAccept2.PickList, "Yes|No");
  EXPECT_EQ(s.Avatar.PropLabel, "Avatar index");
  EXPECT_EQ(s.Avatar.Value, "1");
  EXPECT_EQ(s.Suspend.Value, "0000-00-00 00:00");
  EXPECT_EQ(s.AdminProfile.PropType, ptAP);
  EXPECT_EQ(s.PasswordHash.PropType, ptHash);
  // RingChips, an API row, has no admin key.
  EXPECT_EQ(s.RingChips.AdminKey, "");
  EXPECT_EQ(s.SessionID.PropType, ptStr);
  // LastReset starts as a date-time text, and both reset rows share the same default.
  EXPECT_TRUE(IsDateTimeText(s.LastReset.Value));
  EXPECT_EQ(s.LastReset2.Default, s.LastReset.Default);
}

class AcctSettingsTest : public AccountsFixture {
 protected:
  void SetUp() override {
    Open();
    // S is made valid before each test, so a test only changes the field it checks.
    Valid(S);
  }
  // Values that pass both check sets.
  static void Valid(TAcctSettings& s) {
    s.Player.Value = "alice";
    s.Email.Value = "alice@example.com";
    s.Avatar.Value = "1";
  }
  TAcctSettings S;
};

TEST_F(AcctSettingsTest, StartingBalancesAreTheSettingsAtCreation) {
  // The overrides last for the whole test, so both settings objects read them when constructed.
  TSettingOverride start(vtBalanceStarting, "12.5");
  TSettingOverride start2(vtBalanceStarting2, "3");
  const TAcctSettings s;
  // 12.5 is shown with two decimals.
  EXPECT_EQ(s.Balance.Value, "12.50");
  EXPECT_EQ(s.Balance2.Default, "3");
  TAcctSettings t;
  t.Balance.Value = "99";
  t.Player.Value = "x";
  t.LoggedIn.Value = "Yes";
  // ResetDefaults refills the editor rows from their defaults, including the starting balance, and
  // empties Player.
  t.ResetDefaults();
  EXPECT_EQ(t.Balance.Value, "12.50");
  EXPECT_EQ(t.Player.Value, "");
  EXPECT_EQ(t.LoggedIn.Value, "Yes");  // not an editor row
}

// One check case: a label, an edit applied to valid settings, and the exact message expected,
// empty for a pass.
struct TCheckCase {
  const char* Name;
  std::function<void(TAcctSettings&)> Change;
  const char* Message;
};

TEST_F(AcctSettingsTest, FirstCheckSetInOrder) {
  const std::string dataFile = FDir.File("avatar.png");
  // Writes a real file so that the avatar-present case finds it.
  std::ofstream(dataFile) << "png";
  // Cases follow the check order: where two fields are broken, the message shows which check runs
  // first.
  const TCheckCase cases[] = {
      {"valid", [](TAcctSettings&) {}, ""},
      {"CR in note", [](TAcctSettings& s) { s.Note.Value = "a\rb"; },
       "Invalid line terminator character in Note"},
      {"LF before the name check",
       [](TAcctSettings& s) {
         // The name is too long as well, yet the line terminator in Custom2 is reported, so
         // terminators are checked before the name.
         s.Player.Value = "far too long a name";
         s.Custom2.Value = "\n";
       },
       "Invalid line terminator character in Custom2"},
      {"13 characters", [](TAcctSettings& s) { s.Player.Value = "abcdefghijklm"; },
       "Player name must from 3 to 12 characters in length"},
      {"2 characters", [](TAcctSettings& s) { s.Player.Value = "ab"; },
       "Player name must from 3 to 12 characters in length"},
      {"12 accented characters pass", [](TAcctSettings& s) { s.Player.Value = Repeat("é", 12); },
       ""},
      {"blank", [](TAcctSettings& s) { s.Player.Value = "al ice"; },
       "Player name may only contain letters, numbers, dashes, and underscores"},
      {"reserved", [](TAcctSettings& s) { s.Player.Value = "dEaLeR"; },
       "dEaLeR is a reserved player name"},
      {"title of 16", [](TAcctSettings& s) { s.Title.Value = Repeat("t", 16); },
       "Title cannot exceed 15 characters in length"},
      {"title of 15 characters, 30 bytes",
       [](TAcctSettings& s) { s.Title.Value = Repeat("é", 15); }, ""},
      {"title before e-mail",
       [](TAcctSettings& s) {
         // The title error wins over the missing e-mail, so the title is checked first.
         s.Title.Value = Repeat("t", 16);
         s.Email.Value = "";
       },
       "Title cannot exceed 15 characters in length"},
      {"level of 51", [](TAcctSettings& s) { s.Level.Value = Repeat("l", 51); },
       "Level cannot exceed 50 characters in length"},
      {"level of 50", [](TAcctSettings& s) { s.Level.Value = Repeat("ü", 50); }, ""},
      {"no e-mail", [](TAcctSettings& s) { s.Email.Value = ""; },
       "Email address is invalid or incomplete"},
      {"no full stop", [](TAcctSettings& s) { s.Email.Value = "alice@example"; },
       "Email address is invalid or incomplete"},
      {"no at sign", [](TAcctSettings& s) { s.Email.Value = "alice.example.com"; },
       "Email address is invalid or incomplete"},
      {"avatar 65", [](TAcctSettings& s) { s.Avatar.Value = "65"; },
       "Avatar index must be from 0 to 64"},
      {"avatar -1", [](TAcctSettings& s) { s.Avatar.Value = "-1"; },
       "Avatar index must be from 0 to 64"},
      {"avatar text", [](TAcctSettings& s) { s.Avatar.Value = "x"; },
       "Avatar index must be from 0 to 64"},
      {"avatar 64", [](TAcctSettings& s) { s.Avatar.Value = "64"; }, ""},
      {"avatar 0 without file",
       [](TAcctSettings& s) {
         // Blanks alone count as no file.
         s.Avatar.Value = "0";
         s.AvatarFile.Value = "  ";
       },
       "Must specify an avatar file when avatar index is 0"},
      {"avatar file missing",
       [](TAcctSettings& s) {
         // A named file that does not exist fails a later check than the blank name.
         s.Avatar.Value = "0";
         s.AvatarFile.Value = "no-such-avatar.png";
       },
       "Avatar file not found"},
      {"avatar file present",
       [&](TAcctSettings& s) {
         // The file written above satisfies the check.
         s.Avatar.Value = "0";
         s.AvatarFile.Value = dataFile;
       },
       ""},
      {"custom 3 of 101", [](TAcctSettings& s) { s.Custom3.Value = Repeat("c", 101); },
       "Custom field 3 exceeds 100 character limit"},
      {"custom 5 of 100 characters", [](TAcctSettings& s) { s.Custom5.Value = Repeat("ö", 100); },
       ""},
      {"note of 251", [](TAcctSettings& s) { s.Note.Value = Repeat("n", 251); },
       "Note exceeds 250 character limit"},
      {"note of 250", [](TAcctSettings& s) { s.Note.Value = Repeat("n", 250); }, ""},
  };
  // Each case starts from fresh valid settings, so one case's edit cannot leak into the next; true
  // runs the name check and false skips the duplicate e-mail check.
  for (const auto& c : cases) {
    TAcctSettings s;
    Valid(s);
    c.Change(s);
    EXPECT_EQ(s.Validate1(true, false, &M()), c.Message) << c.Name;
  }
}

TEST_F(AcctSettingsTest, NameRulesFollowTheSettings) {
  S.Player.Value = "Renée";
  {
    // With Unicode names refused the accented Renée fails; once the override ends the same name
    // passes.
    TSettingOverride unicode(vtAllowUnicodeNames, "No");
    EXPECT_EQ(S.Validate1(true, false, &M()),
              "Player name may only contain ASCII letters, numbers, dashes, and underscores");
  }
  EXPECT_EQ(S.Validate1(true, false, &M()), "");
  S.Player.Value = "abcd";
  {
    // The minimum comes from the setting and shows in the message as 5.
    TSettingOverride minimum(vtPlayerNameMin, "5");
    EXPECT_EQ(S.Validate1(true, false, &M()), "Player name must from 5 to 12 characters in length");
  }
  // Without the name check a bad name passes.
  S.Player.Value = "Dealer";
  // False as the first argument skips the name rules, so the reserved name Dealer passes.
  EXPECT_EQ(S.Validate1(false, false, &M()), "");
  EXPECT_EQ(S.Validate1(true, false, &M()), "Dealer is a reserved player name");
}

TEST_F(AcctSettingsTest, DuplicateEmailIsAnotherAccountsAddressInAnyCase) {
  // bob and alice hold the same address in different letter case.
  Create("bob")->SetEmail("Bob@Example.com");
  Create("alice")->SetEmail("bob@example.COM");
  S.Email.Value = "BOB@example.com";
  // False as the second argument turns the duplicate check off.
  EXPECT_EQ(S.Validate1(false, false, &M()), "");
  EXPECT_EQ(S.Validate1(false, true, &M()), "Email address already used by another player");
  // The account's own address is no duplicate.
  S.Player.Value = "BOB";
  S.Email.Value = "bob@example.com";
  // Still refused: alice, another account, also holds the address; only an address held by no
  // other account passes, as carol's does below.
  EXPECT_EQ(S.Validate1(false, true, &M()), "Email address already used by another player");
  Create("carol")->SetEmail("carol@example.com");
  S.Player.Value = "CAROL";
  S.Email.Value = "Carol@Example.com";
  EXPECT_EQ(S.Validate1(false, true, &M()), "");
}

TEST_F(AcctSettingsTest, SecondCheckSetInOrder) {
  const TCheckCase cases[] = {
      {"valid", [](TAcctSettings&) {}, ""},
      {"tokens with blanks pass", [](TAcctSettings& s) { s.Permissions.Value = " VIP , Gold,"; },
       ""},
      {"negated permission", [](TAcctSettings& s) { s.Permissions.Value = "VIP, -Gold"; },
       "Permissions contains invalid token"},
      {"long permission", [](TAcctSettings& s) { s.Permissions.Value = Repeat("p", 16); },
       "Permissions contains invalid token"},
      {"ticket with a blank", [](TAcctSettings& s) { s.Tickets.Value = "Free roll"; },
       "Tickets contains invalid token"},
      {"permissions first",
       [](TAcctSettings& s) {
         // Both lists are bad, but permissions are checked first.
         s.Permissions.Value = "a.b";
         s.Tickets.Value = "a.b";
       },
       "Permissions contains invalid token"},
      {"balance text", [](TAcctSettings& s) { s.Balance.Value = "ten"; },
       "Balance is not a valid number"},
      {"balance empty", [](TAcctSettings& s) { s.Balance.Value = ""; },
       "Balance is not a valid number"},
      {"balance exact", [](TAcctSettings& s) { s.Balance.Value = "-12.3456"; }, ""},
      {"balance2 text", [](TAcctSettings& s) { s.Balance2.Value = "1,000"; },
       "Balance2 is not a valid number"},
      {"logins negative", [](TAcctSettings& s) { s.Logins.Value = "-1"; },
       "Logins is not a valid number"},
      {"logins fraction", [](TAcctSettings& s) { s.Logins.Value = "1.5"; },
       "Logins is not a valid number"},
      {"first login", [](TAcctSettings& s) { s.FirstLogin.Value = "2024-01-01"; },
       "First Login must in the form: YYYY-MM-DD HH:MM"},
      {"first login forever", [](TAcctSettings& s) { s.FirstLogin.Value = "9999-99-99 99:99"; },
       "First Login must in the form: YYYY-MM-DD HH:MM"},
      {"last login", [](TAcctSettings& s) { s.LastLogin.Value = "2024-13-01 10:00"; },
       "Last Login must in the form: YYYY-MM-DD HH:MM"},
      {"last reset", [](TAcctSettings& s) { s.LastReset.Value = ""; },
       "Last Reset must in the form: YYYY-MM-DD HH:MM"},
      {"last reset2", [](TAcctSettings& s) { s.LastReset2.Value = "2024-01-01 10:00:00"; },
       "Last Reset2 must in the form: YYYY-MM-DD HH:MM"},
      {"suspend forever", [](TAcctSettings& s) { s.Suspend.Value = "9999-99-99 99:99"; }, ""},
      {"suspend", [](TAcctSettings& s) { s.Suspend.Value = "soon"; },
       "Suspend date must in the form: YYYY-MM-DD HH:MM"},
      {"chat forever", [](TAcctSettings& s) { s.Chat.Value = "9999-99-99 99:99"; }, ""},
      {"chat", [](TAcctSettings& s) { s.Chat.Value = "Yes"; },
       "Chat date must in the form: YYYY-MM-DD HH:MM"},
  };
  // The forever date 9999-99-99 99:99 passes only for Suspend and Chat here; First Login refuses
  // it. Validate2 takes no arguments and checks the token lists, then the numbers, then the dates.
  for (const auto& c : cases) {
    TAcctSettings s;
    Valid(s);
    c.Change(s);
    EXPECT_EQ(s.Validate2(), c.Message) << c.Name;
  }
}

TEST_F(AcctSettingsTest, SaveToCopiesSuppliedValuesWithTheEditorsRules) {
  TObjRef<TAccountData> bob = Create("bob");
  bob->SetLocation("Paris");
  TAcctSettings s;
  // LoadFrom fills every value from bob, so fields not supplied below keep bob's own values.
  s.LoadFrom(*bob, false);
  // With false as its all argument, SaveTo copies only properties whose canEdit is set; supply
  // sets it along with the value.
  const auto supply = [](TAcctProp& prop, std::string value) {
    prop.Value = std::move(value);
    prop.canEdit = true;
  };
  supply(s.Gender, "FEMALE");
  supply(s.Chat, "Yes");
  // Trimmed before the cut: 60 Ä inside blanks become 50 characters, 100 bytes; Custom1 is cut to
  // 100 characters and the e-mail to 100.
  supply(s.RealName, "  " + Repeat("Ä", 60) + "  ");
  supply(s.Custom1, Repeat("é", 120));
  supply(s.Email, " " + Repeat("m", 105) + " ");
  // Unrecognised text leaves ChipsAccept at Yes, while lower-case "no" still counts as No.
  supply(s.ChipsAccept, "garbage");
  supply(s.ChipsTransfer2, "no");
  // Non-numeric Logins gives 0, and the repeated Free ticket is dropped.
  supply(s.Logins, "many");
  supply(s.Tickets, "Free, Free, Gold");
  supply(s.LastReset, "");
  s.Location.Value = "Rome";  // not supplied
  s.SaveTo(*bob, false, "Admin", "");
  EXPECT_EQ(bob->GetGender(), "Female");
  // Chat "Yes" becomes the zero date and "No" below the forever date; gender matches in any case,
  // and unknown text becomes Unspecified.
  EXPECT_EQ(bob->GetChat(), "0000-00-00 00:00");
  EXPECT_EQ(bob->GetRealName(), Repeat("Ä", 50));
  EXPECT_EQ(bob->GetCustom(1), Repeat("é", 100));
  EXPECT_EQ(bob->GetEmail(), Repeat("m", 100));
  EXPECT_TRUE(bob->GetChipsAccept(curPrimary));
  EXPECT_FALSE(bob->GetChipsTransfer(curSecondary));
  EXPECT_EQ(bob->GetLogins(), 0);
  EXPECT_EQ(bob->GetTickets(), "Free, Gold");  // AllowDupeTickets is off
  EXPECT_EQ(bob->GetLastReset(curPrimary), "0000-00-00 00:00");
  EXPECT_EQ(bob->GetLocation(), "Paris");
  // The copy leaves bob modified until it is written.
  EXPECT_TRUE(bob->GetModified());

  supply(s.Chat, "No");
  supply(s.Gender, "other");
  s.SaveTo(*bob, false, "Admin", "");
  EXPECT_EQ(bob->GetChat(), "9999-99-99 99:99");
  EXPECT_EQ(bob->GetGender(), "Unspecified");

  // All copies every value, but never renames the account.
  s.Player.Value = "robert";
  s.SaveTo(*bob, true, "Admin", "");
  EXPECT_EQ(bob->GetLocation(), "Rome");
  EXPECT_EQ(bob->GetPlayer(), "bob");
}

TEST_F(AcctSettingsTest, BalanceChangeIsChargedToTheMasterAccount) {
  TObjRef<TAccountData> bob = Create("bob");
  // bob starts at 10.
  ASSERT_TRUE(bob->IncBalance(Amount::FromUnits(10), "Start"));
  TAcctSettings s;
  s.LoadFrom(*bob, false);
  s.Balance.Value = "25.5";
  s.Balance.canEdit = true;
  s.Balance2.Value = "-2";  // not supplied
  // Net change is 25.5 − 10 = +15.5; bob receives it and the master account pays it, falling to
  // −15.5, which is FromRaw(−155000).
  s.SaveTo(*bob, false, "Admin edit", "refund");
  EXPECT_EQ(bob->GetBalance(), Amount::FromRaw(255000));
  // Balance2 was not supplied, so bob's secondary balance stays zero.
  EXPECT_EQ(bob->GetBalance2(), Amount());
  EXPECT_EQ(M().House().GetMasterBalance(), Amount::FromRaw(-155000));
  EXPECT_EQ(M().House().GetPlayerBalance(curPrimary), Amount::FromRaw(255000));
  EXPECT_TRUE(
      FCapture.HasEvent("Account", "bob set balance 25.50 net +15.50 (Admin edit: refund)"));
  // Besides the Account event, a House line names the reason and the player.
  bool houseLine = false;
  for (const auto& line : FCapture.Events())
    if (line.find("|House|") != std::string::npos &&
        line.find("Admin edit bob") != std::string::npos)
      houseLine = true;
  EXPECT_TRUE(houseLine);

  // The secondary currency books against the secondary master account.
  s.Balance2.canEdit = true;
  // Now supplied: 0 to −2 is a net −2, so the secondary master account rises by 2.
  s.SaveTo(*bob, false, "API", "");
  EXPECT_EQ(bob->GetBalance2(), Amount::FromUnits(-2));
  EXPECT_EQ(M().House().GetMasterBalance2(), Amount::FromUnits(2));
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob set balance2 -2 net -2 (API)"));

  // Both rows reach the file.
  M().Flush();
  bob.Reset();
  Open();
  EXPECT_EQ(M().GetAccount("bob")->GetBalance(), Amount::FromRaw(255000));
  // The master's −15.5 was stored as well, not only bob's row.
  EXPECT_EQ(M().House().GetMasterBalance(), Amount::FromRaw(-155000));
}

TEST_F(AcctSettingsTest, UnchangedSubCentBalanceSurvivesACopyRoundTrip) {
  TObjRef<TAccountData> bob = Create("bob");
  // FromRaw(123456) is 12.3456, finer than a cent.
  ASSERT_TRUE(bob->IncBalance(Amount::FromRaw(123456), "Rake share"));
  TAcctSettings s;
  s.LoadFrom(*bob, false);
  EXPECT_EQ(s.Balance.Value, "12.3456");
  const size_t events = FCapture.Events().size();
  // Copying every value writes the same text back; it parses to the same amount, so no change is
  // booked, the master account does not move and no event is written.
  s.SaveTo(*bob, true, "Admin", "");
  EXPECT_EQ(bob->GetBalance(), Amount::FromRaw(123456));
  EXPECT_EQ(M().House().GetMasterBalance(), Amount());
  EXPECT_EQ(FCapture.Events().size(), events);
}

TEST_F(AcctSettingsTest, LoadFromGivesTheAccountsTexts) {
  TObjRef<TAccountData> bob = Create("bob");
  bob->SetLogins(42);
  bob->SetAvatar(7);
  bob->SetLoggedIn(true);
  bob->SetChipsAccept(curSecondary, false);
  bob->SetPermissions("b, a");
  ASSERT_TRUE(bob->IncBalance2(Amount::FromRaw(12345), "x"));
  TAcctSettings s;
  // LoadFrom clears this password text.
  s.Password.Value = "secret";
  s.LoadFrom(*bob, false);
  EXPECT_EQ(s.Player.Value, "bob");
  EXPECT_EQ(s.Logins.Value, "42");
  EXPECT_EQ(s.Avatar.Value, "7");
  EXPECT_EQ(s.LoggedIn.Value, "Yes");
  // Only the secondary currency was set to refuse chips, so ChipsAccept stays Yes; permissions
  // come back sorted.
  EXPECT_EQ(s.ChipsAccept2.Value, "No");
  EXPECT_EQ(s.ChipsAccept.Value, "Yes");
  EXPECT_EQ(s.Permissions.Value, "a, b");
  EXPECT_EQ(s.Balance.Value, "0");
  // A zero balance shows as "0", and FromRaw(12345) as 1.2345.
  EXPECT_EQ(s.Balance2.Value, "1.2345");
  EXPECT_EQ(s.Password.Value, "");
  // Without asking for API values, RingChips shows its default "0".
  EXPECT_EQ(s.RingChips.Value, "0");
}

TEST_F(AcctSettingsTest, ApiValuesComeFromTheHookWhenAskedFor) {
  TObjRef<TAccountData> bob = Create("bob");
  TAcctSettings s;
  s.RingChips.apiInclude = s.SessionID.apiInclude = true;
  s.RingChips.Value = "stale";
  // No reader is installed yet, so the asked-for live values fall back to "0" and empty, replacing
  // the stale text.
  s.LoadFrom(*bob, true);
  EXPECT_EQ(s.RingChips.Value, "0");
  EXPECT_EQ(s.SessionID.Value, "");

  // The reader gets the player name and returns live chips and a session id; it stays installed
  // until the reset at the end.
  SetAcctLiveReader([](const std::string& player) {
    TAcctLiveValues v;
    v.RingChips[curPrimary] = Amount::FromUnits(40);
    v.RegChips[curSecondary] = Amount::FromRaw(5);
    v.SessionID = "S-" + player;
    return v;
  });
  s.RegChips2.apiInclude = true;
  s.LoadFrom(*bob, true);
  EXPECT_EQ(s.RingChips.Value, "40");
  // FromRaw(5) shows as 0.0005.
  EXPECT_EQ(s.RegChips2.Value, "0.0005");
  EXPECT_EQ(s.SessionID.Value, "S-bob");
  EXPECT_EQ(s.RingChips2.Value, "0");  // not asked for: untouched default
  s.SessionID.Value = "kept";
  // With false the live values are not read, so SessionID keeps its text.
  s.LoadFrom(*bob, false);
  EXPECT_EQ(s.SessionID.Value, "kept");
  // Removes the reader so later tests see none.
  SetAcctLiveReader({});
}

TEST_F(AcctSettingsTest, PasswordHashes) {
  SeedGeneratorWithKey(std::vector<uint8_t>(32, 3));
  S.Password.Value = "pässword";
  // PasswordToHash turns the Password text into a salted hash in PasswordHash.
  S.PasswordToHash();
  EXPECT_TRUE(S.HashOK());
  EXPECT_TRUE(PasswordMatches("pässword", S.PasswordHash.Value));
  // A valid hash with a mixed-case salt; each case below breaks one part of its format: length,
  // the dash, or a non-hex digit at either end.
  const std::string good = PasswordHashWithSalt("x", "0A1b2C3d");
  const struct {
    std::string Hash;
    bool Ok;
  } cases[] = {
      {good, true},
      {"", false},
      {good.substr(0, 72), false},
      {good + "0", false},
      {good.substr(0, 8) + "+" + good.substr(9), false},
      {"G" + good.substr(1), false},
      {good.substr(0, 72) + "g", false},
  };
  for (const auto& c : cases) {
    S.PasswordHash.Value = c.Hash;
    EXPECT_EQ(S.HashOK(), c.Ok) << c.Hash;
  }
}

TEST_F(AcctSettingsTest, DBSaveQueuesTheStoredRow) {
  TObjRef<TAccountData> bob = Create("bob");
  TAcctSettings s;
  s.LoadFrom(*bob, false);
  s.Title.Value = "Captain";
  // DBSave queues the settings as a stored row; Flush writes it, and the reopened manager reads
  // the title back from the file.
  ASSERT_TRUE(s.DBSave(M()));
  M().Flush();
  bob.Reset();
  Open();
  EXPECT_EQ(M().GetAccount("bob")->GetTitle(), "Captain");
}

}  // namespace
}  // namespace q7::test
