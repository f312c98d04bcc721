#pragma once
// The admin console's page, answered at "/" + AdminPath: the head with the
// console's style sheet and program (addressed with the admin files'
// checksum so that browsers refetch them after an update), the WebSocket
// port the console is to use, and the loader that pulls "AdminHtm" into
// #client_div and starts the console. Pure; any thread.
#include <cstdint>
#include <string>

namespace q7 {

struct TAdminPageContext {
  uint32_t CheckSum = 0;  // TAdminFiles::CheckSum
  int WSPort = 0;         // the port the console's WebSocket is to use
  bool Secure = false;    // the page was asked for over TLS (or a TLS proxy)
};

std::string BuildAdminPage(const TAdminPageContext& context);

}  // namespace q7
