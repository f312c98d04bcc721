#pragma once
// The admin console's files, served at "AdminSource?Name=" and
// "AdminImage?Name=" whether the game server runs or not: the console's body
// fragment, program, style sheet and web-app manifest (built from web/admin
// and embedded), and the pictures it uses. Loaded once when the listeners
// start and only read afterwards, so any thread may use them without a lock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/FileTable.h"

namespace q7 {

struct TAdminFiles {
  TFileTable Files;   // AdminHtm, AdminMinCss, AdminMinJs, AManifest
  TFileTable Images;  // Checked, Close, ... Unchecked
  // The wrapping sum of the files' CRCs: the page addresses the files with
  // it, so a browser fetches them anew after an update.
  uint32_t CheckSum = 0;
};

// Names of the console files, in their order.
const std::vector<std::string>& AdminFileNames();

// Builds both tables from the embedded resources; a missing resource is
// logged and left out. Any thread.
std::shared_ptr<const TAdminFiles> LoadAdminFiles();

}  // namespace q7
