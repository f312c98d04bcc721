#pragma once
// Serving one in-memory file to a browser: its type, a 304 answer when the
// browser's copy is current (If-Modified-Since equal to the file's date to
// the second), else its bytes sent straight from memory with Last-Modified,
// and the event line "<name> served to <address> in <s> seconds" (category
// "Resource" or "File") once the answer has been written, unless `logServe`
// is false (the admin console's files). Any I/O thread.
#include "net/HttpExchange.h"
#include "player/MemFile.h"

namespace q7 {

void ServeMemFile(const TMemFilePtr& file, const THttpRequest& request, THttpResponse& response,
                  bool logServe = true);

}  // namespace q7
