#include "player/ServeMemFile.h"

#include <chrono>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/Log.h"
#include "core/NetText.h"

namespace q7 {
namespace {

// Kept by the answer until it has been written: holds the file's bytes and,
// when the answer is done with them, writes the event line with the time the
// whole answer took.
class TServeRecord {
 public:
  TServeRecord(TMemFilePtr file, std::string address)
      : FFile(std::move(file)),
        FAddress(std::move(address)),
        FStart(std::chrono::steady_clock::now()) {}
  TServeRecord(const TServeRecord&) = delete;
  TServeRecord& operator=(const TServeRecord&) = delete;
  ~TServeRecord() {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - FStart);
    AddEvent(FFile->Source(), FFile->Name() + " served to " + FAddress + " in " +
                                  MillisecondsToSeconds(elapsed.count()) + " seconds");
  }

 private:
  const TMemFilePtr FFile;
  const std::string FAddress;
  const std::chrono::steady_clock::time_point FStart;
};

}  // namespace

void ServeMemFile(const TMemFilePtr& file, const THttpRequest& request, THttpResponse& response,
                  bool logServe) {
  response.Status = 200;
  response.ContentType = file->Mime();
  response.Charset = "utf-8";
  response.Body.clear();
  std::string since = request.Header("If-Modified-Since");
  if (!since.empty()) {
    std::optional<TSeconds> date = ParseHttpDate(since);
    if (date && *date == file->Date()) {
      response.Status = 304;
      return;
    }
  }
  response.Headers.emplace_back("Last-Modified", HttpDateText(file->Date()));
  response.BodyView = file->Bytes();
  // A non-null view even for an empty file, so no other body is sent.
  if (response.BodyView.data() == nullptr) response.BodyView = std::string_view("", 0);
  if (logServe) {
    response.Hold =
        std::make_shared<TServeRecord>(file, IPWithProxy(request.ClientIP, request.ProxyIP));
  } else {
    response.Hold = std::make_shared<TMemFilePtr>(file);
  }
}

}  // namespace q7
