#pragma once
// One plain-text mail as it goes over SMTP: the headers (From, To, Cc,
// Subject, Date, Message-ID, MIME) and the body, every line ended by CR LF.
// A subject outside ASCII is sent as UTF-8 encoded words; a body outside
// ASCII, or with a line too long for SMTP, goes base64-encoded. Lines that
// start with "." are left alone: the SMTP client doubles them on the wire.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"

namespace q7 {

struct TMailMessage {
  std::string From;
  std::vector<std::string> To;
  std::vector<std::string> Cc;
  std::vector<std::string> Bcc;  // envelope only, never in the headers
  std::string Subject;
  std::string Body;  // UTF-8; LF, CR LF or CR line ends
};

// Every envelope recipient: To, then Cc, then Bcc.
std::vector<std::string> MailRecipients(const TMailMessage& message);

// An address that can stand in a header and an SMTP command: local part
// "@" domain, no spaces, control characters or brackets. The error names it.
[[nodiscard]] TErrorText CheckMailAddress(std::string_view address);
// The sender and every recipient checked, at least one recipient.
[[nodiscard]] TErrorText CheckMailMessage(const TMailMessage& message);

// "Sat, 12 Dec 2026 19:24:50 +0000".
std::string MailDateText(std::chrono::system_clock::time_point time);

// The header value for `text`: unchanged when printable ASCII, else UTF-8
// base64 encoded words of at most 75 characters each, folded on CR LF SP,
// never splitting a character. Line ends in `text` become spaces.
std::string EncodeMailHeader(std::string_view text);

// The complete message, ready for the DATA command. Call after
// CheckMailMessage.
std::string FormatMailMessage(const TMailMessage& message,
                              std::chrono::system_clock::time_point date,
                              const std::string& messageId);

}  // namespace q7
