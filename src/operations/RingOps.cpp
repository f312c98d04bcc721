/*
 * Carries out ring game operations on a TOpsContext. The live tables in RingTables answer lookups
 * and status, while RingGames holds the stored copy and a settings list, which StoreConfig keeps
 * in step. A successful change queues a notice on the ring games GUI queue and, through the
 * optional hooks, asks for the lobby list or the site listing to go out again. The hooks and the
 * stored part may be absent, and those steps are then skipped.
 */
#include "operations/RingOps.h"

#include "context/ServiceContext.h"
#include "core/GUIUpdate.h"
#include "core/Strings.h"
#include "ring/RingGame.h"
#include "ring/RingGames.h"
#include "ring/RingSettings.h"
#include "ring/RingTables.h"
#include "settings/SystemSettings.h"

namespace q7 {

namespace {

void ListingChanged(const TOpsContext& ops) {
  if (ops.SiteListingChanged) ops.SiteListingChanged();
}

void LobbyChanged(const TOpsContext& ops) {
  if (ops.RingLobbyChanged) ops.RingLobbyChanged();
}

void Event(const TOpsContext& ops, const std::string& text) {
  if (ops.Context) ops.Context->Event("Table", text);
}

// The stored copy, the settings list and the live table under a new config.
void StoreConfig(const TOpsContext& ops, const TRingSettings& settings,
                 const TRingGameConfig& config) {
  // Without a stored part, only the live table carries the config.
  if (!ops.RingGames) return;
  ops.RingGames->SaveToDB(settings);
  // An existing list entry is updated in place; a new ID gets a new entry.
  if (auto entry = ops.RingGames->List().GetKeyObject(config.GameID)) {
    entry->SetConfig(config);
  } else {
    AddConfig(ops.RingGames->List(), config.GameID, config);
  }
}

}  // namespace

TRingGame* FindRingGame(const TOpsContext& ops, std::string_view name) {
  // An empty name or missing live tables finds nothing, which callers report as not found.
  return ops.RingTables && !name.empty() ? ops.RingTables->Find(name) : nullptr;
}

TResult AddRingGame(const TOpsContext& ops, TRingSettings& settings, std::string_view source) {
  if (!ops.RingTables) return TResult::Error("Ring games are not open");
  if (TErrorText error = settings.Validate(true); !error.empty()) return TResult::Error(error);
  // Add can still refuse the name below, and that refusal is reported as a duplicate too.
  if (FindRingGame(ops, settings.GameID.Value)) return TResult::Error("Ring game already exists");
  TRingGameConfig config;
  settings.SaveTo(config);
  // The ID is set after SaveTo so the config carries the validated name.
  config.GameID = settings.GameID.Value;
  TRingGame* table = ops.RingTables->Add(config, std::string(source));
  if (!table) return TResult::Error("Ring game already exists");
  StoreConfig(ops, settings, config);
  GUIRingGames().QueueAdd("Add", config.GameID);
  table->UpdatePackets();
  LobbyChanged(ops);
  ListingChanged(ops);
  return {};
}

TResult EditRingGame(const TOpsContext& ops, std::string_view name,
                     std::optional<std::string> newName,
                     const std::function<TErrorText(TRingSettings&)>& change,
                     std::string_view source) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  // Only a closed table may be edited or renamed.
  if (table->Status() != rsClosed) return TResult::Error("Ring game is online");
  // Passing the current name as newName finds this same table and is refused as a duplicate;
  // leaving newName empty keeps the name.
  if (newName && FindRingGame(ops, *newName)) return TResult::Error("Ring game already exists");
  TRingSettings settings;
  settings.LoadFrom(table->Config(), table->StatusText());
  if (TErrorText error = change(settings); !error.empty()) return TResult::Error(error);
  // The name is forced after `change` runs, so only newName can rename the table.
  settings.GameID.Value = newName ? *newName : std::string(name);
  if (TErrorText error = settings.Validate(true); !error.empty()) return TResult::Error(error);
  const std::string oldName = table->ID();
  TRingGameConfig config;
  settings.SaveTo(config);
  config.GameID = settings.GameID.Value;
  // Same ID: the live table is updated in place, and only the lobby hook runs, not the site
  // listing hook.
  if (config.GameID == oldName) {
    table->SetConfig(config);
    StoreConfig(ops, settings, config);
    table->UpdatePackets();
    GUIRingGames().QueueAdd("Ref", oldName);
    Event(ops, oldName + " edited (" + std::string(source) + ")");
    LobbyChanged(ops);
    return {};
  }
  TRingGame* renamed = ops.RingTables->Rename(oldName, config);
  // A null result from Rename is reported as the table being online.
  if (!renamed) return TResult::Error("Ring game is online");
  if (ops.RingGames) {
    // The new row first: a crash in between leaves both names, never none.
    ops.RingGames->List().RemoveKey(oldName);
    StoreConfig(ops, settings, config);
    ops.RingGames->DeleteGame(oldName, std::string(source));
  }
  renamed->UpdatePackets();
  // Del comes before Add, so a console drops the old row before it shows the new one.
  GUIRingGames().QueueAdd("Del", oldName);
  GUIRingGames().QueueAdd("Add", config.GameID);
  Event(ops, config.GameID + " created from " + oldName + " (" + std::string(source) + ")");
  LobbyChanged(ops);
  ListingChanged(ops);
  return {};
}

TResult DeleteRingGame(const TOpsContext& ops, std::string_view name, std::string_view source) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  if (table->Status() != rsClosed) return TResult::Error("Ring game is online");
  const std::string id = table->ID();
  // The live table goes first; the GUI notice and the stored copy follow only if that removal
  // succeeded.
  if (!ops.RingTables->Remove(id)) return TResult::Error("Could not delete ring game");
  GUIRingGames().QueueAdd("Del", id);
  if (ops.RingGames) {
    ops.RingGames->List().RemoveKey(id);
    ops.RingGames->DeleteGame(id, std::string(source));
  }
  LobbyChanged(ops);
  ListingChanged(ops);
  return {};
}

TResult RingGameOnline(const TOpsContext& ops, std::string_view name, std::string_view source) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  // A table not on the primary currency needs the secondary currency setting; without a service
  // context this check is skipped.
  if (!table->Config().PrimaryCurrency && ops.Context &&
      !ops.Context->Settings->bValue(vtSecondaryCurrency))
    return TResult::Error("Secondary currency setting not enabled");
  const TRingStatus status = table->Status();
  // The row is refreshed before the status checks, so a refused request still updates the console.
  GUIRingGames().QueueAdd("Ref", table->ID());
  switch (status) {
    case rsClosed: break;
    case rsCloseNow:
    case rsCloseHand: return TResult::Error("Ring game is closing");
    case rsPaused: return TResult::Error("Ring game is paused");
    default: return TResult::Error("Ring game is already running");
  }
  // Start has refusals of its own: the server is not running, or the table has disappeared.
  switch (ops.RingTables->Start(table, std::string(source))) {
    case rtStopped: return TResult::Error("Game server is not running");
    case rtGone: return TResult::Error("Ring game not found");
    case rtStarted: break;
  }
  LobbyChanged(ops);
  ListingChanged(ops);
  return {};
}

TResult RingGameOffline(const TOpsContext& ops, std::string_view name, bool now,
                        std::string_view source) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  // The status returned decides the outcome: closed or closing now is refused, and a close after
  // the hand is refused unless `now` turns it into an immediate close.
  switch (table->RequestStop(now, std::string(source))) {
    case rsClosed: return TResult::Error("Ring game is already offline");
    case rsCloseNow: return TResult::Error("Ring game is already closing.");
    case rsCloseHand:
      if (!now) return TResult::Error("Ring game is already closing after current hand");
      break;
    default: break;
  }
  GUIRingGames().QueueAdd("Ref", table->ID());
  ListingChanged(ops);
  return {};
}

TResult RingGamePause(const TOpsContext& ops, std::string_view name, bool now) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  // Closed, closing now or already paused is refused; any other status succeeds, including closing
  // after the hand.
  const TRingStatus found = table->RequestPause(now);
  GUIRingGames().QueueAdd("Ref", table->ID());
  switch (found) {
    case rsClosed: return TResult::Error("Ring game is not running");
    case rsCloseNow: return TResult::Error("Ring game is closing");
    case rsPaused: return TResult::Error("Ring game is already paused");
    default: return {};
  }
}

TResult RingGameResume(const TOpsContext& ops, std::string_view name) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  // ResumeFrom takes the status it expects, so the same call resumes a pause here and starts a
  // waiting table in RingGameStart.
  const bool resumed = table->ResumeFrom(rsPaused);
  GUIRingGames().QueueAdd("Ref", table->ID());
  return resumed ? TResult() : TResult::Error("Ring game is not paused");
}

TResult RingGameStart(const TOpsContext& ops, std::string_view name) {
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  const bool started = table->ResumeFrom(rsWaiting);
  GUIRingGames().QueueAdd("Ref", table->ID());
  return started ? TResult() : TResult::Error("Ring game is not in wait mode");
}

TResult RingGameEject(const TOpsContext& ops, std::string_view name, std::string_view player) {
  // The trimmed name is used for the checks, and a name of only spaces is refused.
  const std::string who(Trim(player));
  if (who.empty()) return TResult::Error("Missing Player parameter");
  TRingGame* table = FindRingGame(ops, name);
  if (!table) return TResult::Error("Ring game not found");
  // The waiting list is checked before the seats, with a position above 0 meaning found. The
  // command is queued to the table rather than carried out here.
  if (table->WaitPosition(who) > 0) {
    table->QueueAdd("Command=Unregister|Player=" + std::string(player));
  } else if (table->PlayerToSeat(who) > 0) {
    table->QueueAdd("Command=UnseatPlayer|Player=" + std::string(player));
  } else {
    return TResult::Error("Player not found");
  }
  return {};
}

}  // namespace q7
