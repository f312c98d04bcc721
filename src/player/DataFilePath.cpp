/*
 * Turns a file name from a setting into the canonical path of a regular file. It refuses any file
 * whose canonical path is not below the canonical data folder. Symbolic links and ".." are
 * resolved by std::filesystem::canonical before the comparison.
 */
#include "player/DataFilePath.h"

#include <filesystem>
#include <system_error>

#include "core/Strings.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;

// `path` (canonical) lies inside `folder` (canonical).
bool IsInside(const fs::path& path, const fs::path& folder) {
  // Compares path elements pairwise. Folder "/data/" yields "/", "data", "". The empty element is
  // skipped, then "/data/g/x.png" matches and still has "g" left, so the result is true. A path
  // equal to the folder itself has nothing left, so it is false.
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    // A trailing "/" of the folder shows up as one empty element.
    if (f->empty()) continue;
    if (p == path.end() || *p != *f) return false;
  }
  return p != path.end();
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

TErrorText ResolveDataFile(const std::string& dataFolder, std::string_view value,
                           std::string& path) {
  path.clear();
  std::string name(Trim(value));
  if (name.empty()) return "No file named";
  if (dataFolder.empty()) return "No data folder";
  fs::path given(name);
  fs::path folder(dataFolder);
  fs::path found;
  // An absolute name is used as given and left to the inside check. A relative name is tried under
  // Graphics first, then directly under the data folder.
  if (given.is_absolute()) {
    found = given;
  } else if (IsFile(folder / "Graphics" / given)) {
    found = folder / "Graphics" / given;
  } else {
    found = folder / given;
  }
  if (!IsFile(found)) return "File not found: " + name;
  std::error_code ec;
  fs::path real = fs::canonical(found, ec);
  if (ec) return "File not found: " + name;
  // The folder is canonicalised too, so a data folder reached through a link compares correctly
  // against the resolved file path.
  fs::path realFolder = fs::canonical(folder, ec);
  if (ec) return "No data folder";
  if (!IsInside(real, realFolder)) return "File is outside the data folder: " + name;
  path = real.string();
  return {};
}

}  // namespace q7
