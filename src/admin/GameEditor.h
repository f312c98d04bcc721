#pragma once
// The grid, editor and settings files that ring games and tournaments share
// on the console: the list with the administrator's columns, its layout,
// the edit form of one or more games, creating, cloning and editing them,
// and exporting and importing their settings. Creating and editing go
// through the game operations the HTTP API calls too, which check the
// settings once, for both doors.
//
// Each command is a template over a kind (TRingKind in RingEditCommands.cpp,
// TTrnyKind in TourneyEditCommands.cpp) that names its settings, its live
// game, its operations and its texts:
//
//   using TSettings, TGame;
//   kPrefix ("RingGames"), kRights ("ring"), kNonCreator, kGrid, kList,
//   kDefaultName ("Ring Game #"), kNotFound ("Ring game not found: "),
//   kNoneSpecified, kMustBeOffline, kExists (the operation's text),
//   kFileType, kExported, kImported, kBadFile;
//   Ops(call)                 the operations, null while none are open
//   Find(ops, name)           the live game
//   Offline(game)             editable now
//   Add(ops, settings, user) / Edit(ops, name, newName, change, user)
//   Writable(call, name, lines) the game the administrator may change
//   Refusal(text, name)       an operation's refusal worded for the console
//   Stored()                  the stored games (null before they are loaded)
//   StatusText(call)          the status text of a game by name
//
// Edit forms name each setting by its stored name ("GameID", "Seats"); the
// rights key of a setting is its admin key ("ringSeats").
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/GridRows.h"
#include "admin/ServerFiles.h"
#include "core/Json.h"
#include "core/Strings.h"

namespace q7::gameedit {

constexpr size_t kMaxFieldValue = 10000;
constexpr size_t kMaxFields = 200;

using TPairs = std::vector<std::pair<std::string, std::string>>;

inline bool KnownAction(const std::string& action) {
  return action == "Add" || action == "Clone" || action == "Edit";
}

template <class K>
std::string Command(std::string_view suffix) {
  return std::string(K::kPrefix) + std::string(suffix);
}

// kDefaultName + the first number no game has.
template <class K>
std::string DefaultName(const TOpsContext& ops) {
  for (int n = 1;; ++n) {
    std::string name = std::string(K::kDefaultName) + std::to_string(n);
    if (!K::Find(ops, name)) return name;
  }
}

template <class K>
void GridInit(TAdminCall& call) {
  call.Session.InitList(K::kList, [&] {
    TPacket packet;
    packet.AddQuoted("Command", Command<K>("Init"));
    AddLayoutArrays(packet, call.Session.Layout(K::kGrid));
    int count = 0;
    const auto* games = K::Stored();
    const auto& statusText = K::StatusText(call);
    for (const auto& config : games ? games->Games() : decltype(games->Games())()) {
      if (!TAdminSessions::CanReadCreator(call.Session, config.Creator, K::kNonCreator)) continue;
      typename K::TSettings settings;
      settings.LoadFrom(config, statusText ? statusText(config.GameID) : "");
      packet.Add("Values" + std::to_string(++count), GridRowValues(call.Session, K::kGrid, settings));
    }
    packet.Add("Count", count);
    call.Session.SendPacket(packet);
    return true;
  });
}

template <class K>
void GridColumns(TAdminCall& call) {
  const std::vector<std::string> fields = call.List("Fields");
  if (fields.size() > kMaxFields) return call.Message("Too many grid columns");
  const TErrorText error = StoreGridLayout(call.Server, call.Session, K::kGrid, fields);
  if (!error.empty()) call.Message(error);
  TPacket packet;
  packet.AddQuoted("Command", Command<K>("Grid"));
  AddLayoutArrays(packet, call.Session.Layout(K::kGrid));
  call.Session.SendPacket(packet);
}

// The game the administrator may read; else null (a message for a missing
// one, silence for another administrator's).
template <class K>
typename K::TGame* Readable(const TAdminCall& call, const TOpsContext& ops, const std::string& name) {
  typename K::TGame* game = K::Find(ops, name);
  if (!game) {
    call.Message(std::string(K::kNotFound) + name.substr(0, 64));
    return nullptr;
  }
  return TAdminSessions::CanReadCreator(call.Session, game->Config().Creator, K::kNonCreator) ? game
                                                                                               : nullptr;
}

template <class TSettings, class TGame>
void LoadGame(TSettings& settings, const TGame& game) {
  settings.LoadFrom(game.Config(), game.StatusText());
}

// The operations for an editor command whose Action is known and allowed
// (read access to the form, write access to submit it); else null after
// the refusal.
template <class K>
const TOpsContext* EditorOps(const TAdminCall& call, const std::string& action, bool write) {
  if (!KnownAction(action)) {
    call.Message("Unknown action: " + action.substr(0, 20));
    return nullptr;
  }
  const std::string key = std::string(K::kRights) + action + "Button";
  if (write ? !call.NeedWrite(key, "You do not have write access to the " + action + " feature")
            : !call.NeedRead(key, "You do not have access rights to the " + action + " feature"))
    return nullptr;
  const TOpsContext* ops = K::Ops(call);
  if (!ops) call.Message("Game server is not running");
  return ops;
}

template <class K>
void EditRequest(TAdminCall& call) {
  const std::string action = call.Value("Action");
  const TOpsContext* ops = EditorOps<K>(call, action, false);
  if (!ops) return;
  typename K::TSettings settings;
  std::vector<std::string> names;
  if (action == "Clone") {
    const auto* model = Readable<K>(call, *ops, call.Value(K::kOneParam));
    if (!model) return;
    LoadGame(settings, *model);
  } else if (action == "Edit") {
    names = call.List(K::kListParam);
    if (names.empty()) return call.Message(K::kNoneSpecified);
    for (std::string& name : names) {
      const auto* game = Readable<K>(call, *ops, name);
      if (!game) return;
      if (!K::Offline(*game)) return call.Message(K::kMustBeOffline);
      name = game->ID();
      if (names.size() == 1) LoadGame(settings, *game);
    }
  }
  if (action != "Edit") {
    settings.GameID.Value = DefaultName<K>(*ops);
    settings.Creator.Value = call.User();
  }
  TPacket packet;
  packet.AddQuoted("Command", Command<K>("EditRequest"));
  packet.AddQuoted("Action", action);
  if (action == "Edit") packet.Add(K::kListParam, JSONArray(names, true));
  TEditRows rows(call.Session);
  for (const auto& entry : settings.PropertyList) rows.Add(std::string(entry.Name), *entry.Prop);
  rows.AddTo(packet);
  call.Session.SendPacket(packet);
}

// The submitted Keys and Values as pairs; the text of a malformed submission.
TErrorText Submitted(const TAdminCall& call, TPairs& pairs);

// Copies the submitted values the administrator may write into `settings`.
// The creator is never taken; the name only with `takeName`.
template <class TSettings>
void Apply(const TAdminCall& call, const TPairs& pairs, TSettings& settings, bool takeName) {
  for (const auto& [key, value] : pairs) {
    auto* prop = settings.PropertyList.Find(key);
    if (!prop || prop == &settings.Creator || (prop == &settings.GameID && !takeName)) continue;
    if (call.Session.AdminWrite(prop->AdminKey)) prop->Value = value;
  }
}

template <class K>
void SendEditOk(TAdminCall& call) {
  TPacket ok;
  ok.AddQuoted("Command", Command<K>("EditOk"));
  call.Session.SendPacket(ok);
}

template <class K>
void Create(TAdminCall& call, const TOpsContext& ops, const std::string& action, const TPairs& pairs) {
  typename K::TSettings settings;
  if (action == "Clone") {
    // The clone starts from its model's values; the form sends them back.
    const auto* model = K::Find(ops, call.Value(K::kOneParam));
    if (model && TAdminSessions::CanReadCreator(call.Session, model->Config().Creator, K::kNonCreator))
      LoadGame(settings, *model);
  }
  settings.GameID.Value = DefaultName<K>(ops);
  Apply(call, pairs, settings, true);
  settings.GameID.Value = std::string(Trim(settings.GameID.Value));
  settings.Creator.Value = call.User();
  const TResult r = K::Add(ops, settings, call.User());
  if (r.Failed())
    return call.Message(r.Text() == K::kExists ? std::string(K::kExists) + ": " + settings.GameID.Value
                                               : r.Text());
  SendEditOk<K>(call);
}

// The name an edit gives the game: a changed GameID the administrator may
// write; none when the name stays (a new spelling of it included).
template <class K>
std::optional<std::string> NewName(const TAdminCall& call, const typename K::TGame& game,
                                   const TPairs& pairs) {
  typename K::TSettings names;
  for (const auto& [key, value] : pairs) {
    if (names.PropertyList.Find(key) != &names.GameID || !call.Session.AdminWrite(names.GameID.AdminKey))
      continue;
    const std::string name(Trim(value));
    if (name != game.ID() && !SameText(name, game.ID())) return name;
  }
  return std::nullopt;
}

// Edits one game; "" when done, else the refusal (a validation text is
// marked by `invalid`).
template <class K>
TErrorText EditOne(TAdminCall& call, const TOpsContext& ops, const std::string& name, const TPairs& pairs,
                   bool many, bool& invalid) {
  std::vector<std::string> lines;
  const auto* game = K::Writable(call, name, lines);
  if (!game) return lines.front();
  const std::string id = game->ID();
  const std::optional<std::string> newName = many ? std::nullopt : NewName<K>(call, *game, pairs);
  const TResult r = K::Edit(
      ops, id, newName,
      [&](typename K::TSettings& settings) {
        Apply(call, pairs, settings, false);
        return TErrorText();
      },
      call.User());
  if (r.Succeeded()) return {};
  if (r.Text() == K::kExists) return std::string(K::kExists) + ": " + newName.value_or(id);
  if (K::Refused(r.Text())) return K::Refusal(r.Text(), id);
  invalid = true;
  return r.Text();
}

template <class K>
void Edit(TAdminCall& call) {
  const std::string action = call.Value("Action");
  const TOpsContext* ops = EditorOps<K>(call, action, true);
  if (!ops) return;
  TPairs pairs;
  if (const TErrorText error = Submitted(call, pairs); !error.empty()) return call.Message(error);
  if (action != "Edit") return Create<K>(call, *ops, action, pairs);
  const std::vector<std::string> names = call.List(K::kListParam);
  if (names.empty()) return call.Message(K::kNoneSpecified);
  for (const std::string& name : names) {
    const auto* game = K::Find(*ops, name);
    if (game && !K::Offline(*game)) return call.Message(K::kMustBeOffline);
  }
  std::vector<std::string> problems, invalid;
  for (const std::string& name : names) {
    bool failedCheck = false;
    const TErrorText error = EditOne<K>(call, *ops, name, pairs, names.size() > 1, failedCheck);
    if (!error.empty()) (failedCheck ? invalid : problems).push_back(error);
  }
  if (!invalid.empty()) return call.Message(invalid);
  if (names.size() == 1 && !problems.empty()) return call.Message(problems);
  SendEditOk<K>(call);
  if (!problems.empty()) call.Message(problems);
}

// A first line naming the file type, then one game per line as its stored
// record (a JSON object of every setting).
template <class K>
void Export(TAdminCall& call) {
  if (!call.NeedWrite(std::string(K::kRights) + "ExportButton",
                      "You do not have write access to the Export feature"))
    return;
  const TOpsContext* ops = K::Ops(call);
  if (!ops) return call.Message("Game server is not running");
  const std::string path = ExportFilePath(call);
  if (path.empty()) return;
  std::string text = FileTypeLine(K::kFileType) + "\r\n";
  std::vector<std::string> report;
  int count = 0;
  for (const std::string& name : call.List(K::kListParam)) {
    const auto* game = K::Find(*ops, name);
    if (!game) {
      report.push_back(std::string(K::kNotFound) + name.substr(0, 64));
      continue;
    }
    if (!TAdminSessions::CanReadCreator(call.Session, game->Config().Creator, K::kNonCreator)) continue;
    typename K::TSettings settings;
    settings.LoadFrom(game->Config());
    text += settings.RecordText() + "\r\n";
    ++count;
  }
  if (!WriteTextFile(path, text)) return call.Message("Error saving " + call.Value("File").substr(0, 255));
  report.push_back(std::string(K::kExported) + std::to_string(count));
  call.Message(report);
}

// An import creates each game through the same operation as the editor, so
// it is checked the same way; the importing administrator is its creator.
template <class K>
void Import(TAdminCall& call) {
  if (!call.NeedWrite(std::string(K::kRights) + "ImportButton",
                      "You do not have write access to the Import feature"))
    return;
  const TOpsContext* ops = K::Ops(call);
  if (!ops) return call.Message("Game server is not running");
  const std::string path = ImportFilePath(call);
  if (path.empty()) return;
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return call.Message("Error loading " + call.Value("File").substr(0, 255));
  if (lines.empty() || !IsFileType(lines.front(), K::kFileType)) return call.Message(K::kBadFile);
  std::vector<std::string> report;
  int count = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    typename K::TSettings settings;
    settings.ApplyRecord(JSONObjectParse(lines[i]));
    settings.Creator.Value = call.User();
    const std::string name = settings.GameID.Value.substr(0, 64);
    const TResult r = K::Add(*ops, settings, call.User());
    if (r.Succeeded()) {
      ++count;
    } else if (r.Text() == K::kExists) {
      report.push_back(std::string(K::kExists) + ": " + name);
    } else {
      report.push_back("Error importing \"" + name + "\": " + r.Text());
    }
  }
  report.push_back(std::string(K::kImported) + std::to_string(count));
  call.Message(report);
}

// The grid, the editor and the settings files under the kind's names.
template <class K>
void AddCommands(TAdminCommandTable& table) {
  table[Command<K>("Init")] = GridInit<K>;
  table[Command<K>("Grid")] = GridColumns<K>;
  table[Command<K>("EditRequest")] = EditRequest<K>;
  table[Command<K>("Edit")] = Edit<K>;
  table[Command<K>("Export")] = Export<K>;
  table[Command<K>("Import")] = Import<K>;
}

}  // namespace q7::gameedit
