// Ring game settings to and from files on the server (ServerFiles.h): a
// first line naming the file type, then one game per line as its stored
// record (a JSON object of every setting). An import creates each game
// through the same operation as the editor, so it is checked the same way.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/RingAccess.h"
#include "admin/ServerFiles.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "operations/RingOps.h"
#include "ring/RingGame.h"
#include "ring/RingSettings.h"

namespace q7 {
namespace {

// The type each export names in its first line and each import requires.
constexpr std::string_view kFileType = "RingGameSettings";

void RingGamesExport(TAdminCall& call) {
  if (!call.NeedWrite("ringExportButton", "You do not have write access to the Export feature")) return;
  const TOpsContext* ops = RingOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  const std::string path = ExportFilePath(call);
  if (path.empty()) return;
  // The header line is written even when no game is exported, so a file with zero games still
  // passes the import's file-type check and imports nothing.
  std::string text = FileTypeLine(kFileType) + "\r\n";
  std::vector<std::string> report;
  int count = 0;
  for (const std::string& name : call.List("Tables")) {
    const TRingGame* game = FindRingGame(*ops, name);
    if (!game) {
      report.push_back("Ring game not found: " + name.substr(0, 64));
      continue;
    }
    // A game this session may not read as a non-creator is skipped: it gets no report line and is
    // not counted.
    if (!TAdminSessions::CanReadCreator(call.Session, game->Config().Creator, "ringNonCreator")) continue;
    TRingSettings settings;
    settings.LoadFrom(game->Config());
    // One record per line, ended by CR LF; ReadTextLines strips the CR again when the file is
    // imported.
    text += settings.RecordText() + "\r\n";
    ++count;
  }
  // The file is written once, after every game has been gathered; on a failed write only the error
  // is shown and the not-found lines are dropped.
  if (!WriteTextFile(path, text)) return call.Message("Error saving " + call.Value("File").substr(0, 255));
  report.push_back("Ring games exported: " + std::to_string(count));
  call.Message(report);
}

void RingGamesImport(TAdminCall& call) {
  if (!call.NeedWrite("ringImportButton", "You do not have write access to the Import feature")) return;
  const TOpsContext* ops = RingOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  const std::string path = ImportFilePath(call);
  if (path.empty()) return;
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return call.Message("Error loading " + call.Value("File").substr(0, 255));
  // An empty file, or one whose first line names another type, is refused before any game is
  // created.
  if (lines.empty() || !IsFileType(lines.front(), kFileType))
    return call.Message("Invalid ring game import file");
  std::vector<std::string> report;
  int count = 0;
  // Starts at 1 to skip the file-type line; blank lines are passed over without a report line.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    TRingSettings settings;
    settings.ApplyRecord(JSONObjectParse(lines[i]));
    // Whatever creator the record holds, the administrator doing the import becomes the creator.
    settings.Creator.Value = call.User();
    // Taken before AddRingGame so the report can name the game even when the add fails; cut to 64
    // characters.
    const std::string name = settings.GameID.Value.substr(0, 64);
    const TResult r = AddRingGame(*ops, settings, call.User());
    if (r.Succeeded()) {
      ++count;
    } else if (r.Text() == "Ring game already exists") {
      report.push_back("Ring game already exists: " + name);
    } else {
      report.push_back("Error importing \"" + name + "\": " + r.Text());
    }
  }
  report.push_back("Ring Games imported: " + std::to_string(count));
  call.Message(report);
}

}  // namespace

void AddRingFileCommands(TAdminCommandTable& table) {
  table["RingGamesExport"] = RingGamesExport;
  table["RingGamesImport"] = RingGamesImport;
}

}  // namespace q7
