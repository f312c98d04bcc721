// "AdminDownload?Key=...": the file a console asked for with
// SystemBrowseDownload, streamed from disk. The key is 20 random hex
// digits, good for one download: it is cleared when the transfer starts,
// so a key reused (or guessed) answers 404. A database file of the data
// folder is held locked for the whole transfer, so no writer changes it
// half-way.
#include <filesystem>
#include <memory>

#include "admin/AdminSessions.h"
#include "core/Strings.h"
#include "core/TextEscape.h"

namespace q7 {
namespace {

constexpr const char* kDatabaseFiles[] = {"Accounts.db",   "AdminData.db",   "Blacklist.db",
                                          "EMailLists.db", "Language.db",    "PlayerData.db",
                                          "RingGames.db",  "System.db",      "Tournaments.db"};

// The data folder's database file that `path` names, "" when none.
std::string DatabaseOf(const std::string& dataFolder, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(path, ec);
  const fs::path folder = fs::weakly_canonical(dataFolder, ec);
  if (file.parent_path() != folder) return {};
  for (const char* name : kDatabaseFiles)
    if (SameText(file.filename().string(), name)) return name;
  return {};
}

}  // namespace

void TAdminSessions::ServeDownload(const THttpRequest& request, THttpResponse& response) {
  const std::string key = request.Params.Value("Key");
  std::string path, user;
  if (!key.empty() && key.size() <= 40) {
    for (const TObjRef<TAdminSession>& session : OpenAll()) {
      path = session->DownloadPath(key);
      if (path.empty()) continue;
      user = session->UserName();
      session->SetDownload("");  // one download per key
      break;
    }
  }
  if (path.empty()) {
    response.Status = 404;
    response.Body = "Invalid admin command: " + XMLEscape(request.Document);
    return;
  }
  const std::string database = DatabaseOf(FConfig.DataFolder, path);
  if (!database.empty()) {
    if (database == "EMailLists.db") {
      FEMailLists.LockDatabase(true);
      response.Hold = std::shared_ptr<void>(nullptr, [this](void*) { FEMailLists.LockDatabase(false); });
    } else if (database == "AdminData.db") {
      FAdminData.LockDatabase(true);
      response.Hold = std::shared_ptr<void>(nullptr, [this](void*) { FAdminData.LockDatabase(false); });
    } else if (FConfig.LockDatabase) {
      FConfig.LockDatabase(database, true);
      response.Hold = std::shared_ptr<void>(
          nullptr, [lock = FConfig.LockDatabase, database](void*) { lock(database, false); });
    }
  }
  response.ContentType = "application/octet-stream";
  response.Charset = "utf-8";
  response.FilePath = path;
  FContext.Event("Admin", user + " downloaded " + path);
}

}  // namespace q7
