// The Accounts and System families through the front door: accounts made,
// credited and read back, lists in both shapes, refusals that change
// nothing, and money that shows in the house books.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "core/AmountText.h"
#include "core/Json.h"
#include "core/Strings.h"

namespace q7::test {
namespace {

// AddPlayer allows a repeated e-mail and asserts the account was made, so the tests that follow
// start from known accounts.
class ApiAccountsTest : public ApiFixture {
 protected:
  void AddPlayer(const std::string& name) {
    const std::string answer = Text({{"Command", "AccountsAdd"},
                                     {"Player", name},
                                     {"PW", "pw"},
                                     {"Email", name + "@example.com"},
                                     {"AllowDupeEmail", "yes"}});
    ASSERT_TRUE(answer.starts_with("Result=Ok")) << answer;
  }
};

TEST_F(ApiAccountsTest, ASiteCreatesCreditsAndReadsBackAnAccount) {
  EXPECT_EQ(Text({{"Command", "AccountsAdd"},
                  {"Player", "Ann"},
                  {"PW", "pw"},
                  {"Email", "ann@example.com"}}),
            "Result=Ok\r\nBalance=0\r\nBalance2=0\r\n");
  // The lowercase "ann" finds Ann, because account names ignore case here.
  EXPECT_EQ(Text({{"Command", "AccountsIncBalance"}, {"Player", "ann"}, {"Amount", "150.25"}}),
            "Result=Ok\r\nBalance=150.25\r\n");
  // With "skip", a debit larger than the balance takes nothing: Amount=0 and the balance is
  // unchanged.
  EXPECT_EQ(Text({{"Command", "AccountsDecBalance"},
                  {"Player", "Ann"},
                  {"Amount", "200"},
                  {"Negative", "skip"}}),
            "Result=Ok\r\nAmount=0\r\nBalance=150.25\r\n");
  // With "zero", it takes what is there: Amount=150.25 and the balance drops to 0.
  EXPECT_EQ(Text({{"Command", "AccountsDecBalance"},
                  {"Player", "Ann"},
                  {"Amount", "200"},
                  {"Negative", "zero"}}),
            "Result=Ok\r\nAmount=150.25\r\nBalance=0\r\n");
  EXPECT_EQ(Text({{"Command", "AccountsIncBalance2"}, {"Player", "Ann"}, {"Amount", "7"}}),
            "Result=Ok\r\nBalance2=7\r\n");
  // The house books moved by the same amounts.
  EXPECT_EQ(Text({{"Command", "SystemBalance"}}),
            "Result=Ok\r\nMaster=0\r\nRing=0\r\nRake=0\r\nTourney=0\r\nEntryFee=0\r\nHouse=0\r\n"
            "Players=0\r\n");
  EXPECT_EQ(Text({{"Command", "SystemBalance2"}}),
            "Result=Ok\r\nMaster2=-7\r\nRing2=0\r\nRake2=0\r\nTourney2=0\r\nEntryFee2=0\r\n"
            "House2=-7\r\nPlayers2=7\r\n");
  // A wrong password is still Result=Ok, with Verified=No.
  EXPECT_EQ(Text({{"Command", "AccountsPassword"}, {"Player", "Ann"}, {"PW", "pw"}}),
            "Result=Ok\r\nVerified=Yes\r\n");
  EXPECT_EQ(Text({{"Command", "AccountsPassword"}, {"Player", "Ann"}, {"PW", "no"}}),
            "Result=Ok\r\nVerified=No\r\n");
}

TEST_F(ApiAccountsTest, BadRequestsAnswerTheirTextsAndChangeNothing) {
  AddPlayer("Ann");
  ASSERT_TRUE(Text({{"Command", "AccountsIncBalance"}, {"Player", "Ann"}, {"Amount", "40"}})
                  .starts_with("Result=Ok"));
  struct TCase {
    TParams Params;
    std::string Error;
  };
  // Each refusal is Result=Error with the text and no trailing CRLF. The first case shows the
  // amount is checked before the account: -5 is refused even for an unknown player.
  const TCase cases[] = {
      {{{"Command", "AccountsDecBalance"}, {"Player", "Nobody"}, {"Amount", "-5"}},
       "Invalid Amount"},
      {{{"Command", "AccountsIncBalance"}, {"Player", "Ann"}, {"Amount", "lots"}},
       "Invalid Amount"},
      {{{"Command", "AccountsIncBalance"}, {"Player", "Nobody"}, {"Amount", "5"}},
       "Unknown account"},
      {{{"Command", "AccountsDecBalance"}, {"Player", "Ann"}, {"Amount", "5"}, {"Negative", "x"}},
       "Invalid Negative"},
      {{{"Command", "AccountsAdd"}, {"Player", "Bob"}, {"Email", "bob@example.com"}},
       "No password (or invalid hash) specified"},
      {{{"Command", "AccountsAdd"}, {"Player", "ann"}, {"PW", "x"}, {"Email", "a@example.com"}},
       "Account already exists"},
      {{{"Command", "AccountsGet"}, {"Player", "Bob"}}, "Unknown account"},
      {{{"Command", "AccountsEdit"}, {"Player", "Bob"}, {"Title", "x"}}, "Account not found"},
      {{{"Command", "AccountsPassword"}, {"Player", "Ann"}}, "Missing PW parameter"},
      {{{"Command", "AccountsTicket"}, {"Player", "Ann"}, {"Ticket", "<b>"}, {"Action", "add"}},
       "Ticket is invalid"},
      {{{"Command", "SystemAccount"}, {"Account", "Vault"}, {"Action", "Get"}},
       "Invalid Account parameter"},
      {{{"Command", "SystemAccount"}, {"Account", "Rake"}, {"Action", "Steal"}},
       "Invalid Action parameter"},
      {{{"Command", "SystemAccount"}, {"Account", "Rake"}, {"Action", "Set"}, {"Amount", "x"}},
       "Invalid Amount parameter"},
      {{{"Command", "SystemSet"}, {"Property", "HTTPPort"}, {"Value", "1"}},
       "Property is read-only"},
      {{{"Command", "SystemSet"}, {"Property", "LogAPI"}, {"Value", "No"}},
       "Property is read-only from API"},
      {{{"Command", "SystemSet"}, {"Property", "SiteName"}}, "Value parameter missing"},
      {{{"Command", "SystemGet"}, {"Property", "NoSuchThing"}}, "Invalid System Property"},
      {{{"Command", "BlacklistAdd"}, {"Note", "only a note"}}, "No blacklist parameters specified"},
  };
  // After every refusal, Ann's balance, the account count and the balanced books are checked, so
  // no failed request can leave a partial change.
  for (const TCase& c : cases) {
    EXPECT_EQ(Text(c.Params), "Result=Error\r\nError=" + c.Error) << c.Error;
    EXPECT_EQ(AmountToStr(FAccounts->GetAccount("Ann")->GetBalance()), "40") << c.Error;
    EXPECT_EQ(FAccounts->List().Count(), 1) << c.Error;
    ExpectBooksBalance();
  }
  // A name with markup is refused by the account rules, and nothing is made.
  const std::string markup = Text({{"Command", "AccountsAdd"},
                                   {"Player", "<b>Eve</b>"},
                                   {"PW", "pw"},
                                   {"Email", "eve@example.com"}});
  EXPECT_TRUE(markup.starts_with("Result=Error\r\nError=")) << markup;
  EXPECT_EQ(FAccounts->List().Count(), 1);
}

TEST_F(ApiAccountsTest, ListsInBothShapes) {
  AddPlayer("Ann");
  AddPlayer("Bob");
  AddPlayer("Cleo");
  ASSERT_TRUE(Text({{"Command", "AccountsIncBalance"}, {"Player", "Bob"}, {"Amount", "5"}})
                  .starts_with("Result=Ok"));
  // Field names are matched without regard to case, and unknown ones are dropped. Output puts
  // Player before Balance whatever the request's order, and the Players filter also ignores case.
  EXPECT_EQ(Text({{"Command", "AccountsList"},
                  {"Fields", "balance,PLAYER,nonsense"},
                  {"Players", "ann,BOB"}}),
            "Result=Ok\r\nAccounts=2\r\nPlayer1=Ann\r\nBalance1=0\r\nPlayer2=Bob\r\nBalance2=5\r\n");
  EXPECT_EQ(Text({{"Command", "AccountsList"},
                  {"Fields", "player"},
                  {"Players", "Ann,Bob"},
                  {"JSON", "yes"}}),
            "{\"Result\":\"Ok\",\"Accounts\":2,\"Player\":[\"Ann\",\"Bob\"]}");
  // Empty Fields gives only the count, and JSON values that are numbers are written bare.
  EXPECT_EQ(Text({{"Command", "AccountsList"}, {"Fields", ""}}), "Result=Ok\r\nAccounts=3\r\n");
  EXPECT_EQ(Text({{"Command", "AccountsList"}, {"Fields", "RingChips"}, {"JSON", "yes"}}),
            "{\"Result\":\"Ok\",\"Accounts\":3,\"RingChips\":[0,0,0]}");
}

TEST_F(ApiAccountsTest, TextAndJsonAnswersAgree) {
  AddPlayer("Ann");
  const std::string text = Text({{"Command", "AccountsGet"}, {"Player", "Ann"}});
  const std::string json = Text({{"Command", "AccountsGet"}, {"Player", "Ann"}, {"JSON", "yes"}});
  const TPacket fromJson = JSONObjectParse(json);
  TPacket fromText;
  for (const std::string& line : SplitText(text, "\r\n"))
    if (!line.empty()) fromText.AddLine(line);
  // More than 40 fields must match by name, order and value between the two shapes, with the
  // password never listed.
  ASSERT_GT(fromText.Count(), 40u);
  ASSERT_EQ(fromText.Count(), fromJson.Count());
  for (size_t i = 0; i < fromText.Count(); ++i) {
    EXPECT_EQ(fromText.NameAt(i), fromJson.NameAt(i));
    EXPECT_EQ(fromText.ValueAt(i), fromJson.ValueAt(i)) << fromText.NameAt(i);
  }
  EXPECT_EQ(fromText.Value("PW"), "");
  EXPECT_FALSE(fromText.Has("PW"));
  EXPECT_EQ(fromJson.Value("Balance"), "0");
  EXPECT_NE(json.find("\"Balance\":0,"), std::string::npos);  // numbers bare
}

TEST_F(ApiAccountsTest, HouseAccountsAndSettings) {
  ASSERT_TRUE(Text({{"Command", "SystemAccount"}, {"Account", "rake"}, {"Action", "set"},
                    {"Amount", "30"}})
                  .starts_with("Result=Ok"));
  // Set reports the difference: 100 - 30 = 70.
  EXPECT_EQ(Text({{"Command", "SystemAccount"}, {"Account", "rake"}, {"Action", "set"},
                  {"Amount", "100"}}),
            "Result=Ok\r\nBalance=100\r\nChange=70\r\n");
  // Decrementing by -5 raises the balance to 105 and reports a change of 5.
  EXPECT_EQ(Text({{"Command", "SystemAccount"}, {"Account", "Rake"}, {"Action", "Dec"},
                  {"Amount", "-5"}}),
            "Result=Ok\r\nBalance=105\r\nChange=5\r\n");
  EXPECT_EQ(Text({{"Command", "SystemAccount2"}, {"Account", "Master"}, {"Action", "Get"}}),
            "Result=Ok\r\nBalance=0\r\nChange=0\r\n");

  EXPECT_EQ(Text({{"Command", "SystemSet"}, {"Property", "SiteDescription"},
                  {"Value", std::string(600, 'x')}}),
            "Result=Ok");
  // A 600-character value is cut to 500, and property names ignore case on read.
  EXPECT_EQ(FSettings->sValue(vtSiteDescription).size(), 500u);
  EXPECT_EQ(Text({{"Command", "SystemGet"}, {"Property", "sitedescription"}}),
            "Result=Ok\r\nValue=" + std::string(500, 'x') + "\r\n");
  EXPECT_EQ(Text({{"Command", "SystemSet"}, {"Property", "APIHash"}, {"Value", "fresh"}}),
            "Result=Ok");
  // The API hash is stored as an 8-character salt, a dash and 64 hex characters. From then on, API
  // calls need the new password "fresh".
  const std::string hash = FSettings->sValue(vtAPIHash);
  EXPECT_EQ(hash.size(), 8u + 1 + 64);
  EXPECT_EQ(hash[8], '-');
  EXPECT_EQ(Text({{"Command", "SystemBalance"}}), "Result=Error\r\nError=Password is incorrect");
  EXPECT_TRUE(Text({{"Command", "SystemBalance"}, {"Password", "fresh"}}).starts_with("Result=Ok"));
}

TEST_F(ApiAccountsTest, TokensAndDelete) {
  AddPlayer("Ann");
  EXPECT_EQ(Text({{"Command", "AccountsTicket"}, {"Player", "Ann"}, {"Ticket", "Sunday"},
                  {"Action", "add"}}),
            "Result=Ok");
  EXPECT_EQ(Text({{"Command", "AccountsTicket"}, {"Player", "Ann"}, {"Ticket", "Sunday"},
                  {"Action", "query"}, {"JSON", "yes"}}),
            "{\"Result\":\"Ok\",\"Query\":\"Yes\",\"Count\":1}");
  EXPECT_EQ(Text({{"Command", "AccountsPermission"}, {"Player", "Ann"}, {"Permission", "VIP"},
                  {"Action", "query"}}),
            "Result=Ok\r\nQuery=No\r\n");
  ASSERT_TRUE(Text({{"Command", "AccountsIncBalance"}, {"Player", "Ann"}, {"Amount", "9"}})
                  .starts_with("Result=Ok"));
  // Ann is deleted while holding 9, and the master balance reads 0 afterwards.
  EXPECT_EQ(Text({{"Command", "AccountsDelete"}, {"Player", "Ann"}}), "Result=Ok");
  EXPECT_EQ(FAccounts->List().Count(), 0);
  EXPECT_EQ(AmountToStr(FAccounts->House().GetMasterBalance()), "0");
}

TEST_F(ApiAccountsTest, BlacklistEntries) {
  // The IP is trimmed of spaces and the Match value is normalised to "Any", but the note is stored
  // with its spaces.
  EXPECT_EQ(Text({{"Command", "BlacklistAdd"}, {"IP", " 10.0.0.* "}, {"Match", "ANY"},
                  {"Date", "2026-01-02 03:04"}}),
            "Result=Ok");
  const TPacket list = JSONObjectParse(
      Text({{"Command", "BlacklistList"}, {"Fields", "id,ip,match"}, {"JSON", "yes"}}));
  EXPECT_EQ(list.Value("Count"), "1");
  EXPECT_EQ(list.Value("IP"), "[\"10.0.0.*\"]");
  EXPECT_EQ(list.Value("Match"), "[\"Any\"]");
  const std::string id = JSONArrayParse(list.Value("ID")).at(0);
  EXPECT_EQ(Text({{"Command", "BlacklistEdit"}, {"ID", id}, {"Note", " spam "}}), "Result=Ok");
  EXPECT_EQ(Text({{"Command", "BlacklistGet"}, {"ID", id}}),
            "Result=Ok\r\nID=" + id +
                "\r\nDate=2026-01-02 03:04\r\nPlayer=\r\nIP=10.0.0.*\r\nPC=\r\nMatch=Any\r\n"
                "Note= spam \r\n");
  EXPECT_EQ(Text({{"Command", "BlacklistGet"}, {"ID", "FFFFFFFF"}}),
            "Result=Error\r\nError=Invalid ID");
  EXPECT_EQ(Text({{"Command", "BlacklistDelete"}, {"ID", id}}), "Result=Ok");
  // A second delete of the same ID, like an unknown ID, answers "Invalid ID".
  EXPECT_EQ(Text({{"Command", "BlacklistDelete"}, {"ID", id}}), "Result=Error\r\nError=Invalid ID");
}

}  // namespace
}  // namespace q7::test
