// AccountsNotes: the notes a player wrote about others, read or replaced by
// the operator's site. The notes and their colour labels live in
// PlayerData.db (accounts/PlayerData.h); note texts are kept scrambled.
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "accounts/PlayerData.h"
#include "context/ServiceContext.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "integration/api/ApiCall.h"
#include "operations/AccountOps.h"

namespace q7 {

namespace {

std::string GetNotes(TApiCall& call, const std::string& author) {
  // The stored record is parsed into a packet whose Label, Subject, Color, Chat and Note values
  // are JSON arrays, along with its Count.
  const TPacket notes = JSONObjectParse(AccountNotesRecord(call.Ops(), author));
  TApiAnswer& a = call.Answer();
  a.Text("Player", author);
  a.Number("Count", notes.Integer("Count", 0));
  // Encrypted is always "Yes" because the stored note texts stay scrambled.
  a.Text("Encrypted", "Yes");
  if (a.Json()) {
    // In JSON mode the stored arrays are passed through unchanged.
    for (const char* list : {"Label", "Subject", "Color", "Chat", "Note"}) a.Raw(list, notes.Value(list));
    return call.Ok();
  }
  const auto numbered = [&a](const std::string& name, const std::vector<std::string>& items) {
    for (size_t i = 0; i < items.size(); ++i) a.Raw(name + std::to_string(i + 1), items[i]);
  };
  // Labels are numbered on their own, since their count need not match the number of notes.
  numbered("Label", JSONArrayParse(notes.Value("Label")));
  const auto subject = JSONArrayParse(notes.Value("Subject")), color = JSONArrayParse(notes.Value("Color")),
             chat = JSONArrayParse(notes.Value("Chat")), note = JSONArrayParse(notes.Value("Note"));
  // The four note lists are numbered together, and numbering stops at the shortest list. For
  // example, 3 subjects with 2 notes give Subject1 to Subject2 only.
  for (size_t i = 0; i < subject.size() && i < color.size() && i < chat.size() && i < note.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    a.Raw("Subject" + n, subject[i]);
    a.Raw("Color" + n, color[i]);
    a.Raw("Chat" + n, chat[i]);
    a.Raw("Note" + n, note[i]);
  }
  return call.Ok();
}

std::string SaveNotes(TApiCall& call, const std::string& author, bool replace, bool encrypted) {
  const TPacket d = JSONObjectParse(call.Param("Data"));
  // The Data object must name the same player as the account, with letter case ignored. A mismatch
  // is refused and logged.
  if (!SameText(d.Value("Player"), author))
    return call.LoggedError("Player name mismatch in Data parameter");
  const TResult r = SaveAccountNotes(call.Ops(), author, d, replace, encrypted);
  // The store's "Array count mismatch" refusal is reworded to point at the Data parameter; other
  // refusals pass through unchanged.
  if (r.Failed()) return call.LoggedError(r.Text() == "Array count mismatch" ? "Array count mismatch in Data parameter" : r.Text());
  return call.Ok();
}

}  // namespace

std::string AccountsNotes(TApiCall& call) {
  // Action and Encrypted are trimmed and lowercased, so "GET" and " get " both read.
  const std::string action = LowerCase(call.Trimmed("Action"));
  if (action.empty()) return call.Error("No Action specified");
  const std::string encrypted = LowerCase(call.Trimmed("Encrypted"));
  const bool saving = action == "set" || action == "add";
  // Encrypted is required only when saving. Any value other than "yes" saves the texts as plain.
  if (encrypted.empty() && saving) return call.Error("Missing Encrypted parameter");
  TAccountsManager* accounts = call.Ops().Accounts;
  auto account = accounts && !call.Param("Player").empty()
                     ? accounts->GetAccount(call.Param("Player"))
                     : TObjRef<TAccountData>();
  // An empty Player, or no accounts manager, is answered as an unknown account.
  if (!account) return call.Error("Unknown account in Player parameter");
  if (!call.Ops().Context || !call.Ops().Context->PlayerData) return call.LoggedError("Player data is not open");
  // The notes use the name as the account holds it, not as the request spelt it.
  const std::string author = account->GetPlayer();
  if (action == "get") return GetNotes(call, author);
  if (saving) return SaveNotes(call, author, action == "set", encrypted == "yes");
  return call.LoggedError("Action parameter is invalid");
}

}  // namespace q7
