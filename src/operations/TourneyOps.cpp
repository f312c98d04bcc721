/*
 * Carries out the tournament operations on top of the optional services in TOpsContext: the live
 * tournaments, the stored settings list, the accounts and the service context. Each operation
 * first finds the live tournament by name, then refuses with a fixed text when it is missing or in
 * the wrong state. A config change goes to the live object first, then through StoreConfig to the
 * database and the settings list. Each visible change queues an "Add", "Del" or "Ref" entry for
 * the tournaments GUI, and most also call the site-listing hook. Registering and unregistering do
 * not touch the waiting list here; they queue a command text on the tournament.
 */
#include "operations/TourneyOps.h"

#include <chrono>
#include <thread>

#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/GUIUpdate.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "settings/SystemSettings.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnySettings.h"

namespace q7 {

namespace {

// Calls the listing hook only when one is set, so callers need not check it.
void ListingChanged(const TOpsContext& ops) {
  if (ops.SiteListingChanged) ops.SiteListingChanged();
}

void StoreConfig(const TOpsContext& ops, const TTrnySettings& settings,
                 const TTournamentConfig& config) {
  // Without the stored tournaments nothing is saved. Otherwise the settings go to the database,
  // then the list entry keyed by GameID is updated, or a new one is added when none exists. A
  // renamed game therefore gets a fresh entry.
  if (!ops.Tournaments) return;
  ops.Tournaments->SaveToDB(settings);
  if (auto entry = ops.Tournaments->List().GetKeyObject(config.GameID)) {
    entry->SetConfig(config);
  } else {
    AddConfig(ops.Tournaments->List(), config.GameID, config);
  }
}

}  // namespace

TTournament* FindTournament(const TOpsContext& ops, std::string_view name) {
  // An empty name or absent live tournaments both give nullptr, so every operation below answers
  // "not found" instead of searching.
  return ops.LiveTournaments && !name.empty() ? ops.LiveTournaments->Find(name) : nullptr;
}

TResult AddTournament(const TOpsContext& ops, TTrnySettings& settings, std::string_view source) {
  if (!ops.LiveTournaments) return TResult::Error("Tournaments are not open");
  if (TErrorText error = settings.Validate(true); !error.empty()) return TResult::Error(error);
  // The duplicate check runs before a config is built. A false from Add is still answered with the
  // same text.
  if (FindTournament(ops, settings.GameID.Value))
    return TResult::Error("Tournament already exists");
  TTournamentConfig config;
  settings.SaveTo(config);
  // GameID is set from the settings after SaveTo, so the config is keyed by the name that was
  // validated.
  config.GameID = settings.GameID.Value;
  if (!ops.LiveTournaments->Add(config, std::string(source)))
    return TResult::Error("Tournament already exists");
  // The game is stored and shown only after the live list accepts it, so a refused add leaves the
  // database untouched.
  StoreConfig(ops, settings, config);
  GUITournaments().QueueAdd("Add", config.GameID);
  ListingChanged(ops);
  return {};
}

TResult EditTournament(const TOpsContext& ops, std::string_view name,
                       std::optional<std::string> newName,
                       const std::function<TErrorText(TTrnySettings&)>& change,
                       std::string_view source) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  if (t->Status() != tsClosed) return TResult::Error("Tournament is online");
  // Any newName that is already found is refused before `change` runs, including this game's own
  // name.
  if (newName && FindTournament(ops, *newName)) return TResult::Error("Tournament already exists");
  TTrnySettings settings;
  // The settings start from the live config and status text, so `change` only has to set what it
  // alters.
  settings.LoadFrom(t->Config(), t->StatusText());
  if (TErrorText error = change(settings); !error.empty()) return TResult::Error(error);
  // Without newName the `name` as given becomes the GameID. When it differs from t->ID(), the
  // rename path below is taken.
  settings.GameID.Value = newName ? *newName : std::string(name);
  // The name is set before validation so that it is checked too. Nothing has changed yet if
  // validation fails.
  if (TErrorText error = settings.Validate(true); !error.empty()) return TResult::Error(error);
  const std::string oldName = t->ID();
  TTournamentConfig config;
  settings.SaveTo(config);
  config.GameID = settings.GameID.Value;
  // Same ID: the config is replaced in place and the GUI row is refreshed. No listing change is
  // signalled on this path.
  if (config.GameID == oldName) {
    t->SetConfig(config);
    StoreConfig(ops, settings, config);
    GUITournaments().QueueAdd("Ref", oldName);
    if (ops.Context) ops.Context->Event("Table", oldName + " edited (" + std::string(source) + ")");
    return {};
  }
  // A false from Rename is answered as "Tournament is online".
  if (!ops.LiveTournaments->Rename(oldName, config)) return TResult::Error("Tournament is online");
  if (ops.Tournaments) {
    // The old list entry goes first, so StoreConfig adds a new entry under the new GameID. Only
    // then is the old game deleted from storage.
    ops.Tournaments->List().RemoveKey(oldName);
    StoreConfig(ops, settings, config);
    ops.Tournaments->DeleteGame(oldName, std::string(source));
  }
  // The GUI sees a rename as the old row deleted and the new one added.
  GUITournaments().QueueAdd("Del", oldName);
  GUITournaments().QueueAdd("Add", config.GameID);
  if (ops.Context)
    ops.Context->Event("Table",
                       config.GameID + " created from " + oldName + " (" + std::string(source) + ")");
  ListingChanged(ops);
  return {};
}

TResult DeleteTournament(const TOpsContext& ops, std::string_view name, std::string_view source) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament game not found");
  if (t->Status() != tsClosed) return TResult::Error("Tournament is online");
  // The ID is copied so that the steps after Remove use the copy, not `t`.
  const std::string id = t->ID();
  // The live removal comes first. If it fails, neither the GUI nor storage is touched.
  if (!ops.LiveTournaments->Remove(id)) return TResult::Error("Could not delete tournament");
  GUITournaments().QueueAdd("Del", id);
  if (ops.Tournaments) {
    ops.Tournaments->List().RemoveKey(id);
    ops.Tournaments->DeleteGame(id, std::string(source));
  }
  ListingChanged(ops);
  return {};
}

TResult TournamentOnline(const TOpsContext& ops, std::string_view name, std::string_view source) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  // A secondary-currency tournament needs the setting enabled. Without a service context this
  // check is skipped.
  if (!t->Config().PrimaryCurrency && ops.Context &&
      !ops.Context->Settings->bValue(vtSecondaryCurrency))
    return TResult::Error("Secondary currency setting not enabled");
  // The GUI row is refreshed before the status is read, whatever the answer turns out to be.
  GUITournaments().QueueAdd("Ref", t->ID());
  switch (t->Status()) {
    case tsClosed:
      // Only a closed tournament is started here.
      switch (ops.LiveTournaments->Start(t, std::string(source))) {
        case rtStopped: return TResult::Error("Game server is not running");
        case rtGone: return TResult::Error("Tournament not found");
        case rtStarted: break;
      }
      ListingChanged(ops);
      return {};
    // A closing tournament gets the same answer as a paused one.
    case tsClosing:
    case tsPaused: return TResult::Error("Tournament is paused");
    case tsRegistering:
    case tsStarting:
    case tsPlaying: return TResult::Error("Tournament is already running");
    // Any other status, such as resetting, answers success and nothing is done.
    default: return {};
  }
}

TResult TournamentOffline(const TOpsContext& ops, std::string_view name, bool now,
                          std::string_view source) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  const TTrnyStatus status = t->Status();
  if (status == tsClosed) return TResult::Error("Tournament is already offline");
  GUITournaments().QueueAdd("Ref", t->ID());
  // These states, or `now`, stop the game at once. A running or paused one with `now` false only
  // toggles the last-game mark.
  if (now || status == tsClosing || status == tsRegistering || status == tsResetting) {
    t->StopGame(std::string(source));
  } else {
    t->ToggleLastGame();
  }
  ListingChanged(ops);
  return {};
}

TResult TournamentStart(const TOpsContext& ops, std::string_view name, TStartReason reason) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  // A resetting tournament is first told to end its reset. The status is then read again below,
  // and if it is still resetting the start is refused.
  if (t->Status() == tsResetting) {
    t->EndReset();
    // Gives the tournament thread the moment it needs to notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  switch (t->Status()) {
    case tsClosed: return TResult::Error("Tournament is not online");
    case tsClosing: return TResult::Error("Tournament is closing");
    case tsRegistering:
      // With two or more waiting players, setting the start reason is the whole of the request
      // here.
      if (t->WaitCount() < 2) return TResult::Error("Tournament has less than 2 registered players");
      t->SetStartReason(reason);
      return {};
    case tsStarting:
    case tsPlaying: return TResult::Error("Tournament is already running");
    case tsPaused: return TResult::Error("Tournament is paused");
    case tsResetting: return TResult::Error("Tournament is still resetting");
    default: return {};
  }
}

TResult TournamentRegister(const TOpsContext& ops, std::string_view name, std::string_view player,
                           std::string_view negative) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  const TTrnyStatus status = t->Status();
  if (status == tsClosed || status == tsClosing) return TResult::Error("Tournament is offline");
  // A true PreRegPeriod is answered as registration not yet open.
  if (t->Figures().PreRegPeriod) return TResult::Error("Registration period not open");
  // An empty player or an absent accounts service gives an empty reference, which is answered as
  // "Player account not found".
  auto account = ops.Accounts && !player.empty() ? ops.Accounts->GetAccount(player)
                                                 : TObjRef<TAccountData>();
  if (!account) return TResult::Error("Player account not found");
  // The account's stored player name is used from here on. The waiting-list check, the buy-in and
  // the command all use that one spelling.
  const std::string stored = account->GetPlayer();
  if (t->WaitPosition(stored) > 0) return TResult::Error("Player already registered");
  bool negOk;
  // SameText ignores case, so "ALLOW" gives true and "Skip" gives false. Any other word, ""
  // included, falls back to vtBalanceNegative for a primary-currency tournament or
  // vtBalanceNegative2 otherwise, and to false with no context.
  if (SameText(negative, "allow")) {
    negOk = true;
  } else if (SameText(negative, "skip")) {
    negOk = false;
  } else {
    const TVarType setting =
        t->Config().PrimaryCurrency ? vtBalanceNegative : vtBalanceNegative2;
    negOk = ops.Context && ops.Context->Settings->bValue(setting);
  }
  if (!t->CanBuyIn(stored, negOk)) return TResult::Error("Player cannot meet the buy-in requirement");
  // The buy-in is checked now, but registration happens only when the tournament takes this
  // command: "Command=Register|Player=<stored>|Negative=" followed by YesNo(negOk).
  t->QueueAdd("Command=Register|Player=" + stored + "|Negative=" + YesNo(negOk));
  return {};
}

TResult TournamentUnregister(const TOpsContext& ops, std::string_view name,
                             std::string_view player) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  // A WaitPosition of zero or less means the player is not waiting. The name is used as given,
  // without an accounts lookup.
  if (player.empty() || t->WaitPosition(player) <= 0)
    return TResult::Error("Player not registered");
  t->QueueAdd("Command=Unregister|Player=" + std::string(player));
  return {};
}

TResult TournamentRemoveNoShows(const TOpsContext& ops, std::string_view name) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  // The tournament decides what happens. Only its no-players and in-the-money results are
  // refusals; any other result is success.
  switch (t->RequestNoShowRemoval()) {
    case TTournament::nsNoPlayers: return TResult::Error("No players seated");
    case TTournament::nsInTheMoney: return TResult::Error("Already in the money");
    default: return {};
  }
}

TResult TournamentPause(const TOpsContext& ops, std::string_view name, bool now) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  // The status RequestPause reports is mapped to the answer. Statuses not listed, such as starting
  // or playing, give success.
  const TTrnyStatus found = t->RequestPause(now);
  GUITournaments().QueueAdd("Ref", t->ID());
  switch (found) {
    case tsClosed: return TResult::Error("Tournament is not running");
    case tsClosing: return TResult::Error("Tournament is closing");
    case tsRegistering: return TResult::Error("Tournament cannot be paused during registration");
    case tsPaused: return TResult::Error("Tournament is already paused");
    case tsSync:
    case tsBreak: return TResult::Error("Tournament cannot be paused during rest break.");
    default: return {};
  }
}

TResult TournamentResume(const TOpsContext& ops, std::string_view name) {
  TTournament* t = FindTournament(ops, name);
  if (!t) return TResult::Error("Tournament not found");
  // Resume reports whether it resumed; the GUI row is refreshed either way.
  const bool resumed = t->Resume();
  GUITournaments().QueueAdd("Ref", t->ID());
  return resumed ? TResult() : TResult::Error("Tournment is not paused");
}

}  // namespace q7
