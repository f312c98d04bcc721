// Blind schedules and payout structures to and from files on the server
// (ServerFiles.h), for the tournament editor's Blinds and Payout fields. A
// file holds one level or one range per line; the field holds the same
// items on one line, levels joined by ", " and ranges by "|". Only a
// well-formed schedule or structure is written or loaded, so what a file
// gives the editor is what the tournament will read.
#include "admin/AdminCommands.h"
#include "admin/ServerFiles.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "tournaments/TrnyBlinds.h"
#include "tournaments/TrnyPayout.h"

namespace q7 {
namespace {

struct TScheduleFile {
  const char* Field;      // the packet field and the editor's property
  const char* RightsKey;  // the property's rights key: exporting shows it
  const char* Noun;       // in the refusals
  const char* Saved;      // "Blinds saved to "
  const char* Loaded;     // "Blinds loaded from "
  const char* Invalid;    // " is not a valid blinds schedule file"
  std::string_view Separator;  // between the items of the field
  bool (*Valid)(std::string_view);
};

const TScheduleFile kBlinds = {"Blinds",
                               "trnyBlinds",
                               "blinds schedule",
                               "Blinds saved to ",
                               "Blinds loaded from ",
                               " is not a valid blinds schedule file",
                               ", ",
                               IsBlindSchedule};
const TScheduleFile kPayout = {"Payout",
                               "trnyPayout",
                               "payout structure",
                               "Payouts saved to ",
                               "Payouts loaded from ",
                               " is not a valid payout structure file",
                               "|",
                               IsPayoutStructure};

std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) (text += i ? separator : "") += items[i];
  return text;
}

// The field's items, trimmed, blanks dropped. A range keeps its own commas:
// its items are trimmed and joined again by ", ".
std::vector<std::string> Items(const TScheduleFile& kind, std::string_view text) {
  std::vector<std::string> items;
  for (const std::string& item : SplitText(text, kind.Separator == "|" ? "|" : ",")) {
    std::vector<std::string> parts;
    for (const std::string& part : SplitText(item, ",")) parts.emplace_back(Trim(part));
    std::string joined = Joined(parts, ", ");
    if (!Trim(joined).empty()) items.push_back(std::move(joined));
  }
  return items;
}

void Export(TAdminCall& call, const TScheduleFile& kind) {
  if (!call.NeedRead(kind.RightsKey, std::string("You do not have access to the ") + kind.Noun))
    return;
  const std::string text = call.Value(kind.Field);
  if (!kind.Valid(text)) return call.Message(std::string("The ") + kind.Noun + " is not valid");
  const std::string path = ExportFilePath(call);
  if (path.empty()) return;
  const std::string file = call.Value("File").substr(0, 255);
  if (!WriteTextFile(path, Joined(Items(kind, text), "\r\n") + "\r\n"))
    return call.Message("Error saving " + file);
  call.Message(kind.Saved + file);
}

void Import(TAdminCall& call, const TScheduleFile& kind, const char* command) {
  const std::string path = ImportFilePath(call);
  if (path.empty()) return;
  const std::string file = call.Value("File").substr(0, 255);
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return call.Message("Error loading " + file);
  // Editors on other systems may start a text file with a byte-order mark.
  if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) lines.front().erase(0, 3);
  std::vector<std::string> items;
  for (const std::string& line : lines)
    for (std::string& item : Items(kind, line)) items.push_back(std::move(item));
  const std::string text = Joined(items, kind.Separator);
  if (!kind.Valid(text)) return call.Message(file + kind.Invalid);
  TPacket packet;
  packet.AddQuoted("Command", command);
  packet.AddQuoted(kind.Field, text);
  call.Session.SendPacket(packet);
  call.Message(kind.Loaded + file);
}

}  // namespace

void AddScheduleFileCommands(TAdminCommandTable& table) {
  table["BlindsExport"] = [](TAdminCall& call) { Export(call, kBlinds); };
  table["BlindsImport"] = [](TAdminCall& call) { Import(call, kBlinds, "BlindsImport"); };
  table["PayoutExport"] = [](TAdminCall& call) { Export(call, kPayout); };
  table["PayoutImport"] = [](TAdminCall& call) { Import(call, kPayout, "PayoutImport"); };
}

}  // namespace q7
