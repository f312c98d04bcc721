// The admin sessions without a network: consoles on fake connections under
// a manual clock, so the idle time-out, the whitelist and the list gates
// are tested in milliseconds.
#include <gtest/gtest.h>

#include <memory>

#include "admin/AdminSessions.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "panel/StatusRecord.h"
#include "platform/ScopedInstall.h"
#include "player/PlayerFixture.h"
#include "protection/InvalidLogins.h"
#include "support/FakeWsConnection.h"

namespace q7::test {
namespace {

constexpr const char* kPassword = "pw";

// The fixture installs a manual clock both globally and in the context, stores an admin hash for
// password "pw", and sets a zero failure pause so refused logins return at once.
class AdminSessionsTest : public TPlayerFixture {
 protected:
  void SetUp() override {
    TPlayerFixture::SetUp();
    FClockInstall.emplace(FClock);
    FContext.Clock = &FClock;
    // The generator is seeded only when it has no key yet, so a key set earlier in the run is
    // kept.
    if (!IsGeneratorKeyed()) {
      const uint8_t key[32] = {7};
      SeedGeneratorWithKey(key);
    }
    // Stored form: an 8-character salt, a dash, then SHA256Hex applied twice to password plus
    // salt.
    Set(vtAdminHash, "1234ABCD-" + SHA256Hex(SHA256Hex(std::string(kPassword) + "1234ABCD")));
    TAdminConfig config;
    config.DataFolder = FDataFolder;
    config.FailurePause = std::chrono::milliseconds(0);
    config.Lockout = &FLockout;
    FAdmin = std::make_unique<TAdminSessions>(FContext, std::move(config));
  }

  std::shared_ptr<TFakeWsConnection> Connect(const std::string& ip = "10.0.0.1") {
    auto conn = std::make_shared<TFakeWsConnection>(ip);
    FAdmin->Connected(conn);
    return conn;
  }
  void Send(const std::shared_ptr<TFakeWsConnection>& conn, const std::string& json) {
    FAdmin->Message(conn, json);
  }
  // The commands of the texts the connection received, in order.
  static std::vector<std::string> Commands(TFakeWsConnection& conn) {
    std::vector<std::string> commands;
    for (const std::string& text : conn.TakeTexts()) commands.push_back(JSONObjectParse(text).Value("Command"));
    return commands;
  }
  // Returns the first message of the last AdminMessage received, or "" if there was none; every
  // other text is discarded.
  static std::string LastMessage(TFakeWsConnection& conn) {
    std::string message;
    for (const std::string& text : conn.TakeTexts()) {
      const TPacket packet = JSONObjectParse(text);
      if (packet.Value("Command") == "AdminMessage") message = JSONArrayParse(packet.Value("Message")).at(0);
    }
    return message;
  }
  // Logs the connection in as the Administrator.
  void LogIn(const std::shared_ptr<TFakeWsConnection>& conn) {
    // Anything already sent to the connection is discarded, so at(0) below is the salt answer.
    conn->TakeTexts();
    Send(conn, R"({"Command":"AdminLoginRequest","UserName":"Administrator"})");
    const TPacket salt = JSONObjectParse(conn->TakeTexts().at(0));
    const std::string next = "00000001-" + SHA256Hex(SHA256Hex(std::string(kPassword) + "00000001"));
    Send(conn, R"({"Command":"AdminLogin","UserName":"Administrator","Hash":")" +
                   SHA256Hex(kPassword + salt.Value("Salt")) + R"(","NextHash":")" + next + "\"}");
    // The session ID is kept for Command(), which every later request needs.
    FID = salt.Value("SessionID");
    ASSERT_EQ(Commands(*conn), std::vector<std::string>{"AdminLogin"});
    // The next login proves the rotated hash.
    Set(vtAdminHash, "1234ABCD-" + SHA256Hex(SHA256Hex(std::string(kPassword) + "1234ABCD")));
  }
  std::string Command(const std::string& name) {
    return R"({"Command":")" + name + R"(","SessionID":")" + FID + "\"}";
  }

  TManualClock FClock;
  std::optional<TScopedClock> FClockInstall;
  TInvalidLogins FLockout{[] { return 0; }};
  std::unique_ptr<TAdminSessions> FAdmin;
  std::string FID;
};

TEST_F(AdminSessionsTest, AnIdleConsoleIsToldEverySecondUntilItActs) {
  // The advances below show the unit is minutes: at 9 minutes idle there is no warning, at 10
  // minutes 1 second there is.
  Set(vtAdminTimeout, "10");
  auto conn = Connect();
  LogIn(conn);
  FClock.Advance(std::chrono::minutes(9));
  FAdmin->CheckAdminIdle();
  EXPECT_TRUE(Commands(*conn).empty());
  FClock.Advance(std::chrono::minutes(1) + std::chrono::seconds(1));
  // Two passes one second apart show the warning is sent again on each check while the console
  // stays idle.
  for (int pass = 0; pass < 2; ++pass) {
    FAdmin->CheckAdminIdle();
    const std::vector<std::string> texts = conn->TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(JSONObjectParse(texts[0]).Value("Message"), "Session exceeded idle timeout limit");
    FClock.Advance(std::chrono::seconds(1));
  }
  // Any command counts as activity and resets the idle time; its reply is discarded.
  Send(conn, Command("ServerInfo"));
  conn->TakeTexts();
  FAdmin->CheckAdminIdle();
  EXPECT_TRUE(conn->TakeTexts().empty());
  // A time-out of 0 never logs anyone out.
  Set(vtAdminTimeout, "0");
  FClock.Advance(std::chrono::hours(5));
  FAdmin->CheckAdminIdle();
  EXPECT_TRUE(conn->TakeTexts().empty());
}

TEST_F(AdminSessionsTest, TheWhitelistAdmitsMatchingAddressesAndAlwaysTheLocalOne) {
  Set(vtAdminWhitelist, "192.168.1.*");
  const struct {
    const char* IP;
    bool Admitted;
  } cases[] = {{"192.168.1.77", true}, {"192.168.2.1", false}, {"127.0.0.1", true}};
  for (const auto& c : cases) {
    auto conn = Connect(c.IP);
    Send(conn, R"({"Command":"AdminLoginRequest","UserName":"Administrator"})");
    const std::vector<std::string> texts = conn->TakeTexts();
    ASSERT_EQ(texts.size(), 1u) << c.IP;
    const TPacket answer = JSONObjectParse(texts[0]);
    if (c.Admitted) {
      EXPECT_EQ(answer.Value("Command"), "AdminLoginSalt") << c.IP;
    } else {
      EXPECT_EQ(JSONArrayParse(answer.Value("Message")).at(0),
                std::string("Your IP (") + c.IP + ") is not whitelisted for admin console access");
    }
  }
  EXPECT_NE(Errors().find("Failed Admin Console login attempt from 192.168.2.1 (not in whitelist)"),
            std::string::npos);
}

// Logging in the second console evicts the first, so `loaded` logs in again. After that only
// `loaded` is logged in.
TEST_F(AdminSessionsTest, ListUpdatesReachOnlyConsolesThatLoadedTheList) {
  auto loaded = Connect();
  LogIn(loaded);
  auto other = Connect("10.0.0.2");
  LogIn(other);  // evicts the first login: log the first one in again
  LogIn(loaded);
  other->TakeTexts();
  // `other` was evicted; only logged-in consoles get anything.
  Send(loaded, Command("ErrorLogInit"));
  EXPECT_EQ(Commands(*loaded), std::vector<std::string>{"ErrorLogInit"});
  // Only `loaded` asked for the error log, so it gets ErrorLogAdd. It did not load the event log,
  // so it gets no event, while the status update reaches it unasked.
  FAdmin->BroadcastErrorLogAdd("a new error");
  FAdmin->BroadcastEventLogAdd("a new event");
  FAdmin->BroadcastStatus(TServerStatus{});
  EXPECT_EQ(Commands(*loaded), (std::vector<std::string>{"ErrorLogAdd", "StatusUpdate"}));
  EXPECT_TRUE(other->TakeTexts().empty());
}

TEST_F(AdminSessionsTest, AnUnknownDownloadKeyAnswers404AndAKeyServesOnce) {
  auto conn = Connect();
  LogIn(conn);
  DataFile("notes.txt", "hello");
  Send(conn, R"({"Command":"SystemBrowseDownload","SessionID":")" + FID + R"(","Path":")" + FDataFolder +
                 R"(","Name":"notes.txt"})");
  const TPacket answer = JSONObjectParse(conn->TakeTexts().at(0));
  ASSERT_EQ(answer.Value("Command"), "SystemBrowseDownload");
  const std::string href = answer.Value("HRef");
  // The key is everything after the first '=' in HRef, and it is 20 characters long.
  const std::string key = href.substr(href.find('=') + 1);
  EXPECT_EQ(key.size(), 20u);
  const struct {
    std::string Key;
    int Status;
  } cases[] = {{"0123456789ABCDEF0123", 404}, {key, 200}, {key, 404}, {"", 404}};
  for (const auto& c : cases) {
    THttpRequest request;
    request.Document = "/AdminDownload";
    request.Params.Add("Key", c.Key);
    THttpResponse response;
    FAdmin->ServeDownload(request, response);
    EXPECT_EQ(response.Status, c.Status) << c.Key;
    if (c.Status == 200) {
      EXPECT_EQ(response.FilePath, FDataFolder + "notes.txt");
    }
  }
}

TEST_F(AdminSessionsTest, ADownloadOutsideTheDataFolderNeedsTheAllFoldersRight) {
  auto conn = Connect();
  LogIn(conn);
  const struct {
    std::string Path, Name, Message;
  } cases[] = {
      {FDataFolder, "../x", "File not found: " + FDataFolder},
      {FDataFolder, "missing.txt", "File not found: " + FDataFolder + "missing.txt"},
      {"", "a", "File not found: "},
  };
  for (const auto& c : cases) {
    Send(conn, R"({"Command":"SystemBrowseDownload","SessionID":")" + FID + R"(","Path":)" + JSONQuote(c.Path) +
                   R"(,"Name":)" + JSONQuote(c.Name) + "}");
    EXPECT_EQ(LastMessage(*conn), c.Message) << c.Name;
  }
}

}  // namespace
}  // namespace q7::test
