// Tournament registrations to and from a file on the server (ServerFiles.h):
// a first line naming the file type, then one line per tournament with the
// names on its waiting list, {"GameID":name,"Registrations":[players]}. A
// load registers each player through the same operation as
// TournamentsRegister, so buy-ins are charged again and a player who cannot
// pay is reported and left out.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/ServerFiles.h"
#include "admin/TourneyAccess.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "operations/TourneyOps.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

constexpr std::string_view kFileType = "TournamentRegistrations";

std::string RegistrationsLine(const TTournament& t) {
  std::vector<std::string> names;
  for (const TTourneyWaiting& w : t.Waiting()) names.push_back(w.Player);
  if (names.empty()) return {};
  TPacket line;
  line.AddQuoted("GameID", t.ID());
  line.Add("Registrations", JSONArray(names, true));
  return JSONObject(line);
}

}  // namespace

void SaveRegistrations(TAdminCall& call, const TOpsContext& ops) {
  const std::string path = ExportFilePath(call);
  if (path.empty()) return;
  std::string text = FileTypeLine(kFileType) + "\r\n";
  std::vector<std::string> report;
  int saved = 0;
  for (const std::string& name : call.List("Tables")) {
    const TTournament* t = FindTournament(ops, name);
    if (!t) {
      report.push_back("Tournament not found: " + name.substr(0, 64));
      continue;
    }
    if (!TAdminSessions::CanReadCreator(call.Session, t->Config().Creator, "trnyNonCreator")) {
      report.push_back("Non-Creator read access denied for: " + t->ID());
      continue;
    }
    const std::string line = RegistrationsLine(*t);
    if (line.empty()) continue;
    text += line + "\r\n";
    ++saved;
  }
  if (!WriteTextFile(path, text))
    return call.Message("Error saving " + call.Value("File").substr(0, 255));
  report.push_back("Tournaments with registrations saved: " + std::to_string(saved));
  call.Message(report);
}

void LoadRegistrations(TAdminCall& call, const TOpsContext& ops) {
  const std::string path = ImportFilePath(call);
  if (path.empty()) return;
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines))
    return call.Message("Error loading " + call.Value("File").substr(0, 255));
  if (lines.empty() || !IsFileType(lines.front(), kFileType))
    return call.Message("Invalid tournament registrations file");
  std::vector<std::string> report;
  int affected = 0, total = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    const TPacket entry = JSONObjectParse(lines[i]);
    const std::string players = entry.Value("Registrations");
    if (entry.Value("GameID").empty() || !players.starts_with('[')) {
      report.push_back("Invalid line " + std::to_string(i + 1));
      continue;
    }
    TTournament* t = WritableTourney(call, ops, entry.Value("GameID"), report);
    if (!t) continue;
    const int registered = RegisterPlayers(ops, t->ID(), JSONArrayParse(players), report);
    if (registered > 0) ++affected;
    total += registered;
  }
  report.push_back("Tournaments affected: " + std::to_string(affected));
  report.push_back("Total registrations: " + std::to_string(total));
  call.Message(report);
}

}  // namespace q7
