// The ring game commands over the real admin WebSocket: a game created,
// refused with its validation message, edited, put online (a player's lobby
// shows it), paused, resumed, taken offline (the lobby drops it) and
// deleted, with a second console following every change; the players view;
// export and import through files; and the refusals of bad input.
#include <gtest/gtest.h>

#include "core/Json.h"
#include "support/ServerTest.h"
#include "support/SqliteShell.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

constexpr const char* kPassword = "r1ng admin";

// Builds the JSON array text that the Tables, Keys and Values fields of the ring game commands
// carry.
std::string Array(std::initializer_list<std::string_view> items) {
  return JSONArray(items, true);
}

// Each test starts a fresh server with one player account, Alice, and an Administrator console
// that is already logged in, kept in FAdmin.
class AdminRingGamesTest : public TServerTest {
 protected:
  void SetUp() override {
    // The account is written into the data folder before Launch, so the server finds Alice when it
    // starts.
    WriteTestAccounts(MakeServer().DataFolder(), {"Alice"});
    // The AdminHash setting carries kPassword, which is the password the Administrator login below
    // uses.
    Launch({std::string("AdminHash=") + kPassword, "SiteName=Ring Room", "AllowDupeIPs=Yes", "AllowDupePCs=Yes"});
    FAdmin = std::make_unique<TTestConsole>(FWsPort);
    // ASSERT inside SetUp stops the test before its body runs if the login fails; the last message
    // shows why.
    ASSERT_FALSE(FAdmin->LogIn("Administrator", kPassword).Empty()) << FAdmin->LastMessage();
  }
  // Reads the stored game IDs straight from RingGames.db rather than through the console. It gives
  // "" when no game is stored, and the ORDER BY keeps the output the same from run to run.
  std::string StoredGames() {
    return Sql(FServer->Dir(), FServer->DataFolder() + "RingGames.db", "SELECT GameID FROM Games ORDER BY GameID;");
  }
  // Sends one RingGamesEdit. An empty tables string suits Add, while Edit names the games it
  // changes as a JSON array.
  void Edit(const std::string& action, const std::string& tables, const std::string& keys, const std::string& values) {
    FAdmin->Send("RingGamesEdit", {{"Action", action}, {"Tables", tables}, {"Keys", keys}, {"Values", values}});
  }
  std::unique_ptr<TTestConsole> FAdmin;
};

// The next row update of `game` whose values satisfy `wanted`.
TPacket NextRow(TTestConsole& console, const std::string& game,
                const std::function<bool(const TPacket& values)>& wanted) {
  // Reads at most 20 updates, and each read waits up to 15 s. Updates for other games, or updates
  // whose values do not match yet, are skipped. A timeout, or 20 misses, yields an empty packet,
  // which callers test with Empty().
  for (int i = 0; i < 20; ++i) {
    TPacket update = console.Next("RingGamesUpdate", std::chrono::seconds(15));
    if (update.Empty()) return {};
    // Values is itself JSON object text, so it is parsed before `wanted` sees it.
    if (update.Value("GameID") == game && wanted(JSONObjectParse(update.Value("Values")))) return update;
  }
  return {};
}

// Waits for a lobby list that shows (or, whole, no longer shows) the game.
bool LobbyShows(TTestBrowser& player, const std::string& game, bool shown) {
  // Each lobby packet lists IDs. Only a packet marked Clear "Yes" holds the whole list, so only
  // such a packet can prove the game is gone; a partial one that lacks the game proves nothing.
  for (int i = 0; i < 20; ++i) {
    TPacket lobby = player.Next("RingGameLobby");
    if (lobby.Empty()) return false;
    const std::vector<std::string> ids = JSONArrayParse(lobby.Value("ID"));
    const bool listed = std::find(ids.begin(), ids.end(), game) != ids.end();
    if (shown ? listed : (!listed && lobby.Value("Clear") == "Yes")) return true;
  }
  return false;
}

TEST_F(AdminRingGamesTest, AGameIsCreatedEditedRunAndClosedAndEveryoneSeesIt) {
  TTestConsole& admin = *FAdmin;
  // The second console: another administrator who reads every ring game.
  admin.Send("AdminRightsSet", {{"Profile", "Floor"},
                                {"Rights", R"({"ringNonCreator":"Read","ringGameID":"Read","ringSeats":"Read","ringGameStatus":"Read"})"}});
  // Reading the confirmation here keeps each later NextMessage matched to its own command.
  EXPECT_EQ(admin.NextMessage(), "Profile saved: Floor");
  ASSERT_TRUE(admin.AddAccount("floor", "Floor")) << admin.LastMessage();
  TTestConsole watcher(FWsPort);
  // The Floor profile grants only Read rights, so this console can watch the games but not change
  // them.
  ASSERT_FALSE(watcher.LogIn("floor", "pw").Empty()) << watcher.LastMessage();
  watcher.Send("RingGamesInit");
  TPacket watched = watcher.Next("RingGamesInit");
  ASSERT_FALSE(watched.Empty());
  // The first grid column is "Name", even though the form key for it is GameID.
  EXPECT_EQ(JSONArrayParse(watched.Value("Fields")).at(0), "Name");

  admin.Send("RingGamesInit");
  ASSERT_FALSE(admin.Next("RingGamesInit").Empty());
  admin.Send("RingGamesEditRequest", {{"Action", "Add"}});
  TPacket form = admin.Next("RingGamesEditRequest");
  const std::vector<std::string> keys = JSONArrayParse(form.Value("Key"));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys[0], "GameID");
  // With no games stored, the Add form suggests "Ring Game #1" as the name, and it gives one help
  // text for each key.
  EXPECT_EQ(JSONArrayParse(form.Value("Val"))[0], "Ring Game #1");
  EXPECT_EQ(keys.size(), JSONArrayParse(form.Value("Help")).size());

  // The settings are checked before anything is stored.
  Edit("Add", "", Array({"GameID", "Seats"}), Array({"Oak", "12"}));
  // Twelve seats falls outside 2 to 10, so the server refuses the game and StoredGames stays
  // empty.
  EXPECT_EQ(admin.NextMessage(), "Seat count must be from 2 to 10");
  EXPECT_EQ(StoredGames(), "");
  Edit("Add", "", Array({"GameID", "Seats"}), Array({"Oak", "6"}));
  ASSERT_FALSE(admin.Next("RingGamesEditOk").Empty()) << admin.LastMessage();
  // The watcher gets the new row pushed to it without asking again.
  TPacket added = NextRow(watcher, "Oak", [](const TPacket& v) { return v.Value("Seats") == "6"; });
  ASSERT_FALSE(added.Empty());
  EXPECT_EQ(added.Value("Action"), "Add");
  EXPECT_EQ(JSONObjectParse(added.Value("Values")).Value("Creator"), "?");
  // Polled, because the database write can land after the EditOk reply.
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return StoredGames() == "Oak"; }));
  // The name check ignores case: "oak" clashes with "Oak".
  Edit("Add", "", Array({"GameID"}), Array({"oak"}));
  EXPECT_EQ(admin.NextMessage(), "Ring game already exists: oak");

  Edit("Edit", Array({"Oak"}), Array({"GameID", "Seats"}), Array({"Oak", "9"}));
  ASSERT_FALSE(admin.Next("RingGamesEditOk").Empty()) << admin.LastMessage();
  ASSERT_FALSE(NextRow(watcher, "Oak", [](const TPacket& v) { return v.Value("Seats") == "9"; }).Empty());

  // Alice is logged in before the game goes online, so her lobby receives the change.
  TTestBrowser alice(FWsPort);
  alice.SendLogin("Alice");
  ASSERT_EQ(alice.Next("Login").Value("Status"), "Ok");
  admin.Send("RingGamesAction", {{"Action", "Online"}, {"Tables", Array({"Oak"})}});
  EXPECT_TRUE(LobbyShows(alice, "Oak", true));
  // Once online, the table reports a status beginning "Waiting".
  ASSERT_FALSE(NextRow(watcher, "Oak", [](const TPacket& v) { return v.Value("Status").starts_with("Waiting"); }).Empty());
  Edit("Edit", Array({"Oak"}), Array({"GameID", "Seats"}), Array({"Oak", "8"}));
  // A game cannot be edited while it is online; it must be offline first.
  EXPECT_EQ(admin.NextMessage(), "All selected tables must be offline before editing");

  // The players view of the empty table.
  admin.Send("RingGamesView", {{"Table", "Oak"}, {"Action", "Open"}});
  // The players view of a table with nobody at it: zero playing and an empty waiting list.
  EXPECT_EQ(admin.Next("RingGamesPlaying").Value("Count"), "0");
  EXPECT_EQ(admin.Next("RingGamesWaiting").Value("Players"), "[]");
  admin.Send("RingGamesView", {{"Table", "Oak"}, {"Action", "Close"}});

  // A table waiting for players pauses on its next pass; the answers to a
  // repeated action show when it did.
  const auto answers = [&](const std::string& action, const std::string& message) {
    // The pause or resume happens on the table's next pass, not at once. Each try sends the action
    // again and waits 500 ms for an answer; the "already" message can only come after the first
    // request has taken effect. WaitFor repeats the try until that message arrives.
    return TServerProcess::WaitFor([&] {
      admin.Send("RingGamesAction", {{"Action", action}, {"Tables", Array({"Oak"})}});
      return admin.NextMessage(std::chrono::milliseconds(500)) == message;
    });
  };
  admin.Send("RingGamesAction", {{"Action", "PauseNow"}, {"Tables", Array({"Oak"})}});
  EXPECT_TRUE(answers("PauseNow", "Ring game is already paused: Oak"));
  admin.Send("RingGamesAction", {{"Action", "Resume"}, {"Tables", Array({"Oak"})}});
  EXPECT_TRUE(answers("Resume", "Ring game is not paused: Oak"));
  admin.Send("RingGamesAction", {{"Action", "OfflineNow"}, {"Tables", Array({"Oak"})}});
  EXPECT_TRUE(answers("OfflineNow", "Ring game Oak is already offline"));
  // Going offline sends Alice a whole lobby list without Oak.
  EXPECT_TRUE(LobbyShows(alice, "Oak", false));
  admin.Send("RingGamesDelete", {{"Tables", Array({"Oak", "Elm"})}});
  // Elm was never created, so only Oak counts as deleted and Elm is named as not found.
  EXPECT_EQ(admin.NextMessage(), "Ring games deleted: 1\nRing games not found: Elm");
  TPacket gone;
  // The empty packet has no Action, so the loop reads at least one update; it stops at the first
  // "Del" or after 10 updates.
  for (int i = 0; i < 10 && gone.Value("Action") != "Del"; ++i) gone = watcher.Next("RingGamesUpdate");
  EXPECT_EQ(gone.Value("GameID"), "Oak");
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return StoredGames().empty(); }));
}

TEST_F(AdminRingGamesTest, ARenameCloneExportAndImportKeepTheSettings) {
  TTestConsole& admin = *FAdmin;
  Edit("Add", "", Array({"GameID", "Seats", "Description"}), Array({"Pine", "7", "Evening game"}));
  ASSERT_FALSE(admin.Next("RingGamesEditOk").Empty()) << admin.LastMessage();
  // A rename is an Edit whose GameID value differs from the name in Tables.
  Edit("Edit", Array({"Pine"}), Array({"GameID"}), Array({"Cedar"}));
  ASSERT_FALSE(admin.Next("RingGamesEditOk").Empty()) << admin.LastMessage();
  // Only Cedar is stored, so the rename replaced Pine instead of copying it.
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return StoredGames() == "Cedar"; })) << StoredGames();
  admin.Send("RingGamesEditRequest", {{"Action", "Clone"}, {"Table", "Cedar"}});
  TPacket clone = admin.Next("RingGamesEditRequest");
  const std::vector<std::string> keys = JSONArrayParse(clone.Value("Key"));
  const std::vector<std::string> values = JSONArrayParse(clone.Value("Val"));
  ASSERT_EQ(keys.size(), values.size());
  // This is the position of Seats in the form. If Seats were missing it would equal keys.size(),
  // and at() below would throw, which fails the test.
  const auto seats = std::find(keys.begin(), keys.end(), "Seats") - keys.begin();
  EXPECT_EQ(values.at(seats), "7");
  // The clone form copies the settings, such as 7 seats, but it proposes a fresh default name.
  EXPECT_EQ(values.at(0), "Ring Game #1");

  admin.Send("RingGamesExport", {{"File", "rings.txt"}, {"Tables", Array({"Cedar", "Nope"})}});
  // The missing game is reported first, then the count of games written.
  EXPECT_EQ(admin.NextMessage(), "Ring game not found: Nope\nRing games exported: 1");
  const std::string file = ReadFile(FServer->DataFolder() + "Export/rings.txt");
  // The file's first line, up to its CRLF, is a header that names the file type.
  EXPECT_EQ(file.substr(0, file.find("\r\n")), R"({"FileType":"RingGameSettings","Version":"7.30"})");
  EXPECT_NE(file.find(R"("Description":"Evening game")"), std::string::npos);
  admin.Send("RingGamesExport", {{"File", "rings.txt"}, {"Tables", Array({"Cedar"})}});
  // The same file name again is refused, because no permission to overwrite was given.
  EXPECT_EQ(admin.NextMessage(), "You did not give permission to overwrite existing file");

  admin.Send("RingGamesImport", {{"File", "rings.txt"}});
  // Import skips a game whose name already exists, so nothing is imported while Cedar is present.
  EXPECT_EQ(admin.NextMessage(), "Ring game already exists: Cedar\nRing Games imported: 0");
  admin.Send("RingGamesDelete", {{"Tables", Array({"Cedar"})}});
  EXPECT_EQ(admin.NextMessage(), "Ring games deleted: 1");
  admin.Send("RingGamesImport", {{"File", "rings.txt"}});
  EXPECT_EQ(admin.NextMessage(), "Ring Games imported: 1");
  EXPECT_TRUE(TServerProcess::WaitFor([&] { return StoredGames() == "Cedar"; }));
  admin.Send("RingGamesEditRequest", {{"Action", "Edit"}, {"Tables", Array({"Cedar"})}});
  const TPacket form = admin.Next("RingGamesEditRequest");
  // After the round trip through the file, Cedar still has its description, and the edit form
  // names the game it edits.
  EXPECT_NE(form.Value("Val").find("Evening game"), std::string::npos);
  EXPECT_EQ(form.Value("Tables"), R"(["Cedar"])");
}

// A permission decides which games a lobby offers (VisPerm): the player
// gets his new list and both lists again at once.
TEST_F(AdminRingGamesTest, APermissionChangeReachesTheLoggedInPlayersLobby) {
  TTestBrowser alice(FWsPort);
  alice.SendLogin("Alice");
  ASSERT_EQ(alice.Next("Login").Value("Status"), "Ok");
  // The lobby sent at login is read here, so the next lobby packet is the one caused by the
  // permission change.
  ASSERT_FALSE(alice.Next("RingGameLobby").Empty());
  FAdmin->Send("AccountsPermission", {{"Action", "Add"}, {"Permission", "VIP"}, {"Accounts", Array({"Alice"})}});
  EXPECT_EQ(FAdmin->NextMessage(), "Accounts affected: 1 of 1");
  EXPECT_EQ(alice.Next("Permissions").Value("Perms"), "VIP");
  // The lobby that follows the change is a whole list, marked Clear.
  EXPECT_EQ(alice.Next("RingGameLobby").Value("Clear"), "Yes");
}

TEST_F(AdminRingGamesTest, BadFilesAndBadFieldsAreRefusedAndChangeNothing) {
  TTestConsole& admin = *FAdmin;
  // Exporting no accounts still writes accounts.txt, a file of another type, which the first
  // import refusal uses.
  admin.Send("AccountsExport", {{"File", "accounts.txt"}, {"Accounts", Array({})}});
  EXPECT_EQ(admin.NextMessage(), "Accounts exported: 0");
  // GameID set to 20000 characters, to be refused as too long.
  const std::string tooLong(20000, 'x');
  const struct {
    std::string Command;
    std::vector<std::pair<std::string, std::string>> Fields;
    std::string Message;
  } refusals[] = {
      {"RingGamesImport", {{"File", "accounts.txt"}}, "Invalid ring game import file"},
      {"RingGamesImport", {{"File", "missing.txt"}}, "Error loading missing.txt"},
      {"RingGamesImport", {{"File", "../System.db"}}, "Invalid file name: ../System.db"},
      {"RingGamesExport", {{"File", "/etc/passwd"}}, "Invalid file name: /etc/passwd"},
      {"RingGamesEdit", {{"Action", "Add"}, {"Keys", Array({"GameID", "Seats"})}, {"Values", Array({"Oak"})}},
       "Keys and values do not match"},
      {"RingGamesEdit", {{"Action", "Add"}, {"Keys", Array({"GameID"})}, {"Values", Array({tooLong})}},
       "Value too long for GameID"},
      {"RingGamesEdit", {{"Action", "Remove"}}, "Unknown action: Remove"},
      {"RingGamesEdit", {{"Action", "Edit"}, {"Tables", Array({"Nope"})}, {"Keys", "[]"}, {"Values", "[]"}},
       "Ring game not found: Nope"},
      {"RingGamesEditRequest", {{"Action", "Edit"}, {"Tables", "[]"}}, "No ring games specified"},
      {"RingGamesView", {{"Table", "Nope"}, {"Action", "Open"}}, "Ring game not found: Nope"},
  };
  // Each refusal arrives as a message, in the same order the requests were sent.
  for (const auto& r : refusals) {
    admin.Send(r.Command, r.Fields);
    EXPECT_EQ(admin.NextMessage(), r.Message) << r.Command;
  }
  // None of the refused requests stored a game.
  EXPECT_EQ(StoredGames(), "");
}

}  // namespace
}  // namespace q7::test
