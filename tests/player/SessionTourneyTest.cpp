/*
 * Tests tournament requests from sessions: the registration prompt, register and unregister
 * commands, table selection, start-now and start codes, login lists, player search and the timing
 * of lobby list passes. The fixture plugs a fake tournament registry, FTourneys, into the session
 * list, logs one player in on the connection kept in FConn, and filters reply packets by their
 * Command with Of. Calling FTourneys.Add again with an existing name returns that tournament,
 * which is how tests change its facts, players or waiting list between requests; Commands and
 * Started give back what requests queued or started. TLobbyLists passes are driven with explicit
 * times, in milliseconds.
 */
#include <gtest/gtest.h>

#include "FakeTourneys.h"
#include "RequestFixture.h"
#include "player/LobbyLists.h"

namespace q7::test {
namespace {

class SessionTourneyTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    // Points the session list at the fake registry, so tournament requests and lobby lists read
    // FTourneys.
    FSessions->SetTourneys(&FTourneys);
    FTourneys.Add("Sunday");
  }
  // Keeps the packets whose Command equals the given name, in the order they were sent; an empty
  // result means none came.
  static std::vector<TPacket> Of(const std::vector<TPacket>& out, const std::string& command) {
    std::vector<TPacket> found;
    for (const auto& packet : out)
      if (packet.Value("Command") == command) found.push_back(packet);
    return found;
  }
  // Each call replaces FConn with a fresh connection, which later requests and Take calls reuse.
  std::string Alice() {
    FConn = std::make_shared<TFakeConnection>();
    return LogIn("Alice", FConn);
  }
  TObjRef<TAccountData> Account(const std::string& name) { return FAccounts->GetAccount(name); }

  TFakeTourneys FTourneys;
  TConn FConn;
};

TEST_F(SessionTourneyTest, RegisterRequestAsksForConfirmation) {
  const std::string id = Alice();
  // Funds the account with 250 in the primary currency, which the prompt must report as Balance
  // with Primary "Yes".
  ASSERT_TRUE(Account("Alice")->PayFromHouse(curPrimary, Amount::FromUnits(250), "Start",
                                              haMaster, "Start"));
  Account("Alice")->SetTickets("Gold");
  FTourneys.Add("Sunday").Facts.Ticket = "Gold";
  // The lower-case name still finds the tournament, and the reply carries the name as stored.
  auto out = Of(Request(id, FConn, "RegisterRequest", {{"Table", "sunday"}}), "RegisterRequest");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Table"), "Sunday");
  EXPECT_EQ(out[0].Value("BuyIn"), "110");
  EXPECT_EQ(out[0].Value("Ticket"), "Gold");
  // The ticket is named but not required yet; HasTicket is "Yes" because the account holds that
  // ticket.
  EXPECT_EQ(out[0].Value("TicketRequired"), "No");
  EXPECT_EQ(out[0].Value("HasTicket"), "Yes");
  EXPECT_EQ(out[0].Value("Password"), "No");
  EXPECT_EQ(out[0].Value("Balance"), "250");
  EXPECT_EQ(out[0].Value("Primary"), "Yes");

  auto& facts = FTourneys.Add("Sunday").Facts;
  // With the ticket both required and funding the entry, BuyIn drops to -1, and a set password
  // turns Password to "Yes".
  facts.TicketRequired = facts.TicketFunded = true;
  facts.Password = "pw";
  out = Of(Request(id, FConn, "RegisterRequest", {{"Table", "Sunday"}}), "RegisterRequest");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("BuyIn"), "-1");  // only the ticket gets in
  EXPECT_EQ(out[0].Value("Password"), "Yes");

  // Once pre-registration is on, the prompt is replaced by a message, and an unknown tournament
  // gets no packet at all.
  facts.PreRegistration = true;
  out = Request(id, FConn, "RegisterRequest", {{"Table", "Sunday"}});
  EXPECT_EQ(MessageText(out), "Registration period not yet open for this tournament");
  EXPECT_TRUE(Request(id, FConn, "RegisterRequest", {{"Table", "Nowhere"}}).empty());
}

TEST_F(SessionTourneyTest, RegisterRequestNeedsALogin) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = Open(conn);
  // Clears whatever the new session was sent on opening, so the checks below see only the replies
  // to these requests.
  conn->Take();
  EXPECT_TRUE(Request(id, conn, "RegisterRequest", {{"Table", "Sunday"}}).empty());
  EXPECT_TRUE(Request(id, conn, "Register", {{"Table", "Sunday"}, {"Type", "T"}}).empty());
  EXPECT_TRUE(FTourneys.Commands().empty());
}

TEST_F(SessionTourneyTest, RegisterAndUnregisterQueueCommands) {
  const std::string id = Alice();
  // Set adjusts a case's facts and may be null; Command and Message are empty when nothing may be
  // queued or shown.
  struct TCase {
    const char* Name;
    std::function<void(TTourneyFacts&)> Set;
    const char* Response;
    TFields Fields;
    std::string Command;  // "" none
    std::string Message;  // "" none
    bool BadPassword;
  };
  // RegisterPay queues IgnoreTicket=Yes without any field asking for it, and a lower-case "yes" is
  // taken as Yes. A wrong or missing password sends BadPassword and queues nothing, and offline or
  // pre-registering tournaments give no command and no message.
  const TCase cases[] = {
      {"plain", nullptr, "Register", {{"IgnoreTicket", "No"}},
       "Sunday: Command=Register|Player=Alice|Source=Client|Notify=Yes|IgnoreTicket=No|Lang=0",
       "", false},
      {"pay instead of the ticket", nullptr, "RegisterPay", {},
       "Sunday: Command=Register|Player=Alice|Source=Client|Notify=Yes|IgnoreTicket=Yes|Lang=0",
       "", false},
      {"wrong password", [](TTourneyFacts& f) { f.Password = "pw"; }, "Register",
       {{"Password", "nope"}}, "", "", true},
      {"right password", [](TTourneyFacts& f) { f.Password = "pw"; }, "Register",
       {{"Password", "pw"}},
       "Sunday: Command=Register|Player=Alice|Source=Client|Notify=Yes|IgnoreTicket=No|Lang=0",
       "", false},
      {"register permission missing", [](TTourneyFacts& f) { f.PermRegister = "vip"; },
       "Register", {}, "",
       "You do not have the required permission to register for this tournament", false},
      {"register permission held", [](TTourneyFacts& f) { f.PermRegister = "club"; },
       "Register", {{"IgnoreTicket", "yes"}},
       "Sunday: Command=Register|Player=Alice|Notify=Yes|Source=Client|IgnoreTicket=Yes|Lang=0",
       "", false},
      {"offline", [](TTourneyFacts& f) { f.Online = false; }, "Register", {}, "", "", false},
      {"pre-registration", [](TTourneyFacts& f) { f.PreRegistration = true; }, "Register", {},
       "", "", false},
      {"unregister", nullptr, "Unregister", {},
       "Sunday: Command=Unregister|Player=Alice|Lang=0", "", false},
      {"unregister, wrong password", [](TTourneyFacts& f) { f.Password = "pw"; }, "Unregister",
       {}, "", "", true},
      {"unregister permission missing", [](TTourneyFacts& f) { f.PermUnregister = "vip"; },
       "Unregister", {}, "",
       "You do not have the required permission to unregister from this tournament", false},
  };
  // The player holds the club permission, so a PermRegister of club passes and vip fails.
  Account("Alice")->SetPermissions("club");
  for (const TCase& c : cases) {
    // Each case starts from fresh facts that are online and registering, so one case's Set cannot
    // carry into the next.
    TTourneyFacts& facts = FTourneys.Add("Sunday").Facts;
    facts = TTourneyFacts();
    facts.Name = "Sunday";
    facts.Online = facts.Registering = true;
    if (c.Set) c.Set(facts);
    TFields fields = {{"Table", "Sunday"}, {"Type", "T"}};
    // The table and its T type come first and the case's own fields are appended after them.
    fields.insert(fields.end(), c.Fields.begin(), c.Fields.end());
    const auto out = Request(id, FConn, c.Response, fields);
    const auto commands = FTourneys.Commands();
    if (c.Command.empty()) {
      EXPECT_TRUE(commands.empty()) << c.Name;
    } else {
      EXPECT_EQ(commands, std::vector<std::string>{c.Command}) << c.Name;
    }
    EXPECT_EQ(MessageText(out), c.Message) << c.Name;
    // Any BadPassword packet for a tournament must say Local "No" and Type "T".
    const auto bad = Of(out, "BadPassword");
    EXPECT_EQ(bad.size(), c.BadPassword ? 1u : 0u) << c.Name;
    if (!bad.empty()) {
      EXPECT_EQ(bad[0].Value("Local"), "No");
      EXPECT_EQ(bad[0].Value("Type"), "T");
    }
  }
}

TEST_F(SessionTourneyTest, TableSelectStartNowAndStartCode) {
  const std::string id = Alice();
  auto& facts = FTourneys.Add("Sunday").Facts;
  // The player counts text is passed through unchanged as Players in the TableSelect reply.
  facts.PlayerCounts = "[9,8]";
  facts.Password = "pw";
  facts.Private = true;
  auto out = Of(Request(id, FConn, "TableSelect", {{"Table", "Sunday"}}), "TableSelect");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Name"), "Sunday");
  EXPECT_EQ(out[0].Value("Password"), "Yes");
  EXPECT_EQ(out[0].Value("Players"), "[9,8]");

  // StartNow queues its command with the Checked field and Lang=0.
  Request(id, FConn, "StartNow", {{"Table", "Sunday"}, {"Checked", "Yes"}});
  EXPECT_EQ(FTourneys.Commands(),
            std::vector<std::string>{"Sunday: Command=StartNow|Player=Alice|Checked=Yes|Lang=0"});

  struct TCase {
    int StartCode;
    bool Registering;
    int Waiting;
    const char* Code;
    std::string Message;
    bool Started;
  };
  // Each failing case breaks one condition while the others hold: a start code of 0, registering
  // off, only 1 waiting, or a wrong code; only the last case, where all hold, starts the
  // tournament.
  const TCase cases[] = {
      {0, true, 3, "12", "Start Code feature is not enabled for Sunday", false},
      {12, false, 3, "12", "Sunday is not currently registering players.", false},
      {12, true, 1, "12", "At least 2 players must register before tournament can be started.",
       false},
      {12, true, 3, "13", "Start Code is incorrect.", false},
      {12, true, 3, "12", "", true},
  };
  for (const TCase& c : cases) {
    facts.StartCode = c.StartCode;
    facts.Registering = c.Registering;
    facts.Waiting = c.Waiting;
    out = Request(id, FConn, "StartCode", {{"Table", "Sunday"}, {"Type", "T"}, {"Code", c.Code}});
    EXPECT_EQ(MessageText(out), c.Message) << c.Code;
    // The Started count must stay 0 through the refused cases and reach 1 only with the last.
    EXPECT_EQ(FTourneys.Started().size(), c.Started ? 1u : 0u);
  }
}

TEST_F(SessionTourneyTest, LobbySelectionSendsTheListsAndInfo) {
  // The waiting list is set before login so the GameSelected reply can carry it.
  FTourneys.Add("Sunday").Waiting = {"Bob"};
  const std::string id = Alice();
  auto out = Request(id, FConn, "GameSelected", {{"Table", "Sunday"}, {"Type", "T"}, {"SnG", "Yes"}});
  ASSERT_EQ(Of(out, "PlayerInfo").size(), 1u);
  ASSERT_EQ(Of(out, "Waiting").size(), 1u);
  EXPECT_EQ(Of(out, "Waiting")[0].Value("Wait"), R"(["Bob"])");

  // TableInfo names the first table of the tournament and targets the lobby.
  out = Of(Request(id, FConn, "TableInfo", {{"Table", "Sunday"}, {"Type", "T"}}), "TableInfo");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Table"), "Sunday - Table 1");
  EXPECT_EQ(out[0].Value("Target"), "Lobby");

  // A TournamentLobby request sends the whole list, so Clear is "Yes".
  out = Of(Request(id, FConn, "TournamentLobby"), "TournamentLobby");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Clear"), "Yes");
  EXPECT_EQ(out[0].Value("ID"), R"(["Sunday"])");
}

TEST_F(SessionTourneyTest, LoginSendsTheTournamentList) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = Open(conn);
  AddAccount("Bob", "pw");
  const std::string salt = Salt(id, conn, "Bob");
  TPacket p;
  // The Login packet is built by hand from the salt this session was given, so the packets login
  // sends stay on the connection for Take.
  p.Add("Response", "Login").Add("Player", "Bob").Add("Hash", Proof("pw", salt));
  p.Add("NextHash", PasswordHashWithSalt("pw", "B0B0B0B1"));
  Send(id, conn, p);
  const auto out = conn->Take();
  ASSERT_EQ(Of(out, "TournamentLobby").size(), 1u);
  EXPECT_EQ(Of(out, "TournamentLobby")[0].Value("ID"), R"(["Sunday"])");
}

TEST_F(SessionTourneyTest, LoginListsAndLogoutLeavesWhatUnregistersAtLogout) {
  auto& sunday = FTourneys.Add("Sunday");
  // Sunday and Monday count as waiting and Tuesday as sitting in the lists below; Sunday's last
  // value 3 comes back as Lang=3 in its Unregister.
  sunday.Players["Alice"] = {1, 0, 3};
  sunday.Facts.UnregLogout = true;
  FTourneys.Add("Monday").Players["Alice"] = {2, 0, 0};  // stays registered
  FTourneys.Add("Tuesday").Players["Alice"] = {0, 4, 0};
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = Open(conn);
  AddAccount("Alice", "pw");
  const std::string salt = Salt(id, conn, "Alice");
  TPacket p;
  p.Add("Response", "Login").Add("Player", "Alice").Add("Hash", Proof("pw", salt));
  p.Add("NextHash", PasswordHashWithSalt("pw", "A1A1A1A1"));
  Send(id, conn, p);
  const auto out = conn->Take();
  ASSERT_EQ(Of(out, "TablesWaiting").size(), 1u);
  // Monday comes before Sunday in the waiting list although Sunday was added first.
  EXPECT_EQ(Of(out, "TablesWaiting")[0].Value("Tables"), R"(["TMonday","TSunday"])");
  EXPECT_EQ(Of(out, "TablesSitting")[0].Value("Tables"), R"(["TTuesday"])");
  // Logout unregisters only from Sunday, the tournament whose facts set UnregLogout; Monday stays
  // registered.
  Request(id, conn, "Logout");
  EXPECT_EQ(FTourneys.Commands(),
            std::vector<std::string>{"Sunday: Command=Unregister|Player=Alice|Lang=3"});
}

// Bob waits in Sunday and sits at table 3 of Monday, so the search text must name "Monday - Table
// 3" and Sunday.
TEST_F(SessionTourneyTest, PlayerSearchNamesTournaments) {
  auto& t = FTourneys.Add("Sunday");
  t.Players["Bob"] = {2, 0};
  FTourneys.Add("Monday").Players["Bob"] = {0, 3};
  const std::string id = Alice();
  const std::string text =
      MessageText(Request(id, FConn, "PlayerSearch", {{"Player", "Bob"}}));
  EXPECT_NE(text.find("Monday - Table 3"), std::string::npos) << text;
  EXPECT_NE(text.find("Sunday"), std::string::npos) << text;
}

TEST_F(SessionTourneyTest, LobbyListsFoldTournamentChanges) {
  FTourneys.Add("Monday");
  TLobbyLists lists(*FSessions);
  const std::string id = Alice();
  FSessions->GameList().UpdateTournament("Sunday");
  // The first change is sent at once at 1000, and -1 means nothing is left waiting.
  EXPECT_EQ(lists.GameListPass(1000), -1);
  auto out = Of(FConn->Take(), "TournamentLobby");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Clear"), "No");
  EXPECT_EQ(out[0].Value("ID"), R"(["Sunday"])");
  FSessions->GameList().UpdateTournament("Sunday");
  FSessions->GameList().UpdateTournament("Monday");
  // Two changes at 1500 are held: 501 is the time left until 2001. The pass at 2001 sends both in
  // one packet with Count 2.
  EXPECT_EQ(lists.GameListPass(1500), 501);
  EXPECT_EQ(lists.GameListPass(2001), -1);
  out = Of(FConn->Take(), "TournamentLobby");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Count"), "2");
  // A closing tournament asks for the whole list.
  FTourneys.Add("Monday").Facts.Online = false;
  // The refresh flag makes the next pass send the whole list with Clear "Yes"; the offline Monday
  // is left out of it.
  FSessions->GameList().SetRefreshTournamentList(true);
  lists.GameListPass(5000);
  out = Of(FConn->Take(), "TournamentLobby");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Clear"), "Yes");
  EXPECT_EQ(out[0].Value("ID"), R"(["Sunday"])");

  // Player lists go to the sessions that selected the tournament, at most
  // every five seconds; waiting lists every second.
  Request(id, FConn, "GameSelected", {{"Table", "Sunday"}, {"Type", "T"}, {"SnG", "No"}});
  FSessions->GameList().UpdateTournamentPlayers("Sunday");
  FSessions->GameList().UpdateTournamentPlayers("Monday");
  FSessions->GameList().UpdateTournamentWaiters("Sunday");
  // At 10000 both kinds go out, but only Sunday's player list reaches this session, since only
  // Sunday was selected.
  lists.GameListPass(10000);
  out = FConn->Take();
  ASSERT_EQ(Of(out, "PlayerInfo").size(), 1u);
  EXPECT_EQ(Of(out, "PlayerInfo")[0].Value("Table"), "Sunday");
  EXPECT_EQ(Of(out, "Waiting").size(), 1u);
  FSessions->GameList().UpdateTournamentPlayers("Sunday");
  FSessions->GameList().UpdateTournamentWaiters("Sunday");
  // At 12000 the waiting list goes out again, but the player list is held; 3001 is the wait until
  // 15001.
  EXPECT_EQ(lists.GameListPass(12000), 3001);
  out = FConn->Take();
  EXPECT_TRUE(Of(out, "PlayerInfo").empty());
  EXPECT_EQ(Of(out, "Waiting").size(), 1u);
  // At 15001 the held player list is sent.
  lists.GameListPass(15001);
  EXPECT_EQ(Of(FConn->Take(), "PlayerInfo").size(), 1u);
}

}  // namespace
}  // namespace q7::test
