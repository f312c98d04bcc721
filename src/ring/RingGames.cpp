#include "ring/RingGames.h"

#include <atomic>
#include <memory>

#include "core/Json.h"
#include "core/Log.h"
#include "ring/RingSettings.h"
#include "settings/DatabaseOpen.h"
#include "settings/DatabaseSchema.h"

namespace q7 {
namespace {

std::atomic<TRingGames*> gRingGames{nullptr};

constexpr std::string_view kSelect = "SELECT GameID, Settings FROM Games";
constexpr std::string_view kReplace = "REPLACE INTO Games (GameID, Settings) VALUES (?, ?)";
constexpr std::string_view kDelete = "DELETE FROM Games WHERE GameID = ?";

std::string CodeText(TSQLiteDB& db) {
  return "SQLite code " + std::to_string(db.ErrorCode()) + " (" + db.ErrorMessage() + ")";
}

// Runs one statement with the texts bound; empty when it completed, else
// "RingGames.db " + what + " error, SQLite code N (message)".
TErrorText RunStatement(TSQLiteDB& db, std::string_view sql,
                        std::initializer_list<std::string_view> values, std::string_view what) {
  TSQLiteStatement statement;
  int rc = db.Prepare(sql, statement);
  if (rc == kSQLiteOk) {
    int index = 1;
    for (std::string_view value : values) statement.BindText(index++, value);
    rc = statement.Step();
  }
  if (rc == kSQLiteOk || rc == kSQLiteDone) return {};
  return "RingGames.db " + std::string(what) + " error, " + CodeText(db);
}

}  // namespace

TRingGames* RingGames() {
  return gRingGames.load(std::memory_order_acquire);
}

void SetRingGames(TRingGames* games) {
  gRingGames.store(games, std::memory_order_release);
}

TRingGames::TRingGames(std::string dataFolder) : FFile(RingGamesSchema(), std::move(dataFolder)) {}

TErrorText TRingGames::Load(bool& fatal) {
  fatal = false;
  FList.Clear();
  bool opened = false;
  TErrorText error = FFile.Use([&](TSQLiteDB& db) -> TErrorText {
    opened = true;
    TSQLiteStatement select;
    int rc = db.Prepare(kSelect, select);
    TRingSettings settings;
    while (rc == kSQLiteOk && (rc = select.Step()) == kSQLiteRow) {
      settings.ResetDefaults();
      settings.ApplyRecord(JSONObjectParse(select.ColumnText(1)));
      settings.GameID.Value = select.ColumnText(0);
      Add(settings);
      rc = kSQLiteOk;
    }
    if (rc == kSQLiteDone) return {};
    return "Error reading RingGames.db, " + CodeText(db);
  });
  fatal = !opened && IsFatalOpenError(error);
  return error;
}

void TRingGames::Add(const TRingSettings& settings) {
  TRingGameConfig config;
  settings.SaveTo(config);
  auto entry = std::make_unique<TRingGameEntry>(std::move(config));
  if (!FList.AddKeyObject(settings.GameID.Value, entry)) {
    AddError("RingGames.db: ring game " + settings.GameID.Value +
             " not loaded, another game has that name");
  }
}

std::vector<TRingGameConfig> TRingGames::Games() const {
  std::vector<TRingGameConfig> games;
  auto view = FList.LockList();
  games.reserve(view.Count());
  for (int i = 0; i < view.Count(); ++i) games.push_back(view.Object(i)->Config());
  return games;
}

std::optional<TRingGameConfig> TRingGames::Find(std::string_view gameID) const {
  if (auto entry = FList.GetKeyObject(gameID)) return entry->Config();
  return std::nullopt;
}

TErrorText TRingGames::ValidateAutoStart() const {
  TRingSettings settings;
  for (const TRingGameConfig& game : Games()) {
    if (!game.AutoStart) continue;
    settings.LoadFrom(game);
    TErrorText message = settings.Validate(true);
    if (!message.empty()) return "Error in ring game " + game.GameID + ": " + message;
  }
  return {};
}

bool TRingGames::SaveToDB(const TRingSettings& settings) {
  const std::string record = settings.RecordText();
  TErrorText error = FFile.Use([&](TSQLiteDB& db) {
    return RunStatement(db, kReplace, {settings.GameID.Value, record}, "save");
  });
  if (error.empty()) return true;
  AddError(error);
  return false;
}

bool TRingGames::DeleteGame(const std::string& gameID, const std::string& source) {
  TErrorText error =
      FFile.Use([&](TSQLiteDB& db) { return RunStatement(db, kDelete, {gameID}, "delete"); });
  if (!error.empty()) {
    AddError(error);
    return false;
  }
  AddEvent("Table", gameID + " deleted (" + source + ")");
  return true;
}

}  // namespace q7
