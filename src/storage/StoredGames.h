#pragma once
// The games of one games file (ring games in RingGames.db, tournaments in
// Tournaments.db) and the file itself: the rows loaded at start-up into the
// process-wide list as typed settings, saves and deletes of single rows,
// the strict check of the games that start automatically.
//
// TSettings is the editable settings record (ResetDefaults, ApplyRecord,
// SaveTo, LoadFrom, Validate, RecordText, GameID); TConfig the typed
// settings it copies into. Each owner instantiates the class once, in its
// own source, and declares that instantiation extern.
//
// Threads: Load runs on the start-up thread before any game thread exists;
// everything else may be called from any thread. Lock order: the list's
// lock before an entry's lock (ObjectList.h); neither is held while the
// file's lock is taken.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigEntry.h"
#include "core/ErrorText.h"
#include "core/Result.h"
#include "core/Json.h"
#include "core/Log.h"
#include "storage/DatabaseSchema.h"
#include "storage/GamesFile.h"

namespace q7 {

template <class TSettings, class TConfig>
class TStoredGames {
 public:
  // `kind` names one game in messages ("ring game", "tournament"),
  // `another` the one already loaded ("game", "tournament").
  TStoredGames(TDatabaseSchema schema, std::string dataFolder, std::string kind,
               std::string another)
      : FFile(std::move(schema), std::move(dataFolder)),
        FKind(std::move(kind)),
        FAnother(std::move(another)) {}
  TStoredGames(const TStoredGames&) = delete;
  TStoredGames& operator=(const TStoredGames&) = delete;

  // Loads every stored game in place of the list: a missing file is
  // created; a file of another version or format loads nothing. Each row's
  // settings start from the defaults and take the stored values by name
  // (names no longer known are ignored), the row's key is the game's name,
  // and stored games are not validated. An error for a file that cannot be
  // created or opened at all, a warning for one the server lives without.
  // A second game whose name differs from a loaded one only in case is
  // logged and skipped. Start-up thread.
  TResult Load();

  // The loaded games, sorted by name without regard to case. Any thread.
  std::vector<TConfig> Games() const { return ConfigsOf(FList); }
  std::optional<TConfig> Find(std::string_view name) const { return FindConfig(FList, name); }
  int Count() const { return FList.Count(); }
  TConfigList<TConfig>& List() { return FList; }

  // Strict validation of every game that starts automatically, in list
  // order: the first failure as "Error in " + kind + " " + name + ": " +
  // message, else empty. Any thread.
  [[nodiscard]] TErrorText ValidateAutoStart() const;

  // Stores the settings under their name (replacing a stored row); true
  // when the row was written. A failure is also logged. Any thread.
  bool SaveToDB(const TSettings& settings) {
    return FFile.Save(settings.GameID.Value, settings.RecordText());
  }
  // Deletes the stored row and writes the event "Table" / name + " deleted
  // (" + source + ")"; true on success. Any thread.
  bool DeleteGame(const std::string& name, const std::string& source) {
    return FFile.Delete(name, source);
  }
  // true takes the file's lock and keeps it, false gives it back (a
  // download keeps writers off the file). Both calls on one thread.
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  // "<file> vacuum error, SQLite code N (message)" or empty. Any thread.
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }

 private:
  TGamesFile FFile;
  TConfigList<TConfig> FList;
  const std::string FKind;
  const std::string FAnother;
};

template <class TSettings, class TConfig>
TResult TStoredGames<TSettings, TConfig>::Load() {
  FList.Clear();
  TSettings settings;
  return FFile.Load([&](const std::string& name, const std::string& record) {
    settings.ResetDefaults();
    settings.ApplyRecord(JSONObjectParse(record));
    settings.GameID.Value = name;
    TConfig config;
    settings.SaveTo(config);
    if (!AddConfig(FList, name, std::move(config))) {
      AddError(FFile.FileName() + ": " + FKind + " " + name + " not loaded, another " + FAnother +
               " has that name");
    }
  });
}

template <class TSettings, class TConfig>
TErrorText TStoredGames<TSettings, TConfig>::ValidateAutoStart() const {
  TSettings settings;
  for (const TConfig& game : Games()) {
    if (!game.AutoStart) continue;
    settings.LoadFrom(game);
    TErrorText message = settings.Validate(true);
    if (!message.empty()) return "Error in " + FKind + " " + game.GameID + ": " + message;
  }
  return {};
}

}  // namespace q7
