/*
 * Tests the account requests a client session can send: NewAccount, ChangeAccount, ResetPassword,
 * ResendValCode, and Login with a validation code. Each test checks the packets sent back, the
 * stored account, mails, callbacks and logged text. A test opens a fake connection, sends requests
 * built by the NewAccount helper or by hand, and reads the answers with Take, which drops them
 * from the connection, so each check sees only the latest request's packets. Settings are switched
 * with Set between requests, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "core/Strings.h"
#include "settings/RunState.h"

namespace q7::test {
namespace {

using TConn = std::shared_ptr<TFakeConnection>;

// Adds one helper that builds a NewAccount request from sound defaults, so each test only states
// the fields it changes.
class SessionAccountTest : public SessionFixture {
 protected:
  // A "NewAccount" request with sound fields, `change` applied; the answers.
  std::vector<TPacket> NewAccount(const std::string& id, const TConn& conn,
                                  const std::map<std::string, std::string>& change = {}) {
    // The default account Bob has a hash salted with 01020304, which is the salt
    // NewAccountCanLogIn later expects Salt to return.
    std::map<std::string, std::string> fields{{"Player", "Bob"},
                                              {"RealName", "Bob Builder"},
                                              {"Hash", PasswordHashWithSalt("pw", "01020304")},
                                              {"Location", "Leeds"},
                                              {"Email", "bob@example.com"},
                                              {"Avatar", "7"},
                                              {"Gender", "Male"}};
    // A change overwrites a default or adds a field; an empty value is still sent as an empty
    // field rather than removing it.
    for (const auto& [name, value] : change) fields[name] = value;
    TPacket p;
    p.Add("Response", "NewAccount");
    for (const auto& [name, value] : fields) p.Add(name, value);
    Send(id, conn, p);
    return conn->Take();
  }
  // The title expected on the message packets the server sends after account requests.
  static std::string Title() { return LangText("DialogMessage", 0); }
};

TEST_F(SessionAccountTest, NewAccountCanLogIn) {
  // History left by an earlier account of the same name goes.
  FPlayerData->AddTransaction("Bob", "Primary", "5.00", "5.00", "old account");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  auto out = NewAccount(id, conn);
  FPlayerData->Flush();
  // The flush comes first so the query sees the stored data; a count of 0 means the old history
  // was removed on creation.
  EXPECT_EQ(FPlayerData->GetTransactions("2000-01-01", "2999-12-31", "Bob", false).Count, 0);
  // Without e-mail validation, creation answers with exactly two packets: ValidateAccount, then
  // the AccountCreated message.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Value("Command"), "ValidateAccount");
  EXPECT_EQ(out[1].Value("Title"), Title());
  EXPECT_EQ(out[1].Value("Text"), LangFormat("AccountCreated", 0, {"Bob"}));
  // The lowercase lookup finds the account created as Bob, so account names compare without regard
  // to case.
  auto bob = FAccounts->GetAccount("bob");
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->GetRealName(), "Bob Builder");
  EXPECT_EQ(bob->GetEmail(), "bob@example.com");
  EXPECT_EQ(bob->GetAvatar(), 7);
  // vtValidateEmails is not set in this test, so no validation code is stored.
  EXPECT_EQ(bob->GetValCode(), "");
  bob.Reset();
  EXPECT_TRUE(FCallbacks.empty());  // callbacks are off by default
  EXPECT_NE(Events().find("New account created for Bob"), std::string::npos);
  // Salt must return the salt from the hash sent at creation; login then proves pw against it and
  // moves to the next salt, 05060708.
  EXPECT_EQ(Salt(id, conn, "Bob"), "01020304");
  EXPECT_EQ(Login(id, conn, "Bob", "pw", "01020304", "05060708").Value("Status"), "Ok");
}

// Every text of an account is cut to its length, the gender too (a
// client once stored 64 KB there).
TEST_F(SessionAccountTest, LongTextsAreCutToTheirLengths) {
  // Gender is switched on so the gender field is stored and its cut can be checked.
  Set(vtGenderEnable, "Yes");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  NewAccount(id, conn,
             {{"Gender", std::string(65536, 'g')},
              {"RealName", std::string(1000, 'r')},
              {"Location", std::string(1000, 'l')}});
  auto bob = FAccounts->GetAccount("bob");
  ASSERT_TRUE(bob);
  // Each text is cut, not refused: gender to 20 characters, real name and location to 50.
  EXPECT_EQ(bob->GetGender(), std::string(20, 'g'));
  EXPECT_EQ(bob->GetRealName(), std::string(50, 'r'));
  EXPECT_EQ(bob->GetLocation(), std::string(50, 'l'));
}

// One refusal case: a name for the trace, the fields changed from the sound defaults, and the
// exact error text expected.
struct TNewCase {
  const char* Name;
  std::map<std::string, std::string> Change;
  std::string Expected;
};

// Each case changes the defaults just enough to trip one check. The test then proves that no
// account was made, and that the AllowNewAccounts setting and being logged in also refuse.
TEST_F(SessionAccountTest, NewAccountRefusals) {
  AddAccount("Alice", "pw");
  // Alice's address is stored in mixed case so the duplicate case, sent in another mix of case,
  // shows that addresses compare without regard to case.
  FAccounts->GetAccount("Alice")->SetEmail("Alice@Example.com");
  // With darn in the chat filter, the name Darnit and the real name and location containing darn
  // are refused as profane.
  Set(vtChatFilter, "darn");
  const std::vector<TNewCase> cases = {
      {"short name", {{"Player", "Bo"}}, LangFormat("AccountNameLengths", 0, {"3", "12"})},
      {"long name",
       {{"Player", std::string(13, 'b')}},
       LangFormat("AccountNameLengths", 0, {"3", "12"})},
      {"name characters", {{"Player", "Bob Smith"}}, LangText("AccountNameChar", 0)},
      {"no hash", {{"Hash", ""}}, LangText("AccountPWLength", 0)},
      {"not a hash", {{"Hash", "plain password"}}, LangText("AccountPWLength", 0)},
      {"bad e-mail", {{"Email", "nobody"}}, LangText("AccountEmailBad", 0)},
      {"long e-mail",
       {{"Email", std::string(95, 'b') + "@x.org"}},
       LangText("AccountEmailLength", 0)},
      {"profane name", {{"Player", "Darnit"}}, LangText("AccountBadName", 0)},
      {"profane real name", {{"RealName", "Mr Darn"}}, LangText("AccountBadRealName", 0)},
      {"profane location", {{"Location", "darn town"}}, LangText("AccountBadLocation", 0)},
      {"e-mail in use",
       {{"Email", "alice@example.COM"}},
       LangFormat("AccountDupeEmail", 0, {"alice@example.COM"})},
      {"name taken",
       {{"Player", "ALICE"}, {"Email", ""}},
       LangFormat("AccountDupeName", 0, {"ALICE"})},
  };
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto out = NewAccount(id, conn, c.Change);
    // Every refusal gives a single Error packet and none of the ValidateAccount or message packets
    // of a success.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Value("Status"), "Error");
    EXPECT_EQ(out[0].Value("Text"), c.Expected);
  }
  // Only Alice remains, so none of the refused requests created an account.
  EXPECT_EQ(FAccounts->List().Count(), 1);
  // Without codes to mail the address may stay empty; with them it may not.
  EXPECT_EQ(NewAccount(id, conn, {{"Player", "Dave"}, {"Email", ""}}).at(1).Value("Text"),
            LangFormat("AccountCreated", 0, {"Dave"}));
  // Once validation is on, an empty address counts as a bad address, because a code must be mailed
  // to it.
  Set(vtValidateEmails, "Yes");
  EXPECT_EQ(NewAccount(id, conn, {{"Player", "Erin"}, {"Email", ""}}).at(0).Value("Text"),
            LangText("AccountEmailBad", 0));
  Set(vtValidateEmails, "No");

  // Both switches are set before Fred is created; the callback text names the event, the player
  // and a client source.
  Set(vtCallbackEnable, "Yes");
  Set(vtCallbackNewAccount, "Yes");
  NewAccount(id, conn, {{"Player", "Fred"}, {"Email", ""}});
  EXPECT_EQ(FCallbacks, std::vector<std::string>{"Event=NewAccount|Player=Fred|Source=Client"});
  Set(vtAllowNewAccounts, "No");
  EXPECT_EQ(NewAccount(id, conn).at(0).Value("Text"), LangText("AccountNoNew", 0));
  Set(vtAllowNewAccounts, "Yes");
  // After logging in on this session, a NewAccount request is refused with a text naming the
  // logged-in player.
  ASSERT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  EXPECT_EQ(NewAccount(id, conn).at(0).Value("Text"), LangFormat("AccountLogged", 0, {"Alice"}));
}

TEST_F(SessionAccountTest, ValidationCodeIsMailedAndNeededAtLogin) {
  Set(vtValidateEmails, "Yes");
  Set(vtSiteName, "Test Room");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  auto out = NewAccount(id, conn);
  // With validation on, a third packet reports that the code was sent, and exactly one mail goes
  // out.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].Value("Text"), LangText("ValCodeSent", 0));
  ASSERT_EQ(FMails.size(), 1u);
  const std::string code = FAccounts->GetAccount("Bob")->GetValCode();
  // Validation codes here are 8 characters long; the reset codes in
  // PasswordResetCodeReplacesTheProofOnce are 9.
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(FMails[0].To, "bob@example.com");
  // The subject is the site name, a dash, the player name, then the language text.
  EXPECT_EQ(FMails[0].Subject, "Test Room - Bob " + LangText("ValCodeSubject", 0));
  EXPECT_EQ(FMails[0].Body, LangFormat("ValCodeActivate", 0, {code}));

  // Logging in without the code is refused while a code is stored on the account.
  EXPECT_EQ(Login(id, conn, "Bob", "pw", "01020304", "05060708").Value("Text"),
            LangText("AccountNoVal", 0));
  TPacket p;
  // The proof is against salt 05060708, the NextHash of the refused attempt above, so the test
  // expects that attempt to have stored its next hash.
  p.Add("Response", "Login").Add("Player", "Bob").Add("Hash", Proof("pw", "05060708"));
  // The code is sent lowercased and with a leading space, so the check must trim the code and
  // ignore case.
  p.Add("NextHash", PasswordHashWithSalt("pw", "0A0B0C0D")).Add("ValCode", " " + LowerCase(code));
  Send(id, conn, p);
  EXPECT_EQ(conn->Take().at(0).Value("Status"), "Ok");
  // A successful login with the code clears it, so later logins need no code.
  EXPECT_EQ(FAccounts->GetAccount("Bob")->GetValCode(), "");
}

TEST_F(SessionAccountTest, MailFailureIsShownAndLogged) {
  Set(vtValidateEmails, "Yes");
  // Every mail send fails with this reason, so the account is still created but the third packet
  // reports the failure.
  FMailError = "connection refused";
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  auto out = NewAccount(id, conn);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].Value("Text"), LangFormat("ValCodeError", 0, {"bob@example.com"}));
  // The log line must carry the mail error, the player and the address.
  EXPECT_NE(Errors().find("Email failure (connection refused) sending validation code to Bob at "
                          "bob@example.com"),
            std::string::npos);
}

TEST_F(SessionAccountTest, NewAccountStartsWithTheStartingBalancesFromTheHouse) {
  Set(vtBalanceStarting, "10000");
  // The secondary starting balance of 2.50 becomes raw 25000 below, so one unit is 10000 raw.
  Set(vtBalanceStarting2, "2.50");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  ASSERT_EQ(NewAccount(id, conn).at(0).Value("Command"), "ValidateAccount");
  auto bob = FAccounts->GetAccount("Bob");
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->GetBalance(), Amount::FromUnits(10000));
  EXPECT_EQ(bob->GetBalance2(), Amount::FromRaw(25000));
  // The starting chips come out of the house master balance: it goes to -10000 and -2.50,
  // mirroring what Bob received.
  EXPECT_EQ(FAccounts->House().GetBalance(haMaster, curPrimary), Amount::FromUnits(-10000));
  EXPECT_EQ(FAccounts->House().GetBalance(haMaster, curSecondary), Amount::FromRaw(-25000));
}

TEST_F(SessionAccountTest, NewAccountWithoutStartingBalanceHasNone) {
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  NewAccount(id, conn);
  // No starting balance is set, so both Bob and the house master stay at the zero Amount.
  EXPECT_EQ(FAccounts->GetAccount("Bob")->GetBalance(), Amount());
  EXPECT_EQ(FAccounts->House().GetBalance(haMaster, curPrimary), Amount());
}

TEST_F(SessionAccountTest, ChangeAccount) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  FAccounts->GetAccount("Alice")->SetEmail("alice@example.com");
  AddAccount("Carol", "pw");
  FAccounts->GetAccount("Carol")->SetEmail("carol@example.com");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  TPacket change;
  change.Add("Response", "ChangeAccount")
      .Add("RealName", "Alice A")
      .Add("Email", "ALICE@example.com");
  // Not logged in: nothing.
  Send(id, conn, change);
  // Before login a ChangeAccount request gets no answer at all, not even an error.
  EXPECT_EQ(conn->Pending(), 0u);
  ASSERT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  // The login answers are dropped so the next Take holds only the change's answers.
  conn->Take();

  // Her own address in another case is no duplicate; the hash stays.
  Send(id, conn, change);
  auto out = conn->Take();
  ASSERT_EQ(out.size(), 2u);
  // The change succeeds, with the update message as the second packet. Alice's own address in
  // another case does not count as a duplicate.
  EXPECT_EQ(out[1].Value("Text"), LangText("AccountUpdated", 0));
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetRealName(), "Alice A");
  // The request had no Hash field, so the stored hash is still the one from login with salt
  // 11112222.
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "11112222"));

  TPacket taken;
  taken.Add("Response", "ChangeAccount").Add("Email", "carol@example.com");
  Send(id, conn, taken);
  // Carol's address, even in the same case, is refused as a duplicate.
  EXPECT_EQ(conn->Take().at(0).Value("Text"),
            LangFormat("AccountDupeEmail", 0, {"carol@example.com"}));

  Set(vtValidateEmails, "Yes");
  TPacket moved;
  moved.Add("Response", "ChangeAccount").Add("Email", "new@example.com");
  moved.Add("Hash", PasswordHashWithSalt("pw2", "22223333"));
  Send(id, conn, moved);
  out = conn->Take();
  ASSERT_EQ(out.size(), 2u);
  // With validation on, a new address gets a new code mailed to it. The Hash sent in the same
  // request replaces the password hash.
  EXPECT_EQ(out[1].Value("Text"), LangText("ValCodeNew", 0));
  EXPECT_EQ(FMails.at(0).To, "new@example.com");
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw2", "22223333"));

  Set(vtAllowAccountChanges, "No");
  Send(id, conn, change);
  // When account changes are switched off, the same earlier request is now refused.
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("AccountDisabled", 0));
}

TEST_F(SessionAccountTest, OnlyTheSitesAvatarsAreTaken) {
  // The site offers 64 pictures, so 64 is valid and 65 is not.
  RunState().SetAvatarCount(64);
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  // A new account: a picture out of the set, or none, gives the first one.
  const std::vector<std::pair<std::string, int32_t>> created = {
      {"64", 64}, {"0", 1}, {"65", 1}, {"-3", 1}, {"seven", 1}, {"", 1}};
  int n = 0;
  for (const auto& [wanted, expected] : created) {
    SCOPED_TRACE(wanted);
    const std::string name = "Newbie" + std::to_string(++n);
    NewAccount(id, conn, {{"Player", name}, {"Email", ""}, {"Avatar", wanted}});
    ASSERT_TRUE(FAccounts->GetAccount(name));
    EXPECT_EQ(FAccounts->GetAccount(name)->GetAvatar(), expected);
  }

  // A change keeps the current picture unless a valid one is asked for; the
  // player's own uploaded picture (0) stays selectable only while it exists.
  AddAccount("Alice", "pw", "0A1B2C3D");
  // Alice starts on picture 9 so the first change to 12 is visible.
  FAccounts->GetAccount("Alice")->SetAvatar(9);
  ASSERT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  const std::vector<std::tuple<std::string, std::string, int32_t>> changed = {
      {"12", "", 12}, {"99", "", 12}, {"0", "", 12}, {"0", "alice.png", 0}, {"x", "alice.png", 0}};
  for (const auto& [wanted, file, expected] : changed) {
    SCOPED_TRACE(wanted + "/" + file);
    // The uploaded file is set before each request, because whether 0 is allowed depends on it.
    FAccounts->GetAccount("Alice")->SetAvatarFile(file);
    TPacket change;
    change.Add("Response", "ChangeAccount").Add("Avatar", wanted);
    Send(id, conn, change);
    conn->Take();
    EXPECT_EQ(FAccounts->GetAccount("Alice")->GetAvatar(), expected);
  }
}

TEST_F(SessionAccountTest, PasswordResetCodeReplacesTheProofOnce) {
  AddAccount("Alice", "forgotten", "0A1B2C3D");
  FAccounts->GetAccount("Alice")->SetEmail("alice@example.com");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  TPacket reset;
  // The player name is in lowercase and a foreign address is supplied, to show the lookup ignores
  // case and the mail ignores the request's address.
  reset.Add("Response", "ResetPassword").Add("Player", "alice").Add("Email", "evil@example.com");
  Send(id, conn, reset);
  // Recovery is off by default here, so the first reset is refused.
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("ValCodeDisabled2", 0));

  Set(vtAllowPasswordRecovery, "Yes");
  Send(id, conn, reset);
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("ValCodeSent2", 0));
  const std::string code = FAccounts->GetAccount("Alice")->GetValCode();
  // A reset code is 9 characters starting with P, unlike the 8-character validation code.
  ASSERT_EQ(code.size(), 9u);
  EXPECT_EQ(code[0], 'P');
  ASSERT_EQ(FMails.size(), 1u);
  EXPECT_EQ(FMails[0].To, "alice@example.com");  // the account's, not the request's
  EXPECT_EQ(FMails[0].Body, LangFormat("ValCodeActivate2", 0, {code}));
  EXPECT_NE(Events().find("Password change code emailed to Alice at alice@example.com"),
            std::string::npos);

  // The code stands for the forgotten password; the new hash is stored and
  // the code is gone.
  TPacket login;
  // The Hash is not a valid proof: with a reset code it is not checked, and the NextHash becomes
  // the new password hash.
  login.Add("Response", "Login").Add("Player", "Alice").Add("Hash", "anything");
  login.Add("NextHash", PasswordHashWithSalt("new", "44445555")).Add("ValCode", code);
  Send(id, conn, login);
  EXPECT_EQ(conn->Take().at(0).Value("Status"), "Ok");
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("new", "44445555"));
  // The code is cleared after one use, so it cannot log in a second time.
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetValCode(), "");
}

TEST_F(SessionAccountTest, ResendValCode) {
  AddAccount("Alice", "pw");
  FAccounts->GetAccount("Alice")->SetEmail("alice@example.com");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  TPacket resend;
  resend.Add("Response", "ResendValCode").Add("Player", "Alice");
  Send(id, conn, resend);
  // With validation off, a resend is refused before the account is looked at.
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("ValCodeDisabled", 0));
  Set(vtValidateEmails, "Yes");
  Send(id, conn, resend);
  // Alice has no stored code, so there is nothing to resend.
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("ValCodeBlank", 0));
  // A stored code is resent as it is, not replaced, as the mailed body shows.
  FAccounts->GetAccount("Alice")->SetValCode("0F0F0F0F");
  Send(id, conn, resend);
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("ValCodeSent", 0));
  EXPECT_EQ(FMails.at(0).Body, LangFormat("ValCodeActivate", 0, {"0F0F0F0F"}));
  TPacket nobody;
  nobody.Add("Response", "ResendValCode").Add("Player", "Nobody");
  Send(id, conn, nobody);
  // An unknown player gets a text that names the player as sent.
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangFormat("MessageUnknownPlayer", 0, {"Nobody"}));
}

}  // namespace
}  // namespace q7::test
