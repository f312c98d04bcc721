// The server's folders from the console: a folder browser for the file and
// folder settings, downloads of files with a one-time key, and the
// process's threads. An administrator with only the data folder right is
// held inside the data folder; ".." never appears in a path that is used.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "cards/Generator.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "core/Strings.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;

// Longest Path text accepted. A longer one is dropped when browsing and refused when downloading.
constexpr size_t kMaxPath = 4096;
// Cap on the folders plus files listed in one browse answer.
constexpr size_t kMaxEntries = 5000;

// Compares the normalized path texts by prefix; for example, /srv/data/logs against /srv/data
// gives true.
bool InFolder(const fs::path& path, const fs::path& folder) {
  const std::string p = path.lexically_normal().string(), f = folder.lexically_normal().string();
  return p.compare(0, f.size(), f) == 0;
}

// The entry's last write time as local date text, or "" when it cannot be read.
std::string FileDate(const fs::directory_entry& entry) {
  std::error_code ec;
  const auto time = entry.last_write_time(ec);
  if (ec) return "";
  // The file clock's epoch differs from the system clock's: carry the
  // difference over by the two clocks' current readings.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      time - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  return DateTimeToText(16, ToLocal(system));
}

void SystemBrowse(TAdminCall& call) {
  // sysAllFolders allows the whole file system, while sysDataFolder alone keeps the browser inside
  // the data folder.
  const bool all = call.Session.AdminRead("sysAllFolders");
  if (!all && !call.Session.AdminRead("sysDataFolder"))
    return call.Message("You do not have folder browse rights on the server");
  const fs::path dataFolder = fs::path(call.Server.Config().DataFolder).lexically_normal();
  std::string pathText = call.Value("Path");
  // A path containing .. anywhere, or longer than kMaxPath, is dropped, so the browse starts again
  // from / or from the data folder.
  if (pathText.size() > kMaxPath || pathText.find("..") != std::string::npos) pathText.clear();
  fs::path path = pathText.empty() ? (all ? fs::path("/") : dataFolder) : fs::path(pathText).lexically_normal();
  // A restricted administrator who asks for a folder outside the data folder is shown the data
  // folder instead.
  if (!all && !InFolder(path, dataFolder)) path = dataFolder;
  const bool foldersOnly = call.Value("Type") == "Folder";
  std::vector<std::string> names, sizes, dates;
  // The root entry is offered only for path texts of four or more characters: /srv gets it, while
  // / and /ab do not.
  if (path.string().size() >= 4) {
    names.push_back("/");
    sizes.push_back("<root>");
    dates.push_back("");
  }
  names.push_back("..");
  sizes.push_back("<parent>");
  dates.push_back("");
  std::vector<fs::directory_entry> folders, files;
  std::error_code ec;
  // In its error code form, an unreadable folder gives an empty listing instead of throwing, and
  // subfolders that deny permission are skipped.
  for (const fs::directory_entry& entry : fs::directory_iterator(path, fs::directory_options::skip_permission_denied, ec)) {
    // Collection stops once kMaxEntries entries are gathered, before sorting, so a huge folder
    // shows whichever entries the iteration met first.
    if (folders.size() + files.size() >= kMaxEntries) break;
    std::error_code kind;
    if (entry.is_directory(kind)) folders.push_back(entry);
    else if (!foldersOnly && entry.is_regular_file(kind)) files.push_back(entry);
  }
  const auto byName = [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().filename() < b.path().filename();
  };
  // Folders come first, then files, each group sorted by file name.
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  for (const auto& entry : folders) {
    names.push_back(entry.path().filename().string());
    sizes.push_back("<folder>");
    dates.push_back(FileDate(entry));
  }
  for (const auto& entry : files) {
    std::error_code sizeError;
    names.push_back(entry.path().filename().string());
    sizes.push_back(std::to_string(entry.file_size(sizeError)));
    dates.push_back(FileDate(entry));
  }
  TPacket packet;
  packet.AddQuoted("Command", "SystemBrowse");
  // Title and Name are echoed back, cut to 200 characters, and Name is sent as Select.
  packet.AddQuoted("Title", call.Value("Title").substr(0, 200));
  packet.AddQuoted("Path", path.string());
  packet.AddQuoted("Select", call.Value("Name").substr(0, 200));
  packet.AddQuoted("Type", foldersOnly ? "Folder" : "File");
  packet.Add("Count", static_cast<int64_t>(names.size()));
  packet.Add("Name", JSONArray(names, true));
  packet.Add("Size", JSONArray(sizes, true));
  packet.Add("Date", JSONArray(dates, true));
  call.Session.SendPacket(packet);
}

void SystemBrowseDownload(TAdminCall& call) {
  const bool all = call.Session.AdminRead("sysAllFolders");
  // Downloading needs sysDownload plus one of the two folder rights; with sysDataFolder alone, the
  // file must lie inside the data folder.
  if (!call.Session.AdminRead("sysDownload") || (!all && !call.Session.AdminRead("sysDataFolder")))
    return call.Message("You do not have download rights on the server");
  const std::string pathText = call.Value("Path");
  const std::string name = call.Value("Name");
  // Name must be a single file name, so separators and .. are refused. Every refusal gives the
  // same "not found" answer.
  if (pathText.empty() || name.empty() || pathText.size() > kMaxPath || name.size() > 255 ||
      pathText.find("..") != std::string::npos || name.find("..") != std::string::npos ||
      name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return call.Message("File not found: " + pathText.substr(0, 200));
  const fs::path dataFolder = fs::path(call.Server.Config().DataFolder).lexically_normal();
  const fs::path file = (fs::path(pathText) / name).lexically_normal();
  if (!all && !InFolder(file, dataFolder)) return call.Message("File not found: " + pathText.substr(0, 200));
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return call.Message("File not found: " + file.string());
  // The random key is stored on the session together with the path as key=path, and the HRef sent
  // back asks AdminDownload for that key.
  const std::string key = call.Server.Context().Generator->RandomHex(10);
  call.Session.SetDownload(key + "=" + file.string());
  TPacket packet;
  packet.AddQuoted("Command", "SystemBrowseDownload");
  packet.AddQuoted("HRef", "AdminDownload?Key=" + key);
  packet.AddQuoted("Name", name);
  call.Session.SendPacket(packet);
}

void SystemThreads(TAdminCall& call) {
  if (!call.NeedRead("sysThreads", "You do not have access to show threads")) return;
  std::vector<std::string> ids, names;
  std::error_code ec;
  // Each subfolder of /proc/self/task is one thread of this process, named by its ID, and its comm
  // file holds the thread's name.
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/task", ec)) {
    const std::string id = entry.path().filename().string();
    std::string name;
    std::ifstream comm(entry.path() / "comm");
    std::getline(comm, name);
    ids.push_back(id);
    // A thread whose name cannot be read is shown as thread $ followed by its ID.
    names.push_back(name.empty() ? "thread $" + id : name);
  }
  TPacket packet;
  packet.AddQuoted("Command", "SystemThreads");
  packet.Add("Count", static_cast<int64_t>(ids.size()));
  packet.Add("ID", JSONArray(ids, true));
  packet.Add("Name", JSONArray(names, true));
  call.Session.SendPacket(packet);
}

}  // namespace

void AddBrowseCommands(TAdminCommandTable& table) {
  table["SystemEditBrowse"] = SystemBrowse;
  table["SystemBrowseStart"] = SystemBrowse;
  table["SystemBrowseDownload"] = SystemBrowseDownload;
  table["SystemThreads"] = SystemThreads;
}

}  // namespace q7
