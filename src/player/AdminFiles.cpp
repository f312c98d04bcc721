/*
 * Builds the admin console's two file tables from embedded resources listed in fixed name and MIME
 * tables, dating every file with the program file's time. The console files' CRCs are summed into
 * a checksum over the names AdminFileNames gives. LoadAdminFiles returns the result as const, so
 * it is only read after loading.
 */
#include "player/AdminFiles.h"

#include <utility>

#include "core/Log.h"

namespace q7 {
namespace {

struct TAdminResource {
  const char* Name;
  const char* Mime;
};

// These names are also the list AdminFileNames hands to the checksum.
constexpr TAdminResource kFiles[] = {
    {"AdminHtm", "text/html"},
    {"AdminMinCss", "text/css"},
    {"AdminMinJs", "application/javascript"},
    {"AManifest", "application/manifest+json"},
};

// The pictures the console shows (check boxes, window buttons, the gloss
// overlays of its bars, the loader and the home-screen icon).
constexpr TAdminResource kImages[] = {
    {"Checked", "image/png"}, {"Close", "image/png"},        {"CloseHover", "image/png"},
    {"Grad16H", "image/png"}, {"Grad32H", "image/png"},      {"Grad16", "image/png"},
    {"Grad20", "image/png"},  {"Grad25", "image/png"},       {"Grad30", "image/png"},
    {"Grad35", "image/png"},  {"Grad40", "image/png"},       {"Loader", "image/gif"},
    {"MobileIcon", "image/png"}, {"RadioChecked", "image/png"}, {"Resize", "image/png"},
    {"Unchecked", "image/png"},
};

void Fill(TFileTable& table, const TAdminResource* begin, const TAdminResource* end,
          TSeconds date) {
  for (const TAdminResource* entry = begin; entry != end; ++entry) {
    TMemFilePtr file = TMemFile::FromResource(entry->Name, entry->Name, entry->Mime, date);
    if (!file) {
      // A missing resource is logged and skipped, so a table may hold fewer entries than listed.
      AddError("Resource not found: " + std::string(entry->Name));
      continue;
    }
    table.Add(std::move(file));
  }
}

}  // namespace

const std::vector<std::string>& AdminFileNames() {
  // Built once, on first use; a function-local static is initialised only once even when several
  // threads call at once.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const TAdminResource& entry : kFiles) list.emplace_back(entry.Name);
    return list;
  }();
  return names;
}

std::shared_ptr<const TAdminFiles> LoadAdminFiles() {
  auto files = std::make_shared<TAdminFiles>();
  // Every file gets the same date, the program file's time, which the page's Last-Modified uses
  // too.
  const TSeconds date = ProgramFileTime();
  Fill(files->Files, std::begin(kFiles), std::end(kFiles), date);
  Fill(files->Images, std::begin(kImages), std::end(kImages), date);
  // Only the console files go into the checksum; the images do not.
  files->CheckSum = CrcSum(files->Files, AdminFileNames());
  return files;
}

}  // namespace q7
