// Mail to players end to end: the real server sends validation and password
// change codes to a real SMTP server (aiosmtpd on loopback); the codes read
// from the received mails open the account over a real WebSocket. A mail
// server that cannot be reached is reported to the player and logged.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <regex>

#include "accounts/PasswordHash.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "integration/SmtpSink.h"
#include "language/LanguageStrings.h"
#include "support/ServerTest.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

// One browser: a WebSocket with its session ID and packet numbers.
class TBrowser : public TTestBrowser {
 public:
  using TTestBrowser::TTestBrowser;
  void NewAccount(const std::string& name, const std::string& email) {
    TPacket p;
    p.Add("Response", "NewAccount").Add("Player", name).Add("RealName", "Bob B");
    p.Add("Hash", PasswordHashWithSalt("pw", "0A1B2C3D")).Add("Location", "Here");
    p.Add("Email", email).Add("Avatar", "1").Add("Gender", "Male");
    Send(p);
  }
  TPacket Login(const std::string& name, const std::string& proof, const std::string& valCode) {
    TPacket p;
    p.Add("Response", "Login").Add("Player", name).Add("Hash", proof);
    p.Add("NextHash", PasswordHashWithSalt("pw2", "11112222")).Add("ValCode", valCode);
    Send(p);
    return Next("Login");
  }
};

// The code in a mail: the 8 hex digits (after "P" for a password change)
// where the language text has %1%.
std::string CodeIn(const std::string& mail, const std::string& text) {
  const size_t mark = text.find("%1%");
  const std::regex pattern(std::regex_replace(text.substr(0, mark), std::regex(R"([.])"), R"(\.)") +
                           "(P?[0-9A-F]{8})");
  std::smatch match;
  return std::regex_search(mail, match, pattern) ? match[1].str() : std::string();
}

class MailTest : public TServerTest {
 protected:
  void SetUp() override {
    if (!TSmtpSink::Available())
      GTEST_SKIP() << "aiosmtpd cannot be imported by /usr/bin/python3 (Debian package "
                      "python3-aiosmtpd, see scripts/install-deps)";
  }
  void StartServer(uint16_t smtpPort) {
    // The mail settings first: validation cannot be turned on without them.
    Launch({"SiteName=Test Room", "SMTPHost=127.0.0.1", "SMTPPort=" + std::to_string(smtpPort),
            "SMTPFrom=room@example.com", "ValidateEmails=Yes", "AllowPasswordRecovery=Yes"});
  }
};

TEST_F(MailTest, ValidationAndPasswordChangeCodesArriveByMail) {
  TSmtpSink sink;
  ASSERT_NE(sink.Port(), 0) << sink.Log();
  StartServer(sink.Port());
  TBrowser browser(FWsPort);
  ASSERT_TRUE(browser.Ok());
  browser.Open();
  browser.NewAccount("Bob", "bob@example.org");
  EXPECT_EQ(browser.Next("Message").Value("Text"), LangFormat("AccountCreated", 0, {"Bob"}));
  EXPECT_EQ(browser.Next("Message").Value("Text"), LangText("ValCodeSent", 0));

  EXPECT_EQ(sink.Envelope(1), "room@example.com\nbob@example.org\n");
  const std::string mail = sink.Mail(1);
  EXPECT_NE(mail.find("Subject: Test Room - Bob " + LangText("ValCodeSubject", 0) + "\r\n"),
            std::string::npos)
      << mail;
  EXPECT_NE(mail.find("To: bob@example.org\r\n"), std::string::npos);
  const std::string code = CodeIn(mail, LangText("ValCodeActivate", 0));
  ASSERT_EQ(code.size(), 8u) << mail;
  EXPECT_NE(mail.find(LangFormat("ValCodeActivate", 0, {code})), std::string::npos);
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("EventLog")
               .find("Validation code emailed to Bob at bob@example.org") != std::string::npos;
  })) << FServer->TodaysLog("EventLog");

  // The account opens only with the mailed code.
  const std::string proof = SHA256Hex("pw0A1B2C3D");
  TPacket refused = browser.Login("Bob", proof, "");
  EXPECT_EQ(refused.Value("Text"), LangText("AccountNoVal", 0));
  // (the proof was checked and the stored hash rotated before the code was
  // asked for: the next proof is the rotated one)
  TPacket login = browser.Login("Bob", SHA256Hex("pw211112222"), code);
  EXPECT_EQ(login.Value("Status"), "Ok") << login.Value("Text");

  // A forgotten password: the mailed change code stands for it once.
  TBrowser other(FWsPort);
  ASSERT_TRUE(other.Ok());
  other.Open();
  TPacket reset;
  reset.Add("Response", "ResetPassword").Add("Player", "bob");
  other.Send(reset);
  EXPECT_EQ(other.Next("Message").Value("Text"), LangText("ValCodeSent2", 0));
  const std::string resetMail = sink.Mail(2);
  EXPECT_NE(resetMail.find("Subject: Test Room - " + LangText("ValCodeSubject2", 0) + "\r\n"),
            std::string::npos)
      << resetMail;
  const std::string resetCode = CodeIn(resetMail, LangText("ValCodeActivate2", 0));
  ASSERT_EQ(resetCode.size(), 9u) << resetMail;
  EXPECT_EQ(resetCode[0], 'P');
  TPacket recovered = other.Login("Bob", "not the password", resetCode);
  EXPECT_EQ(recovered.Value("Status"), "Ok") << recovered.Value("Text");
}

TEST_F(MailTest, UnreachableMailServerIsReportedAndLogged) {
  uint16_t closedPort = 0;
  {
    TSmtpSink gone;
    closedPort = gone.Port();
  }
  ASSERT_NE(closedPort, 0);
  StartServer(closedPort);
  TBrowser browser(FWsPort);
  ASSERT_TRUE(browser.Ok());
  browser.Open();
  browser.NewAccount("Bob", "bob@example.org");
  EXPECT_EQ(browser.Next("Message").Value("Text"), LangFormat("AccountCreated", 0, {"Bob"}));
  EXPECT_EQ(browser.Next("Message").Value("Text"),
            LangFormat("ValCodeError", 0, {"bob@example.org"}));
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    const std::string log = FServer->TodaysLog("ErrorLog");
    return log.find("Email failure (Couldn't connect to server") != std::string::npos &&
           log.find("sending validation code to Bob at bob@example.org") != std::string::npos;
  })) << FServer->TodaysLog("ErrorLog");
}

}  // namespace
}  // namespace q7::test
