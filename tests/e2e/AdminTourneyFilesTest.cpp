// The console's tournament files over the real admin WebSocket: the demo
// sit & go's registrations saved to a file and registered again from it
// (buy-ins charged again), blind schedules and payout structures written
// and read back for the editor, and tables of bad files and requests, each
// answered with its text and changing nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Json.h"
#include "support/ServerTest.h"
#include "support/SqliteShell.h"
#include "support/TempDir.h"
#include "support/TestAccounts.h"
#include "support/TestConsole.h"
#include "tournaments/TrnyPickLists.h"

namespace q7::test {
namespace {

// The administrator password, passed to the server as AdminHash at launch and then used by the
// console to log in during SetUp.
constexpr const char* kPassword = "adm1n";
// The demo tournament's name, used in requests, in expected answers, and as the GameID of every
// saved registrations line.
constexpr const char* kSnG = "Demo Sit & Go 6-max";
// Every registrations file must start with this header line. SavedLine expects it followed by CRLF
// and then the tournament lines, and lines.txt below reuses it so that only the lines after it are
// at fault.
constexpr const char* kRegsHead = R"({"FileType":"TournamentRegistrations","Version":"7.30"})";

using TFields = std::vector<std::pair<std::string, std::string>>;

// One console request, made of a command and its fields, paired with the exact message text
// expected back; Expect runs a list of these.
struct TCase {
  std::string Command;
  TFields Fields;
  std::string Message;
};

// Builds the JSON array text that the console's list fields take, such as Tables and Accounts.
std::string Array(std::initializer_list<std::string_view> items) {
  return JSONArray(items, true);
}

// Fields for a TournamentsAction that saves or loads registrations. The table list names both the
// sit & go and the absent "Nowhere", so a save's answer reports Nowhere as not found before its
// count. Overwrite defaults to Yes so that repeated saves to one file go through.
TFields Regs(const char* action, const std::string& file, bool overwrite = true) {
  return {{"Action", action}, {"Tables", Array({kSnG, "Nowhere"})}, {"File", file},
          {"Overwrite", overwrite ? "Yes" : "No"}};
}

class AdminTourneyFilesTest : public TServerTest {
 protected:
  void SetUp() override {
    // Dana and Eve get 500 each, enough for the buy-in twice over. MakeServer must run before the
    // next line, which uses FServer.
    WriteTestAccounts(MakeServer().DataFolder(), {"Dana", "Eve"}, Amount::FromUnits(500));
    // Poor is written with the function's default balance, which the lines.txt case later shows
    // cannot meet the buy-in.
    WriteTestAccounts(FServer->DataFolder(), {"Poor"});
    // --demo brings up the demo tournaments, the sit & go among them. Duplicate IPs and PCs are
    // allowed because every client in these tests comes from 127.0.0.1.
    Launch({std::string("AdminHash=") + kPassword, "SiteName=Files Room", "AllowDupeIPs=Yes",
            "AllowDupePCs=Yes"},
           {"--demo"});
    FConsole = std::make_unique<TTestConsole>(FWsPort);
    // An empty answer means the login failed; the console's last message is printed to show why.
    ASSERT_FALSE(FConsole->LogIn("Administrator", kPassword).Empty()) << FConsole->LastMessage();
    // The file commands read and write here. Every file name in these tests is relative to this
    // folder, and names that lead out of it are refused.
    FFolder = FServer->DataFolder() + "Export/";
    // Created up front so the tests can copy and write files here before the server has made the
    // folder itself.
    std::filesystem::create_directories(FFolder);
  }
  // Sends one console command and returns the next message. It waits up to 20 seconds because
  // tournament work runs on other threads.
  std::string Ask(const std::string& command, const TFields& fields) {
    FConsole->Send(command, fields);
    return FConsole->NextMessage(std::chrono::seconds(20));
  }
  void Expect(const std::vector<TCase>& cases) {
    // A failing row prints its command so it can be found in the table.
    for (const TCase& c : cases) EXPECT_EQ(Ask(c.Command, c.Fields), c.Message) << c.Command;
  }
  // Reads the balance straight from Accounts.db through the sqlite shell. The result is text, so
  // callers compare it with strings such as "500" or "390".
  std::string Balance(const std::string& player) {
    return Sql(FServer->Dir(), FServer->DataFolder() + "Accounts.db",
               "SELECT Balance FROM Players WHERE Player = '" + player + "';");
  }
  // Saves the sit & go's registrations until the file holds `line` (the
  // waiting list changes on the tournament's own thread).
  bool SavedLine(const std::string& line, const std::string& report) {
    // Repeats the save until both the report and the file's content match. A save that reports
    // something else, or writes an older list, returns false so WaitFor tries again.
    return TServerProcess::WaitFor([&] {
      if (Ask("TournamentsAction", Regs("SaveRegs", "regs.txt")) != report) return false;
      // With an empty `line`, the file is expected to hold just the header and CRLF.
      return ReadFile(FFolder + "regs.txt") == std::string(kRegsHead) + "\r\n" + line;
    });
  }
  std::unique_ptr<TTestConsole> FConsole;
  std::string FFolder;
};

TEST_F(AdminTourneyFilesTest, RegistrationsGoToAFileAndAreRegisteredAgainFromIt) {
  std::string last;
  // The game server comes up just after the process reports it runs.
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    // Registers both accounts in one request. It is retried until both are reported, since
    // attempts made while the game server is still starting answer otherwise.
    last = Ask("TournamentsRegister", {{"Tournament", kSnG}, {"Accounts", Array({"Dana", "Eve"})}});
    return last == "Players registered: 2";
  })) << last;
  // The one line expected for the sit & go: its name as GameID, the players in the order they
  // registered, and a closing CRLF.
  const std::string line =
      std::string(R"({"GameID":")") + kSnG + R"(","Registrations":["Dana","Eve"]})" + "\r\n";
  // Only the sit & go is saved; the unknown Nowhere is reported but does not stop the save.
  ASSERT_TRUE(SavedLine(line, "Tournament not found: Nowhere\n"
                              "Tournaments with registrations saved: 1"));
  // regs.txt now exists, so a save with Overwrite=No is refused and the file keeps its content.
  EXPECT_EQ(Ask("TournamentsAction", Regs("SaveRegs", "regs.txt", false)),
            "You did not give permission to overwrite existing file");

  // Both leave (refunded), then come back from the file, paying again.
  EXPECT_EQ(Ask("TournamentsUnregister", {{"Table", kSnG}, {"Players", Array({"Dana", "Eve"})}}),
            std::string("Dana has been queued for removal from ") + kSnG +
                "\nEve has been queued for removal from " + kSnG);
  // Eve's refund back to 500 shows the queued removals were carried out.
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return Balance("Eve") == "500"; }));
  // Keeps the two-player file under a second name, because the next save overwrites regs.txt with
  // an empty list.
  std::filesystem::copy_file(FFolder + "regs.txt", FFolder + "saved.txt");
  // A header-only file and "saved: 0" confirm the waiting list is empty before the reload.
  ASSERT_TRUE(SavedLine("", "Tournament not found: Nowhere\nTournaments with registrations saved: 0"));
  // Loading the kept file registers both players again in one tournament.
  EXPECT_EQ(Ask("TournamentsAction", Regs("LoadRegs", "saved.txt")),
            "Tournaments affected: 1\nTotal registrations: 2");
  // 500 falls to 390 for each player: the reload charged the 110 buy-in again.
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return Balance("Dana") == "390" && Balance("Eve") == "390"; }));
  // After the reload, the tournament's list saves to the same line as before.
  ASSERT_TRUE(SavedLine(line, "Tournament not found: Nowhere\n"
                              "Tournaments with registrations saved: 1"));
  // Loading the same file a second time registers nobody. Each duplicate is named and both totals
  // stay 0.
  EXPECT_EQ(Ask("TournamentsAction", Regs("LoadRegs", "saved.txt")),
            "Player already registered: Dana\nPlayer already registered: Eve\n"
            "Tournaments affected: 0\nTotal registrations: 0");

  // Bad files: each refused or reported line by line, nobody registered.
  WriteFile(FFolder + "text.txt", "registrations\r\nDana\r\n");
  // A file is refused as a whole without the right FileType header: plain text, another file type,
  // and an empty file all get the same text.
  WriteFile(FFolder + "accounts.txt", R"({"FileType":"AccountSettings","Version":"7.30"})");
  WriteFile(FFolder + "empty.txt", "");
  // old.db is created so that the SaveRegs case below meets the .db rule rather than a file that
  // does not exist.
  WriteFile(FFolder + "old.db", "x");
  WriteFile(FFolder + "lines.txt",
            std::string(kRegsHead) + "\r\n" +
                R"({"GameID":"Nowhere","Registrations":["Dana"]})" + "\r\n" +
                "not json\r\n\r\n" +
                R"({"GameID":")" + kSnG + R"(","Registrations":["Ghost","Poor"]})" + "\r\n" +
                R"({"GameID":")" + kSnG + R"(","Registrations":"Poor"})" + "\r\n");
  // Names that lead out of the folder, and empty names, are refused before anything is read. The
  // 300-character name comes back cut to 255 characters, even though that row sends neither Tables
  // nor Overwrite.
  Expect({
      {"TournamentsAction", Regs("LoadRegs", "text.txt"), "Invalid tournament registrations file"},
      {"TournamentsAction", Regs("LoadRegs", "accounts.txt"), "Invalid tournament registrations file"},
      {"TournamentsAction", Regs("LoadRegs", "empty.txt"), "Invalid tournament registrations file"},
      {"TournamentsAction", Regs("LoadRegs", "missing.txt"), "Error loading missing.txt"},
      {"TournamentsAction", Regs("LoadRegs", "../Accounts.db"), "Invalid file name: ../Accounts.db"},
      {"TournamentsAction", Regs("LoadRegs", ""), "Invalid file name: "},
      {"TournamentsAction", Regs("SaveRegs", "old.db"), "Cannot overwrite database (.db) files"},
      {"TournamentsAction", Regs("LoadRegs", "lines.txt"),
       "Tournament not found: Nowhere\nInvalid line 3\nPlayer account not found: Ghost\n"
       "Player cannot meet the buy-in requirement: Poor\nInvalid line 6\n"
       "Tournaments affected: 0\nTotal registrations: 0"},
      {"TournamentsAction", {{"Action", "LoadRegs"}, {"File", std::string(300, 'f')}},
       "Invalid file name: " + std::string(255, 'f')},
  });
  // Dana's balance is still 390, so none of the bad files charged her.
  EXPECT_EQ(Balance("Dana"), "390");
}

TEST_F(AdminTourneyFilesTest, BlindsAndPayoutsRoundTripThroughFiles) {
  // The blinds are sent with spaces around them. kTrnyDefaultPayout is the default payout text
  // from TrnyPickLists.
  Expect({
      {"BlindsExport", {{"File", "blinds.txt"}, {"Blinds", " 10/20/0,15/30/5 "}}, "Blinds saved to blinds.txt"},
      {"PayoutExport", {{"File", "payout.txt"}, {"Payout", kTrnyDefaultPayout}}, "Payouts saved to payout.txt"},
  });
  // The export trims the spaces and writes each level on its own CRLF-ended line.
  EXPECT_EQ(ReadFile(FFolder + "blinds.txt"), "10/20/0\r\n15/30/5\r\n");
  const std::string payoutFile = ReadFile(FFolder + "payout.txt");
  // The text before the first CRLF that is followed by "5" must be exactly this line. So the first
  // range is written with two decimals, and the next line starts with 5.
  EXPECT_EQ(payoutFile.substr(0, payoutFile.find("\r\n5")), "2-4, 100.00");
  // The payout file holds eleven line ends in all.
  EXPECT_EQ(std::count(payoutFile.begin(), payoutFile.end(), '\n'), 11);

  // An import answers with two packets: first one carrying the data, then a message.
  FConsole->Send("BlindsImport", {{"File", "blinds.txt"}});
  // The imported schedule comes back joined with ", ", not split into the file's lines.
  EXPECT_EQ(FConsole->Next("BlindsImport").Value("Blinds"), "10/20/0, 15/30/5");
  EXPECT_EQ(FConsole->NextMessage(), "Blinds loaded from blinds.txt");
  FConsole->Send("PayoutImport", {{"File", "payout.txt"}});
  // The payout round trip returns exactly the default text that was exported.
  EXPECT_EQ(FConsole->Next("PayoutImport").Value("Payout"), kTrnyDefaultPayout);
  EXPECT_EQ(FConsole->NextMessage(), "Payouts loaded from payout.txt");

  // A file written by hand: a byte-order mark, blank lines, spaces and
  // several levels on one line.
  WriteFile(FFolder + "hand.txt", "\xEF\xBB\xBF 10/20/0 \r\n\r\n15/30/0,  20/40/0\n");
  FConsole->Send("BlindsImport", {{"File", "hand.txt"}});
  EXPECT_EQ(FConsole->Next("BlindsImport").Value("Blinds"), "10/20/0, 15/30/0, 20/40/0");
  EXPECT_EQ(FConsole->NextMessage(), "Blinds loaded from hand.txt");

  WriteFile(FFolder + "empty.txt", "");
  // A JSON header of another file type is not a payout structure.
  WriteFile(FFolder + "json.txt", R"({"FileType":"TournamentSettings","Version":"7.30"})");
  // Each importer refuses the other's file. Without an Overwrite field, an existing file is not
  // replaced. A level with two numbers, an absent Blinds field, a payout range without its share,
  // and a payout sent as a JSON array are all invalid.
  Expect({
      {"BlindsImport", {{"File", "payout.txt"}}, "payout.txt is not a valid blinds schedule file"},
      {"PayoutImport", {{"File", "blinds.txt"}}, "blinds.txt is not a valid payout structure file"},
      {"BlindsImport", {{"File", "empty.txt"}}, "empty.txt is not a valid blinds schedule file"},
      {"PayoutImport", {{"File", "json.txt"}}, "json.txt is not a valid payout structure file"},
      {"PayoutImport", {{"File", "missing.txt"}}, "Error loading missing.txt"},
      {"BlindsImport", {}, "Invalid file name: "},
      {"BlindsImport", {{"File", "/etc/passwd"}}, "Invalid file name: /etc/passwd"},
      {"BlindsExport", {{"File", "blinds.txt"}, {"Blinds", "10/20/0"}},
       "You did not give permission to overwrite existing file"},
      {"BlindsExport", {{"File", "x.txt"}, {"Blinds", "10/20"}}, "The blinds schedule is not valid"},
      {"BlindsExport", {{"File", "x.txt"}}, "The blinds schedule is not valid"},
      {"PayoutExport", {{"File", "x.txt"}, {"Payout", "2-4"}}, "The payout structure is not valid"},
      {"PayoutExport", {{"File", "x.txt"}, {"Payout", Array({"2-4, 100"})}}, "The payout structure is not valid"},
      {"PayoutExport", {{"File", "../x.txt"}, {"Payout", "2-4, 100"}}, "Invalid file name: ../x.txt"},
  });
  // None of the refused exports created x.txt.
  EXPECT_FALSE(std::filesystem::exists(FFolder + "x.txt"));
  // The refused overwrite left blinds.txt as it was first written.
  EXPECT_EQ(ReadFile(FFolder + "blinds.txt"), "10/20/0\r\n15/30/5\r\n");
}

TEST_F(AdminTourneyFilesTest, AConsoleWithoutTheRightsIsRefused) {
  // The Clerk profile gets only Read on tournament actions.
  EXPECT_EQ(Ask("AdminRightsSet", {{"Profile", "Clerk"}, {"Rights", R"({"trnyActionButton":"Read"})"}}),
            "Profile saved: Clerk");
  // The clerk account is created from the administrator's console; the login below uses the
  // password "pw".
  ASSERT_TRUE(FConsole->AddAccount("clerk", "Clerk")) << FConsole->LastMessage();
  // A valid header-only file, so that the load is refused for lack of rights rather than a bad
  // file.
  WriteFile(FFolder + "regs.txt", std::string(kRegsHead) + "\r\n");
  TTestConsole clerk(FWsPort);
  ASSERT_FALSE(clerk.LogIn("clerk", "pw").Empty()) << clerk.LastMessage();
  // Read rights refuse both loading and saving registrations. The blinds and payout exports, which
  // the profile does not name, are refused with their own texts.
  const std::vector<TCase> refusals = {
      {"TournamentsAction", Regs("LoadRegs", "regs.txt"), "You do not have write access to tournament actions"},
      {"TournamentsAction", Regs("SaveRegs", "regs.txt"), "You do not have write access to tournament actions"},
      {"BlindsExport", {{"File", "b.txt"}, {"Blinds", "10/20/0"}}, "You do not have access to the blinds schedule"},
      {"PayoutExport", {{"File", "p.txt"}, {"Payout", "2-4, 100"}}, "You do not have access to the payout structure"},
  };
  for (const TCase& c : refusals) {
    clerk.Send(c.Command, c.Fields);
    EXPECT_EQ(clerk.NextMessage(std::chrono::seconds(20)), c.Message) << c.Command;
  }
  // The refused blinds export wrote no file.
  EXPECT_FALSE(std::filesystem::exists(FFolder + "b.txt"));
}

}  // namespace
}  // namespace q7::test
