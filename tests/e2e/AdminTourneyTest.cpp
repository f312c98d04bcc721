// The console's tournament commands over the real admin WebSocket: the
// demo sit & go taken off line and back on from the console, the change
// seen in a player's lobby (which leaves offline tournaments out), and a table of bad requests answered with their
// texts that leave the tournament as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Json.h"
#include "support/ServerTest.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

constexpr const char* kPassword = "adm1n";
// The demo tournament's name, as used in requests, answers and the lobby's ID lists.
constexpr const char* kSnG = "Demo Sit & Go 6-max";

// Builds the JSON array text that the console's Tables and Accounts fields take.
std::string Array(std::initializer_list<std::string_view> items) {
  return JSONArray(items, true);
}

class AdminTourneyTest : public TServerTest {
 protected:
  void SetUp() override {
    // Dana, with 500, is the player whose lobby is watched.
    WriteTestAccounts(MakeServer().DataFolder(), {"Dana"}, Amount::FromUnits(500));
    Launch({std::string("AdminHash=") + kPassword, "SiteName=Admin Room", "AllowDupeIPs=Yes",
            "AllowDupePCs=Yes"},
           {"--demo"});
    FConsole = std::make_unique<TTestConsole>(FWsPort);
    // An empty answer means the login failed; the console's last message shows why.
    ASSERT_FALSE(FConsole->LogIn("Administrator", kPassword).Empty()) << FConsole->LastMessage();
  }
  std::string Ask(const std::string& command,
                  const std::vector<std::pair<std::string, std::string>>& fields) {
    FConsole->Send(command, fields);
    // Waits up to 20 seconds for the answer, since tournament actions run on other threads.
    return FConsole->NextMessage(std::chrono::seconds(20));
  }
  // Whether a lobby list comes that shows the sit & go (`listed`) or a
  // whole list without it (an offline tournament is left out). Lists go
  // out when they change, at most once a second.
  static bool LobbyShows(TTestBrowser& player, bool listed) {
    // Reads at most 50 lobby packets, and gives up on an empty packet, which means none came in
    // time.
    for (int i = 0; i < 50; ++i) {
      const TPacket lobby = player.Next("TournamentLobby");
      if (lobby.Empty()) return false;
      const std::vector<std::string> ids = JSONArrayParse(lobby.Value("ID"));
      const bool named = std::find(ids.begin(), ids.end(), kSnG) != ids.end();
      // Any list that names the sit & go proves it is listed. Absence counts only in a packet with
      // Clear=Yes, that is, a whole list rather than an update.
      if (listed ? named : !named && lobby.Value("Clear") == "Yes") return true;
    }
    return false;
  }
  std::unique_ptr<TTestConsole> FConsole;
};

TEST_F(AdminTourneyTest, TheConsoleTakesATournamentOffAndOnLineAndTheLobbyFollows) {
  TTestConsole& console = *FConsole;
  // TournamentsPick answers with the names of all tournaments, and the demo sit & go must be among
  // them.
  console.Send("TournamentsPick");
  const TPacket pick = console.Next("TournamentsPick", std::chrono::seconds(20));
  const std::vector<std::string> names = JSONArrayParse(pick.Value("Tournaments"));
  ASSERT_NE(std::find(names.begin(), names.end(), kSnG), names.end()) << pick.Value("Tournaments");

  TTestBrowser player(FWsPort);
  player.SendLogin("Dana");
  ASSERT_EQ(player.Next("Login").Value("Status"), "Ok");

  // Seeing the tournament listed first shows that its later absence comes from the offline action.
  ASSERT_TRUE(LobbyShows(player, true));
  console.Send("TournamentsAction", {{"Action", "OfflineNow"}, {"Tables", Array({kSnG})}});
  ASSERT_TRUE(LobbyShows(player, false));
  // The action name is matched regardless of case: "offlinenow" gets the already-offline text, not
  // "Unknown action".
  EXPECT_EQ(Ask("TournamentsAction", {{"Action", "offlinenow"}, {"Tables", Array({kSnG})}}),
            std::string("Tournament ") + kSnG + " is already offline");
  // Back online, the tournament returns to the lobby.
  console.Send("TournamentsAction", {{"Action", "Online"}, {"Tables", Array({kSnG})}});
  ASSERT_TRUE(LobbyShows(player, true));

  // Bad requests: each answered, none changes the tournament.
  const std::vector<std::pair<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>,
                              std::string>>
      cases = {
          {{"TournamentsAction", {{"Action", "Fly"}, {"Tables", Array({kSnG})}}},
           "Unknown action: Fly"},
          {{"TournamentsAction", {{"Action", "Online"}, {"Tables", Array({"Nowhere"})}}},
           "Tournament not found: Nowhere"},
          {{"TournamentsAction", {{"Action", "Online"}, {"Tables", Array({kSnG})}}},
           std::string("Tournament is already running: ") + kSnG},
          {{"TournamentsAction", {{"Action", "PauseNow"}, {"Tables", Array({kSnG})}}},
           std::string(kSnG) + " cannot be paused during registration"},
          {{"TournamentsAction", {{"Action", "Start"}, {"Tables", Array({kSnG})}}},
           std::string(kSnG) + " cannot be manually started until it has at least 2 registered "
                               "players"},
          {{"TournamentsAction", {{"Action", "Resume"}, {"Tables", Array({kSnG})}}},
           std::string("Tournment is not paused: ") + kSnG},
          {{"TournamentsMessage", {{"Message", "  "}, {"Tables", Array({kSnG})}}},
           "Error: No message specified"},
          {{"TournamentsRegister", {{"Tournament", kSnG}, {"Accounts", Array({"Ghost"})}}},
           "Player account not found: Ghost\nPlayers registered: 0"},
          {{"TournamentsUnregister", {{"Table", kSnG}, {"Players", Array({"Ghost"})}}},
           "Player not registered: Ghost"},
          {{"TournamentsRemoveNoShows", {{"Table", kSnG}}}, std::string("No players seated: ") + kSnG},
          {{"TournamentsDelete", {{"Tables", Array({kSnG, "Nowhere"})}}},
           std::string("Tournaments deleted: 0\nTournaments not found: Nowhere\n"
                       "Tournaments not offline: ") +
               kSnG},
      };
  // Refused in turn: an online tournament set online again, pausing or starting during
  // registration with fewer than 2 players, resuming when not paused, a blank message, and
  // deleting a tournament that is still online (0 deleted).
  for (const auto& [request, answer] : cases)
    EXPECT_EQ(Ask(request.first, request.second), answer) << request.first;
  // A non-blank message is sent, unlike the whitespace-only one above.
  EXPECT_EQ(Ask("TournamentsMessage", {{"Message", "Welcome"}, {"Tables", Array({kSnG})}}),
            "Message sent");

  // Only offline tournaments can be deleted, so the tournament is taken offline and the lobby is
  // awaited first.
  console.Send("TournamentsAction", {{"Action", "OfflineNow"}, {"Tables", Array({kSnG})}});
  ASSERT_TRUE(LobbyShows(player, false));
  EXPECT_EQ(Ask("TournamentsDelete", {{"Tables", Array({kSnG})}}), "Tournaments deleted: 1");
}

}  // namespace
}  // namespace q7::test
