// Account imports from files on the server (ServerFiles.h): accounts from an
// account settings export, and the notes players wrote from a notes export.
// New accounts go through the account operation the HTTP API calls too
// (AddAccount), so an imported account is checked as a new one is, and its
// balances are booked against the master house account.
#include "accounts/AccountsManager.h"
#include "accounts/AcctSettings.h"
#include "admin/AccountAccess.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/ServerFiles.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "operations/AccountOps.h"

namespace q7 {
namespace {

// The import file's lines after a first line of `type`; false after a
// refusal message.
bool ImportLines(TAdminCall& call, std::string_view type, std::string_view invalid,
                 std::vector<std::string>& lines) {
  // The checks run in order: write right, accounts loaded, file path, file read, then the header
  // line. The header must name `type`, and records start on the second line.
  if (!call.NeedWrite("acctImportButton", "You do not have write access to the Import feature")) return false;
  if (!call.Server.Context().Accounts) {
    call.Message("Accounts are not loaded");
    return false;
  }
  const std::string path = ImportFilePath(call);
  // An empty path ends the import without a message from this function.
  if (path.empty()) return false;
  if (!ReadTextLines(path, lines)) {
    call.Message("Error loading " + call.Value("File").substr(0, 255));
    return false;
  }
  if (lines.empty() || !IsFileType(lines.front(), type)) {
    call.Message(invalid);
    return false;
  }
  return true;
}

void AccountsImport(TAdminCall& call) {
  std::vector<std::string> lines;
  if (!ImportLines(call, "AccountSettings", "Invalid account settings import file", lines)) return;
  const TOpsContext ops = AccountOpsOf(call);
  std::vector<std::string> report;
  int imported = 0;
  {
    // The block ends the bulk change before the report is sent. Every record is added while the
    // one TBulkChange is alive.
    TBulkChange bulk;
    for (size_t i = 1; i < lines.size(); ++i) {
      if (Trim(lines[i]).empty()) continue;
      const TPacket record = JSONObjectParse(lines[i]);
      TAcctSettings settings;
      // Only properties named in the record are set, and they are marked editable. All others keep
      // the defaults of a new TAcctSettings.
      for (const auto& entry : settings.DBList) {
        const int at = record.Find(entry.Name);
        if (at < 0) continue;
        entry.Prop->Value = std::string(record.ValueAt(at));
        entry.Prop->canEdit = true;
      }
      // The creator is always the importing administrator, whatever the file says.
      settings.Creator.Value = call.User();
      settings.Player.Value = std::string(Trim(settings.Player.Value));
      // The name is cut to 64 characters for the report only; the full name is what gets added.
      const std::string name = settings.Player.Value.substr(0, 64);
      // A record with a bad password hash never reaches AddAccount and is reported like any other
      // failure.
      const TResult r = settings.HashOK() ? AddAccount(ops, settings, false, "Import", "")
                                          : TResult::Error("Invalid password hash");
      if (r.Succeeded()) {
        ++imported;
      } else {
        report.push_back("Error importing \"" + name + "\": " + r.Text());
      }
    }
  }
  report.push_back("Accounts imported: " + std::to_string(imported));
  // The report is one line per failed record followed by the count. With 3 records and 1 failure,
  // it is the error line, then "Accounts imported: 2".
  call.Message(report);
}

void AccountsImportNotes(TAdminCall& call) {
  std::vector<std::string> lines;
  if (!ImportLines(call, "AccountNotes", "Invalid player notes import file", lines)) return;
  // Whether the notes are encrypted is read once, from the header line, and applies to every
  // record.
  const bool encrypted = JSONObjectParse(lines.front()).Value("Encrypted") == "Yes";
  const bool replace = TextToBool(call.Value("Replace"), false);
  const TOpsContext ops = AccountOpsOf(call);
  std::vector<std::string> report;
  int affected = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    const TPacket record = JSONObjectParse(lines[i]);
    // The name is cut to 64 characters before the look-up as well as in the report.
    const std::string name = record.Value("Player").substr(0, 64);
    TObjRef<TAccountData> account = ops.Accounts->GetAccount(name);
    TResult r;
    if (!account) {
      r = TResult::Error("Account not found");
    } else if (!TAdminSessions::CanWriteCreator(call.Session, account->GetCreator(), "acctNonCreator")) {
      r = TResult::Error("NonCreator write access denied");
    } else {
      // The account's own stored name is passed on rather than the record's text.
      r = SaveAccountNotes(ops, account->GetPlayer(), record, replace, encrypted);
    }
    if (r.Succeeded()) {
      ++affected;
    } else {
      report.push_back("Error importing notes for \"" + name + "\": " + r.Text());
    }
  }
  report.push_back("Accounts affected: " + std::to_string(affected));
  call.Message(report);
}

}  // namespace

void AddImportCommands(TAdminCommandTable& table) {
  table["AccountsImport"] = AccountsImport;
  table["AccountsImportNotes"] = AccountsImportNotes;
}

}  // namespace q7
