#pragma once
// Runs SQL on a database file through the sqlite3 command line, as an
// operator would, for end-to-end tests that look into the data folder.
#include <string>

#include "support/TempDir.h"

namespace q7::test {

// Output of the sqlite3 command line for `sql` on `db` (stderr included),
// trailing line breaks removed. The script is written into `dir`.
std::string Sql(const TTempDir& dir, const std::string& db, const std::string& sql);

}  // namespace q7::test
