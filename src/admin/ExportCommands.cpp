// Account exports to files on the server: the settings of the selected
// accounts as JSON lines and their e-mail addresses. Files are named
// relative to the data folder's Export folder; a name that leaves it is
// refused, so the console cannot write elsewhere on the machine.
#include <filesystem>
#include <fstream>

#include "accounts/AccountFields.h"
#include "accounts/AccountsManager.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Version.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;

// The file to write, or "" after a refusal message.
std::string ExportPath(TAdminCall& call) {
  const std::string name(Trim(call.Value("File")));
  const fs::path relative(name);
  if (name.empty() || name.size() > 255 || relative.is_absolute() || name.find("..") != std::string::npos) {
    call.Message("Invalid file name: " + name.substr(0, 255));
    return {};
  }
  const fs::path path = fs::path(call.Server.Config().DataFolder) / "Export" / relative;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    if (!TextToBool(call.Value("Overwrite"), false)) {
      call.Message("You did not give permission to overwrite existing file");
      return {};
    }
    if (SameText(path.extension().string(), ".db")) {
      call.Message("Cannot overwrite database (.db) files");
      return {};
    }
  }
  return path.string();
}

// Writes the readable selected accounts, one line each, after `head`.
void ExportAccounts(TAdminCall& call, const std::string& head,
                    const std::function<std::string(const TAccountRecord&)>& line, const char* counted) {
  if (!call.NeedWrite("acctExportButton", "You do not have write access to the Export feature")) return;
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts) return call.Message("Accounts are not loaded");
  const std::string path = ExportPath(call);
  if (path.empty()) return;
  std::string text = head.empty() ? "" : head + "\r\n";
  std::vector<std::string> report;
  int count = 0;
  for (const std::string& name : call.List("Accounts")) {
    TObjRef<TAccountData> account = accounts->GetAccount(name);
    if (!account) {
      report.push_back("Player account not found: " + name.substr(0, 64));
      continue;
    }
    if (!TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator")) continue;
    text += line(account->Snapshot()) + "\r\n";
    ++count;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) return call.Message("Error saving " + call.Value("File").substr(0, 255));
  report.push_back(std::string(counted) + std::to_string(count));
  call.Message(report);
}

void AccountsExport(TAdminCall& call) {
  const std::string head = std::string(R"({"FileType":"AccountSettings","Version":")") + kVersionText + "\"}";
  ExportAccounts(call, head, [](const TAccountRecord& record) {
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
    return names ? record.Player + " <" + record.Email + ">" : record.Email;
  }, "Emails exported: ");
}

}  // namespace

void AddExportCommands(TAdminCommandTable& table) {
  table["AccountsExport"] = AccountsExport;
  table["AccountsExportEmails"] = AccountsExportEmails;
}

}  // namespace q7
