/*
 * Runs SQL through the sqlite3 command-line shell: it writes the statements to a script file,
 * feeds that script in with a shell redirect, and collects the combined output through popen.
 */
#include "support/SqliteShell.h"

#include <cstdio>

namespace q7::test {

std::string Sql(const TTempDir& dir, const std::string& db, const std::string& sql) {
  const std::string script = dir.File("script.sql");
  WriteFile(script, sql + "\n");
  const std::string command = "sqlite3 '" + db + "' < '" + script + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace q7::test
