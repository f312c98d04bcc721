// The mail as it goes over SMTP: headers, encoded subjects, line ends and
// transfer encodings, and the address checks that keep headers whole.
#include "integration/MailMessage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>

namespace q7 {
namespace {

using namespace std::chrono;

// EVP_DecodeBlock always writes a multiple of three bytes and counts each padding '=' as a zero
// byte. For example, "YQ==" gives three bytes, and dropping one per '=' leaves "a".
std::string Unbase64(const std::string& text) {
  std::string out(text.size(), '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  out.resize(static_cast<size_t>(n));
  // The decoder counts padding as zero bytes.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) out.pop_back();
  return out;
}

// The text of encoded words, joined back.
std::string DecodeHeader(const std::string& value) {
  // Text outside encoded words, including the "\r\n " folds, is dropped; only the decoded payloads
  // are joined.
  std::string out;
  size_t pos = 0;
  while ((pos = value.find("=?UTF-8?B?", pos)) != std::string::npos) {
    // 10 is the length of "=?UTF-8?B?".
    const size_t start = pos + 10;
    const size_t end = value.find("?=", start);
    out += Unbase64(value.substr(start, end - start));
    pos = end + 2;
  }
  return out;
}

// A fixed time makes the Date header predictable.
const system_clock::time_point kDate = system_clock::time_point(seconds(1797096290));

TMailMessage Sample() {
  TMailMessage m;
  m.From = "room@example.com";
  m.To = {"bob@example.org"};
  m.Subject = "Test Room - Bob Validation code";
  // Lone dot lines, a doubled-dot line and mixed line ends exercise the body formatting.
  m.Body = "Your code is 0A1B2C3D\n.\n..dots\r\nend";
  return m;
}

TEST(MailMessageTest, HeadersAndPlainBody) {
  TMailMessage m = Sample();
  m.Cc = {"carol@example.org", "dave@example.org"};
  m.Bcc = {"hidden@example.org"};
  // The third argument becomes the Message-ID inside angle brackets.
  const std::string text = FormatMailMessage(m, kDate, "ABC@example.com");
  EXPECT_EQ(text,
            "From: room@example.com\r\n"
            "To: bob@example.org\r\n"
            "Cc: carol@example.org, dave@example.org\r\n"
            "Subject: Test Room - Bob Validation code\r\n"
            "Date: Sat, 12 Dec 2026 17:24:50 +0000\r\n"
            "Message-ID: <ABC@example.com>\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 7bit\r\n"
            "\r\n"
            // Dot lines stay as written: the SMTP client doubles them on the wire.
            "Your code is 0A1B2C3D\r\n.\r\n..dots\r\nend\r\n");
  // Recipients are To, then Cc, then Bcc; Bcc appears here but not among the headers above.
  EXPECT_EQ(MailRecipients(m),
            (std::vector<std::string>{"bob@example.org", "carol@example.org", "dave@example.org",
                                      "hidden@example.org"}));
}

TEST(MailMessageTest, EveryLineEndBecomesCrLf) {
  TMailMessage m = Sample();
  m.Body = "a\rb\nc\r\n\r\nd\n";
  const std::string text = FormatMailMessage(m, kDate, "x@y");
  // A lone CR, a lone LF and CRLF all become CRLF, and the last line gains one as well.
  EXPECT_TRUE(text.ends_with("\r\n\r\na\r\nb\r\nc\r\n\r\nd\r\n")) << text;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      EXPECT_EQ(text[i - 1], '\r') << i;
    }
    if (text[i] == '\r') {
      EXPECT_EQ(text[i + 1], '\n') << i;
    }
  }
}

TEST(MailMessageTest, NonAsciiSubjectBecomesEncodedWords) {
  // Accented Latin text, multi-byte sequences set among long ASCII runs, and a long CJK text all
  // force splits where a character could be cut.
  const std::string subjects[] = {
      "Salle d'essai - Zoé Code de validation",
      std::string(30, 'x') + "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC" +
          std::string(40, 'y') + "\xF0\x9F\x82\xA1",
      "日本語のサブジェクトとても長いテキストを分割する必要があります日本語のサブジェクト",
  };
  for (const auto& subject : subjects) {
    const std::string value = EncodeMailHeader(subject);
    EXPECT_EQ(DecodeHeader(value), subject);
    // Folded lines, each word within 75 characters, each a whole UTF-8 text.
    size_t start = 0;
    // Walks the folded pieces separated by "\r\n ", each of which must be a complete encoded word.
    while (start <= value.size()) {
      size_t end = value.find("\r\n ", start);
      const std::string word = value.substr(start, end == std::string::npos ? end : end - start);
      EXPECT_LE(word.size(), 75u) << word;
      EXPECT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
      const std::string piece = DecodeHeader(word);
      ASSERT_FALSE(piece.empty());
      // A first byte of the form 10xxxxxx would be a continuation byte, meaning a character was
      // split across two words.
      EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << word;
      if (end == std::string::npos) break;
      start = end + 3;
    }
  }
}

TEST(MailMessageTest, LineEndsInSubjectCannotAddHeaders) {
  // CR and LF each become a space, so the text stays within one header line.
  EXPECT_EQ(EncodeMailHeader("Hello\r\nBcc: evil@example.com"), "Hello  Bcc: evil@example.com");
}

TEST(MailMessageTest, NonAsciiOrLongBodyGoesBase64) {
  TMailMessage m = Sample();
  // One body has a non-ASCII byte and the other a line of 1200 characters; either one is expected
  // to switch to base64.
  for (const std::string& body :
       {std::string("Votre code : 0A1B2C3D — merci"), std::string(1200, 'a') + "\nb"}) {
    m.Body = body;
    const std::string text = FormatMailMessage(m, kDate, "x@y");
    ASSERT_NE(text.find("Content-Transfer-Encoding: base64\r\n\r\n"), std::string::npos);
    const std::string encoded = text.substr(text.find("\r\n\r\n") + 4);
    std::string joined;
    size_t pos = 0;
    while (pos < encoded.size()) {
      const size_t end = encoded.find("\r\n", pos);
      // Every base64 line holds at most 76 characters.
      EXPECT_LE(end - pos, 76u);
      joined += encoded.substr(pos, end - pos);
      pos = end + 2;
    }
    std::string expected = body;
    // i += 2 steps past the inserted CRLF so the same LF is not found again.
    for (size_t i = 0; (i = expected.find('\n', i)) != std::string::npos; i += 2)
      expected.replace(i, 1, "\r\n");
    EXPECT_EQ(Unbase64(joined), expected + "\r\n");
  }
}

// An address is rejected for blanks, line ends, angle brackets, lists, a missing part on either
// side of '@', or too great a length.
TEST(MailMessageTest, AddressChecks) {
  struct TCase {
    std::string Address;
    bool Ok;
  } cases[] = {
      {"bob@example.org", true},
      {"o'neil+tag@sub.example.co.uk", true},
      {"", false},
      {"no-at-sign", false},
      {"@example.org", false},
      {"bob@", false},
      {"bob @example.org", false},
      {"bob@example.org\r\nBcc: x@y.z", false},
      {"<bob@example.org>", false},
      {"a@b.c, d@e.f", false},
      {std::string(250, 'a') + "@b.cd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckMailAddress(c.Address).empty(), c.Ok) << c.Address;
  // A control character in the address is shown as '?' in the error text.
  EXPECT_EQ(CheckMailAddress("x\ny"), "Invalid e-mail address \"x?y\"");

  TMailMessage m = Sample();
  EXPECT_EQ(CheckMailMessage(m), "");
  // With To emptied and no Cc or Bcc, there is no recipient; a Bcc alone is enough.
  m.To.clear();
  EXPECT_EQ(CheckMailMessage(m), "No recipient address");
  m.Bcc = {"only@bcc.org"};
  EXPECT_EQ(CheckMailMessage(m), "");
  m.From.clear();
  // The sender check still fails once a recipient exists.
  EXPECT_EQ(CheckMailMessage(m), "No sender address");
}

}  // namespace
}  // namespace q7
