// The player page and its files from the real quillon7 over HTTP: the page's
// values, resources by name, caching answers, the site password, the game
// server's state and a port that cannot be bound.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/ClientSocket.h"
#include "support/ServerProcess.h"

namespace q7::test {
namespace {

// A listening socket on a free port, kept open to block the port.
class TPortHolder {
 public:
  // Opens an IPv6 stream socket, binds it to port 0 so the kernel picks a free port, and listens
  // on it. getsockname then reads the chosen port back. The socket stays open for the holder's
  // lifetime, so a server told to use that port cannot bind it.
  TPortHolder() {
    FFd = socket(AF_INET6, SOCK_STREAM, 0);
    int no = 0;
    // With IPV6_V6ONLY off, the dual-stack socket takes the port for IPv4 connections as well as
    // IPv6 ones.
    setsockopt(FFd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_any;
    bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(FFd, 1);
    socklen_t length = sizeof address;
    getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &length);
    // sin6_port is in network byte order; ntohs turns it into the plain number that Port()
    // returns.
    FPort = ntohs(address.sin6_port);
  }
  // Only a descriptor that socket() produced is closed; -1 is the default.
  ~TPortHolder() {
    if (FFd >= 0) close(FFd);
  }
  // Copying is deleted so that two holders never close the same descriptor.
  TPortHolder(const TPortHolder&) = delete;
  TPortHolder& operator=(const TPortHolder&) = delete;
  uint16_t Port() const { return FPort; }

 private:
  int FFd = -1;
  uint16_t FPort = 0;
};

// Formats a time in UTC as the date form used in HTTP headers. For example, 0 gives "Thu, 01 Jan
// 1970 00:00:00 GMT", 29 characters, well inside the 40-byte buffer.
std::string HttpDate(time_t seconds) {
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &fields);
  return text;
}

// Returns the server binary's modification time in whole seconds. The tests expect Last-Modified
// to equal it, and subtract one from it to build an older If-Modified-Since.
time_t ProgramTime() {
  struct stat info {};
  stat(Q7_BINARY, &info);
  return info.st_mtim.tv_sec;
}

// Counts the matches, overlapping ones included, because each search restarts one past the last
// match. For example, "aaa" with "aa" gives 2.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class ClientFilesTest : public ::testing::Test {
 protected:
  // Starts quillon7 on ports of its choosing with `args` (a first
  // "ManualStart" leaves the game server stopped) and reads them back.
  void StartServer(std::vector<std::string> args = {}, const std::string& configExtra = "",
                   const std::function<void(const std::string& dataFolder)>& prepare = {}) {
    // Ports of 0 let the server choose free ports, which are read back below. configExtra adds
    // lines after them. prepare runs before Start, so the files it writes are in place when the
    // server starts.
    FServer = std::make_unique<TServerProcess>("HTTPPort=0\nWSPort=0\n" + configExtra);
    if (prepare) prepare(FServer->DataFolder());
    // Only the first argument is checked for "ManualStart".
    bool manual = !args.empty() && args[0] == "ManualStart";
    // The game server needs a site name to start; a test's own comes later
    // and wins.
    args.insert(args.begin() + (manual ? 1 : 0), {"--setting", "SiteName=Test Room"});
    // For example, {"--setting", "LogResource=Yes"} becomes {"--setting", "AutoStart=Yes",
    // "--setting", "SiteName=Test Room", "--setting", "LogResource=Yes"}. {"ManualStart"} becomes
    // {"ManualStart", "--setting", "SiteName=Test Room"}.
    if (!manual) args.insert(args.begin(), {"--setting", "AutoStart=Yes"});
    // A fatal assertion inside this helper returns only from StartServer, not from the calling
    // test.
    ASSERT_TRUE(FServer->Start(args));
    ASSERT_TRUE(FServer->WaitRunning()) << FServer->Stderr();
    FHttpPort = FServer->ListeningPort("HTTP");
    FWsPort = FServer->ListeningPort("WS");
    // Both the HTTP and the WebSocket port must be known; the server's standard output is printed
    // with the failure.
    ASSERT_TRUE(FHttpPort != 0 && FWsPort != 0) << FServer->Stdout();
  }
  // Stops a started server with SIGTERM and expects exit code 0, so every test also checks a clean
  // shutdown. A test that never set FServer skips this.
  void TearDown() override {
    if (!FServer) return;
    FServer->Signal(SIGTERM);
    EXPECT_EQ(FServer->WaitExit(), 0) << FServer->Stderr();
  }

  // Sends one GET to the HTTP port on loopback. Each extra header line must end with CRLF, as the
  // If-Modified-Since lines do. Connection: close makes the server end the reply by closing the
  // connection.
  THttpReply Get(const std::string& target, const std::string& headers = "") {
    return HttpExchange("127.0.0.1", FHttpPort,
                        "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
                            "Connection: close\r\n\r\n");
  }

  // Stays null until a server is made; TearDown checks it.
  std::unique_ptr<TServerProcess> FServer;
  // Stays 0 until the listening ports are read back.
  uint16_t FHttpPort = 0;
  uint16_t FWsPort = 0;
};

TEST_F(ClientFilesTest, PageCarriesEscapedValuesAndTheRealWebSocketPort) {
  // The site name holds quotes, angle brackets and a closing script tag. The login name decodes to
  // "Ann"</script>.
  StartServer({"--setting", "SiteName=Joe's \"<Room>\" </script>"});
  THttpReply reply = Get("/?LoginName=%22Ann%22%3C%2Fscript%3E&GUIMode=Mobile");
  ASSERT_TRUE(reply.Ok);
  EXPECT_EQ(reply.Status, 200);
  EXPECT_EQ(reply.Header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(reply.Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  // The page is marked never to be cached, yet it still carries the binary's time as
  // Last-Modified.
  EXPECT_EQ(reply.Header("Last-Modified"), HttpDate(ProgramTime()));
  const std::string& page = reply.Body;
  EXPECT_NE(page.find("<title>Joe's &quot;&lt;Room&gt;&quot; &lt;/script&gt;</title>"),
            std::string::npos)
      << page;
  // packetPort must be the port the server actually bound, not the 0 from the config.
  EXPECT_NE(page.find("  packetPort: " + std::to_string(FWsPort) + ","), std::string::npos);
  // The login name's quotes and angle brackets appear as \x escapes inside the JavaScript string,
  // while the title in the markup uses HTML entities.
  EXPECT_NE(page.find(R"(  loginName: "\x22Ann\x22\x3C/script\x3E")"), std::string::npos) << page;
  EXPECT_NE(page.find(R"(  guiMode: "mobile",)"), std::string::npos);
  // Only the page's own five script elements end.
  EXPECT_EQ(Count(page, "</script>"), 5u) << page;
  EXPECT_NE(page.find("var pset = {"), std::string::npos);
}

TEST_F(ClientFilesTest, ResourcesByNameInAnyCaseWithTheirCachingAnswers) {
  StartServer({"--setting", "LogResource=Yes"});
  std::string programDate = HttpDate(ProgramTime());
  struct TCase {
    const char* Target;
    int Status;
    const char* Type;
  };
  // Names match in any case, in the path, the parameter name and the value. Extra Ver and Crc
  // parameters still give 200. A sound request naming a picture gives 404.
  const TCase cases[] = {
      {"/Image?Name=seat", 200, "image/png; charset=utf-8"},
      {"/image?name=CARDS1", 200, "image/png; charset=utf-8"},
      {"/Image?Name=Loader&Crc=1", 200, "image/gif; charset=utf-8"},
      {"/Sound?Name=BEEP.OGG", 200, "audio/ogg; charset=utf-8"},
      {"/Source?Name=PokerMinJs&Ver=7.30&Crc=0", 200, "application/javascript; charset=utf-8"},
      {"/Source?Name=clienthtm", 200, "text/html; charset=utf-8"},
      {"/Image?Name=NoSuchPicture", 404, ""},
      {"/Sound?Name=seat", 404, ""},
  };
  for (const TCase& c : cases) {
    THttpReply reply = Get(c.Target);
    ASSERT_TRUE(reply.Ok) << c.Target;
    EXPECT_EQ(reply.Status, c.Status) << c.Target;
    // Each 200 reply carries its type, the binary's time and a nonempty body; each 404 reply has
    // an empty body.
    if (c.Status == 200) {
      EXPECT_EQ(reply.Header("Content-Type"), c.Type) << c.Target;
      EXPECT_EQ(reply.Header("Last-Modified"), programDate) << c.Target;
      EXPECT_FALSE(reply.Body.empty()) << c.Target;
    } else {
      EXPECT_EQ(reply.Body, "") << c.Target;
    }
  }
  THttpReply png = Get("/Image?Name=Seat");
  // The first eight bytes are the PNG file signature, so the body is real PNG data.
  EXPECT_EQ(png.Body.substr(0, 8), "\x89PNG\r\n\x1A\n");

  // A date equal to the binary's time gives 304 with no body. A date one second earlier gives the
  // full picture again.
  THttpReply current = Get("/Image?Name=Seat", "If-Modified-Since: " + programDate + "\r\n");
  EXPECT_EQ(current.Status, 304);
  EXPECT_EQ(current.Body, "");
  THttpReply older =
      Get("/Image?Name=Seat", "If-Modified-Since: " + HttpDate(ProgramTime() - 1) + "\r\n");
  EXPECT_EQ(older.Status, 200);
  EXPECT_EQ(older.Body, png.Body);

  // The 404 text echoes the path with its angle brackets HTML-escaped.
  THttpReply unknown = Get("/nothing<here>");
  EXPECT_EQ(unknown.Status, 404);
  EXPECT_EQ(unknown.Body, "Invalid command: /nothing&lt;here&gt;");

  // The event log line is polled until it appears rather than read once; LogResource=Yes turns it
  // on.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("EventLog").find("|Resource|Seat served to 127.0.0.1 in ") !=
           std::string::npos;
  })) << FServer->TodaysLog("EventLog");
}

TEST_F(ClientFilesTest, CustomPicturesFromTheDataFolderReplaceTheBuiltInOnes) {
  TTempDir outside;
  WriteFile(outside.File("secret.png"), "not for browsers");
  // Writes the custom pictures into the data folder's Graphics folder before the server starts.
  auto prepare = [](const std::string& dataFolder) {
    std::filesystem::create_directories(dataFolder + "Graphics");
    WriteFile(dataFolder + "Graphics/deck.png", "my own deck");
    WriteFile(dataFolder + "Graphics/chips.png", "my own chips");
  };
  // CardGraphic2 and ChipGraphic name files in the data folder. CardGraphic3 names an absolute
  // path outside the data folder.
  StartServer({"--setting", "CardGraphic2=deck.png", "--setting", "ChipGraphic=chips.png",
               "--setting", "CardGraphic3=" + outside.File("secret.png")},
              "", prepare);
  struct TCase {
    const char* Name;
    std::string Expected;  // "" = the built-in picture
  };
  // Cards3 falls back to the built-in PNG because its file is refused. Cards1 was never set.
  for (const TCase& c : {TCase{"Cards2", "my own deck"}, TCase{"chips", "my own chips"},
                         TCase{"Cards3", ""}, TCase{"Cards1", ""}}) {
    THttpReply reply = Get(std::string("/Image?Name=") + c.Name);
    EXPECT_EQ(reply.Status, 200) << c.Name;
    if (c.Expected.empty()) {
      EXPECT_EQ(reply.Body.substr(0, 4), "\x89PNG") << c.Name;
    } else {
      EXPECT_EQ(reply.Body, c.Expected) << c.Name;
    }
  }
  // The refusal is logged with the name of the setting it came from.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("ErrorLog")
               .find("Custom graphic error (CardGraphic3): File is outside the data folder") !=
           std::string::npos;
  })) << FServer->TodaysLog("ErrorLog");
}

TEST_F(ClientFilesTest, SitePasswordGuardsThePage) {
  // SitePasswordPOST=Yes makes the form post the password.
  StartServer({"--setting", "SitePassword=s3cret", "--setting", "SitePasswordPOST=Yes"});
  THttpReply form = Get("/");
  EXPECT_EQ(form.Status, 200);
  EXPECT_NE(form.Body.find("<form method=\"post\">"), std::string::npos) << form.Body;
  EXPECT_NE(form.Body.find("name=\"SitePassword\""), std::string::npos);
  // Without a password, the form comes instead of the player page and its script values.
  EXPECT_EQ(form.Body.find("var params"), std::string::npos);

  THttpReply wrong = Get("/?SitePassword=guess");
  EXPECT_EQ(wrong.Status, 200);
  EXPECT_EQ(wrong.Body, "Site Password is incorrect");

  // A password in the query opens the page, and the page passes the password on to the client.
  THttpReply right = Get("/?SitePassword=s3cret");
  EXPECT_NE(right.Body.find(R"(  sitePassword: "s3cret",)"), std::string::npos) << right.Body;

  // The URL-encoded body is 30 bytes; Content-Length is computed from its size.
  std::string body = "SitePassword=s3cret&Language=0";
  THttpReply posted = HttpExchange(
      "127.0.0.1", FHttpPort,
      "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: " +
          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  EXPECT_EQ(posted.Status, 200);
  EXPECT_NE(posted.Body.find("var params = {"), std::string::npos) << posted.Body;
}

TEST_F(ClientFilesTest, NothingIsServedWhileTheGameServerIsStopped) {
  // The HTTP listener runs while the game server is stopped, and it answers 503 to the page, a
  // picture and a source alike.
  StartServer({"ManualStart"});
  for (const char* target : {"/", "/Image?Name=Seat", "/Source?Name=ClientHtm"}) {
    THttpReply reply = Get(target);
    ASSERT_TRUE(reply.Ok) << target;
    EXPECT_EQ(reply.Status, 503) << target;
  }
}

TEST_F(ClientFilesTest, APortThatCannotBeBoundIsReportedAndTheRestRuns) {
  // The held port must stay taken until the server has tried it.
  TPortHolder busy;
  // The config is built here instead of by StartServer, so the HTTP port is fixed to the held one.
  FServer =
      std::make_unique<TServerProcess>("HTTPPort=" + std::to_string(busy.Port()) + "\nWSPort=0\n");
  ASSERT_TRUE(FServer->Start({"--setting", "AutoStart=Yes"}));
  ASSERT_TRUE(FServer->WaitRunning()) << FServer->Stderr();
  // 0 means no HTTP listener was started.
  EXPECT_EQ(FServer->ListeningPort("HTTP"), 0) << FServer->Stdout();
  const uint16_t wsPort = FServer->ListeningPort("WS");
  ASSERT_NE(wsPort, 0) << FServer->Stdout();
  EXPECT_NE(FServer->Stderr().find("Error starting game server: "), std::string::npos)
      << FServer->Stderr();
  // The error goes to standard error at once; the error log is polled until it shows it too.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("ErrorLog").find("Error starting game server: ") != std::string::npos;
  }));
  // The WebSocket server is up on its port.
  TClientSocket socket;
  EXPECT_TRUE(socket.Connect("127.0.0.1", wsPort)) << socket.Error();
}

}  // namespace
}  // namespace q7::test
