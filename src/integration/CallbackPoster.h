#pragma once
// The HTTP client of the callback sender: posts one event record as an HTML
// form ("application/x-www-form-urlencoded", UTF-8), each line of the record
// one field. It keeps its connection open between posts; Reset drops it.
// Only http and https URLs are taken; server certificates are verified
// against the system's trusted authorities. A post fails when the request
// cannot be completed or the answer's status is not 2xx; the body is not
// read.
//
// Not locked: one sender thread owns it.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "core/ErrorText.h"

namespace q7 {

struct TCallbackPosterConfig {
  std::chrono::milliseconds ConnectTimeout{15000};
  // A request that moves no byte for this long fails.
  std::chrono::milliseconds ReadTimeout{30000};
  std::string UserAgent = "Mozilla/5.0 (compatible; QL Server)";
  // Trusted authorities for HTTPS; empty: the system's.
  std::string CAFile;
};

// The record's lines as a form body: name=value pairs, both percent-encoded
// (a blank as "+"), joined by "&". Any thread.
std::string FormEncodeRecord(std::string_view record);

class TCallbackPoster {
 public:
  explicit TCallbackPoster(TCallbackPosterConfig config = {});
  ~TCallbackPoster();
  TCallbackPoster(const TCallbackPoster&) = delete;
  TCallbackPoster& operator=(const TCallbackPoster&) = delete;

  // Posts the record; empty on success, else the reason. `abort`, when it
  // returns true, ends a request under way.
  [[nodiscard]] TErrorText Post(const std::string& url, std::string_view record,
                                const std::atomic<bool>* abort = nullptr);
  // Drops the client and its connection; the next post makes a new one.
  void Reset();

 private:
  struct TClient;
  TCallbackPosterConfig FConfig;
  std::unique_ptr<TClient> FClient;
};

}  // namespace q7
