// The console's other commands over the real admin WebSocket: the blacklist,
// the e-mail lists, the system settings, vacuuming, and every command fed
// missing, oversized and wrong-typed fields without harm.
#include <gtest/gtest.h>

#include "accounts/PasswordHash.h"
#include "core/Json.h"
#include "support/ServerTest.h"
#include "support/SqliteShell.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

// Used both in the AdminHash launch setting and in the login in SetUp.
constexpr const char* kPassword = "adm1n";

// One command, its fields, and the exact reply text expected.
struct TCase {
  std::string Command;
  std::vector<std::pair<std::string, std::string>> Fields;
  std::string Message;
};

// Builds the JSON array text for list fields.
std::string Array(std::initializer_list<std::string_view> items) {
  return JSONArray(items, true);
}

class AdminCommandsTest : public TServerTest {
 protected:
  void SetUp() override {
    Launch({std::string("AdminHash=") + kPassword, "SiteName=Admin Room", "AllowDupeIPs=Yes", "AllowDupePCs=Yes"});
    FConsole = std::make_unique<TTestConsole>(FWsPort);
    // Each test gets one console already logged in as the Administrator. A failed login stops the
    // test before its body runs.
    ASSERT_FALSE(FConsole->LogIn("Administrator", kPassword).Empty()) << FConsole->LastMessage();
  }
  std::unique_ptr<TTestConsole> FConsole;
};

TEST_F(AdminCommandsTest, BlacklistEntriesAreAddedEditedAndRemovedLive) {
  TTestConsole& console = *FConsole;
  console.Send("BlacklistInit");
  // A fresh server has no blacklist entries.
  ASSERT_EQ(console.Next("BlacklistInit").Value("ID"), "[]");
  console.Send("BlacklistAction", {{"Action", "AddAccounts"}, {"Accounts", Array({"mallory"})}, {"Note", "spam"}});
  // The BlacklistUpdate packet is read before the summary message.
  TPacket added = console.Next("BlacklistUpdate");
  EXPECT_EQ(added.Value("Action"), "Add");
  EXPECT_EQ(added.Value("Player"), "mallory");
  EXPECT_EQ(added.Value("Note"), "spam");
  // The server-assigned ID is kept for the Edit and Remove below.
  const std::string id = added.Value("ID");
  EXPECT_EQ(console.NextMessage(), "Blacklist entries added: 1");
  console.Send("BlacklistAction", {{"Action", "Edit"}, {"BLID", id}, {"IP", "10.1.*"}});
  EXPECT_EQ(console.Next("BlacklistUpdate").Value("IP"), "10.1.*");
  EXPECT_EQ(console.NextMessage(), "Blacklist entry edited");
  console.Send("BlacklistAction", {{"Action", "Edit"}, {"BLID", "NOPE"}, {"IP", "1"}});
  // An unknown ID is named in quotes and changes nothing.
  EXPECT_EQ(console.NextMessage(), "Blacklist entry not found for ID \"NOPE\"");
  // Remove takes a list of IDs under BLIDs, while Edit takes a single BLID.
  console.Send("BlacklistAction", {{"Action", "Remove"}, {"BLIDs", Array({id})}});
  EXPECT_EQ(console.Next("BlacklistUpdate").Value("Action"), "Del");
  // The entry is gone from Blacklist.db too, not only from the live list.
  EXPECT_EQ(Sql(FServer->Dir(), FServer->DataFolder() + "Blacklist.db", "SELECT COUNT(*) FROM Blacklist;"), "0");
}

TEST_F(AdminCommandsTest, EMailListsAreKeptAndNamesCompareWithoutCase) {
  TTestConsole& console = *FConsole;
  console.Send("EMailListsInit");
  EXPECT_EQ(console.Next("EMailListsInit").Value("Names"), "[]");
  console.Send("EMailListsAction", {{"Action", "Add"}, {"Name", "VIPs"}, {"List", Array({"b@x.org", "a@x.org"})}});
  TPacket update = console.Next("EMailListsUpdate");
  EXPECT_EQ(update.Value("Action"), "Add");
  // Addresses sent as b, a come back sorted as a, b.
  EXPECT_EQ(update.Value("List"), R"(["a@x.org","b@x.org"])");
  console.Send("EMailListsAction", {{"Action", "Add"}, {"Name", "vips"}, {"List", Array({})}});
  // "vips" clashes with "VIPs" because list names compare without case.
  EXPECT_EQ(console.NextMessage(), "Error: EMail list \"vips\" already exists");
  // Only the first list is stored, under the case it was added with.
  EXPECT_EQ(Sql(FServer->Dir(), FServer->DataFolder() + "EMailLists.db", "SELECT Name, List FROM Emails;"),
            R"(VIPs|["a@x.org","b@x.org"])");
  // Sending with nothing to send: nothing sent, said so.
  console.Send("EMailListsSend", {{"Separate", "Yes"}, {"To", ""}, {"Subject", "s"}, {"Body", "b"}});
  EXPECT_EQ(console.NextMessage(), "Emails sent: 0");
}

TEST_F(AdminCommandsTest, SystemSettingsAreShownEditedAndAnnounced) {
  TTestConsole& console = *FConsole;
  console.Send("SystemInit");
  TPacket init = console.Next("SystemInit");
  ASSERT_GT(init.Integer("Count"), 10);
  const std::vector<std::string> keys = JSONArrayParse(init.Value("Key"));
  const std::vector<std::string> values = JSONArrayParse(init.Value("Value"));
  // Keys and values are parallel arrays, so the value sits at the key's index.
  const auto hash = std::find(keys.begin(), keys.end(), "AdminHash");
  ASSERT_NE(hash, keys.end());
  // The admin hash is shown masked.
  EXPECT_EQ(values[hash - keys.begin()], "**********");

  console.Send("SystemEdit", {{"Key", "SiteName"}, {"Value", "Admin Test"}});
  TPacket update = console.Next("SystemUpdate");
  EXPECT_EQ(update.Value("Key"), "SiteName");
  EXPECT_EQ(update.Value("Value"), "Admin Test");
  const struct {
    std::string Key, Value, Message;
  } refusals[] = {
      {"NoSuchSetting", "1", "System setting not found"},
      {"HTTPPort", "1", "This property can only be changed in the service manager"},
      {std::string(5000, 'K'), "1", "System setting not found"},
  };
  for (const auto& r : refusals) {
    console.Send("SystemEdit", {{"Key", r.Key}, {"Value", r.Value}});
    // Only the key's first 20 characters go into a failure report.
    EXPECT_EQ(console.NextMessage(), r.Message) << r.Key.substr(0, 20);
  }
}

TEST_F(AdminCommandsTest, VacuumNamesEachDatabase) {
  TTestConsole& console = *FConsole;
  // Results come in request order, and names compare with case, so "accounts.db" is unknown.
  console.Send("VacuumDatabases", {{"Databases", Array({"Accounts.db", "EMailLists.db", "accounts.db"})}});
  EXPECT_EQ(console.NextMessage(),
            "Accounts.db successfully vacuumed\nEMailLists.db successfully vacuumed\nUnknown database: accounts.db");
  console.Send("VacuumDatabases", {{"Databases", Array({})}});
  EXPECT_EQ(console.NextMessage(), "No databases specified");
}

TEST_F(AdminCommandsTest, HouseBalancesAreShownChangedAndAudited) {
  TTestConsole& console = *FConsole;
  // UpdateBalances answers with the current Master and House values for the chosen books.
  console.Send("HouseAction", {{"Action", "UpdateBalances"}, {"Primary", "Yes"}});
  TPacket before = console.Next("HouseAction");
  ASSERT_FALSE(before.Empty());
  console.Send("HouseAction", {{"Action", "IncMasterBalance"}, {"Amount", "10"}});
  TPacket after = console.Next("HouseAction");
  // Adding 10 raises both values by 10, e.g. Master 100 and House 300 become 110 and 310.
  EXPECT_EQ(std::stod(after.Value("Master")), std::stod(before.Value("Master")) + 10);
  EXPECT_EQ(std::stod(after.Value("House")), std::stod(before.Value("House")) + 10);
  // No Primary was sent with the increment; the reply keeps the "Yes" chosen before.
  EXPECT_EQ(after.Value("Primary"), "Yes");
  console.Send("HouseAction", {{"Action", "UpdateBalances"}, {"Primary", "No"}});
  EXPECT_EQ(console.Next("HouseAction").Value("Primary"), "No");
  const TCase refusals[] = {
      {"HouseAction", {{"Action", "IncMasterBalance"}, {"Amount", "ten"}}, "Amount is invalid: ten"},
      {"HouseAction", {{"Action", "Steal"}}, "Unknown House Action: Steal"},
      {"HouseAction", {{"Action", "LogBalances"}, {"Primary", "No"}}, "Secondary house balances recorded to event log"},
  };
  for (const TCase& c : refusals) {
    console.Send(c.Command, c.Fields);
    EXPECT_EQ(console.NextMessage(), c.Message);
  }
  // The event log is read until the line appears, since writing it may lag the reply.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("EventLog").find("Master2 Account balance is") != std::string::npos;
  }));
}

TEST_F(AdminCommandsTest, PlayerConnectionsAreListedFollowedAndTerminated) {
  TTestConsole& console = *FConsole;
  TTestBrowser first(FWsPort);
  ASSERT_FALSE(first.Open().Empty());
  console.Send("ConnectionsInit");
  TPacket init = console.Next("ConnectionsInit");
  // Only the one browser is connected.
  ASSERT_EQ(init.Integer("Count"), 1);
  EXPECT_EQ(JSONArrayParse(init.Value("Headers")).size(), 12u);
  // The first value of each row is the session ID.
  EXPECT_EQ(JSONArrayParse(init.Value("Values1")).at(0), first.ID());

  TTestBrowser second(FWsPort);
  ASSERT_FALSE(second.Open().Empty());
  TPacket added;
  // Up to five updates are read until one is for the second browser.
  for (int i = 0; i < 5 && added.Value("ID") != second.ID(); ++i) added = console.Next("ConnectionsUpdate");
  ASSERT_EQ(added.Value("ID"), second.ID());
  EXPECT_EQ(added.Value("Action"), "Add");
  EXPECT_EQ(JSONArrayParse(added.Value("Values")).size(), 12u);

  console.Send("ConnectionsTerminate", {{"Connections", Array({second.ID(), "S-NOPE"})}});
  // The unknown ID is reported, and the real one is still terminated.
  EXPECT_EQ(console.NextMessage(), "Session ID not found: S-NOPE\nSessions terminated: 1");
  EXPECT_TRUE(second.Ws().WaitClosed());
  TPacket gone;
  // Up to five updates are read until the row's deletion arrives.
  for (int i = 0; i < 5 && gone.Value("Action") != "Del"; ++i) gone = console.Next("ConnectionsUpdate");
  EXPECT_EQ(gone.Value("ID"), second.ID());
}

// Every command with no fields, oversized fields and fields of the wrong
// JSON type: each is answered or ignored, the console stays connected and
// nothing is created or moved.
TEST_F(AdminCommandsTest, EveryCommandSurvivesMissingOversizedAndWrongTypedFields) {
  TTestConsole& console = *FConsole;
  // Every command is fed the same bad shapes.
  static const char* const kCommands[] = {
      "AccountsInit", "AccountsGrid", "AccountsEditRequest", "AccountsEdit", "AccountsBalance",
      "AccountsCalcTotal", "AccountsLogBalance", "AccountsPermission", "AccountsTicket",
      "AccountsTransactions", "AdminConnectionsInit", "AdminConnectionsMessage",
      "AdminConnectionsTerminate", "AdminRightsInit", "AdminRightsProfiles", "AdminRightsSet",
      "BlacklistInit", "BlacklistAction", "ConnectionsInit", "ConnectionsMessage",
      "ConnectionsSearch", "ConnectionsDebug", "ConnectionsTerminate", "EMailListsInit",
      "EMailListsAction", "EMailListsSend", "ErrorLogInit", "EventLogInit", "HandHistory",
      "HandHistoryExport", "LobbyMessage", "ServerInfo", "StatusUpdate", "SystemInit",
      "SystemEditRequest", "SystemEdit", "SystemEditBrowse", "SystemBrowseStart",
      "SystemBrowseDownload", "SystemColorTheme", "SystemThreads", "VacuumDatabases",
      "HouseAction", "LanguageInit", "LanguageEdit", "LanguageCopy", "LanguageDelete",
      "LanguageExport", "LanguageImport", "RingGamesInit", "RingGamesGrid",
      "RingGamesEditRequest", "RingGamesEdit", "RingGamesView", "RingGamesExport", "RingGamesImport",
      "AccountsDelete", "AccountsImport", "AccountsImportNotes", "AccountsExportNotes",
      "AccountsExport", "AccountsExportEmails", "BlindsExport", "BlindsImport", "PayoutExport",
      "PayoutImport"};
  // Forty field names, each filled with the same shape.
  static const char* const kFields[] = {"Action", "Accounts", "Amount", "Primary", "Fields", "Keys",
                                        "Values", "Account", "Permission", "Ticket", "Connections",
                                        "Connection", "Message", "Profile", "Rights", "Name", "List",
                                        "To", "Key", "Value", "Path", "Hand", "Databases", "Player",
                                        "BLID", "BLIDs", "IDs", "Setting", "Color", "Separate",
                                        "File", "Language", "Source", "Destination", "Tables", "Table",
                                        "Overwrite", "Replace", "Blinds", "Payout"};
  // 60000 / 40 = 1500 characters per field, so one packet carries about 60000 characters of
  // values.
  const std::string big(60000 / std::size(kFields), 'x');
  // Empty means no fields at all. The others are a long text, 101 unclosed brackets, an object, a
  // mixed array and an escaped NUL character.
  const std::vector<std::string> shapes = {"", big, "[" + std::string(100, '[') , R"({"a":1})", "[1,2,{}]",
                                           "[\"\\u0000\"]"};
  for (const char* command : kCommands) {
    for (const std::string& shape : shapes) {
      std::vector<std::pair<std::string, std::string>> fields;
      if (!shape.empty())
        for (const char* field : kFields) fields.emplace_back(field, shape);
      console.Send(command, fields);
    }
    // Numbers and booleans where texts belong.
    console.Ws().SendText(std::string(R"({"Command":")") + command + R"(","SessionID":")" + console.SessionID() +
                          R"(","Action":12,"Accounts":true,"Amount":1e999,"Keys":null,"Values":{}})");
  }
  console.Send("ServerInfo");
  // A ServerInfo reply after the flood shows the console is still connected and answered. The
  // 60-second wait leaves time for the earlier commands.
  ASSERT_FALSE(console.Next("ServerInfo", std::chrono::seconds(60)).Empty());
  // None of the bad input created a player, a blacklist entry or a table.
  EXPECT_EQ(Sql(FServer->Dir(), FServer->DataFolder() + "Accounts.db", "SELECT COUNT(*) FROM Players;"), "0");
  EXPECT_EQ(Sql(FServer->Dir(), FServer->DataFolder() + "Blacklist.db", "SELECT COUNT(*) FROM Blacklist;"), "0");
  EXPECT_EQ(Sql(FServer->Dir(), FServer->DataFolder() + "RingGames.db", "SELECT COUNT(*) FROM Games;"), "0");
  EXPECT_EQ(FServer->TodaysLog("ErrorLog").find("AdminExecute error"), std::string::npos);
  // Every command ran (the last one too).
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    // AccountsExportEmails is the last command in kCommands, so its event line shows the loop ran
    // to the end.
    return FServer->TodaysLog("EventLog").find("AccountsExportEmails from") != std::string::npos;
  }));
}

}  // namespace
}  // namespace q7::test
