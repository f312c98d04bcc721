/*
 * Tests how logged-in sessions turn ring-table requests into commands queued on a fake game
 * registry, FGames, whose Commands() call hands back and clears what was queued. SetUp adds tables
 * that each fail one check: a closing table, a private table with a password, a table needing a
 * play permission, a table with the same address already seated, and a table that offers
 * straddles. Each case sends one request through the fixture's Request and compares the queued
 * commands, the message text and any BadPassword packet with expected values. Later tests cover
 * opening and closing tables, the seats a login reopens and a logout leaves, termination and start
 * codes.
 */
#include <gtest/gtest.h>

#include "RequestFixture.h"
#include "language/LanguageStrings.h"

namespace q7::test {
namespace {

class SessionTablesTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    FGames.Add("Holdem 1");
    // The second argument sets the game state; with gsClosing a seat request must show
    // MessageTableClosed, and Register must queue nothing and show no message.
    auto& closed = FGames.Add("Closed", gsClosing);
    (void)closed;
    // The password here is the one the "password given" case sends. Private is set as well, and
    // the tests expect a BadPassword packet with Local "No" for Register and OpenTable here, but
    // "Yes" for a wrong seat password.
    auto& secret = FGames.Add("Secret");
    secret.Facts.Password = "pass";
    secret.Facts.Private = true;
    auto& perm = FGames.Add("Members");
    perm.Facts.PermPlay = "VIP";
    auto& dupe = FGames.Add("Dupe");
    // This address is the one the seat and register commands carry for the logged-in session, so a
    // seat request here counts as a second seat from the same address and must show MessageDupeIP
    // with the table name.
    dupe.DupeIPs.push_back("10.1.1.1");
    auto& straddle = FGames.Add("Straddle");
    straddle.Facts.StraddleOk = true;
  }
};

// One request and the one command it must queue; Response names the request and Fields are sent
// with it.
struct TTableCase {
  const char* Name;
  std::string Response;
  TFields Fields;
  std::string Command;  // "" when nothing may be queued
};

TEST_F(SessionTablesTest, RequestsQueueTheirCommands) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = LogIn("Alice", conn);
  // Each expected command starts with the table name and a colon and names the session's player,
  // never a player field. Seat and register requests add the connection's address, and RSVP,
  // Register and Unregister add Lang=0. MixedChoice is sent without a Type field. In the forged
  // case the expected text shows the bar turned into a space.
  const std::vector<TTableCase> cases = {
      {"seat", "RequestSeat", {{"Table", "Holdem 1"}, {"Type", "R"}, {"Seat", "3"}},
       "Holdem 1: Command=SeatRequest|Player=Alice|Seat=3|IP=10.1.1.1"},
      {"rsvp", "RSVP", {{"Table", "Holdem 1"}, {"Type", "R"}, {"BuyIn", "50"}, {"AutoRebuy", "No"}},
       "Holdem 1: Command=SeatPlayer|Player=Alice|BuyIn=50|AutoRebuy=No|Lang=0"},
      {"add chips", "AddChips",
       {{"Table", "Holdem 1"}, {"Type", "R"}, {"Amount", "20"}, {"AutoRebuy", "Yes"}},
       "Holdem 1: Command=AddChips|Player=Alice|Amount=20|AutoRebuy=Yes"},
      {"button", "Button",
       {{"Table", "Holdem 1"}, {"Type", "R"}, {"Button", "Raise"}, {"Amount", "8"}},
       "Holdem 1: Command=ButtonClick|Player=Alice|Button=Raise|Amount=8"},
      {"sit out", "SitOut",
       {{"Table", "Holdem 1"}, {"Type", "R"}, {"Box", "2"}, {"Checked", "Yes"}},
       "Holdem 1: Command=SitOut|Player=Alice|Box=2|Checked=Yes"},
      {"run twice", "RunItTwice", {{"Table", "Holdem 1"}, {"Type", "R"}, {"Checked", "No"}},
       "Holdem 1: Command=RunItTwice|Player=Alice|Checked=No"},
      {"mixed", "MixedChoice", {{"Table", "Holdem 1"}, {"Choice", "4"}},
       "Holdem 1: Command=MixedChoice|Player=Alice|Choice=4"},
      {"leave", "LeaveSeat", {{"Table", "Holdem 1"}, {"Type", "R"}},
       "Holdem 1: Command=UnseatPlayer|Player=Alice"},
      {"register", "Register", {{"Table", "Holdem 1"}, {"Type", "R"}},
       "Holdem 1: Command=Register|Player=Alice|IP=10.1.1.1|Lang=0"},
      {"unregister", "Unregister", {{"Table", "Holdem 1"}, {"Type", "R"}},
       "Holdem 1: Command=Unregister|Player=Alice|Lang=0"},
      {"straddle", "Straddle", {{"Table", "Straddle"}, {"Type", "R"}, {"Checked", "Yes"}},
       "Straddle: Command=Straddle|Player=Alice|Checked=Yes"},
      {"password given", "RequestSeat",
       {{"Table", "Secret"}, {"Type", "R"}, {"Seat", "1"}, {"Password", "pass"}},
       "Secret: Command=SeatRequest|Player=Alice|Seat=1|IP=10.1.1.1"},
      // A "|" in a field cannot forge another field.
      {"forged field", "Button",
       {{"Table", "Holdem 1"}, {"Type", "R"}, {"Button", "Fold|Player=Bob"}, {"Amount", "0"}},
       "Holdem 1: Command=ButtonClick|Player=Alice|Button=Fold Player=Bob|Amount=0"},
  };
  // Each case must queue exactly one command; because Commands() clears the queue, every case is
  // compared on its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Request(id, conn, c.Response, c.Fields);
    EXPECT_EQ(FGames.Commands(), std::vector<std::string>{c.Command});
  }
}

// Every case must queue nothing and send no OpenTable packet; the cases differ only in the message
// shown and the Local flag of a BadPassword packet.
TEST_F(SessionTablesTest, BadRequestsMoveNothing) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = LogIn("Alice", conn);
  // The expected texts are built in language 0, the language the Lang=0 fields of the queued
  // commands show for this session.
  const int lang = 0;
  struct TBadCase {
    const char* Name;
    std::string Response;
    TFields Fields;
    std::string Message;      // the message shown, "" for none
    std::string BadPassword;  // the Local flag of "BadPassword", "" for none
  };
  // Seat 0, a non-numeric seat, seat 11, the T type and an unknown table are all refused without
  // any message. A wrong seat password gives Local "Yes", and Register or OpenTable on the private
  // table gives Local "No".
  const std::vector<TBadCase> cases = {
      {"unknown table", "RequestSeat", {{"Table", "Nowhere"}, {"Type", "R"}, {"Seat", "2"}}, "", ""},
      {"seat 0", "RequestSeat", {{"Table", "Holdem 1"}, {"Type", "R"}, {"Seat", "0"}}, "", ""},
      {"seat not a number", "RequestSeat", {{"Table", "Holdem 1"}, {"Type", "R"}, {"Seat", "x"}},
       "", ""},
      {"seat out of range", "RequestSeat",
       {{"Table", "Holdem 1"}, {"Type", "R"}, {"Seat", "11"}}, "", ""},
      {"tournament type", "RequestSeat", {{"Table", "Holdem 1"}, {"Type", "T"}, {"Seat", "2"}},
       "", ""},
      {"closing table", "RequestSeat", {{"Table", "Closed"}, {"Type", "R"}, {"Seat", "2"}},
       LangText("MessageTableClosed", lang), ""},
      {"wrong password", "RequestSeat",
       {{"Table", "Secret"}, {"Type", "R"}, {"Seat", "2"}, {"Password", "nope"}}, "", "Yes"},
      {"no permission", "RequestSeat", {{"Table", "Members"}, {"Type", "R"}, {"Seat", "2"}},
       LangText("MessagePlayPerm", lang), ""},
      {"same address seated", "RequestSeat", {{"Table", "Dupe"}, {"Type", "R"}, {"Seat", "2"}},
       LangFormat("MessageDupeIP", lang, {"Dupe"}), ""},
      {"register wrong password", "Register", {{"Table", "Secret"}, {"Type", "R"}}, "", "No"},
      {"register closing", "Register", {{"Table", "Closed"}, {"Type", "R"}}, "", ""},
      {"register no permission", "Register", {{"Table", "Members"}, {"Type", "R"}},
       LangText("MessagePlayPerm", lang), ""},
      {"straddle not offered", "Straddle", {{"Table", "Holdem 1"}, {"Type", "R"}}, "", ""},
      {"button unknown table", "Button", {{"Table", "Nowhere"}, {"Type", "R"}}, "", ""},
      {"open unknown table", "OpenTable", {{"Table", "Nowhere"}, {"Type", "R"}}, "", ""},
      {"open private", "OpenTable", {{"Table", "Secret"}, {"Type", "R"}}, "", "No"},
      {"open member table", "OpenTable", {{"Table", "Members"}, {"Type", "R"}},
       LangText("MessageObservePerm", lang), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto out = Request(id, conn, c.Response, c.Fields);
    EXPECT_TRUE(FGames.Commands().empty());
    EXPECT_EQ(MessageText(out), c.Message);
    // local stays empty when no BadPassword packet came; with several, the last one decides.
    std::string local;
    for (const auto& packet : out)
      if (packet.Value("Command") == "BadPassword") local = packet.Value("Local");
    EXPECT_EQ(local, c.BadPassword);
    for (const auto& packet : out) EXPECT_NE(packet.Value("Command"), "OpenTable");
  }
  // OpenTable on an unknown table must also write an error naming the table, its type in brackets
  // and the session ID.
  EXPECT_NE(Errors().find("OpenTable error: \"Nowhere\" (R) not found, session ID: " + id),
            std::string::npos);
}

// Open gives a session that never logged in; every listed request must get no reply at all and
// queue nothing.
TEST_F(SessionTablesTest, RequestsWithoutLoginAreIgnored) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = Open(conn);
  for (const char* response : {"RequestSeat", "RSVP", "AddChips", "Button", "SitOut", "LeaveSeat",
                               "Register", "Unregister", "MixedChoice", "StartCode"}) {
    SCOPED_TRACE(response);
    // One field set serves every request type, with a seat and a start code included, so no
    // request is turned away only for a missing field.
    auto out = Request(id, conn, response,
                       {{"Table", "Holdem 1"}, {"Type", "R"}, {"Seat", "1"}, {"Code", "1"}});
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(FGames.Commands().empty());
  }
}

TEST_F(SessionTablesTest, OpenTableOpensAndReconnects) {
  // The watcher gets its own address, unlike the player's default connection.
  auto watcher = std::make_shared<TFakeConnection>("10.9.9.9");
  const std::string anon = Open(watcher);
  auto out = Request(anon, watcher, "OpenTable", {{"Table", "Holdem 1"}, {"Type", "R"}});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Command"), "OpenTable");
  // Without a logged-in player, opening a table queues no Reconnect.
  EXPECT_TRUE(FGames.Commands().empty());  // nobody to reconnect
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = LogIn("Alice", conn);
  // With the right password the logged-in player's OpenTable queues a Reconnect and marks the
  // table open in the session.
  Request(id, conn, "OpenTable", {{"Table", "Secret"}, {"Type", "R"}, {"Password", "pass"}});
  EXPECT_EQ(FGames.Commands(), std::vector<std::string>{"Secret: Command=Reconnect|Player=Alice"});
  auto session = FSessions->List().GetKeyObject(id);
  EXPECT_TRUE(session->IsTableOpen("Secret", "R"));
  // Closing the table clears the open mark and also queues UnseatPlayer.
  Request(id, conn, "CloseTable", {{"Table", "Secret"}, {"Type", "R"}});
  EXPECT_FALSE(session->IsTableOpen("Secret", "R"));
  EXPECT_EQ(FGames.Commands(),
            std::vector<std::string>{"Secret: Command=UnseatPlayer|Player=Alice"});
}

TEST_F(SessionTablesTest, LoginReopensSeatsAndLogoutLeavesThem) {
  // The expected lists below show the first entry as seated and the second as waiting; the Omaha
  // entry's last value 2 comes back as Lang=2 in its Unregister at logout.
  FGames.Add("Holdem 1").Players["Alice"] = {4, Amount(), false, 0};
  FGames.Add("Omaha").Players["Alice"] = {0, Amount(), true, 2};
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  AddAccount("Alice", "pw");
  Login(id, conn, "Alice", "pw", Salt(id, conn, "Alice"), "0B0B0B0B");
  // Login took the packets; the lists and the reopened table were among them.
  auto session = FSessions->List().GetKeyObject(id);
  // Each entry is the type letter followed by the table name, in a JSON array.
  EXPECT_EQ(session->GetSitting(), R"(["RHoldem 1"])");
  EXPECT_EQ(session->GetWaiting(), R"(["ROmaha"])");
  EXPECT_TRUE(session->IsTableOpen("Holdem 1", "R"));
  // Only the seated table is reopened at login and sent a Reconnect; the waiting one is not.
  EXPECT_EQ(FGames.Commands(),
            std::vector<std::string>{"Holdem 1: Command=Reconnect|Player=Alice"});

  // LogoutRequest answers with one packet whose message lists the seated and waiting tables before
  // the player confirms.
  auto out = Request(id, conn, "LogoutRequest");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Message"), LangText("MessageLogout", 0) + "<br><br>" +
                                         LangFormat("SearchSeated", 0, {"Holdem 1"}) + "<br>" +
                                         LangFormat("SearchWaiting", 0, {"Omaha"}) + "<br>");
  // The confirmed logout unseats from the seated table first, then unregisters from the waiting
  // list.
  Request(id, conn, "Logout");
  EXPECT_EQ(FGames.Commands(), (std::vector<std::string>{
                                   "Holdem 1: Command=UnseatPlayer|Player=Alice",
                                   "Omaha: Command=Unregister|Player=Alice|Lang=2"}));
}

// A terminated session leaves its tables even when its player chose to
// stay seated at logout.
TEST_F(SessionTablesTest, TerminateLeavesTheTablesWhateverTheLogoutChoice) {
  FGames.Add("Holdem 1").Players["Alice"] = {4, Amount(), false, 0};
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = LogIn("Alice", conn);
  // Discards the Reconnect queued at login so only what termination queues is compared.
  FGames.Commands();
  auto session = FSessions->List().GetKeyObject(id);
  session->SetUnregOnLogout(false);
  // Termination of a live session returns true, unseats the player, marks the account logged out
  // and starts closing the connection.
  ASSERT_TRUE(FSessions->TerminateSession(id));
  EXPECT_EQ(FGames.Commands(),
            std::vector<std::string>{"Holdem 1: Command=UnseatPlayer|Player=Alice"});
  EXPECT_FALSE(FAccounts->GetAccount("Alice")->GetLoggedIn());
  EXPECT_TRUE(conn->Closing());
  // A second call on the same ID returns false.
  EXPECT_FALSE(FSessions->TerminateSession(id));
}

// A table with no start code set refuses any code, a wrong code is refused, and the right code
// starts the game with no message and writes an event.
TEST_F(SessionTablesTest, StartCode) {
  // The gsWaiting state puts this table among the games a start code can start.
  auto& waiting = FGames.Add("Waiting", gsWaiting);
  waiting.Facts.StartCode = 1234;
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = LogIn("Alice", conn);
  const std::vector<std::pair<TFields, std::string>> cases = {
      {{{"Table", "Holdem 1"}, {"Type", "R"}, {"Code", "1"}},
       LangFormat("StartCodeDisabled", 0, {"Holdem 1"})},
      {{{"Table", "Waiting"}, {"Type", "R"}, {"Code", "99"}}, LangText("StartCodeIncorrect", 0)},
      {{{"Table", "Waiting"}, {"Type", "R"}, {"Code", "1234"}}, ""},
  };
  // A correct code must show no message at all, so MessageText must be empty for the last case.
  for (const auto& [fields, message] : cases) EXPECT_EQ(MessageText(Request(id, conn, "StartCode", fields)), message);
  EXPECT_EQ(FGames.Started(), std::vector<std::string>{"Waiting"});
  EXPECT_NE(Events().find("Alice enters ring game start code for Waiting"), std::string::npos);
}

}  // namespace
}  // namespace q7::test
