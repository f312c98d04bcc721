// One bot against recorded server packets: the login with a new account,
// the lobby, a seat and the buy-in, its turns and the click-to-packet
// figure, leaving and coming back, a lost connection, and a tournament from
// its registration through a table move to the end.
#include <gtest/gtest.h>

#include <memory>

#include "BotPlayer.h"
#include "accounts/PasswordHash.h"
#include "core/Hashes.h"
#include "core/Json.h"

namespace q7::bots {
namespace {

constexpr int64_t kMs = 1000;

// Three tables: Alpha is full with 6 of 6, Beta has 1 of 6, and Gamma is empty but has a password.
const char* kLobby =
    R"({"Command":"RingGameLobby","Clear":"Yes","Count":3,"ID":["Alpha","Beta","Gamma"],)"
    R"("Game":["NLH","NLH","NLH"],"Seats":[6,6,6],"Players":[6,1,0],"Password":["No","No","Yes"]})";

// Builds a ring table packet with one name per seat, where "" is an empty seat; seat numbers count
// from 1, so index 0 is seat 1.
std::string TablePacket(const std::string& table, const std::vector<std::string>& players) {
  std::vector<std::string> quoted;
  for (const std::string& p : players) quoted.push_back(p);
  return R"({"Command":"Table","Table":)" + JSONQuote(table) +
         R"(,"Type":"R","Password":"No","Seats":6,"Dealer":1,"Player":)" + JSONArray(quoted, true) +
         "}";
}

class BotPlayerTest : public ::testing::Test {
 protected:
  // FFigures is declared before FBot, and members are built in declaration order, so the figures
  // exist when the bot is given them.
  BotPlayerTest() : FBot(Config(), FFigures) {}

  // A fixed seed makes the bot's random choices repeat. PreferredTable 0 is the lobby's first
  // table, Alpha. Visits of exactly two hands and away times of exactly 100 ms let the leaving
  // tests name exact moments.
  static TBotConfig Config() {
    TBotConfig c;
    c.Name = "bot7";
    c.Password = "secret7";
    c.PC = "pc7";
    c.Seed = 5;
    c.PreferredTable = 0;
    c.VisitHandsMin = c.VisitHandsMax = 2;
    c.AwayMsMin = c.AwayMsMax = 100;
    return c;
  }

  // Feeds one packet; the requests it answered with, parsed.
  std::vector<TPacket> Feed(const std::string& json, int64_t now = 0) {
    // Every packet arrives at time 0 unless the test passes a time.
    return Parse(FBot.Receive(json, now));
  }
  static std::vector<TPacket> Parse(const std::vector<std::string>& texts) {
    std::vector<TPacket> packets;
    for (const std::string& t : texts) packets.push_back(JSONObjectParse(t));
    return packets;
  }

  // Logs in with an existing account: the stored hash is "SALT-H2".
  void LogIn() {
    // The replies of each step are dropped; after the last one the bot waits in the lobby.
    FBot.Start(0);
    Feed(R"({"Command":"Session","ID":"S9"})");
    Feed(R"({"Command":"LoginSalt","Salt":"0A0B0C0D"})");
    Feed(R"({"Command":"Login","Status":"Ok","Player":"bot7"})");
  }

  // Logs in, takes seat 3 at Beta and buys in.
  void Sit() {
    LogIn();
    Feed(kLobby);
    // The first Table packet makes the bot ask for a seat; the second shows bot7 in seat 3, and
    // the Invite that follows is answered with the buy-in.
    Feed(TablePacket("Beta", {"x", "", "", "", "", ""}));
    Feed(R"({"Command":"Table","Table":"Beta","Type":"R","Seats":6,)"
         R"("Player":["x","","bot7","","",""],"Action":[0,0,13,0,0,0]})");
    ASSERT_EQ(FBot.State(), bsSeating);
    Feed(R"({"Command":"Invite","Table":"Beta","Type":"R","MinBuyIn":40,"MaxBuyIn":200,"DefBuyIn":100,"Balance":500,"Primary":"Yes"})");
    ASSERT_EQ(FBot.State(), bsSeated);
    ASSERT_EQ(FBot.Seat(), 3);
  }

  TBotFigures FFigures;
  TBotPlayer FBot;
};

TEST_F(BotPlayerTest, CreatesItsAccountThenLogsIn) {
  // The opening Session request has PNum 1 and no ID; the next request, LoginRequest, carries PNum
  // 2 and the ID the server gave.
  auto opening = Parse(FBot.Start(0));
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_EQ(opening[0].Value("Response"), "Session");
  EXPECT_EQ(opening[0].Value("PNum"), "1");
  EXPECT_EQ(opening[0].Value("Version"), "7.30");
  EXPECT_EQ(opening[0].Value("ID"), "");

  auto ask = Feed(R"({"Command":"Session","ID":"S1"})");
  ASSERT_EQ(ask.size(), 1u);
  EXPECT_EQ(ask[0].Value("Response"), "LoginRequest");
  EXPECT_EQ(ask[0].Value("ID"), "S1");
  EXPECT_EQ(ask[0].Value("PNum"), "2");

  // "Unknown player" makes the bot create its account: it sends NewAccount with a stored password
  // hash it made itself.
  auto create = Feed(R"({"Command":"Login","Status":"Error","Text":"Unknown player"})");
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].Value("Response"), "NewAccount");
  const std::string stored = create[0].Value("Hash");
  ASSERT_TRUE(IsPasswordHash(stored)) << stored;

  // After the server validates the account, the bot asks to log in again.
  auto again = Feed(R"({"Command":"ValidateAccount"})");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Value("Response"), "LoginRequest");

  // The proof the server checks: SHA-256 of Hash is the stored part after "-".
  auto login = Feed(R"({"Command":"LoginSalt","Salt":")" + stored.substr(0, 8) + R"("})");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].Value("Response"), "Login");
  // The stored hash begins with an 8-character salt and one separator, so substr(0, 8) is fed back
  // as the salt and substr(9) is the digest that Hash must produce.
  EXPECT_EQ(SHA256Hex(login[0].Value("Hash")), stored.substr(9));
  EXPECT_TRUE(IsPasswordHash(login[0].Value("NextHash")));

  // A successful login needs no answer; the figures count one login and one created account.
  EXPECT_TRUE(Feed(R"({"Command":"Login","Status":"Ok"})").empty());
  EXPECT_EQ(FBot.State(), bsLobby);
  EXPECT_EQ(FFigures.Logins, 1);
  EXPECT_EQ(FFigures.AccountsCreated, 1);
}

// A refusal that comes after the account was made is final: the bot goes off line and keeps the
// server's text in Failure.
TEST_F(BotPlayerTest, ARefusedLoginAfterCreatingEndsTheBot) {
  FBot.Start(0);
  Feed(R"({"Command":"Session","ID":"S1"})");
  Feed(R"({"Command":"Login","Status":"Error","Text":"Unknown player"})");
  Feed(R"({"Command":"Login","Status":"Error","Text":"Name taken"})");
  EXPECT_EQ(FBot.State(), bsOffline);
  EXPECT_EQ(FBot.Failure(), "login refused: Name taken");
}

TEST_F(BotPlayerTest, FindsATableWithRoomAndTakesAFreeSeat) {
  LogIn();
  // Alpha (preferred) is full and Gamma has a password: Beta it is.
  auto open = Feed(kLobby);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Value("Response"), "OpenTable");
  EXPECT_EQ(open[0].Value("Table"), "Beta");
  EXPECT_EQ(FBot.State(), bsSeating);

  auto seat = Feed(TablePacket("Beta", {"x", "", "", "", "", ""}));
  ASSERT_EQ(seat.size(), 1u);
  EXPECT_EQ(seat[0].Value("Response"), "RequestSeat");
  // Seat 1 is taken by "x", so the bot's random pick lies between 2 and 6.
  const int asked = std::stoi(seat[0].Value("Seat"));
  EXPECT_GE(asked, 2);
  EXPECT_LE(asked, 6);

  // Somebody else got that seat first: another one is asked for.
  std::vector<std::string> taken = {"x", "", "", "", "", ""};
  // Seats count from 1, so the chosen seat's entry is at asked - 1.
  taken[static_cast<size_t>(asked) - 1] = "y";
  auto retry = Feed(TablePacket("Beta", taken));
  ASSERT_EQ(retry.size(), 1u);
  EXPECT_EQ(retry[0].Value("Response"), "RequestSeat");
  EXPECT_NE(retry[0].Value("Seat"), std::to_string(asked));

  // Packets of other tables change nothing.
  EXPECT_TRUE(Feed(R"({"Command":"Invite","Table":"Alpha","Type":"R","DefBuyIn":100})").empty());

  // The buy-in is DefBuyIn, 100, which lies within 40 to 200 and within the balance of 500;
  // AutoRebuy is asked for as well.
  auto rsvp = Feed(R"({"Command":"Invite","Table":"Beta","Type":"R","MinBuyIn":40,"MaxBuyIn":200,"DefBuyIn":100,"Balance":500,"Primary":"Yes"})");
  ASSERT_EQ(rsvp.size(), 1u);
  EXPECT_EQ(rsvp[0].Value("Response"), "RSVP");
  EXPECT_EQ(rsvp[0].Value("BuyIn"), "100");
  EXPECT_EQ(rsvp[0].Value("AutoRebuy"), "Yes");
  EXPECT_EQ(FBot.State(), bsSeated);
  EXPECT_EQ(FFigures.Seatings, 1);
  EXPECT_EQ(FFigures.Tables.count("Beta"), 1u);
}

// A balance of 39.99 is below MinBuyIn 40, so the bot first resets its balance, using the invite's
// Primary value, and sends the RSVP in the same answer.
TEST_F(BotPlayerTest, AnEmptyBalanceIsResetBeforeTheBuyIn) {
  LogIn();
  Feed(kLobby);
  Feed(TablePacket("Beta", {"x", "", "", "", "", ""}));
  auto answer = Feed(R"({"Command":"Invite","Table":"Beta","Type":"R","MinBuyIn":40,"MaxBuyIn":200,)"
                     R"("DefBuyIn":100,"Balance":39.99,"Primary":"No"})");
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0].Value("Response"), "BalanceReset");
  EXPECT_EQ(answer[0].Value("Primary"), "No");
  EXPECT_EQ(answer[1].Value("Response"), "RSVP");
}

// With the only table full nothing is sent, and a tick at 1000 ms still finds nothing to open.
TEST_F(BotPlayerTest, AFullLobbyIsLookedAtAgainLater) {
  LogIn();
  EXPECT_TRUE(Feed(R"({"Command":"RingGameLobby","Clear":"Yes","ID":["Alpha"],"Seats":[6],"Players":[6],"Password":["No"]})").empty());
  EXPECT_TRUE(Parse(FBot.Tick(1000 * kMs)).empty());
  // A seat frees up; the next look finds it.
  Feed(R"({"Command":"RingGameLobby","Clear":"No","ID":["Alpha"],"Seats":[6],"Players":[5],"Password":["No"]})");
  // Clear "No" updates Alpha to 5 players; the later look at 4000 ms opens it.
  auto open = Parse(FBot.Tick(4000 * kMs));
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Value("Table"), "Alpha");
}

TEST_F(BotPlayerTest, PlaysItsTurnsAndTimesTheClickToItsPacket) {
  Sit();
  // The Start button is pressed straight away but does not count as an action.
  auto start = Feed(R"({"Command":"Buttons","Table":"Beta","Type":"R","Button1":"Start"})");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].Value("Button"), "Start");
  EXPECT_EQ(FFigures.Actions, 0);

  // A real turn at 1000 ms is answered with one Button request and counted as an action; its time
  // is kept for the click-to-packet figure.
  auto turn = Feed(R"({"Command":"Buttons","Table":"Beta","Type":"R","Button1":"Fold","Button2":"Check",)"
                   R"("Button3":"Bet","Call":0,"MinRaise":2,"MaxRaise":100,"Multiple":1})",
                   1000 * kMs);
  ASSERT_EQ(turn.size(), 1u);
  EXPECT_EQ(turn[0].Value("Response"), "Button");
  EXPECT_EQ(turn[0].Value("Table"), "Beta");
  EXPECT_EQ(FFigures.Actions, 1);
  // Another seat's action is not the one clicked.
  Feed(R"({"Command":"ActionChips","Table":"Beta","Type":"R","Seat":1})", 2000 * kMs);
  EXPECT_TRUE(FFigures.ClickToPacketMs.empty());
  // Seat 3 is the bot's own, so this packet closes the timing: 4500 - 1000 = 3500 ms.
  Feed(R"({"Command":"ActionChips","Table":"Beta","Type":"R","Seat":3})", 4500 * kMs);
  ASSERT_EQ(FFigures.ClickToPacketMs.size(), 1u);
  EXPECT_DOUBLE_EQ(FFigures.ClickToPacketMs[0], 3500);
  // Shown once: a later packet of the seat is not timed again.
  Feed(R"({"Command":"ActionChips","Table":"Beta","Type":"R","Seat":3})", 9000 * kMs);
  EXPECT_EQ(FFigures.ClickToPacketMs.size(), 1u);
}

// Builds an ECards packet by hand. The key is the SHA-256 hex of seed + salt, and card i is XORed
// with the byte in hex digits 2i and 2i+1, then written as two upper-case hex digits. The expected
// result, {52, 1}, leaves the zero entries out.
TEST_F(BotPlayerTest, ReadsItsOwnCards) {
  const std::string seed = "SEED-1234";
  const std::string salt = "00112233AABBCCDD";
  const std::string digest = SHA256Hex(seed + salt);
  const int cards[6] = {52, 1, 0, 0, 0, 0};
  std::string json = R"({"Command":"ECards","Table":"Beta","Type":"R","Salt":")" + salt + "\"";
  for (int i = 0; i < 6; ++i) {
    int key = std::stoi(digest.substr(static_cast<size_t>(2 * i), 2), nullptr, 16);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", (cards[i] ^ key) & 0xFF);
    json += ",\"Card" + std::to_string(i + 1) + "\":\"" + hex + "\"";
  }
  json += "}";
  EXPECT_EQ(UnmaskCards(JSONObjectParse(json), seed), (std::vector<int>{52, 1}));
}

// With a visit of two hands, only hands that deal seat 3 count: hands 100 and 102 do, 101 does
// not. All three headers are still kept in Hands. The next header at 50 ms ends the visit, and 100
// ms away brings the bot back at 150 ms, not at 100.
TEST_F(BotPlayerTest, LeavesAfterItsVisitAndComesBack) {
  Sit();
  Feed(R"({"Command":"TableHeader","Table":"Beta","Type":"R","Hand":"100-1"})");
  Feed(R"({"Command":"Deal","Table":"Beta","Type":"R","Seats":"13"})");
  Feed(R"({"Command":"TableHeader","Table":"Beta","Type":"R","Hand":"101-2"})");
  // Seat 3 was not dealt into this one: still one hand to go.
  Feed(R"({"Command":"Deal","Table":"Beta","Type":"R","Seats":"12"})");
  EXPECT_TRUE(Feed(R"({"Command":"TableHeader","Table":"Beta","Type":"R","Hand":"102-3"})").empty());
  Feed(R"({"Command":"Deal","Table":"Beta","Type":"R","Seats":"123"})");
  EXPECT_EQ(FFigures.HandsDealt, 2);
  EXPECT_EQ(FFigures.Hands.size(), 3u);

  auto leave = Feed(R"({"Command":"TableHeader","Table":"Beta","Type":"R","Hand":"103-4"})", 50 * kMs);
  ASSERT_EQ(leave.size(), 2u);
  EXPECT_EQ(leave[0].Value("Response"), "LeaveSeat");
  EXPECT_EQ(leave[1].Value("Response"), "CloseTable");
  EXPECT_EQ(FBot.State(), bsAway);
  EXPECT_EQ(FFigures.Leaves, 1);

  EXPECT_TRUE(Parse(FBot.Tick(100 * kMs)).empty());
  auto back = Parse(FBot.Tick(150 * kMs));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Value("Response"), "OpenTable");
}

// A Table packet at 10 ms without bot7 means the seat is gone; after 100 ms away the bot is due at
// 110 ms, so the tick at 200 ms reopens a table.
TEST_F(BotPlayerTest, ASeatThatIsGoneSendsTheBotAway) {
  Sit();
  Feed(TablePacket("Beta", {"x", "", "", "", "", ""}), 10 * kMs);
  EXPECT_EQ(FBot.State(), bsAway);
  auto back = Parse(FBot.Tick(200 * kMs));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Value("Response"), "OpenTable");
}

// Only a ping that asks for a pong ("Pong":"Yes") gets an answer.
TEST_F(BotPlayerTest, AnswersAPingOfItsTable) {
  LogIn();
  auto pong = Feed(R"({"Command":"Ping","Pong":"Yes"})");
  ASSERT_EQ(pong.size(), 1u);
  EXPECT_EQ(pong[0].Value("Response"), "Pong");
  EXPECT_TRUE(Feed(R"({"Command":"Ping","Pong":"No"})").empty());
}

// After a lost connection the bot is off line; the new session starts again with PNum 1 and no ID.
TEST_F(BotPlayerTest, ANewConnectionStartsANewSession) {
  Sit();
  FBot.Disconnected();
  EXPECT_EQ(FBot.State(), bsOffline);
  auto opening = Parse(FBot.Start(0));
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_EQ(opening[0].Value("Response"), "Session");
  EXPECT_EQ(opening[0].Value("PNum"), "1");
  EXPECT_EQ(opening[0].Value("ID"), "");
  // After the login the server reopens the table where the bot still sits.
  Feed(R"({"Command":"Session","ID":"S10"})");
  Feed(R"({"Command":"LoginSalt","Salt":"0A0B0C0D"})");
  Feed(R"({"Command":"Login","Status":"Ok"})");
  EXPECT_EQ(FBot.State(), bsLobby);
  // When the server reopens Beta and the Table packet shows bot7 in seat 3, the bot takes that
  // seat back without sending anything.
  Feed(R"({"Command":"OpenTable","Table":"Beta","Type":"R"})");
  EXPECT_TRUE(Feed(R"({"Command":"Table","Table":"Beta","Type":"R","Seats":6,)"
                   R"("Player":["x","","bot7","","",""],"Action":[0,0,0,0,0,0]})")
                  .empty());
  EXPECT_EQ(FBot.State(), bsSeated);
  EXPECT_EQ(FBot.Seat(), 3);
}

// Four tournaments: Daily has room (3 of 9); Private has a password; Running is under way; Sunday
// is full at 10 of 10.
const char* kTourneyLobby =
    R"({"Command":"TournamentLobby","Clear":"Yes","ID":["Daily","Private","Running","Sunday"],)"
    R"("Running":["No","No","Yes","No"],"PreReg":["No","No","No","No"],)"
    R"("Password":["No","Yes","No","No"],"Reg":[3,0,9,10],"Max":[9,9,9,10]})";

// A bot of `tourney` that has opened its session; what it sends goes
// through Feed, parsed.
class BotTourneyTest : public ::testing::Test {
 protected:
  // Tourney names the tournament the bot plays. Open stops after LoginSalt, so each test sends the
  // login result itself.
  void Open(const std::string& tourney) {
    TBotConfig c;
    c.Name = "bot7";
    c.Password = "secret7";
    c.Tourney = tourney;
    FBot = std::make_unique<TBotPlayer>(c, FFigures);
    FBot->Start(0);
    Feed(R"({"Command":"Session","ID":"S9"})");
    Feed(R"({"Command":"LoginSalt","Salt":"0A0B0C0D"})");
  }
  // Every packet arrives at time 0, and each answer is parsed into a packet.
  std::vector<TPacket> Feed(const std::string& json) {
    std::vector<TPacket> out;
    for (const std::string& t : FBot->Receive(json, 0)) out.push_back(JSONObjectParse(t));
    return out;
  }
  TBotFigures FFigures;
  std::unique_ptr<TBotPlayer> FBot;
};

TEST_F(BotTourneyTest, RegistersForItsTournamentAndPlaysItWhereverItIsSeated) {
  Open("Daily");
  TBotPlayer& bot = *FBot;
  TBotFigures& figures = FFigures;
  const auto feed = [this](const std::string& json) { return Feed(json); };
  // After logging in, a tournament bot asks for the tournament lobby instead of a ring table.
  const auto asked = feed(R"({"Command":"Login","Status":"Ok"})");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Value("Response"), "TournamentLobby");
  // No ring table for a tournament bot.
  EXPECT_TRUE(feed(kLobby).empty());

  const auto reg = feed(kTourneyLobby);
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].Value("Response"), "Register");
  EXPECT_EQ(reg[0].Value("Table"), "Daily");
  EXPECT_EQ(reg[0].Value("Type"), "T");
  // A second lobby packet brings no second registration; the figures count one.
  EXPECT_TRUE(feed(kTourneyLobby).empty());  // once
  EXPECT_EQ(figures.Registrations, 1);

  // A table of the tournament opened by the server seats the bot at once; the Table packet then
  // gives it seat 2 by its name.
  feed(R"({"Command":"OpenTable","Table":"Daily - Table 2","Type":"T"})");
  EXPECT_EQ(bot.State(), bsSeated);
  feed(R"({"Command":"Table","Table":"Daily - Table 2","Type":"T","Player":["x","bot7","y"]})");
  EXPECT_EQ(bot.Seat(), 2);
  const auto ready = feed(R"({"Command":"Buttons","Table":"Daily - Table 2","Type":"T","Button1":"Ready"})");
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].Value("Button"), "Ready");
  EXPECT_EQ(ready[0].Value("Type"), "T");
  // Turns at a tournament table are answered like ring turns, with Type "T".
  const auto turn = feed(R"({"Command":"Buttons","Table":"Daily - Table 2","Type":"T","Button1":"Fold",)"
                         R"("Button2":"Call","Call":20,"Button3":"Raise","MinRaise":40,"MaxRaise":1500,"Multiple":1})");
  ASSERT_EQ(turn.size(), 1u);
  EXPECT_EQ(turn[0].Value("Response"), "Button");
  EXPECT_EQ(turn[0].Value("Type"), "T");

  // Moved: the new table is its table, the old one is closed.
  const auto moved = feed(R"({"Command":"OpenTable","Table":"Daily - Table 1","Type":"T"})");
  // The bot closes the table it has left and takes the new one as its table, counting one table
  // move.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].Value("Response"), "CloseTable");
  EXPECT_EQ(moved[0].Value("Table"), "Daily - Table 2");
  EXPECT_EQ(bot.Table(), "Daily - Table 1");
  EXPECT_EQ(figures.TableMoves, 1);
  // The old table letting him go changes nothing.
  EXPECT_TRUE(feed(R"({"Command":"Table","Table":"Daily - Table 2","Type":"T","Player":["x","","y"]})").empty());
  // A rebuy offer is declined; out of the tournament it stays where it is.
  const auto rebuy = feed(R"({"Command":"Buttons","Table":"Daily - Table 1","Type":"T","Button1":"Leave",)"
                          R"("Button2":"Rebuy","Button3":"Double Rebuy"})");
  ASSERT_EQ(rebuy.size(), 1u);
  EXPECT_EQ(rebuy[0].Value("Button"), "Leave");
  // An empty table sets the bot's seat to 0 without any request, and even a tick a minute later
  // sends nothing.
  EXPECT_TRUE(feed(R"({"Command":"Table","Table":"Daily - Table 1","Type":"T","Player":["","",""]})").empty());
  EXPECT_EQ(bot.Seat(), 0);
  EXPECT_TRUE(bot.Tick(60000 * kMs).empty());
}

TEST_F(BotTourneyTest, EveryOpenTournamentWithRoomAndNoPassword) {
  // "*" makes the bot register for every tournament in the lobby that is open, has room and needs
  // no password; here that is only Daily.
  Open("*");
  Feed(R"({"Command":"Login","Status":"Ok"})");
  std::vector<std::string> tables;
  for (const TPacket& p : Feed(kTourneyLobby)) tables.push_back(p.Value("Table"));
  // Private has a password, Running runs, Sunday is full.
  EXPECT_EQ(tables, std::vector<std::string>{"Daily"});
}

}  // namespace
}  // namespace q7::bots
