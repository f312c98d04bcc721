// The account commands over the real admin WebSocket: creating and editing
// accounts, balance changes that move the house books by the same amount,
// a second console that follows every change, deletion, import and the
// notes files, a profile without a right refused with the feature's
// message, and bad input that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/PasswordHash.h"
#include "core/Json.h"
#include "support/ServerTest.h"
#include "support/SqliteShell.h"
#include "support/TempDir.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

// The same text goes into the AdminHash launch setting and into every Administrator login below,
// so the two uses must stay equal.
constexpr const char* kPassword = "adm1n";

// One command and the message it must answer.
struct TCase {
  // Admin command name, sent as the packet's Command.
  std::string Command;
  // Field name and value pairs sent with the command, in this order; list fields hold the JSON
  // array text built by Array.
  std::vector<std::pair<std::string, std::string>> Fields;
  // Exact text NextMessage must return; a reply with several lines joins them with "\n".
  std::string Message;
};

// Turns the given strings into the JSON array text that fields such as Accounts, Keys and Values
// carry.
std::string Array(std::initializer_list<std::string_view> items) {
  return JSONArray(items, true);
}

// gtest calls SetUp before each test, so every test starts from a freshly launched server.
class AdminAccountsTest : public TServerTest {
 protected:
  // Every new account starts with BalanceStarting=50. That is why tests wait for a Balance of "50"
  // and expect the master account to move by 50 on delete and import.
  void SetUp() override { Launch({std::string("AdminHash=") + kPassword, "BalanceStarting=50"}); }

  // Logs a console in as the Administrator.
  std::unique_ptr<TTestConsole> Admin() {
    auto console = std::make_unique<TTestConsole>(FWsPort);
    // EXPECT rather than ASSERT because gtest's fatal assertions need a void function. A failed
    // login is reported, the console is still returned, and later steps then fail on their own.
    EXPECT_FALSE(console->LogIn("Administrator", kPassword).Empty()) << console->LastMessage();
    return console;
  }
  // The stored value of a house row or of a player's column, once written.
  std::string House(const std::string& row) {
    // Reads the Value column of one House row from Accounts.db in the server's data folder. The
    // tests compare the result as text or through std::stod.
    return Sql(FServer->Dir(), FServer->DataFolder() + "Accounts.db",
               "SELECT Value FROM House WHERE Name = '" + row + "';");
  }
  // Same lookup for one column of a Players row. A player with no row gives an empty string, which
  // the deletion and "nothing created" checks rely on.
  std::string PlayerColumn(const std::string& player, const std::string& column) {
    return Sql(FServer->Dir(), FServer->DataFolder() + "Accounts.db",
               "SELECT " + column + " FROM Players WHERE Player = '" + player + "';");
  }
  // ASSERT_TRUE is usable here because the helper returns void, but a fatal failure only leaves
  // this helper and the calling test keeps running. The tests rely on AddAccount giving each
  // account the password "pw" and the e-mail "<name>@example.com", as their later logins and Email
  // checks show.
  void CreateAccount(TTestConsole& console, const std::string& name, const std::string& profile = "") {
    ASSERT_TRUE(console.AddAccount(name, profile)) << console.LastMessage();
  }
};

TEST_F(AdminAccountsTest, ABalanceEditMovesTheHouseBooksAndASecondConsoleSeesIt) {
  auto admin = Admin();
  // The second console is another administrator: a player account whose
  // profile reads the accounts of every creator, but not their e-mail.
  admin->Send("AdminRightsSet",
              {{"Profile", "Viewer"},
               {"Rights", R"({"acctNonCreator":"Read","acctPlayer":"Read","acctBalance":"Read"})"}});
  // The profile must exist before an account is created with it.
  EXPECT_EQ(admin->NextMessage(), "Profile saved: Viewer");
  CreateAccount(*admin, "watch", "Viewer");
  TTestConsole watcherConsole(FWsPort);
  TTestConsole* watcher = &watcherConsole;
  // "pw" is the password CreateAccount gives each account.
  ASSERT_FALSE(watcher->LogIn("watch", "pw").Empty()) << watcher->LastMessage();
  watcher->Send("AccountsInit");
  // Only watch exists yet, so the count is 1.
  ASSERT_EQ(watcher->Next("AccountsInit").Integer("Count"), 1);

  admin->Send("AccountsInit");
  TPacket grid = admin->Next("AccountsInit");
  ASSERT_FALSE(grid.Empty());
  EXPECT_EQ(grid.Integer("Count"), 1);
  const std::vector<std::string> fields = JSONArrayParse(grid.Value("Fields"));
  ASSERT_FALSE(fields.empty());
  // The grid's first column is the player name.
  EXPECT_EQ(fields[0], "Player");

  CreateAccount(*admin, "alice");
  // The first row update for alice (watch's own rows may come first).
  TPacket added;
  // Reads at most five AccountsUpdate packets, starting from an empty packet so Next runs at least
  // once, and stops at the first one whose ID is alice.
  for (int i = 0; i < 5 && added.Value("ID") != "alice"; ++i) added = watcher->Next("AccountsUpdate");
  ASSERT_FALSE(added.Empty());
  EXPECT_EQ(added.Value("Action"), "Add");
  EXPECT_EQ(JSONObjectParse(added.Value("Values")).Value("Player"), "alice");
  // 50 comes from BalanceStarting.
  EXPECT_EQ(JSONObjectParse(added.Value("Values")).Value("Balance"), "50");
  // Viewer has no acctEmail right, so the hidden column is sent as "?".
  EXPECT_EQ(JSONObjectParse(added.Value("Values")).Value("Email"), "?");

  // Waits until the row is stored, so the master reading below is taken after the account's
  // creation has been booked.
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("alice", "Balance") == "50"; }));
  const std::string masterBefore = House("MasterAccount");
  // Inc adds 125.5 to alice's 50, giving 175.5, which is stored with two decimals as "175.50".
  admin->Send("AccountsBalance", {{"Accounts", Array({"alice"})}, {"Action", "Inc"}, {"Primary", "Yes"}, {"Amount", "125.5"}});
  EXPECT_EQ(admin->NextMessage(), "Accounts updated: 1");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("alice", "Balance") == "175.50"; }))
      << PlayerColumn("alice", "Balance");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return House("MasterAccount") != masterBefore; }));
  // The master drops by exactly the 125.5 that alice gained.
  EXPECT_EQ(std::stod(House("MasterAccount")), std::stod(masterBefore) - 125.5);

  TPacket changed;
  // Earlier updates for alice may carry older values, so up to five packets are read until one
  // shows the new balance.
  for (int i = 0; i < 5 && JSONObjectParse(changed.Value("Values")).Value("Balance") != "175.50"; ++i)
    changed = watcher->Next("AccountsUpdate");
  // "Ref" marks a refresh of an existing row, unlike the "Add" above.
  EXPECT_EQ(changed.Value("Action"), "Ref");
  EXPECT_EQ(JSONObjectParse(changed.Value("Values")).Value("Balance"), "175.50");

  // Set books the net change: 175.50 -> 20 gives the master 155.50 back.
  const std::string masterMid = House("MasterAccount");
  admin->Send("AccountsBalance", {{"Accounts", Array({"alice"})}, {"Action", "Set"}, {"Primary", "Yes"}, {"Amount", "20"}});
  EXPECT_EQ(admin->NextMessage(), "Accounts updated: 1");
  // Waits for the stored master to change before comparing, because the write comes after the
  // reply.
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return House("MasterAccount") != masterMid; }));
  EXPECT_EQ(std::stod(House("MasterAccount")), std::stod(masterMid) + 155.5);
}

TEST_F(AdminAccountsTest, BadInputIsRefusedWithItsMessageAndChangesNothing) {
  auto admin = Admin();
  CreateAccount(*admin, "bob");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("bob", "Balance") == "50"; }));
  const std::string bob = Array({"bob"});
  // Each case must be refused with exactly this text. A missing Amount echoes as empty, negative
  // amounts are refused, an unknown account still sends the update count 0 on a second line, and
  // an Add without an acctPasswordHash key is refused first. An Add with two keys and one value is
  // also refused. The 5000-digit amount is echoed cut to its first 40 digits.
  const std::vector<TCase> cases = {
      {"AccountsBalance", {{"Accounts", bob}, {"Action", "Inc"}, {"Amount", "abc"}}, "Amount is invalid: abc"},
      {"AccountsBalance", {{"Accounts", bob}, {"Action", "Inc"}}, "Amount is invalid: "},
      {"AccountsBalance", {{"Accounts", bob}, {"Action", "Inc"}, {"Amount", "-5"}}, "Amount is invalid: -5"},
      {"AccountsBalance", {{"Accounts", bob}, {"Action", "Steal"}, {"Amount", "5"}}, "Unknown action: Steal"},
      {"AccountsBalance", {{"Accounts", Array({"nobody"})}, {"Action", "Inc"}, {"Amount", "5"}},
       "Unknown account: nobody\nAccounts updated: 0"},
      {"AccountsEdit", {{"Action", "Add"}, {"Keys", Array({"acctPlayer"})}, {"Values", Array({"carol"})}},
       "No password specified"},
      {"AccountsEdit", {{"Action", "Add"}, {"Keys", Array({"acctPlayer", "acctEmail"})}, {"Values", Array({"carol"})}},
       "Keys and values do not match"},
      {"AccountsEdit",
       {{"Action", "Add"},
        {"Keys", Array({"acctPlayer", "acctPasswordHash", "acctEmail"})},
        {"Values", Array({"bob", PasswordHashWithSalt("pw", "0A1B2C3D"), "x@example.com"})}},
       "Player bob already exists"},
      {"AccountsEdit", {{"Action", "Edit"}, {"Accounts", Array({"bob"})}, {"Keys", Array({"acctEmail"})}, {"Values", Array({"no-at-sign"})}},
       "Email address is invalid or incomplete"},
      {"AccountsEdit", {{"Action", "Edit"}, {"Accounts", Array({"ghost"})}, {"Keys", Array({})}, {"Values", Array({})}},
       "Error locating account data for ghost"},
      {"AccountsEditRequest", {{"Action", "Bogus"}}, "Unknown action: Bogus"},
      {"AccountsEditRequest", {{"Action", "Edit"}, {"Accounts", Array({"ghost"})}}, "Account not found: ghost"},
      {"AccountsPermission", {{"Action", "Add"}, {"Permission", "VIP, bad token"}, {"Accounts", bob}},
       "Permission token \"bad token\" is invalid (15 alphanumeric characters max)"},
      {"AccountsTicket", {{"Action", "Set"}, {"Ticket", "ok,toolongtokenxxxxx"}, {"Accounts", bob}},
       "Ticket token is invalid: toolongtokenxxxxx"},
      {"AccountsBalance", {{"Accounts", bob}, {"Action", "Inc"}, {"Amount", std::string(5000, '9')}},
       "Amount is invalid: " + std::string(40, '9')},
  };
  // Replies are matched in order, so every case must produce exactly one message, or all the cases
  // after it will compare against the wrong one.
  for (const TCase& c : cases) {
    admin->Send(c.Command, c.Fields);
    EXPECT_EQ(admin->NextMessage(), c.Message) << c.Command;
  }
  // Nothing moved.
  admin->Send("AccountsPermission", {{"Action", "Find"}, {"Permission", "VIP"}, {"Accounts", bob}});
  // The refused Add named VIP along with a bad token, and VIP still reaches nobody, so one bad
  // token refuses the whole list.
  EXPECT_EQ(admin->Next("AccountsPermission").Value("Accounts"), "[]");
  EXPECT_EQ(PlayerColumn("bob", "Balance"), "50");
  EXPECT_EQ(PlayerColumn("bob", "Email"), "bob@example.com");
  // carol was never created, so the query finds no row.
  EXPECT_EQ(PlayerColumn("carol", "Player"), "");
}

TEST_F(AdminAccountsTest, DeletingReturnsTheBalanceAndAnExportImportsBack) {
  auto admin = Admin();
  CreateAccount(*admin, "erin");
  CreateAccount(*admin, "fay");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("fay", "Balance") == "50"; }));
  const std::string master = House("MasterAccount");
  // Mixed list: ghost is reported on its own line, erin is still deleted, and the count covers
  // only real deletions.
  admin->Send("AccountsDelete", {{"Accounts", Array({"erin", "ghost"})}});
  EXPECT_EQ(admin->NextMessage(), "ghost account not found (delete failed)\nAccount deleted: 1");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("erin", "Player").empty(); }));
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return House("MasterAccount") != master; }));
  // Deleting erin returns her 50 to the master.
  EXPECT_EQ(std::stod(House("MasterAccount")), std::stod(master) + 50);

  // The file name is resolved inside the server's Export folder, the same folder the notes test
  // writes into.
  admin->Send("AccountsExport", {{"File", "fay.txt"}, {"Accounts", Array({"fay"})}});
  EXPECT_EQ(admin->NextMessage(), "Accounts exported: 1");
  admin->Send("AccountsDelete", {{"Accounts", Array({"fay"})}});
  EXPECT_EQ(admin->NextMessage(), "Account deleted: 1");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("fay", "Player").empty(); }));
  const std::string beforeImport = House("MasterAccount");
  admin->Send("AccountsImport", {{"File", "fay.txt"}});
  EXPECT_EQ(admin->NextMessage(), "Accounts imported: 1");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("fay", "Balance") == "50"; }));
  EXPECT_EQ(PlayerColumn("fay", "Email"), "fay@example.com");
  EXPECT_EQ(PlayerColumn("fay", "Creator"), "Administrator");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return House("MasterAccount") != beforeImport; }));
  // Importing recreates fay with her exported balance of 50, and the master pays that 50 out
  // again.
  EXPECT_EQ(std::stod(House("MasterAccount")), std::stod(beforeImport) - 50);
  admin->Send("AccountsImport", {{"File", "fay.txt"}});
  // The same file a second time is refused per account because fay now exists, so nothing is
  // imported.
  EXPECT_EQ(admin->NextMessage(), "Error importing \"fay\": Account already exists\nAccounts imported: 0");
}

TEST_F(AdminAccountsTest, NotesAreImportedCheckedAndExportedStillScrambled) {
  auto admin = Admin();
  CreateAccount(*admin, "gus");
  // Import and export file names given to the server are read and written in this folder.
  const std::string folder = FServer->DataFolder() + "Export/";
  std::filesystem::create_directories(folder);
  // Lines end in "\r\n". The first gus line has one entry in each array. The second gus line
  // claims Count 2 while its arrays hold 1 or 0 entries. nobody has no account.
  WriteFile(folder + "notes.txt",
            "{\"FileType\":\"AccountNotes\",\"Version\":\"7.30\",\"Encrypted\":\"No\"}\r\n"
            "{\"Player\":\"gus\",\"Count\":1,\"Label\":[\"Fish\"],\"Subject\":[\"bob\"],\"Color\":[\"2\"],"
            "\"Chat\":[\"Yes\"],\"Note\":[\"calls too much\"]}\r\n"
            "{\"Player\":\"gus\",\"Count\":2,\"Subject\":[\"x\"],\"Color\":[],\"Chat\":[],\"Note\":[]}\r\n"
            "{\"Player\":\"nobody\",\"Count\":0,\"Subject\":[],\"Color\":[],\"Chat\":[],\"Note\":[]}\r\n");
  admin->Send("AccountsImportNotes", {{"File", "notes.txt"}});
  // Only the first gus line is stored, so one account is affected.
  EXPECT_EQ(admin->NextMessage(),
            "Error importing notes for \"gus\": Array count mismatch\n"
            "Error importing notes for \"nobody\": Account not found\nAccounts affected: 1");
  admin->Send("AccountsImport", {{"File", "notes.txt"}});
  // The notes file is refused by the account importer because of its FileType.
  EXPECT_EQ(admin->NextMessage(), "Invalid account settings import file");
  // The notes reach the file after the player data's writer: ask until then.
  std::string exported;
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    admin->Send("AccountsExportNotes", {{"File", "out.txt"}, {"Overwrite", "Yes"}, {"Accounts", Array({"gus"})}});
    if (admin->NextMessage() != "Accounts exported: 1") return false;
    exported = ReadFile(folder + "out.txt");
    return exported.find(R"("Subject":["bob"])") != std::string::npos;
  }));
  // The header now says Encrypted "Yes" though the imported file said "No".
  EXPECT_EQ(exported.substr(0, exported.find("\r\n")),
            R"({"FileType":"AccountNotes","Version":"7.30","Encrypted":"Yes"})");
  // Label is padded to ten entries with empty strings.
  EXPECT_NE(exported.find(R"("Label":["Fish","","","","","","","","",""])"), std::string::npos);
  // The note text no longer appears in clear.
  EXPECT_EQ(exported.find("calls too much"), std::string::npos);
  // Back in from the scrambled file: stored as they are, not scrambled twice.
  admin->Send("AccountsImportNotes", {{"File", "out.txt"}, {"Replace", "Yes"}});
  // Replace "Yes" overwrites gus's existing notes with the scrambled ones.
  EXPECT_EQ(admin->NextMessage(), "Accounts affected: 1");
  std::string again;
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    admin->Send("AccountsExportNotes", {{"File", "again.txt"}, {"Overwrite", "Yes"}, {"Accounts", Array({"gus"})}});
    if (admin->NextMessage() != "Accounts exported: 1") return false;
    again = ReadFile(folder + "again.txt");
    // Whole-file equality with the first export shows the scrambled notes were stored as read.
    return again == exported;
  })) << again;
}

TEST_F(AdminAccountsTest, AProfileWithoutARightIsRefusedWithTheFeaturesMessage) {
  auto admin = Admin();
  // Support may only read the Edit button and player names. It has no write right and no right to
  // other creators' accounts.
  admin->Send("AdminRightsSet", {{"Profile", "Support"},
                                 {"Rights", R"({"acctEditButton":"Read","acctPlayer":"Read"})"}});
  EXPECT_EQ(admin->NextMessage(), "Profile saved: Support");
  CreateAccount(*admin, "helper", "Support");
  // dave is created by the Administrator, not by helper.
  CreateAccount(*admin, "dave");
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return PlayerColumn("dave", "Balance") == "50"; }));

  TTestConsole support(FWsPort);
  TPacket login = support.LogIn("helper", "pw");
  ASSERT_FALSE(login.Empty()) << support.LastMessage();
  EXPECT_EQ(login.Value("UserName"), "helper");
  // The wording differs by command: feature names for most commands, the right's key for balances,
  // and separate texts for the blacklist, rights profiles and system properties.
  const std::vector<TCase> refusals = {
      {"AccountsEdit", {{"Action", "Edit"}, {"Accounts", Array({"dave"})}, {"Keys", Array({"acctEmail"})}, {"Values", Array({"d@x.org"})}},
       "You do not have write access to the Edit feature"},
      {"AccountsBalance", {{"Accounts", Array({"dave"})}, {"Action", "Set"}, {"Amount", "1"}},
       "You do not have write access to this feature (acctBalance)"},
      {"AccountsEditRequest", {{"Action", "Add"}}, "You do not have access rights to the Add feature"},
      {"RingGamesEditRequest", {{"Action", "Clone"}, {"Table", "Oak"}}, "You do not have access rights to the Clone feature"},
      {"RingGamesEdit", {{"Action", "Add"}, {"Keys", Array({"GameID"})}, {"Values", Array({"Oak"})}},
       "You do not have write access to the Add feature"},
      {"RingGamesImport", {{"File", "rings.txt"}}, "You do not have write access to the Import feature"},
      {"ServerStop", {}, "You do not have write access to the Stop feature"},
      {"VacuumDatabases", {{"Databases", Array({"Accounts.db"})}}, "You do not have write access to the Vacuum feature"},
      {"BlacklistInit", {}, "You do not have access to the blacklist"},
      {"AdminRightsSet", {{"Profile", "Support"}, {"Rights", "{}"}}, "You do not have write access to admin rights profiles"},
      {"SystemEdit", {{"Key", "SiteName"}, {"Value", "Mine"}}, "You do not have read or write access to this property"},
  };
  for (const auto& refusal : refusals) {
    support.Send(refusal.Command, refusal.Fields);
    EXPECT_EQ(support.NextMessage(), refusal.Message) << refusal.Command;
  }
  // What the profile may read it sees; the rest is "?" (dave is not his).
  support.Send("AccountsInit");
  TPacket grid = support.Next("AccountsInit");
  // helper lacks acctNonCreator and created no account he can see, so the grid is empty.
  EXPECT_EQ(grid.Integer("Count"), 0);
  // The refused edit and balance set left dave's stored row as it was.
  EXPECT_EQ(PlayerColumn("dave", "Email"), "dave@example.com");
  EXPECT_EQ(PlayerColumn("dave", "Balance"), "50");
}

}  // namespace
}  // namespace q7::test
