#pragma once
// A fresh folder for one benchmark's files, removed with everything in it
// when the object goes. It is made under $Q7_BENCH_DIR (default: the
// system's temporary folder); point that at the data folder's disk for
// figures that matter.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace q7 {

class TBenchFolder {
 public:
  TBenchFolder() {
    const char* base = std::getenv("Q7_BENCH_DIR");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::string pattern = (root / "q7bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) FPath = pattern;
  }
  ~TBenchFolder() {
    std::error_code ec;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ec);
  }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return FPath; }
  // The path with a trailing "/", as data folders are given; empty when the
  // folder could not be made (never "/").
  std::string Folder() const { return FPath.empty() ? std::string() : FPath.string() + "/"; }

 private:
  std::filesystem::path FPath;
};

}  // namespace q7
