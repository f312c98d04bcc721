/*
 * Posts one callback record as a form body through libcurl, reusing one easy handle and its header
 * list until Reset drops them. Post builds the client on demand, sets every option on each call
 * and runs the transfer synchronously. Transport failures, a raised abort flag or a non-2xx status
 * come back as error text, and success is empty text. The response body is discarded, and only the
 * final status line is kept for the message.
 */
#include "integration/CallbackPoster.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "core/Strings.h"

namespace q7 {
namespace {

void GlobalInit() {
  static std::once_flag once;
  // curl_global_init must run before any handle is made. call_once makes concurrent first posts
  // wait for that single call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void AppendEncoded(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    // Letters, digits, "-._~" and '*' stay as they are, a space becomes '+', and every other byte
    // becomes %XX in upper-case hex. For example, the value "a=b c" gives "a%3Db+c".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      ((out += '%') += kHex[c >> 4]) += kHex[c & 15];
    }
  }
}

size_t DiscardBody(char*, size_t size, size_t count, void*) {
  // Reports the whole chunk as consumed, because a shorter count would make libcurl fail the
  // transfer.
  return size * count;
}

// Keeps the last status line ("HTTP/1.1 500 Internal Server Error"): the one
// of the final answer when interim ones came first.
size_t KeepStatusLine(char* data, size_t size, size_t count, void* user) {
  const std::string_view line(data, size * count);
  // Every header line passes through here, but only "HTTP/" lines overwrite. After an interim 100
  // answer, the final status therefore wins.
  if (line.starts_with("HTTP/")) *static_cast<std::string*>(user) = std::string(Trim(line));
  return size * count;
}

int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(user);
  // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. A null flag never aborts.
  return abort && abort->load() ? 1 : 0;
}

}  // namespace

std::string FormEncodeRecord(std::string_view record) {
  std::string body;
  size_t start = 0;
  // The <= also takes the last line, whether or not it follows a final CR, and empty lines from
  // doubled CRs are skipped. For example, "Event=Login\rPlayer=Al B" gives
  // "Event=Login&Player=Al+B".
  while (start <= record.size()) {
    size_t end = record.find('\r', start);
    if (end == std::string_view::npos) end = record.size();
    const std::string_view line = record.substr(start, end - start);
    if (!line.empty()) {
      if (!body.empty()) body += '&';
      const size_t eq = line.find('=');
      AppendEncoded(body, line.substr(0, eq));
      // A line without '=' gives just its encoded name, with no '='.
      if (eq != std::string_view::npos) {
        body += '=';
        AppendEncoded(body, line.substr(eq + 1));
      }
    }
    start = end + 1;
  }
  return body;
}

struct TCallbackPoster::TClient {
  CURL* Curl = nullptr;
  curl_slist* Headers = nullptr;
  ~TClient() {
    if (Curl) curl_easy_cleanup(Curl);
    if (Headers) curl_slist_free_all(Headers);
  }
};

TCallbackPoster::TCallbackPoster(TCallbackPosterConfig config) : FConfig(std::move(config)) {}
TCallbackPoster::~TCallbackPoster() = default;

void TCallbackPoster::Reset() {
  FClient.reset();
}

TErrorText TCallbackPoster::Post(const std::string& url, std::string_view record,
                                 const std::atomic<bool>* abort) {
  if (url.empty()) return "No callback URL is set";
  // The client is built on the first post or after Reset. If either part fails, nothing is kept
  // and the next post tries again.
  if (!FClient) {
    GlobalInit();
    auto client = std::make_unique<TClient>();
    client->Curl = curl_easy_init();
    // A larger record must not wait for a "100 Continue" that old servers never send.
    client->Headers = curl_slist_append(nullptr, "Expect:");
    if (!client->Curl || !client->Headers) return "Cannot start the callback HTTP client";
    FClient = std::move(client);
  }
  CURL* c = FClient->Curl;
  const std::string body = FormEncodeRecord(record);
  std::string status;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Options are set on every post because the URL, body and per-call pointers change. libcurl does
  // not copy CURLOPT_POSTFIELDS, so body must live until curl_easy_perform returns.
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only http and https are allowed, so a URL with any other scheme fails.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, FClient->Headers);
  curl_easy_setopt(c, CURLOPT_USERAGENT, FConfig.UserAgent.c_str());
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!FConfig.CAFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, FConfig.CAFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FConfig.ConnectTimeout.count()));
  // Together with LOW_SPEED_TIME this forms the read timeout: a transfer below 1 byte per second
  // for ReadTimeout, in whole seconds and at least 1, is cut off. For example, 2500 ms gives 2
  // seconds.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                   std::max(1L, static_cast<long>(FConfig.ReadTimeout.count() / 1000)));
  // Keeps libcurl from using signals for its timeouts, since other threads share the process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, KeepStatusLine);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &status);
  // Progress reporting must be on for the transfer-info callback to run, and that callback is
  // where the abort flag is polled.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckAbort);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, abort);

  const CURLcode code = curl_easy_perform(c);
  // The buffers on this stack must not be reached by a later post.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, nullptr);
  if (code == CURLE_ABORTED_BY_CALLBACK) return "Callback sending stopped";
  if (code != CURLE_OK) {
    std::string error = curl_easy_strerror(code);
    // The buffer's detail is added only when it differs from the generic text for the code.
    if (errorBuffer[0] && error != errorBuffer) error += ": " + std::string(errorBuffer);
    return error;
  }
  long answer = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer);
  // Any answer outside 200–299, redirects included, is an error. The kept status line is preferred
  // because it carries the reason phrase.
  if (answer < 200 || answer > 299)
    return status.empty() ? "HTTP status " + std::to_string(answer) : status;
  return {};
}

}  // namespace q7
