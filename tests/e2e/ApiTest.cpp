// The HTTP API against the real server through a real HTTP client (libcurl):
// the operator's site creates an account, credits it, the player logs in
// and sits down at a demo table, the site reads the balance back and takes
// the table offline; the house books show every move. Then a table of bad
// requests, each answered with its text and changing nothing.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounts/PasswordHash.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "core/Strings.h"
#include "support/ServerTest.h"
#include "support/TestAccounts.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

// The demo ring table that Dana sits at and the API later takes offline.
const std::string kTable = "Demo No Limit Hold'em 6-max";

// The libcurl write callback. It appends each chunk to the std::string set as WRITEDATA and
// returns the full byte count, because libcurl aborts the transfer when a callback returns less.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

class ApiTest : public TServerTest {
 protected:
  // Default settings only; ApiTourneyTest overrides this to pass extra settings.
  void SetUp() override { Start({}); }
  // The demo site with the API on, and `extra` settings.
  void Start(const std::vector<std::string>& extra) {
    // APIHash=secret is the password that Post adds. BadPasswordMax=3 sets the lockout the
    // bad-request test reaches.
    std::vector<std::string> settings = {"SiteName=Api Site", "APIHash=secret", "EnableAPI=Yes",
                                         "AllowDupeIPs=Yes", "AllowDupePCs=Yes", "BadPasswordMax=3"};
    // The extra settings come after the defaults in the list.
    settings.insert(settings.end(), extra.begin(), extra.end());
    Launch(settings, {"--demo"});
    // The URL uses the port the server reports for its HTTP listener.
    FUrl = "http://127.0.0.1:" + std::to_string(FServer->ListeningPort("HTTP")) + "/api";
    // The player listener answers 503 until the game server has started.
    ASSERT_TRUE(TServerProcess::WaitFor(
        [&] { return RawPost({{"Command", "SystemBalance"}, {"Password", "secret"}}).first == 200; }));
  }

  // A form post of the parameters (URL-encoded here), the password added
  // unless given; the answer's body.
  std::string Post(std::vector<std::pair<std::string, std::string>> params) {
    // Password=secret is added only when the caller gave no Password, so the lockout test can send
    // a wrong one.
    bool hasPassword = false;
    for (const auto& [name, value] : params) hasPassword = hasPassword || name == "Password";
    if (!hasPassword) params.emplace_back("Password", "secret");
    const auto [status, body] = RawPost(params);
    // Error answers also come with status 200; the error is in the body.
    EXPECT_EQ(status, 200);
    return body;
  }
  // The status (0: no answer) and the body.
  std::pair<long, std::string> RawPost(const std::vector<std::pair<std::string, std::string>>& params) {
    // A new easy handle for each request, freed before returning.
    CURL* curl = curl_easy_init();
    std::string form;
    for (const auto& [name, value] : params) {
      // Each value is percent-encoded; names go in as they are, since every name here is a plain
      // word.
      char* escaped = curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size()));
      // No "&" before the first pair. For example, Command=SystemBalance and Password=secret give
      // "Command=SystemBalance&Password=secret".
      form += (form.empty() ? "" : "&") + name + "=" + escaped;
      curl_free(escaped);
    }
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, FUrl.c_str());
    // libcurl does not copy POSTFIELDS data, so `form` must stay alive until curl_easy_perform
    // returns, which it does as a local.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Twenty seconds at most per request; a timeout ends with status 0.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // A failed transfer reports 0 even if a response code was read, so a partial answer is never
    // taken as a status.
    if (code != CURLE_OK) status = 0;
    return {status, body};
  }
  TPacket Json(std::vector<std::pair<std::string, std::string>> params) {
    // JSON=yes asks for a JSON answer, which is parsed into a packet of names and values.
    params.emplace_back("JSON", "yes");
    return JSONObjectParse(Post(std::move(params)));
  }

  std::string FUrl;
};

TEST_F(ApiTest, ASiteCreatesAPlayerWhoSitsDownAndTheBooksAgree) {
  // The new account starts with the demo's 10000. The password is sent as a salted hash.
  ASSERT_EQ(Post({{"Command", "AccountsAdd"},
                  {"Player", "Dana"},
                  {"PWHash", PasswordHashWithSalt(kTestPassword, kTestSalt)},
                  {"Email", "dana@example.com"}}),
            "Result=Ok\r\nBalance=10000\r\nBalance2=0\r\n");  // the demo's play chips
  // "dana" in lower case finds Dana's account, and the 500 raises her balance to 10500.
  ASSERT_EQ(Post({{"Command", "AccountsIncBalance"}, {"Player", "dana"}, {"Amount", "500"}}),
            "Result=Ok\r\nBalance=10500\r\n");

  TTestBrowser dana(FWsPort);
  dana.SendLogin("Dana");
  ASSERT_EQ(dana.Next("Login").Value("Player"), "Dana");
  const std::vector<std::pair<std::string, std::string>> table = {{"Table", kTable},
                                                                  {"Type", "R"}};
  // Sends a table request with Table and Type=R placed before the given fields.
  auto at = [&](const std::string& response, std::vector<std::pair<std::string, std::string>> f) {
    f.insert(f.begin(), table.begin(), table.end());
    dana.Request(response, f);
  };
  // Open the table, ask for seat 1, then accept the invite with a 100 buy-in without auto-rebuy.
  at("OpenTable", {{"Password", ""}});
  ASSERT_FALSE(dana.Next("Table").Empty());
  at("RequestSeat", {{"Seat", "1"}, {"Password", ""}});
  ASSERT_FALSE(dana.Next("Invite").Empty());
  at("RSVP", {{"BuyIn", "100"}, {"AutoRebuy", "No"}});
  ASSERT_FALSE(dana.Next("TablesSitting").Empty());

  // The balance and the chips at the table, read together.
  const TPacket account = Json({{"Command", "AccountsGet"}, {"Player", "Dana"}});
  // 10500 minus the 100 at the table leaves 10400, and the 100 shows as ring chips.
  EXPECT_EQ(account.Value("Balance"), "10400");
  EXPECT_EQ(account.Value("RingChips"), "100");
  // The account's SessionID is the browser's own session ID.
  EXPECT_EQ(account.Value("SessionID"), dana.ID());
  const TPacket search = Json({{"Command", "AccountsSearch"}, {"Player", "dana"}});
  EXPECT_EQ(search.Value("LoggedIn"), "Yes");
  // Search answers list the player's tables and chips as JSON arrays, with the table name quoted.
  EXPECT_EQ(search.Value("RingPlayName"), "[" + JSONQuote(kTable) + "]");
  EXPECT_EQ(search.Value("RingPlayChips"), "[100]");
  const TPacket playing = Json({{"Command", "RingGamesPlaying"}, {"Name", kTable}});
  EXPECT_EQ(playing.Value("Count"), "1");
  EXPECT_EQ(playing.Value("Player"), "[\"Dana\"]");

  // The books: the master account paid 10,500, the ring account holds 100.
  const TPacket books = Json({{"Command", "SystemBalance"}});
  // Master at -10500 is the 10000 starting balance plus the 500 credit. The players' 10400 and the
  // ring's 100 add up to that 10500.
  EXPECT_EQ(books.Value("Master"), "-10500");
  EXPECT_EQ(books.Value("Ring"), "100");
  EXPECT_EQ(books.Value("Players"), "10400");
  EXPECT_EQ(books.Value("House"), "-10400");

  // JSON and text answers of the same command agree.
  TPacket text;
  // The text answer is Name=Value lines split on CRLF; blank lines are skipped.
  for (const std::string& line : SplitText(Post({{"Command", "SystemBalance"}}), "\r\n"))
    if (!line.empty()) text.AddLine(line);
  // Both answers have the same names, in the same order, with the same values.
  ASSERT_EQ(text.Count(), books.Count());
  for (size_t i = 0; i < text.Count(); ++i) {
    EXPECT_EQ(text.NameAt(i), books.NameAt(i));
    EXPECT_EQ(text.ValueAt(i), books.ValueAt(i));
  }

  // Offline at once: the chips go back to the account.
  EXPECT_EQ(Post({{"Command", "RingGamesOffline"}, {"Name", kTable}, {"Now", "yes"}}), "Result=Ok");
  // Both must hold together: the table no longer Running and Dana back at 10500, her 100 chips
  // returned.
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    return Json({{"Command", "RingGamesGet"}, {"Name", kTable}}).Value("Status") != "Running" &&
           Json({{"Command", "AccountsGet"}, {"Player", "Dana"}}).Value("Balance") == "10500";
  }, std::chrono::seconds(20)));
  // With the chips returned, the ring account holds nothing.
  EXPECT_EQ(Json({{"Command", "SystemBalance"}}).Value("Ring"), "0");
  EXPECT_EQ(Post({{"Command", "RingGamesOffline"}, {"Name", kTable}}),
            "Result=Error\r\nError=Ring game is already offline");
  // The log writer batches its lines.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    // The log writer is polled because it batches its lines.
    return FServer->TodaysLog("EventLog").find("AccountsIncBalance from 127.0.0.1") !=
           std::string::npos;
  }, std::chrono::seconds(20)));
}

TEST_F(ApiTest, BadRequestsAnswerTheirTextsAndChangeNothing) {
  // This account is created with a plain PW instead of a PWHash.
  ASSERT_EQ(Post({{"Command", "AccountsAdd"}, {"Player", "Eve"}, {"PW", "pw"},
                  {"Email", "eve@example.com"}}),
            "Result=Ok\r\nBalance=10000\r\nBalance2=0\r\n");
  // The books are kept before the bad requests and compared with the books after them.
  const std::string books = Post({{"Command", "SystemBalance"}});
  // The cases: an unknown command, no command, no Amount, a malformed Amount, an unrecognised
  // Negative value, an account that already exists, and a name carrying markup that finds no game.
  const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, std::string>>
      cases = {
          {{{"Command", "AccountsFly"}}, "Invalid Command: AccountsFly"},
          {{{"Password", "secret"}}, "Command parameter missing"},
          {{{"Command", "AccountsIncBalance"}, {"Player", "Eve"}}, "Invalid Amount"},
          {{{"Command", "AccountsIncBalance"}, {"Player", "Eve"}, {"Amount", "1e9x"}},
           "Invalid Amount"},
          {{{"Command", "AccountsDecBalance"}, {"Player", "Eve"}, {"Amount", "5"},
            {"Negative", "sometimes"}},
           "Invalid Negative"},
          {{{"Command", "AccountsAdd"}, {"Player", "Eve"}, {"PW", "pw"},
            {"Email", "e@example.com"}},
           "Account already exists"},
          {{{"Command", "RingGamesOnline"}, {"Name", "<script>x</script>"}},
           "Ring game not found"},
      };
  for (const auto& [params, error] : cases)
    EXPECT_EQ(Post(params), "Result=Error\r\nError=" + error) << error;
  // Only the error prefix is checked for a player name carrying markup; the lookup below then
  // shows no account was made.
  const std::string markup = Post({{"Command", "AccountsAdd"}, {"Player", "<b>Mal</b>"},
                                   {"PW", "pw"}, {"Email", "mal@example.com"}});
  EXPECT_TRUE(markup.starts_with("Result=Error\r\nError=")) << markup;
  EXPECT_EQ(Post({{"Command", "AccountsGet"}, {"Player", "<b>Mal</b>"}}),
            "Result=Error\r\nError=Unknown account");
  // None of the refused requests changed the system balance.
  EXPECT_EQ(Post({{"Command", "SystemBalance"}}), books);

  // Three wrong passwords lock the address out, each answered a second late.
  for (int i = 0; i < 3; ++i) {
    // Every wrong password is answered no sooner than 900 ms after it was sent.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Post({{"Command", "SystemBalance"}, {"Password", "guess"}}),
              "Result=Error\r\nError=Password is incorrect");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  }
  // After three failures even the right password is refused: the lockout applies to the address.
  EXPECT_EQ(Post({{"Command", "SystemBalance"}}), "Result=Error\r\nError=Bad password max exceeded");
  // The failed attempt also reaches the error log, which is polled because the writer batches
  // lines.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("ErrorLog").find(
               "Failed API attempt from 127.0.0.1 (incorrect password)") != std::string::npos;
  }, std::chrono::seconds(20)));
}

// A demo site whose operator wants no play money: his BalanceStarting
// wins over the demo's. Two players registered through the API (the
// registration counted in RegChips), the sit & go started, paused and
// resumed, and its live figures read in both answer shapes.
class ApiTourneyTest : public ApiTest {
 protected:
  // BalanceStarting=0 beats the demo's starting chips, as the zero balances below show.
  void SetUp() override { Start({"BalanceStarting=0", "TourneyStartSeconds=10"}); }
};

TEST_F(ApiTourneyTest, ASitAndGoRegisteredStartedPausedAndRead) {
  const std::string sng = "Demo Sit & Go 6-max";
  // Each player is created at 0, credited 1000, and registered by tournament Name and Player.
  for (const char* name : {"Ann", "Bob"}) {
    ASSERT_EQ(Post({{"Command", "AccountsAdd"}, {"Player", name}, {"PW", "pw"},
                    {"Email", std::string(name) + "@example.com"}}),
              "Result=Ok\r\nBalance=0\r\nBalance2=0\r\n");
    ASSERT_EQ(Post({{"Command", "AccountsIncBalance"}, {"Player", name}, {"Amount", "1000"}}),
              "Result=Ok\r\nBalance=1000\r\n");
    ASSERT_EQ(Post({{"Command", "TournamentsRegister"}, {"Name", sng}, {"Player", name}}),
              "Result=Ok");
  }
  // Registration is waited on until the waiting list counts both players.
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    return Json({{"Command", "TournamentsWaiting"}, {"Name", sng}}).Value("Count") == "2";
  }, std::chrono::seconds(20)));
  const TPacket ann = Json({{"Command", "AccountsGet"}, {"Player", "Ann"}});
  // 1000 minus the 110 buy-in leaves 890; the 110 is counted as RegChips.
  EXPECT_EQ(ann.Value("Balance"), "890");
  EXPECT_EQ(ann.Value("RegChips"), "110");
  EXPECT_EQ(Post({{"Command", "TournamentsPause"}, {"Name", sng}}),
            "Result=Error\r\nError=Tournament cannot be paused during registration");

  ASSERT_EQ(Post({{"Command", "TournamentsStart"}, {"Name", sng}}), "Result=Ok");
  // Waits up to 60 seconds for both players to be playing and for a Status containing "Playing".
  ASSERT_TRUE(TServerProcess::WaitFor([&] {
    return Json({{"Command", "TournamentsStats"}, {"Name", sng}}).Value("Playing") == "2" &&
           Json({{"Command", "TournamentsGet"}, {"Name", sng}}).Value("Status").find("Playing") !=
               std::string::npos;
  }, std::chrono::seconds(60)));
  EXPECT_EQ(Post({{"Command", "TournamentsPause"}, {"Name", sng}}), "Result=Ok");
  // A second pause is refused.
  EXPECT_EQ(Post({{"Command", "TournamentsPause"}, {"Name", sng}}),
            "Result=Error\r\nError=Tournament is already paused");

  // The same figures in both shapes (read while paused, so they stand still).
  const TPacket playing = Json({{"Command", "TournamentsPlaying"}, {"Name", sng}});
  EXPECT_EQ(playing.Value("Count"), "2");
  const std::vector<std::string> players = JSONArrayParse(playing.Value("Player"));
  // Compared as sets, because the order of players is not fixed.
  EXPECT_EQ(std::set<std::string>(players.begin(), players.end()),
            (std::set<std::string>{"Ann", "Bob"}));
  TPacket text;
  for (const std::string& line :
       SplitText(Post({{"Command", "TournamentsPlaying"}, {"Name", sng}}), "\r\n"))
    if (!line.empty()) text.AddLine(line);
  // In the text answer players are numbered Player1 and up, and Player1 matches the first entry of
  // the JSON array.
  EXPECT_EQ(text.Value("Number"), playing.Value("Number"));
  EXPECT_EQ(text.Value("Count"), "2");
  EXPECT_EQ(text.Value("Player1"), players.at(0));
  const TPacket stats = Json({{"Command", "TournamentsStats"}, {"Name", sng}});
  EXPECT_EQ(stats.Value("Entrants"), "2");
  // Two entrants who paid 110 each make a 200 prize pool, and the payout is a single place holding
  // all of it.
  EXPECT_EQ(stats.Value("Prizepool"), "200");
  EXPECT_EQ(stats.Value("Payout"), "[" + stats.Value("Prizepool") + "]");

  EXPECT_EQ(Post({{"Command", "TournamentsResume"}, {"Name", sng}}), "Result=Ok");
  // Resuming once is accepted; a second resume is refused.
  EXPECT_EQ(Post({{"Command", "TournamentsResume"}, {"Name", sng}}),
            "Result=Error\r\nError=Tournment is not paused");
  EXPECT_EQ(Post({{"Command", "TournamentsMessage"}, {"Name", sng}, {"Message", "Good luck"}}),
            "Result=Ok");
  // SystemReboot is refused while the config has no RestartCommand.
  EXPECT_EQ(Post({{"Command", "SystemReboot"}}),
            "Result=Error\r\nError=Restart is not set up: add RestartCommand to the config file");
}

}  // namespace
}  // namespace q7::test
