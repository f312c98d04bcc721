// Mail over a real SMTP server (aiosmtpd on loopback): the message arrives
// whole, with its envelope, dot lines and encoded subject; AUTH; and the
// failures read clearly.
#include "integration/SmtpClient.h"

#include <gtest/gtest.h>

#include "integration/SmtpSink.h"

namespace q7 {
namespace {

using test::TSmtpSink;

// Fixture for the SMTP tests. Each test starts its own TSmtpSink, so mails are numbered from 1 in
// every test.
class SmtpClientTest : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp skips the test body, so machines without aiosmtpd report skipped tests
  // instead of failing ones.
  void SetUp() override {
    if (!TSmtpSink::Available())
      GTEST_SKIP() << "aiosmtpd cannot be imported by /usr/bin/python3 (Debian package "
                      "python3-aiosmtpd, see scripts/install-deps)";
  }
  // Points the client at the loopback sink. The 5 second connect and read limits make a stuck
  // server fail the test instead of hanging it. Port is a string because FailuresSayWhy also feeds
  // it texts that are not numbers.
  static TSmtpConfig Config(uint16_t port) {
    TSmtpConfig config;
    config.Host = "127.0.0.1";
    config.Port = std::to_string(port);
    config.From = "room@example.com";
    config.ConnectTimeout = std::chrono::milliseconds(5000);
    config.ReadTimeout = std::chrono::milliseconds(5000);
    return config;
  }
  // The recipients exercise envelope versus headers, with Bcc in the envelope only. The subject's
  // non-ASCII letters need header encoding. The body lines that start with dots need SMTP dot
  // doubling on the way out and undoing at the server.
  static TMailMessage Message() {
    TMailMessage m;
    m.To = {"bob@example.org"};
    m.Cc = {"carol@example.org"};
    m.Bcc = {"hidden@example.org"};
    m.Subject = "Code für Zoë";
    m.Body = "Your code is 0A1B2C3D\n.\n..two dots\n.end";
    return m;
  }
};

TEST_F(SmtpClientTest, MailArrivesWhole) {
  TSmtpSink sink;
  ASSERT_NE(sink.Port(), 0) << sink.Log();
  // An empty TErrorText means the mail was sent.
  ASSERT_EQ(SendSmtpMail(Config(sink.Port()), Message()), "");
  // The envelope lists the sender first, then To, Cc and Bcc recipients in that order.
  EXPECT_EQ(sink.Envelope(1),
            "room@example.com\nbob@example.org\ncarol@example.org\nhidden@example.org\n");
  const std::string mail = sink.Mail(1);
  EXPECT_NE(mail.find("From: room@example.com\r\n"), std::string::npos) << mail;
  EXPECT_NE(mail.find("To: bob@example.org\r\nCc: carol@example.org\r\n"), std::string::npos);
  EXPECT_EQ(mail.find("hidden"), std::string::npos) << "Bcc must not show in the headers";
  // Compared against EncodeMailHeader's own output, so the test holds whatever encoding that
  // function picks.
  EXPECT_NE(mail.find("Subject: " + EncodeMailHeader("Code für Zoë") + "\r\n"), std::string::npos);
  EXPECT_NE(mail.find("\r\nMessage-ID: <"), std::string::npos);
  // The Message-ID ends in the sender's domain.
  EXPECT_NE(mail.find("@example.com>\r\n"), std::string::npos);
  // The server undid the dot doubling: the lines are as written.
  EXPECT_TRUE(mail.ends_with("\r\n\r\nYour code is 0A1B2C3D\r\n.\r\n..two dots\r\n.end\r\n"))
      << mail;
}

// Mail 1 is still the first stored mail after the refused try, because a rejected login stores
// nothing.
TEST_F(SmtpClientTest, AuthWithTheRightPasswordOnly) {
  TSmtpSink sink("mailer", "s3cret");
  ASSERT_NE(sink.Port(), 0) << sink.Log();
  TSmtpConfig config = Config(sink.Port());
  config.User = "mailer";
  config.Password = "wrong";
  const TErrorText refused = SendSmtpMail(config, Message());
  EXPECT_NE(refused.find("Login denied"), std::string::npos) << refused;
  // HasMail does not wait, so it checks at once that the denied attempt left no file.
  EXPECT_FALSE(sink.HasMail(1));
  config.Password = "s3cret";
  EXPECT_EQ(SendSmtpMail(config, Message()), "");
  EXPECT_NE(sink.Mail(1).find("Your code is"), std::string::npos);
}

// Each case breaks one setting and expects its own message. The last case puts a line break and a
// second header into a recipient, and the expected text shows each of the two control characters
// as '?'.
TEST_F(SmtpClientTest, FailuresSayWhy) {
  TSmtpSink sink;
  ASSERT_NE(sink.Port(), 0) << sink.Log();
  struct TCase {
    std::string Host, Port, From, To, Expected;
  } cases[] = {
      {"", "25", "a@b.c", "d@e.f", "No mail server is set (SMTP host)"},
      {"127.0.0.1", "0", "a@b.c", "d@e.f", "Invalid SMTP port \"0\""},
      {"127.0.0.1", "70000", "a@b.c", "d@e.f", "Invalid SMTP port \"70000\""},
      {"127.0.0.1", "x", "a@b.c", "d@e.f", "Invalid SMTP port \"x\""},
      {"bad host", "25", "a@b.c", "d@e.f", "Invalid SMTP host \"bad host\""},
      {"127.0.0.1", std::to_string(sink.Port()), "", "d@e.f",
       "No sender address is set (SMTP from address)"},
      {"127.0.0.1", std::to_string(sink.Port()), "a@b.c", "d@e.f\r\nBcc: x@y.z",
       "Invalid e-mail address \"d@e.f??Bcc: x@y.z\""},
  };
  for (const auto& c : cases) {
    TSmtpConfig config = Config(sink.Port());
    config.Host = c.Host;
    config.Port = c.Port;
    config.From = c.From;
    TMailMessage m;
    m.To = {c.To};
    EXPECT_EQ(SendSmtpMail(config, m), c.Expected) << c.Host << ":" << c.Port;
  }
  // None of the broken configurations delivered a mail.
  EXPECT_FALSE(sink.HasMail(1));

  // Nobody listens on a port just freed by the sink of another test.
  uint16_t closedPort = 0;
  {
    TSmtpSink gone;
    // The sink's destructor stops its server at the end of the block, so closedPort is free
    // afterwards.
    closedPort = gone.Port();
  }
  const TErrorText error = SendSmtpMail(Config(closedPort), Message());
  EXPECT_NE(error.find("Couldn't connect to server"), std::string::npos) << error;
  // The connect error names the host and port it tried, in parentheses.
  EXPECT_NE(error.find("(127.0.0.1:" + std::to_string(closedPort) + ")"), std::string::npos);
}

// Implicit TLS when secure, STARTTLS when the server offers it; either way
// the certificate must be trusted.
TEST_F(SmtpClientTest, TlsWithATrustedCertificateOnly) {
  // First pass: TLS from the first byte. Second pass: STARTTLS after a plain greeting.
  for (const bool implicit : {true, false}) {
    TSmtpSink sink("", "", true, implicit);
    ASSERT_NE(sink.Port(), 0) << sink.Log();
    TSmtpConfig config = Config(sink.Port());
    config.Secure = implicit;
    // Without CAFile the sink's freshly made certificate is not trusted, so the error mentions the
    // certificate and no mail is stored.
    const TErrorText untrusted = SendSmtpMail(config, Message());
    EXPECT_NE(untrusted.find("certificate"), std::string::npos) << untrusted;
    EXPECT_FALSE(sink.HasMail(1));
    // CertFile is the self-signed certificate made for IP 127.0.0.1. Trusting it lets verification
    // against the configured host pass.
    config.CAFile = sink.CertFile();
    EXPECT_EQ(SendSmtpMail(config, Message()), "") << "implicit " << implicit;
    // Each pass has a new sink with its own folder, so the trusted send is again mail 1.
    EXPECT_NE(sink.Mail(1).find("Your code is"), std::string::npos);
  }
}

}  // namespace
}  // namespace q7
