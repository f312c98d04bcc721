#pragma once
// Thread names as the logs and the diagnostic report show them ("QL_Log",
// "QL_Ring (Table 1)"). The kernel keeps only 15 bytes; the full name is kept
// per thread for our own reports.
#include <string>

namespace q7 {

// Names the calling thread. Any thread.
void SetThreadName(const std::string& name);
// The calling thread's full name ("" when never named). Any thread.
const std::string& ThreadName();

// Lends the calling thread another full name for one piece of work and gives
// the old one back: network threads serve many connections, and while one
// handles a player's packet it goes by that player's name in reports. Only
// the full name changes; the kernel's short name stays the pool's.
class TThreadNameScope {
 public:
  explicit TThreadNameScope(const std::string& name);
  ~TThreadNameScope();
  TThreadNameScope(const TThreadNameScope&) = delete;
  TThreadNameScope& operator=(const TThreadNameScope&) = delete;

 private:
  std::string FPrevious;
  bool FActive;
};

}  // namespace q7
