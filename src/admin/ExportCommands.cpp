// Account exports to files on the server (ServerFiles.h): the settings of
// the selected accounts as JSON lines, their e-mail addresses and the notes
// they wrote.
#include "accounts/AccountFields.h"
#include "accounts/AccountsManager.h"
#include "admin/AccountAccess.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/ServerFiles.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "operations/AccountOps.h"

namespace q7 {
namespace {

// Writes the readable selected accounts, one line each, after `head`.
void ExportAccounts(TAdminCall& call, const std::string& head,
                    const std::function<std::string(const TAccountRecord&)>& line, const char* counted) {
  // This checks only the export button; callers that need more, such as the e-mail export, check
  // it before calling.
  if (!call.NeedWrite("acctExportButton", "You do not have write access to the Export feature")) return;
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts) return call.Message("Accounts are not loaded");
  const std::string path = ExportFilePath(call);
  // An empty path ends the command here, with no message from this function.
  if (path.empty()) return;
  // With no head there is no first line, as in the e-mail export.
  std::string text = head.empty() ? "" : head + "\r\n";
  std::vector<std::string> report;
  int count = 0;
  for (const std::string& name : call.List("Accounts")) {
    TObjRef<TAccountData> account = accounts->GetAccount(name);
    if (!account) {
      // A missing account is reported with its name cut to 64 characters, and the export goes on.
      report.push_back("Player account not found: " + name.substr(0, 64));
      continue;
    }
    // An account of another creator the administrator may not read is skipped silently and not
    // counted.
    if (!TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator")) continue;
    text += line(account->Snapshot()) + "\r\n";
    ++count;
  }
  // On a failed write nothing is reported but the error, and the requested name is cut to 255
  // characters.
  if (!WriteTextFile(path, text)) return call.Message("Error saving " + call.Value("File").substr(0, 255));
  report.push_back(std::string(counted) + std::to_string(count));
  call.Message(report);
}

void AccountsExport(TAdminCall& call) {
  // Each line is a JSON object of every account field in AccountFields order, with every value
  // quoted as a string.
  ExportAccounts(call, FileTypeLine("AccountSettings"), [](const TAccountRecord& record) {
    std::string json = "{";
    for (const TAccountField& field : AccountFields()) {
      if (json.size() > 1) json += ",";
      json += JSONQuote(field.Name) + ":" + JSONQuote(field.Get(record));
    }
    return json + "}";
  }, "Accounts exported: ");
}

void AccountsExportEmails(TAdminCall& call) {
  if (!call.NeedRead("acctEmail", "You do not have access to account email addresses")) return;
  const bool names = TextToBool(call.Value("Names"), false);
  ExportAccounts(call, "", [names](const TAccountRecord& record) {
    // With Names set, a line reads "Player <address>"; otherwise it is just the address.
    return names ? record.Player + " <" + record.Email + ">" : record.Email;
  }, "Emails exported: ");
}

void AccountsExportNotes(TAdminCall& call) {
  // The lambda holds ops by reference, which is valid because ExportAccounts calls it only before
  // this function returns.
  const TOpsContext ops = AccountOpsOf(call);
  ExportAccounts(call, FileTypeLine("AccountNotes", true), [&ops](const TAccountRecord& record) {
    return AccountNotesRecord(ops, record.Player);
  }, "Accounts exported: ");
}

}  // namespace

void AddExportCommands(TAdminCommandTable& table) {
  table["AccountsExport"] = AccountsExport;
  table["AccountsExportEmails"] = AccountsExportEmails;
  table["AccountsExportNotes"] = AccountsExportNotes;
}

}  // namespace q7
