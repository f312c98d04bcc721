/*
 * Makes a unique folder under the system temp directory with mkdtemp and removes it recursively on
 * destruction; ReadFile and WriteFile do binary whole-file I/O.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace q7::test {

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "q7test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  FPath = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // Restores owner permissions first so a folder made read-only does not block remove_all; errors
  // go to ec, so the destructor never throws.
  std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(FPath, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace q7::test
