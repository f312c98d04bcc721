#include "tournaments/Tournaments.h"

#include <atomic>
#include <memory>

#include "core/Json.h"
#include "core/Log.h"
#include "settings/DatabaseSchema.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

std::atomic<TTournaments*> gTournaments{nullptr};

constexpr std::string_view kNoStartTime = "0000-00-00 00:00";

}  // namespace

TTournaments* Tournaments() {
  return gTournaments.load(std::memory_order_acquire);
}

void SetTournaments(TTournaments* tournaments) {
  gTournaments.store(tournaments, std::memory_order_release);
}

TTournaments::TTournaments(std::string dataFolder)
    : FFile(TournamentsSchema(), std::move(dataFolder)) {}

TErrorText TTournaments::Load(bool& fatal) {
  FList.Clear();
  TTrnySettings settings;
  return FFile.Load(fatal, [&](const std::string& name, const std::string& record) {
    settings.ResetDefaults();
    settings.ApplyRecord(JSONObjectParse(record));
    settings.GameID.Value = name;
    Add(settings);
  });
}

void TTournaments::Add(const TTrnySettings& settings) {
  TTournamentConfig config;
  settings.SaveTo(config);
  if (!AddConfig(FList, settings.GameID.Value, std::move(config))) {
    AddError("Tournaments.db: tournament " + settings.GameID.Value +
             " not loaded, another tournament has that name");
  }
}

std::vector<TTournamentConfig> TTournaments::Games() const {
  return ConfigsOf(FList);
}

std::optional<TTournamentConfig> TTournaments::Find(std::string_view name) const {
  return FindConfig(FList, name);
}

TErrorText TTournaments::ValidateAutoStart() const {
  TTrnySettings settings;
  for (const TTournamentConfig& game : Games()) {
    if (!game.AutoStart) continue;
    settings.LoadFrom(game);
    TErrorText message = settings.Validate(true);
    if (!message.empty()) return "Error in tournament " + game.GameID + ": " + message;
  }
  return {};
}

bool TTournaments::HasExpiredStartTime(const TDateTime& localNow) const {
  const std::string now = DateTimeToText(16, localNow);
  for (const TTournamentConfig& game : Games()) {
    if (game.AutoStart && game.StartTime != kNoStartTime && game.StartTime < now) return true;
  }
  return false;
}

bool TTournaments::SaveToDB(const TTrnySettings& settings) {
  return FFile.Save(settings.GameID.Value, settings.RecordText());
}

bool TTournaments::DeleteGame(const std::string& name, const std::string& source) {
  return FFile.Delete(name, source);
}

}  // namespace q7
