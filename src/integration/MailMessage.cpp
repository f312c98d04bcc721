/*
 * Builds the SMTP text of one mail. Addresses are checked before sending. The subject becomes
 * encoded words when it is not plain ASCII. The body is split into lines on any line end and
 * joined again with CR LF, either as it is under 7bit or as base64 in 76-character lines. Bcc
 * addresses go only into the recipient list, never into the headers.
 */
#include "integration/MailMessage.h"

#include <ctime>

#include "core/Hashes.h"

namespace q7 {
namespace {

constexpr size_t kMaxLine = 998;     // SMTP line limit without CR LF
// 45 bytes make 60 base64 digits; with "=?UTF-8?B?" and "?=" around them, a word is 72 characters,
// within the 75 allowed.
constexpr size_t kMaxWordText = 45;  // bytes per encoded word: 60 base64 digits

bool IsPrintableAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// The body's lines, whatever their line ends.
std::vector<std::string_view> BodyLines(std::string_view body) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\r' && body[i] != '\n') continue;
    lines.push_back(body.substr(start, i - start));
    // A CR directly followed by LF counts as one line end; a lone CR or a lone LF also ends a
    // line.
    if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A final line end adds no empty line: "a\r\nb\n" gives "a" and "b", while "a\n\n" gives "a" and
  // one empty line.
  if (start < body.size()) lines.push_back(body.substr(start));
  return lines;
}

// Plain text that needs no transfer encoding: ASCII (tabs allowed), short lines.
bool IsSevenBit(const std::vector<std::string_view>& lines) {
  for (auto line : lines) {
    if (line.size() > kMaxLine) return false;
    for (unsigned char c : line)
      if ((c < 0x20 && c != '\t') || c > 0x7e) return false;
  }
  return true;
}

std::string JoinAddresses(const std::vector<std::string>& addresses) {
  std::string out;
  for (const auto& a : addresses) out += (out.empty() ? "" : ", ") + a;
  return out;
}

}  // namespace

std::vector<std::string> MailRecipients(const TMailMessage& message) {
  std::vector<std::string> all = message.To;
  all.insert(all.end(), message.Cc.begin(), message.Cc.end());
  all.insert(all.end(), message.Bcc.begin(), message.Bcc.end());
  return all;
}

TErrorText CheckMailAddress(std::string_view address) {
  // The last "@" splits the local part from the domain, so "x@y@z" has the local part "x@y"; each
  // side needs at least one byte.
  const size_t at = address.rfind('@');
  bool ok = !address.empty() && address.size() <= 254 && at != std::string_view::npos && at > 0 &&
            at + 1 < address.size();
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == ',' || c == '"' || c == '(' ||
        c == ')' || c == ';' || c == '\\')
      ok = false;
  if (ok) return {};
  std::string shown;
  // The shown address is cut to 100 bytes and control bytes become "?", so the error stays one
  // printable line.
  for (unsigned char c : address.substr(0, 100)) shown += c < 0x20 || c == 0x7f ? '?' : char(c);
  return "Invalid e-mail address \"" + shown + "\"";
}

TErrorText CheckMailMessage(const TMailMessage& message) {
  if (message.From.empty()) return "No sender address";
  Q7_TRY(CheckMailAddress(message.From));
  const auto recipients = MailRecipients(message);
  if (recipients.empty()) return "No recipient address";
  for (const auto& r : recipients) Q7_TRY(CheckMailAddress(r));
  return {};
}

std::string MailDateText(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return buffer;
}

std::string EncodeMailHeader(std::string_view text) {
  std::string flat;
  for (char c : text) flat += c == '\r' || c == '\n' ? ' ' : c;
  // Up to 900 printable bytes pass unchanged; a longer text, or one with any other byte, is
  // encoded.
  if (IsPrintableAscii(flat) && flat.size() <= 900) return flat;
  std::string out;
  size_t pos = 0;
  while (pos < flat.size()) {
    size_t end = std::min(flat.size(), pos + kMaxWordText);
    // Back up to the start of a character (never a continuation byte).
    while (end < flat.size() && end > pos + 1 &&
           (static_cast<unsigned char>(flat[end]) & 0xC0) == 0x80)
      --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64Encode(std::string_view(flat).substr(pos, end - pos)) + "?=";
    pos = end;
  }
  return out;
}

std::string FormatMailMessage(const TMailMessage& message,
                              std::chrono::system_clock::time_point date,
                              const std::string& messageId) {
  std::string out;
  auto header = [&out](std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append("\r\n");
  };
  header("From", message.From);
  if (!message.To.empty()) header("To", JoinAddresses(message.To));
  if (!message.Cc.empty()) header("Cc", JoinAddresses(message.Cc));
  header("Subject", EncodeMailHeader(message.Subject));
  header("Date", MailDateText(date));
  header("Message-ID", "<" + messageId + ">");
  header("MIME-Version", "1.0");
  header("Content-Type", "text/plain; charset=UTF-8");
  const auto lines = BodyLines(message.Body);
  if (IsSevenBit(lines)) {
    header("Content-Transfer-Encoding", "7bit");
    out += "\r\n";
    for (auto line : lines) out.append(line).append("\r\n");
    return out;
  }
  header("Content-Transfer-Encoding", "base64");
  out += "\r\n";
  std::string canonical;
  for (auto line : lines) canonical.append(line).append("\r\n");
  const std::string encoded = Base64Encode(canonical);
  // append clamps the count, so the last line takes whatever remains, even when that is under 76.
  for (size_t i = 0; i < encoded.size(); i += 76) out.append(encoded, i, 76).append("\r\n");
  return out;
}

}  // namespace q7
