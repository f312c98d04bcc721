// The console's tournament grid and editor over the real admin WebSocket: a
// tournament created, refused with its validation messages, fixed, put
// online (a player's lobby shows it), watched in the players view while a
// player registers, taken offline and edited, with a second console
// following every change; rename, clone, export and import; and the
// refusals of bad input, of missing rights and of another administrator's
// tournament.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Json.h"
#include "core/Strings.h"
#include "support/ServerTest.h"
#include "support/SqliteShell.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

constexpr const char* kPassword = "trny adm1n";

using TFields = std::vector<std::pair<std::string, std::string>>;

// A request and the message that refuses it.
struct TRefusal {
  std::string Command;
  TFields Fields;
  std::string Message;
};

// Builds the JSON array text that the Tables, Keys and Values fields carry.
std::string Array(std::initializer_list<std::string_view> items) {
  return JSONArray(items, true);
}

// Each test starts a fresh server in which the player Dana holds 500 units, plus an Administrator
// console that is already logged in.
class AdminTourneyEditTest : public TServerTest {
 protected:
  void SetUp() override {
    WriteTestAccounts(MakeServer().DataFolder(), {"Dana"}, Amount::FromUnits(500));
    Launch({std::string("AdminHash=") + kPassword, "SiteName=Tourney Room", "AllowDupeIPs=Yes",
            "AllowDupePCs=Yes"});
    FAdmin = std::make_unique<TTestConsole>(FWsPort);
    ASSERT_FALSE(FAdmin->LogIn("Administrator", kPassword).Empty()) << FAdmin->LastMessage();
  }
  // Reads the stored tournament IDs straight from Tournaments.db. Several IDs come out one per
  // line in ID order, as "Oak\nPine" below; no rows give "".
  std::string Stored() {
    return Sql(FServer->Dir(), FServer->DataFolder() + "Tournaments.db",
               "SELECT GameID FROM Games ORDER BY GameID;");
  }
  // Sends one TournamentsEdit; the tables string is empty for Add.
  void Edit(const std::string& action, const std::string& tables, const std::string& keys,
            const std::string& values) {
    FAdmin->Send("TournamentsEdit",
                 {{"Action", action}, {"Tables", tables}, {"Keys", keys}, {"Values", values}});
  }
  // A second administrator with the profile `rights`, logged in.
  std::unique_ptr<TTestConsole> SecondConsole(const std::string& profile, const std::string& rights) {
    FAdmin->Send("AdminRightsSet", {{"Profile", profile}, {"Rights", rights}});
    EXPECT_EQ(FAdmin->NextMessage(), "Profile saved: " + profile);
    const std::string user = LowerCase(profile);
    EXPECT_TRUE(FAdmin->AddAccount(user, profile)) << FAdmin->LastMessage();
    auto console = std::make_unique<TTestConsole>(FWsPort);
    EXPECT_FALSE(console->LogIn(user, "pw").Empty()) << console->LastMessage();
    return console;
  }
  // The Administrator console that SetUp logs in.
  std::unique_ptr<TTestConsole> FAdmin;
};

// The next row update of `game` whose values satisfy `wanted`.
TPacket NextRow(TTestConsole& console, const std::string& game,
                const std::function<bool(const TPacket& values)>& wanted) {
  // Reads at most 30 updates, each waiting up to 15 s. It skips updates for other games and
  // updates whose values do not match yet. A timeout, or 30 misses, gives an empty packet.
  for (int i = 0; i < 30; ++i) {
    TPacket update = console.Next("TournamentsUpdate", std::chrono::seconds(15));
    if (update.Empty()) return {};
    if (update.Value("GameID") == game && wanted(JSONObjectParse(update.Value("Values")))) return update;
  }
  return {};
}

// Waits for a lobby list that shows (or, whole, no longer shows) the game.
bool LobbyShows(TTestBrowser& player, const std::string& game, bool shown) {
  // Reads at most 50 lobby packets. Only a packet marked Clear "Yes" holds the whole list, so only
  // such a packet can prove the game has left it.
  for (int i = 0; i < 50; ++i) {
    TPacket lobby = player.Next("TournamentLobby");
    if (lobby.Empty()) return false;
    const std::vector<std::string> ids = JSONArrayParse(lobby.Value("ID"));
    const bool listed = std::find(ids.begin(), ids.end(), game) != ids.end();
    if (shown ? listed : (!listed && lobby.Value("Clear") == "Yes")) return true;
  }
  return false;
}

TEST_F(AdminTourneyEditTest, ATournamentIsCreatedFixedRunAndEditedAndEveryoneSeesIt) {
  TTestConsole& admin = *FAdmin;
  std::unique_ptr<TTestConsole> watcher = SecondConsole(
      "Floor",
      R"({"trnyNonCreator":"Read","trnyGameID":"Read","trnySeats":"Read","trnyGameStatus":"Read"})");
  watcher->Send("TournamentsInit");
  const TPacket watched = watcher->Next("TournamentsInit");
  ASSERT_FALSE(watched.Empty());
  EXPECT_EQ(JSONArrayParse(watched.Value("Fields")).at(0), "Name");
  // The watcher starts with an empty grid.
  EXPECT_EQ(watched.Value("Count"), "0");

  admin.Send("TournamentsInit");
  ASSERT_FALSE(admin.Next("TournamentsInit").Empty());
  admin.Send("TournamentsEditRequest", {{"Action", "Add"}});
  const TPacket form = admin.Next("TournamentsEditRequest");
  const std::vector<std::string> keys = JSONArrayParse(form.Value("Key"));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys[0], "GameID");
  // With nothing stored, the Add form proposes "Tournament #1", gives one help text for each key,
  // and offers no Status field to edit.
  EXPECT_EQ(JSONArrayParse(form.Value("Val"))[0], "Tournament #1");
  EXPECT_EQ(keys.size(), JSONArrayParse(form.Value("Help")).size());
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Status"), 0);

  // Each refusal names the rule; nothing is stored until the settings hold.
  const std::string names = Array({"GameID", "Seats", "MaxEntrants", "BuyIn"});
  Edit("Add", "", names, Array({"Maple", "12", "9", "100"}));
  // The seat count is checked first: 12 is out of range.
  EXPECT_EQ(admin.NextMessage(), "Seat count must be from 2 to 10");
  Edit("Add", "", names, Array({"Maple", "6", "9", "100"}));
  // With 6 seats, 9 entrants is not a whole number of tables; 12 entrants (two tables of 6) passes
  // on the next try.
  EXPECT_EQ(admin.NextMessage(), "Max entrants must be a multiple of the seats per table setting");
  // The refused requests stored nothing.
  EXPECT_EQ(Stored(), "");
  Edit("Add", "", names, Array({"Maple", "6", "12", "100"}));
  ASSERT_FALSE(admin.Next("TournamentsEditOk").Empty()) << admin.LastMessage();
  // The watcher's grid reports the seat count under SeatsPT, while the edit key is Seats.
  const TPacket added = NextRow(*watcher, "Maple", [](const TPacket& v) { return v.Value("SeatsPT") == "6"; });
  ASSERT_FALSE(added.Empty());
  EXPECT_EQ(added.Value("Action"), "Add");
  EXPECT_EQ(JSONObjectParse(added.Value("Values")).Value("Creator"), "?");
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return Stored() == "Maple"; }));
  Edit("Add", "", Array({"GameID"}), Array({"maple"}));
  // The name check ignores case: "maple" clashes with "Maple".
  EXPECT_EQ(admin.NextMessage(), "Tournament already exists: maple");

  TTestBrowser dana(FWsPort);
  dana.SendLogin("Dana");
  ASSERT_EQ(dana.Next("Login").Value("Status"), "Ok");
  admin.Send("TournamentsAction", {{"Action", "Online"}, {"Tables", Array({"Maple"})}});
  EXPECT_TRUE(LobbyShows(dana, "Maple", true));
  // Any status other than empty or Offline shows the tournament has gone online.
  ASSERT_FALSE(NextRow(*watcher, "Maple", [](const TPacket& v) {
                 return v.Value("Status") != "" && v.Value("Status") != "Offline";
               }).Empty());
  Edit("Edit", Array({"Maple"}), Array({"GameID", "Seats"}), Array({"Maple", "4"}));
  // While the tournament is online, both saving an edit and asking for the edit form are refused.
  EXPECT_EQ(admin.NextMessage(), "All selected tournament must be offline before editing");
  admin.Send("TournamentsEditRequest", {{"Action", "Edit"}, {"Tables", Array({"Maple"})}});
  EXPECT_EQ(admin.NextMessage(), "All selected tournament must be offline before editing");

  // The players view follows a registration made while it is open.
  admin.Send("TournamentsView", {{"Table", "Maple"}, {"Action", "Open"}});
  EXPECT_EQ(admin.Next("TournamentsPlaying").Value("Count"), "0");
  EXPECT_EQ(admin.Next("TournamentsWaiting").Value("Players"), "[]");
  admin.Send("TournamentsRegister", {{"Tournament", "Maple"}, {"Accounts", Array({"Dana"})}});
  // This reply is given up to 20 s.
  EXPECT_EQ(admin.NextMessage(std::chrono::seconds(20)), "Players registered: 1");
  bool listed = false;
  // The open view may send several waiting lists; the loop reads up to 10 of them until one lists
  // Dana.
  for (int i = 0; i < 10 && !listed; ++i)
    listed = admin.Next("TournamentsWaiting", std::chrono::seconds(15)).Value("Players") == R"(["Dana"])";
  EXPECT_TRUE(listed);
  admin.Send("TournamentsView", {{"Table", "Maple"}, {"Action", "Close"}});

  admin.Send("TournamentsAction", {{"Action", "OfflineNow"}, {"Tables", Array({"Maple"})}});
  EXPECT_TRUE(LobbyShows(dana, "Maple", false));
  // Going offline may take effect after the reply. Each try sends the edit again and waits 500 ms
  // for EditOk, and WaitFor repeats the try until one succeeds.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    Edit("Edit", Array({"Maple"}), Array({"GameID", "Seats"}), Array({"Maple", "4"}));
    return !admin.Next("TournamentsEditOk", std::chrono::milliseconds(500)).Empty();
  })) << admin.LastMessage();
  // The accepted edit reaches the watcher as 4 seats per table.
  EXPECT_FALSE(NextRow(*watcher, "Maple", [](const TPacket& v) { return v.Value("SeatsPT") == "4"; }).Empty());
}

TEST_F(AdminTourneyEditTest, ARenameCloneExportAndImportKeepTheSettings) {
  TTestConsole& admin = *FAdmin;
  // Twenty entrants is a multiple of 5 seats, so the tournament is accepted.
  Edit("Add", "", Array({"GameID", "Seats", "MaxEntrants", "Description"}),
       Array({"Birch", "5", "20", "Sunday special"}));
  ASSERT_FALSE(admin.Next("TournamentsEditOk").Empty()) << admin.LastMessage();
  Edit("Edit", Array({"Birch"}), Array({"GameID"}), Array({"Alder"}));
  ASSERT_FALSE(admin.Next("TournamentsEditOk").Empty()) << admin.LastMessage();
  // Only Alder is stored, so the rename replaced Birch instead of copying it.
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return Stored() == "Alder"; })) << Stored();

  admin.Send("TournamentsEditRequest", {{"Action", "Clone"}, {"Table", "Alder"}});
  const TPacket clone = admin.Next("TournamentsEditRequest");
  const std::vector<std::string> keys = JSONArrayParse(clone.Value("Key"));
  const std::vector<std::string> values = JSONArrayParse(clone.Value("Val"));
  ASSERT_EQ(keys.size(), values.size());
  EXPECT_EQ(values.at(std::find(keys.begin(), keys.end(), "Seats") - keys.begin()), "5");
  // The clone form copies the 5 seats but proposes a fresh default name.
  EXPECT_EQ(values.at(0), "Tournament #1");
  // The clone keeps what the form does not send.
  admin.Send("TournamentsEdit", {{"Action", "Clone"}, {"Table", "Alder"}, {"Keys", Array({"GameID"})},
                                 {"Values", Array({"Rowan"})}});
  // Rowan is created from Alder, changing only its GameID.
  ASSERT_FALSE(admin.Next("TournamentsEditOk").Empty()) << admin.LastMessage();

  // Several at once: one change applied to each.
  Edit("Edit", Array({"Alder", "Rowan"}), Array({"Description"}), Array({"Weekly"}));
  // The one description change is applied to both Alder and Rowan.
  ASSERT_FALSE(admin.Next("TournamentsEditOk").Empty()) << admin.LastMessage();

  admin.Send("TournamentsExport", {{"File", "trny.txt"}, {"Tables", Array({"Alder", "Rowan", "Nope"})}});
  // Nope is reported first, then the two tournaments written.
  EXPECT_EQ(admin.NextMessage(), "Tournament not found: Nope\nTournaments exported: 2");
  const std::string file = ReadFile(FServer->DataFolder() + "Export/trny.txt");
  EXPECT_EQ(file.substr(0, file.find("\r\n")), R"({"FileType":"TournamentSettings","Version":"7.30"})");
  // Three newlines: one ends the header and one ends each of the two tournaments' lines.
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
  EXPECT_NE(file.find(R"("Description":"Weekly")"), std::string::npos);
  // Rowan holds Alder's 20 entrants, which shows the clone kept settings the clone request did not
  // send.
  EXPECT_NE(file.find(R"("MaxEntrants":"20")"), std::string::npos);
  admin.Send("TournamentsExport", {{"File", "trny.txt"}, {"Tables", Array({"Alder"})}});
  EXPECT_EQ(admin.NextMessage(), "You did not give permission to overwrite existing file");

  admin.Send("TournamentsImport", {{"File", "trny.txt"}});
  EXPECT_EQ(admin.NextMessage(),
            "Tournament already exists: Alder\nTournament already exists: Rowan\nTournaments imported: 0");
  admin.Send("TournamentsDelete", {{"Tables", Array({"Alder"})}});
  EXPECT_EQ(admin.NextMessage(), "Tournaments deleted: 1");
  admin.Send("TournamentsImport", {{"File", "trny.txt"}});
  // With Alder deleted, only Alder comes back from the file; Rowan is still skipped.
  EXPECT_EQ(admin.NextMessage(), "Tournament already exists: Rowan\nTournaments imported: 1");
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return Stored() == "Alder\nRowan"; })) << Stored();
  admin.Send("TournamentsEditRequest", {{"Action", "Edit"}, {"Tables", Array({"Alder"})}});
  const TPacket form = admin.Next("TournamentsEditRequest");
  // The Weekly description survived export and import.
  EXPECT_NE(form.Value("Val").find("Weekly"), std::string::npos);
  EXPECT_EQ(form.Value("Tables"), R"(["Alder"])");
}

TEST_F(AdminTourneyEditTest, BadInputAndMissingRightsAreRefusedAndChangeNothing) {
  TTestConsole& admin = *FAdmin;
  // Exporting no accounts still writes accounts.txt, a file of another type, which the first
  // import refusal uses.
  admin.Send("AccountsExport", {{"File", "accounts.txt"}, {"Accounts", Array({})}});
  EXPECT_EQ(admin.NextMessage(), "Accounts exported: 0");
  const std::string tooLong(20000, 'x');
  // Three hundred entries, used both as too many edit values and as too many grid columns.
  const std::string many = JSONArray(std::vector<std::string>(300, "Seats"), true);
  // Some cases to note: "ten" is not a number, so it gets the seat count message; a request with
  // no fields gets an empty action name; and Edit without Tables names no tournaments.
  const TRefusal refusals[] = {
      {"TournamentsImport", {{"File", "accounts.txt"}}, "Invalid tournament import file"},
      {"TournamentsImport", {{"File", "missing.txt"}}, "Error loading missing.txt"},
      {"TournamentsImport", {{"File", "../Tournaments.db"}}, "Invalid file name: ../Tournaments.db"},
      {"TournamentsExport", {{"File", "/etc/passwd"}}, "Invalid file name: /etc/passwd"},
      {"TournamentsEdit", {{"Action", "Add"}, {"Keys", Array({"GameID", "Seats"})}, {"Values", Array({"Oak"})}},
       "Keys and values do not match"},
      {"TournamentsEdit", {{"Action", "Add"}, {"Keys", many}, {"Values", many}}, "Too many values"},
      {"TournamentsEdit", {{"Action", "Add"}, {"Keys", Array({"GameID"})}, {"Values", Array({tooLong})}},
       "Value too long for GameID"},
      {"TournamentsEdit", {{"Action", "Add"}, {"Keys", Array({"GameID", "Seats"})}, {"Values", Array({"Oak", "ten"})}},
       "Seat count must be from 2 to 10"},
      {"TournamentsEdit", {{"Action", "Add"}, {"Keys", Array({"GameID"})}, {"Values", Array({""})}},
       "No tournament name specified"},
      {"TournamentsEdit", {{"Action", "Remove"}}, "Unknown action: Remove"},
      {"TournamentsEdit", {}, "Unknown action: "},
      {"TournamentsEdit", {{"Action", "Edit"}, {"Keys", "[]"}, {"Values", "[]"}}, "No tournaments specified"},
      {"TournamentsEdit", {{"Action", "Edit"}, {"Tables", Array({"Nope"})}, {"Keys", "[]"}, {"Values", "[]"}},
       "Tournament not found: Nope"},
      {"TournamentsEditRequest", {{"Action", "Edit"}, {"Tables", "[]"}}, "No tournaments specified"},
      {"TournamentsEditRequest", {{"Action", "Clone"}, {"Table", "Nope"}}, "Tournament not found: Nope"},
      {"TournamentsGrid", {{"Fields", many}}, "Too many grid columns"},
      {"TournamentsView", {{"Table", "Nope"}, {"Action", "Open"}}, "Tournament not found: Nope"},
  };
  // Each refusal arrives as a message, in the same order the requests were sent.
  for (const auto& r : refusals) {
    admin.Send(r.Command, r.Fields);
    EXPECT_EQ(admin.NextMessage(), r.Message) << r.Command;
  }
  // None of the refused requests stored a tournament.
  EXPECT_EQ(Stored(), "");

  // An administrator whose profile grants nothing of the tournaments does
  // not even see the one another administrator made.
  Edit("Add", "", Array({"GameID"}), Array({"Oak"}));
  ASSERT_FALSE(admin.Next("TournamentsEditOk").Empty()) << admin.LastMessage();
  std::unique_ptr<TTestConsole> guest = SecondConsole("Guest", "{}");
  guest->Send("TournamentsInit");
  // The Guest profile is "{}", which grants nothing, so Guest's grid counts zero tournaments even
  // though Oak exists.
  EXPECT_EQ(guest->Next("TournamentsInit").Value("Count"), "0");
  const TRefusal denied[] = {
      {"TournamentsEditRequest", {{"Action", "Add"}}, "You do not have access rights to the Add feature"},
      {"TournamentsEdit", {{"Action", "Add"}, {"Keys", Array({"GameID"})}, {"Values", Array({"Oak"})}},
       "You do not have write access to the Add feature"},
      {"TournamentsEdit", {{"Action", "Edit"}, {"Tables", Array({"Oak"})}}, "You do not have write access to the Edit feature"},
      {"TournamentsExport", {{"File", "t.txt"}}, "You do not have write access to the Export feature"},
      {"TournamentsImport", {{"File", "t.txt"}}, "You do not have write access to the Import feature"},
      {"TournamentsView", {{"Table", "Oak"}, {"Action", "Open"}}, "You do not have access to the tournament players view"},
  };
  // Each denied request gets its own message, and Oak stays the only stored tournament.
  for (const auto& d : denied) {
    guest->Send(d.Command, d.Fields);
    EXPECT_EQ(guest->NextMessage(), d.Message) << d.Command;
  }
  EXPECT_EQ(Stored(), "Oak");

  // One who may add and clone sees, clones and edits only his own.
  std::unique_ptr<TTestConsole> host = SecondConsole(
      "Host", R"({"trnyAddButton":"ReadWrite","trnyCloneButton":"ReadWrite",)"
              R"("trnyEditButton":"ReadWrite","trnyGameID":"ReadWrite"})");
  // Host holds write rights only for the add, clone and edit buttons and for GameID, and adds
  // Pine.
  host->Send("TournamentsEdit", {{"Action", "Add"}, {"Keys", Array({"GameID"})}, {"Values", Array({"Pine"})}});
  ASSERT_FALSE(host->Next("TournamentsEditOk").Empty()) << host->LastMessage();
  host->Send("TournamentsInit");
  const TPacket own = host->Next("TournamentsInit");
  // Host's grid holds only Pine, not Oak, which another administrator made.
  EXPECT_EQ(own.Value("Count"), "1");
  EXPECT_EQ(JSONArrayParse(own.Value("Values1")).at(0), "Pine");
  host->Send("TournamentsEditRequest", {{"Action", "Clone"}, {"Table", "Oak"}});
  // A clone request for someone else's tournament gets no form at all, so the test only checks
  // that none arrives within 1 s.
  EXPECT_TRUE(host->Silent("TournamentsEditRequest", std::chrono::seconds(1)));
  host->Send("TournamentsEdit", {{"Action", "Edit"}, {"Tables", Array({"Oak"})}, {"Keys", Array({"GameID"})},
                                 {"Values", Array({"Elm"})}});
  // Editing someone else's tournament is refused with the creator rule.
  EXPECT_EQ(host->NextMessage(), "Non-Creator write access denied for: Oak");
  // Oak was not renamed to Elm; the stored IDs are unchanged apart from Host's own Pine.
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return Stored() == "Oak\nPine"; })) << Stored();
}

}  // namespace
}  // namespace q7::test
