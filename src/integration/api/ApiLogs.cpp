// The Logs family: the daily log files, the hand histories and (through
// TournamentsResults) the tournament results, read from the data folder;
// and LogsAddEvent, the operator's own line in the event log. The file
// answers are written directly: Start and Count of the line window, then
// the lines.
#include <filesystem>

#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "integration/api/ApiFiles.h"
#include "table/HandCache.h"

namespace q7 {

namespace fs = std::filesystem;

namespace {

// A log kind's file name prefix and the noun used in its error messages.
struct TLogKind {
  const char* Prefix;
  const char* Noun;  // "event log", "error log", ...
};

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string LogFile(TApiCall& call, const TLogKind& kind) {
  const std::string folder = call.Services().DataFolder + "Logs";
  const std::string noun = kind.Noun;
  // A Date line with an empty value counts as no Date, so the request gets the listing.
  if (!call.Given("Date") || call.Param("Date").empty()) {
    std::vector<std::string> files;
    try {
      if (fs::is_directory(folder)) files = ListFiles(folder, kind.Prefix);
    } catch (const std::exception&) {
      return call.Error("Could not load " + noun + " list");
    }
    TApiAnswer& a = call.Answer();
    a.Number("Files", static_cast<int64_t>(files.size()));
    // The listed date is the 10 characters that follow the prefix, for example "EventLog" and 8
    // characters skipped.
    const size_t skip = std::string_view(kind.Prefix).size();
    std::vector<std::string> dates;
    for (const std::string& f : files) dates.push_back(f.substr(skip, 10));
    if (a.Json()) {
      a.Raw("Date", JSONArray(dates, true));
    } else {
      for (size_t i = 0; i < dates.size(); ++i) a.Raw("Date" + std::to_string(i + 1), dates[i]);
    }
    return call.Ok();
  }
  const std::string path = folder + "/" + kind.Prefix + call.Param("Date") + ".txt";
  // A Date containing a slash or backslash is answered as not found, so paths cannot leave the
  // Logs folder.
  if (call.Param("Date").find_first_of("/\\") != std::string::npos || !fs::is_regular_file(path))
    return call.Error(Capitalised(noun) + " file not found");
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return call.Error("Could not load " + noun + " file");
  // The line window writes its answer itself, so the log line is written before the window is
  // answered.
  call.WriteLog();
  // Only the callback logs hold JSON lines, which go into the JSON answer unquoted.
  return LineWindowAnswer(call, lines, std::string_view(kind.Prefix) == "Callback");
}

std::string LogsEvent(TApiCall& call) { return LogFile(call, {"EventLog", "event log"}); }
std::string LogsError(TApiCall& call) { return LogFile(call, {"ErrorLog", "error log"}); }
std::string LogsCallback(TApiCall& call) { return LogFile(call, {"Callback", "callback log"}); }
std::string LogsLobbyChat(TApiCall& call) {
  return LogFile(call, {"LobbyChat", "lobby chat log"});
}

std::string LogsAddEvent(TApiCall& call) {
  // Ok writes the API log line, which carries the Log parameter's text. Nothing else is done for
  // this command.
  return call.Ok();
}

std::string LogsHandHistory(TApiCall& call) {
  // A non-empty Hand takes priority over Date and Name.
  if (!call.Param("Hand").empty()) {
    const std::string text =
        call.Services().Hands ? call.Services().Hands->FindHand(call.Param("Hand")) : "";
    // An empty text stands for a missing hand, both when there is no hand cache and when the cache
    // has no such hand.
    if (text.empty()) return call.Error("Hand not found in cache");
    call.WriteLog();
    // The cached answer is built directly without Ok, so the log line is written just before it.
    return CachedTextAnswer(call.Json(), text);
  }
  return DatedFiles(call, "HandHistory", "HH", "hand history");
}

// These rows appear in the reference in this order, with LogsAddEvent first.
const TApiCommand kCommands[] = {
    {"LogsAddEvent", "Logs", "Log (the line's text)", true,
     "Writes the Log text into the event log under the category API.", "Log=Nightly%20backup",
     LogsAddEvent},
    {"LogsCallback", "Logs", "Date, Start, Count", false,
     "Without Date: Files and the dates of the callback logs. With Date: Start, Count and the "
     "lines of that day's log (JSON objects in JSON mode).",
     "Date=2026-12-13&Start=-10&Count=10", LogsCallback},
    {"LogsError", "Logs", "Date, Start, Count", false,
     "As LogsCallback for the error logs.", "Date=2026-12-13", LogsError},
    {"LogsEvent", "Logs", "Date, Start, Count", false, "As LogsCallback for the event logs.",
     "Date=2026-12-13&Start=0&Count=100", LogsEvent},
    {"LogsLobbyChat", "Logs", "Date, Start, Count", false,
     "As LogsCallback for the lobby chat logs.", "Date=2026-12-13", LogsLobbyChat},
    {"LogsHandHistory", "Logs", "Hand, or Date and Name with Start and Count", false,
     "With Hand: that hand's history from the cache. With Date and Name: the lines of that "
     "table's hand-history file. Otherwise Files and the Date and Name of every file.",
     "Hand=12345", LogsHandHistory},
};

}  // namespace

std::span<const TApiCommand> ApiLogCommands() {
  return kCommands;
}

}  // namespace q7
