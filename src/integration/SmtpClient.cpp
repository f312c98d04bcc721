/*
 * Sends one mail as a single libcurl easy transfer. SendSmtpMail checks the host, port and
 * addresses, formats the message with a fresh Message-ID, hands curl the text through ReadUpload
 * and the recipients as an slist, and turns curl's result into an error text. CheckAbort lets the
 * caller's flag end the transfer through the progress callback. GlobalInit runs curl's global
 * setup once per process, before the first handle.
 */
#include "integration/SmtpClient.h"

#include <curl/curl.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "core/Strings.h"
#include "platform/Clock.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

struct TUpload {
  const std::string* Text;
  size_t Pos = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<TUpload*>(user);
  // Copies as much as curl's buffer holds, starting where the last call stopped; returning 0 at
  // the end of the text ends the upload.
  const size_t n = std::min(size * count, upload->Text->size() - upload->Pos);
  std::memcpy(buffer, upload->Text->data() + upload->Pos, n);
  upload->Pos += n;
  return n;
}

int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(user);
  // A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK; a null flag never
  // aborts.
  return abort && abort->load() ? 1 : 0;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// 16 random bytes as hex, then "@" and the sender's domain.
std::string NewMessageId(const std::string& from) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    // When no random bytes can be had, the clock's count is copied into the leading bytes.
    const auto now = Clock().Now().time_since_epoch().count();
    std::memcpy(bytes, &now, std::min(sizeof now, sizeof bytes));
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string id;
  for (unsigned char b : bytes) (id += kHex[b >> 4]) += kHex[b & 15];
  const size_t at = from.rfind('@');
  // A sender without "@" gets the domain "localhost"; for "x@y" the ID is 32 hex digits, then
  // "@y".
  return id + "@" + (at == std::string::npos ? std::string("localhost") : from.substr(at + 1));
}

struct TCurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct TSlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

TSmtpConfig SmtpConfigFromSettings() {
  const TSystemSettings& set = Settings();
  TSmtpConfig config;
  config.Host = std::string(Trim(set.sValue(vtSMTPHost)));
  config.Port = std::string(Trim(set.sValue(vtSMTPPort)));
  config.User = set.sValue(vtSMTPUserName);
  config.Password = set.sValue(vtSMTPPassword);
  config.From = std::string(Trim(set.sValue(vtSMTPFrom)));
  config.Secure = set.bValue(vtSMTPSecure);
  return config;
}

TErrorText SendSmtpMail(const TSmtpConfig& config, const TMailMessage& original,
                        const std::atomic<bool>* abort) {
  if (config.Host.empty()) return "No mail server is set (SMTP host)";
  for (unsigned char c : config.Host)
    if (c <= ' ' || c == 0x7f || c == '/' || c == '@' || c == '?' || c == '#')
      return "Invalid SMTP host \"" + config.Host + "\"";
  const std::string port =
      config.Port.empty() ? std::string(config.Secure ? "465" : "25") : config.Port;
  // The length and digit checks come first, so stoi sees at most five digits and cannot throw; "0"
  // or "70000" still fail the range.
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(port) < 1 || std::stoi(port) > 65535)
    return "Invalid SMTP port \"" + config.Port + "\"";
  // A copy, so the configured sender is filled in without changing the caller's message.
  TMailMessage message = original;
  if (message.From.empty()) message.From = config.From;
  if (message.From.empty()) return "No sender address is set (SMTP from address)";
  Q7_TRY(CheckMailMessage(message));

  GlobalInit();
  std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
  if (!curl) return "Cannot start the mail client";
  CURL* c = curl.get();
  const bool bracketed = config.Host.find(':') != std::string::npos;  // IPv6 literal
  const std::string host =
      bracketed && config.Host.front() != '[' ? "[" + config.Host + "]" : config.Host;
  const std::string url = std::string(config.Secure ? "smtps://" : "smtp://") + host + ":" + port;
  const std::string text = FormatMailMessage(message, Clock().Now(), NewMessageId(message.From));
  TUpload upload{&text};
  std::unique_ptr<curl_slist, TSlistFree> recipients;
  for (const auto& r : MailRecipients(message)) {
    curl_slist* next = curl_slist_append(recipients.get(), ("<" + r + ">").c_str());
    if (!next) return "Out of memory building the recipient list";
    (void)recipients.release();
    recipients.reset(next);
  }
  const std::string from = "<" + message.From + ">";
  char errorBuffer[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
  // Plain connections still protect the password when the server can.
  if (!config.Secure) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  if (!config.CAFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, config.CAFile.c_str());
  if (!config.User.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, config.User.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, config.Password.c_str());
  }
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config.ConnectTimeout.count()));
  // Together these fail a transfer that stays below 1 byte a second for ReadTimeout in whole
  // seconds, at least 1: 15000 ms gives 15 s.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                   std::max(1L, static_cast<long>(config.ReadTimeout.count() / 1000)));
  // Stops curl from using signals for its time-outs, which matters when it runs on a worker
  // thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  // Progress reporting must be on, or the transfer-info callback is never called.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckAbort);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, abort);

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) return {};
  if (code == CURLE_ABORTED_BY_CALLBACK) return "Mail sending stopped";
  std::string error = curl_easy_strerror(code);
  // curl's detail text is added only when it says more than the code's own text.
  if (errorBuffer[0] && error != errorBuffer) error += ": " + std::string(errorBuffer);
  return error + " (" + config.Host + ":" + port + ")";
}

}  // namespace q7
