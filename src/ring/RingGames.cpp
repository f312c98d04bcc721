#include "ring/RingGames.h"

#include <atomic>
#include <memory>

#include "core/Json.h"
#include "core/Log.h"
#include "ring/RingSettings.h"
#include "settings/DatabaseSchema.h"

namespace q7 {
namespace {

std::atomic<TRingGames*> gRingGames{nullptr};

}  // namespace

TRingGames* RingGames() {
  return gRingGames.load(std::memory_order_acquire);
}

void SetRingGames(TRingGames* games) {
  gRingGames.store(games, std::memory_order_release);
}

TRingGames::TRingGames(std::string dataFolder) : FFile(RingGamesSchema(), std::move(dataFolder)) {}

TErrorText TRingGames::Load(bool& fatal) {
  FList.Clear();
  TRingSettings settings;
  return FFile.Load(fatal, [&](const std::string& gameID, const std::string& record) {
    settings.ResetDefaults();
    settings.ApplyRecord(JSONObjectParse(record));
    settings.GameID.Value = gameID;
    Add(settings);
  });
}

void TRingGames::Add(const TRingSettings& settings) {
  TRingGameConfig config;
  settings.SaveTo(config);
  if (!AddConfig(FList, settings.GameID.Value, std::move(config))) {
    AddError("RingGames.db: ring game " + settings.GameID.Value +
             " not loaded, another game has that name");
  }
}

std::vector<TRingGameConfig> TRingGames::Games() const {
  return ConfigsOf(FList);
}

std::optional<TRingGameConfig> TRingGames::Find(std::string_view gameID) const {
  return FindConfig(FList, gameID);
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
  return FFile.Save(settings.GameID.Value, settings.RecordText());
}

bool TRingGames::DeleteGame(const std::string& gameID, const std::string& source) {
  return FFile.Delete(gameID, source);
}

}  // namespace q7
