/*
 * Reports a failed check on stderr, flushed so the text survives, then aborts.
 */
#include "core/ErrorText.h"

#include <cstdio>
#include <cstdlib>

namespace q7 {

void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "Fatal: check failed: %s (%s:%d)\n", condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace q7
