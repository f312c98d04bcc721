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

namespace q7 {

namespace {

void WriteList(TApiAnswer& a, std::string_view name, const std::vector<std::string>& items) {
  if (a.Json()) {
    a.Raw(name, JSONArray(items, true));
    return;
  }
  for (size_t i = 0; i < items.size(); ++i) a.Raw(std::string(name) + std::to_string(i + 1), items[i]);
}

// The labels row's text: the labels padded to 10, after an empty placeholder.
std::string LabelsText(std::vector<std::string> labels) {
  if (labels.empty()) return {};
  if (labels.size() < 10) labels.resize(10);
  std::string text = "[\"\"";
  for (const std::string& label : labels) text += "," + JSONQuote(label);
  return text + "]";
}

std::string GetNotes(TApiCall& call, TPlayerData& data, const std::string& author) {
  TNotesList notes = data.GetNotesAPI(author);
  // The stored labels start with a placeholder that is not a label.
  if (!notes.Labels.empty()) notes.Labels.erase(notes.Labels.begin());
  TApiAnswer& a = call.Answer();
  a.Text("Player", author);
  a.Number("Count", static_cast<int64_t>(notes.Count));
  a.Text("Encrypted", "Yes");
  WriteList(a, "Label", notes.Labels);
  if (a.Json()) {
    WriteList(a, "Subject", notes.Subject);
    WriteList(a, "Color", notes.Color);
    WriteList(a, "Chat", notes.Chat);
    WriteList(a, "Note", notes.Note);
  } else {
    for (int i = 0; i < notes.Count; ++i) {
      const std::string n = std::to_string(i + 1);
      a.Raw("Subject" + n, notes.Subject[i]);
      a.Raw("Color" + n, notes.Color[i]);
      a.Raw("Chat" + n, notes.Chat[i]);
      a.Raw("Note" + n, notes.Note[i]);
    }
  }
  return call.Ok();
}

std::string SaveNotes(TApiCall& call, TPlayerData& data, const std::string& author,
                      bool replace, bool encrypted) {
  const TPacket d = JSONObjectParse(call.Param("Data"));
  if (!SameText(d.Value("Player"), author))
    return call.LoggedError("Player name mismatch in Data parameter");
  const int64_t count = d.Integer("Count", -1);
  const auto subject = JSONArrayParse(d.Value("Subject"));
  const auto color = JSONArrayParse(d.Value("Color"));
  const auto chat = JSONArrayParse(d.Value("Chat"));
  const auto note = JSONArrayParse(d.Value("Note"));
  for (const auto* list : {&subject, &color, &chat, &note})
    if (count < 0 || static_cast<int64_t>(list->size()) != count)
      return call.LoggedError("Array count mismatch in Data parameter");
  if (replace) data.DeleteNotes(author, false);
  data.SaveNote(author, TPlayerData::kLabelsSubject, "0", "Yes",
                LabelsText(JSONArrayParse(d.Value("Label"))), !encrypted);
  for (int64_t i = 0; i < count; ++i)
    data.SaveNote(author, subject[i], color[i], chat[i], note[i], !encrypted);
  return call.Ok();
}

}  // namespace

std::string AccountsNotes(TApiCall& call) {
  const std::string action = LowerCase(call.Trimmed("Action"));
  if (action.empty()) return call.Error("No Action specified");
  const std::string encrypted = LowerCase(call.Trimmed("Encrypted"));
  const bool saving = action == "set" || action == "add";
  if (encrypted.empty() && saving) return call.Error("Missing Encrypted parameter");
  TAccountsManager* accounts = call.Ops().Accounts;
  auto account = accounts && !call.Param("Player").empty()
                     ? accounts->GetAccount(call.Param("Player"))
                     : TObjRef<TAccountData>();
  if (!account) return call.Error("Unknown account in Player parameter");
  TPlayerData* data = call.Ops().Context ? call.Ops().Context->PlayerData : nullptr;
  if (!data) return call.LoggedError("Player data is not open");
  const std::string author = account->GetPlayer();
  if (action == "get") return GetNotes(call, *data, author);
  if (saving) return SaveNotes(call, *data, author, action == "set", encrypted == "yes");
  return call.LoggedError("Action parameter is invalid");
}

}  // namespace q7
