// The ring game grid and editor: the list with the administrator's columns,
// its layout, the edit form of one or more games, creating, cloning and
// editing them, and the detail view of one table's players. Creating and
// editing go through the ring game operations the HTTP API calls too
// (operations/RingOps.h), which check the settings once, for both.
//
// Edit forms name each setting by its stored name ("GameID", "Seats"); the
// rights key of a setting is its admin key ("ringSeats").
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/GridRows.h"
#include "admin/RingAccess.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "operations/RingOps.h"
#include "ring/RingGame.h"
#include "ring/RingGames.h"
#include "ring/RingSettings.h"

namespace q7 {
namespace {

constexpr size_t kMaxFieldValue = 10000;
constexpr size_t kMaxFields = 200;

bool KnownAction(const std::string& action) {
  return action == "Add" || action == "Clone" || action == "Edit";
}

// "Ring Game #" + the first number no game has.
std::string DefaultRingName(const TOpsContext& ops) {
  for (int n = 1;; ++n) {
    std::string name = "Ring Game #" + std::to_string(n);
    if (!FindRingGame(ops, name)) return name;
  }
}

void RingGamesInit(TAdminCall& call) {
  call.Session.InitList(alRingGames, [&] {
    TPacket packet;
    packet.AddQuoted("Command", "RingGamesInit");
    AddLayoutArrays(packet, call.Session.Layout(agRingGames));
    int count = 0;
    const TRingGames* games = RingGames();
    for (const TRingGameConfig& config : games ? games->Games() : std::vector<TRingGameConfig>()) {
      if (!TAdminSessions::CanReadCreator(call.Session, config.Creator, "ringNonCreator")) continue;
      TRingSettings settings;
      const auto& statusText = call.Server.Config().RingStatusText;
      settings.LoadFrom(config, statusText ? statusText(config.GameID) : "");
      packet.Add("Values" + std::to_string(++count), GridRowValues(call.Session, agRingGames, settings));
    }
    packet.Add("Count", count);
    call.Session.SendPacket(packet);
    return true;
  });
}

void RingGamesGrid(TAdminCall& call) {
  const std::vector<std::string> fields = call.List("Fields");
  if (fields.size() > kMaxFields) return call.Message("Too many grid columns");
  const TErrorText error = StoreGridLayout(call.Server, call.Session, agRingGames, fields);
  if (!error.empty()) call.Message(error);
  TPacket packet;
  packet.AddQuoted("Command", "RingGamesGrid");
  AddLayoutArrays(packet, call.Session.Layout(agRingGames));
  call.Session.SendPacket(packet);
}

// The game the administrator may read; else null (a message for a missing
// one, silence for another administrator's).
TRingGame* Readable(const TAdminCall& call, const TOpsContext& ops, const std::string& name) {
  TRingGame* game = FindRingGame(ops, name);
  if (!game) {
    call.Message("Ring game not found: " + name.substr(0, 64));
    return nullptr;
  }
  return TAdminSessions::CanReadCreator(call.Session, game->Config().Creator, "ringNonCreator")
             ? game
             : nullptr;
}

void LoadGame(TRingSettings& settings, const TRingGame& game) {
  settings.LoadFrom(game.Config(), game.StatusText());
}

void RingGamesEditRequest(TAdminCall& call) {
  const std::string action = call.Value("Action");
  if (!KnownAction(action)) return call.Message("Unknown action: " + action.substr(0, 20));
  if (!call.NeedRead("ring" + action + "Button", "You do not have access rights to the " + action + " feature"))
    return;
  const TOpsContext* ops = RingOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  TRingSettings settings;
  std::vector<std::string> names;
  if (action == "Clone") {
    const TRingGame* model = Readable(call, *ops, call.Value("Table"));
    if (!model) return;
    LoadGame(settings, *model);
  } else if (action == "Edit") {
    names = call.List("Tables");
    if (names.empty()) return call.Message("No ring games specified");
    for (std::string& name : names) {
      const TRingGame* game = Readable(call, *ops, name);
      if (!game) return;
      if (game->Status() != rsClosed) return call.Message("All selected tables must be offline before editing");
      name = game->ID();
      if (names.size() == 1) LoadGame(settings, *game);
    }
  }
  if (action != "Edit") {
    settings.GameID.Value = DefaultRingName(*ops);
    settings.Creator.Value = call.User();
  }
  TPacket packet;
  packet.AddQuoted("Command", "RingGamesEditRequest");
  packet.AddQuoted("Action", action);
  if (action == "Edit") packet.Add("Tables", JSONArray(names, true));
  TEditRows rows(call.Session);
  for (const auto& entry : settings.PropertyList) rows.Add(std::string(entry.Name), *entry.Prop);
  rows.AddTo(packet);
  call.Session.SendPacket(packet);
}

// The submitted Keys and Values as pairs; the text of a malformed submission.
TErrorText Submitted(const TAdminCall& call, std::vector<std::pair<std::string, std::string>>& pairs) {
  const std::vector<std::string> keys = call.List("Keys");
  const std::vector<std::string> values = call.List("Values");
  if (keys.size() != values.size()) return "Keys and values do not match";
  if (keys.size() > kMaxFields) return "Too many values";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (values[i].size() > kMaxFieldValue) return "Value too long for " + keys[i].substr(0, 40);
    pairs.emplace_back(keys[i], values[i]);
  }
  return {};
}

// Copies the submitted values the administrator may write into `settings`.
// The creator is never taken; the name only with `takeName`.
void Apply(const TAdminCall& call, const std::vector<std::pair<std::string, std::string>>& pairs,
           TRingSettings& settings, bool takeName) {
  for (const auto& [key, value] : pairs) {
    TRingProp* prop = settings.PropertyList.Find(key);
    if (!prop || prop == &settings.Creator || (prop == &settings.GameID && !takeName)) continue;
    if (call.Session.AdminWrite(prop->AdminKey)) prop->Value = value;
  }
}

void SendEditOk(TAdminCall& call) {
  TPacket ok;
  ok.AddQuoted("Command", "RingGamesEditOk");
  call.Session.SendPacket(ok);
}

void CreateRing(TAdminCall& call, const TOpsContext& ops, const std::string& action,
                const std::vector<std::pair<std::string, std::string>>& pairs) {
  TRingSettings settings;
  if (action == "Clone") {
    // The clone starts from its model's values; the form sends them back.
    const TRingGame* model = FindRingGame(ops, call.Value("Table"));
    if (model && TAdminSessions::CanReadCreator(call.Session, model->Config().Creator, "ringNonCreator"))
      LoadGame(settings, *model);
  }
  settings.GameID.Value = DefaultRingName(ops);
  Apply(call, pairs, settings, true);
  settings.GameID.Value = std::string(Trim(settings.GameID.Value));
  settings.Creator.Value = call.User();
  const TResult r = AddRingGame(ops, settings, call.User());
  if (r.Failed()) {
    const bool taken = r.Text() == "Ring game already exists";
    return call.Message(taken ? "Ring game already exists: " + settings.GameID.Value : r.Text());
  }
  SendEditOk(call);
}

// The name an edit gives the game: a changed GameID the administrator may
// write; none when the name stays (a new spelling of it included).
std::optional<std::string> NewName(const TAdminCall& call, const TRingGame& game,
                                   const std::vector<std::pair<std::string, std::string>>& pairs) {
  TRingSettings names;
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
TErrorText EditOne(TAdminCall& call, const TOpsContext& ops, const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& pairs, bool many,
                   bool& invalid) {
  std::vector<std::string> lines;
  const TRingGame* game = WritableRing(call, name, lines);
  if (!game) return lines.front();
  const std::string id = game->ID();
  const std::optional<std::string> newName = many ? std::nullopt : NewName(call, *game, pairs);
  const TResult r = EditRingGame(
      ops, id, newName,
      [&](TRingSettings& settings) {
        Apply(call, pairs, settings, false);
        return TErrorText();
      },
      call.User());
  if (r.Succeeded()) return {};
  if (r.Text() == "Ring game already exists") return "Ring game already exists: " + newName.value_or(id);
  if (r.Text() == "Ring game is online" || r.Text() == "Ring game not found") return RingRefusal(r.Text(), id);
  invalid = true;
  return r.Text();
}

void RingGamesEdit(TAdminCall& call) {
  const std::string action = call.Value("Action");
  if (!KnownAction(action)) return call.Message("Unknown action: " + action.substr(0, 20));
  if (!call.NeedWrite("ring" + action + "Button", "You do not have write access to the " + action + " feature"))
    return;
  const TOpsContext* ops = RingOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  std::vector<std::pair<std::string, std::string>> pairs;
  if (const TErrorText error = Submitted(call, pairs); !error.empty()) return call.Message(error);
  if (action != "Edit") return CreateRing(call, *ops, action, pairs);
  const std::vector<std::string> names = call.List("Tables");
  if (names.empty()) return call.Message("No ring games specified");
  for (const std::string& name : names) {
    const TRingGame* game = FindRingGame(*ops, name);
    if (game && game->Status() != rsClosed)
      return call.Message("All selected tables must be offline before editing");
  }
  std::vector<std::string> problems, invalid;
  for (const std::string& name : names) {
    bool failedCheck = false;
    const TErrorText error = EditOne(call, *ops, name, pairs, names.size() > 1, failedCheck);
    if (!error.empty()) (failedCheck ? invalid : problems).push_back(error);
  }
  if (!invalid.empty()) return call.Message(invalid);
  if (names.size() == 1 && !problems.empty()) return call.Message(problems);
  SendEditOk(call);
  if (!problems.empty()) call.Message(problems);
}

void RingGamesView(TAdminCall& call) {
  if (!call.NeedRead("ringViewButton", "You do not have access to the ring game players view")) return;
  if (call.Value("Action") != "Open") return call.Session.SetRingView("");
  const TOpsContext* ops = RingOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  const TRingGame* game = Readable(call, *ops, call.Value("Table"));
  if (!game) return;
  // The view first: a change from here on reaches this console too.
  call.Session.SetRingView(game->ID());
  call.Session.SendPacket(TAdminSessions::RingPlayingPacket(game->ID(), game->GetPlayerInfo()));
  call.Session.SendPacket(TAdminSessions::RingWaitingPacket(game->ID(), RingWaitingText(game->Waiting())));
}

}  // namespace

void AddRingEditCommands(TAdminCommandTable& table) {
  table["RingGamesInit"] = RingGamesInit;
  table["RingGamesGrid"] = RingGamesGrid;
  table["RingGamesEditRequest"] = RingGamesEditRequest;
  table["RingGamesEdit"] = RingGamesEdit;
  table["RingGamesView"] = RingGamesView;
}

}  // namespace q7
