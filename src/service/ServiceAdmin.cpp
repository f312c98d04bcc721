// The admin console's wiring: the consoles over the sessions, the tables,
// the blacklist and the mailer; the hooks through which the log, the
// settings, the blacklist and the GUI thread reach them.
#include "accounts/AccountsManager.h"
#include "accounts/PlayerData.h"
#include "admin/AdminSessions.h"
#include "language/LanguageStrings.h"
#include "ring/RingGame.h"
#include "ring/RingGames.h"
#include "ring/RingTables.h"
#include "settings/SystemDB.h"
#include "settings/SystemSettings.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"
#include "tournaments/Tournaments.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "net/Listeners.h"
#include "panel/GUIThread.h"
#include "platform/ConfigFile.h"
#include "player/AdminEndpoint.h"
#include "protection/Blacklist.h"
#include "protection/InvalidLogins.h"
#include "service/ConsoleEcho.h"
#include "service/Service.h"

namespace q7 {

// Fills the console's config with callbacks into the service, makes the consoles, and publishes
// them through FAdminLive only after EMailLists has loaded. The release store pairs with the
// acquire in Admin(), so a hook on another thread either sees null or a fully built console. It
// then wires the admin HTTP endpoint and hooks the blacklist and the log.
void TService::MakeAdmin(TListenerConfig& config) {
  TAdminConfig admin;
  admin.DataFolder = FManager.DataFolder;
  // Captures the config path by value, not `this`. It returns Load's error if that fails;
  // otherwise it returns Save's result.
  admin.StoreAdminHash = [path = FConfigPath](const std::string& hash) {
    TConfigFile file;
    std::string error = file.Load(path);
    if (!error.empty()) return error;
    file.Set("AdminHash", hash);
    return file.Save();
  };
  // Both callbacks go through the public routines, so they take FServerLock and never overlap a
  // start or stop from another thread.
  admin.StartServer = [this] { return StartServer(); };
  // The console's stop never forces, so games with seated players stay open.
  admin.StopServer = [this] { return StopServer(false); };
  admin.Players = FPlayers.get();
  admin.Hands = &FHandCache;
  admin.Ops = &FOps;
  admin.Blacklist = FBlacklist.get();
  admin.Mailer = FMailer.get();
  admin.Lockout = &InvalidLogins();
  // The grid rows' status column: the live table's or tournament's state.
  admin.RingStatusText = [this](const std::string& game) {
    // Gives empty text both when the tables are not made and when the game has no live table.
    const TRingGame* table = FRingTables ? FRingTables->Find(game) : nullptr;
    return table ? table->StatusText() : std::string();
  };
  admin.TrnyStatusText = [this](const std::string& game) {
    const TTournament* tournament = FLiveTournaments ? FLiveTournaments->Find(game) : nullptr;
    return tournament ? tournament->StatusText() : std::string();
  };
  admin.Vacuum = [this](const std::string& file) -> std::string {
    if (file == "Accounts.db" && FAccounts) return FAccounts->Vacuum();
    if (file == "Blacklist.db" && FBlacklist) return FBlacklist->Vacuum();
    if (file == "Language.db" && FLanguages) return FLanguages->DB().Vacuum();
    if (file == "PlayerData.db" && FPlayerData) return FPlayerData->Vacuum();
    if (file == "RingGames.db" && FRingGames) return FRingGames->Vacuum();
    if (file == "System.db" && FSettings) return FSettings->DB().Vacuum();
    if (file == "Tournaments.db" && FTournaments) return FTournaments->Vacuum();
    return file + " is not open";
  };
  // Uses the same name mapping as Vacuum, but a name that is unknown or not open is ignored
  // without any reply.
  admin.LockDatabase = [this](const std::string& file, bool lock) {
    if (file == "Accounts.db" && FAccounts) FAccounts->LockDatabase(lock);
    else if (file == "Blacklist.db" && FBlacklist) FBlacklist->LockDatabase(lock);
    else if (file == "Language.db" && FLanguages) FLanguages->DB().LockDatabase(lock);
    else if (file == "PlayerData.db" && FPlayerData) FPlayerData->LockDatabase(lock);
    else if (file == "RingGames.db" && FRingGames) FRingGames->LockDatabase(lock);
    else if (file == "System.db" && FSettings) FSettings->DB().LockDatabase(lock);
    else if (file == "Tournaments.db" && FTournaments) FTournaments->LockDatabase(lock);
  };
  FAdmin = std::make_shared<TAdminSessions>(FContext, std::move(admin));
  // A failed EMailLists load is logged as an error and does not stop the console from being made.
  const TErrorText lists = FAdmin->EMailLists().Load();
  if (!lists.empty()) AddError("Error opening EMailLists.db: " + lists);
  FAdminLive.store(FAdmin.get(), std::memory_order_release);

  config.Admin = FAdmin;
  TAdminEndpointConfig endpoint;
  endpoint.Files = LoadAdminFiles();
  // The page advertises the port really bound (a setting of 0 binds any).
  endpoint.ListeningPort = [listeners = FListeners.get()](bool secure) {
    return static_cast<int>(listeners->Port(secure ? skWSS : skWS));
  };
  endpoint.Download = [admin = FAdmin.get()](const THttpRequest& request, THttpResponse& response) {
    admin->ServeDownload(request, response);
  };
  SetAdminHandlers(config.Http, std::move(endpoint));
  // The blacklist gets an announcer only when it is open. The announcer checks Admin() on each
  // call, so it does nothing once the consoles are gone.
  if (FBlacklist)
    FBlacklist->SetAnnounce([this](const std::string& id, const std::string& action) {
      if (TAdminSessions* consoles = Admin()) consoles->BroadcastBlacklistUpdate(id, action);
    });
  // Every log line is echoed to the console window, even while no admin consoles exist. Error-list
  // lines go to the consoles' error log and all other lists go to the event log.
  FLog->SetNotifier([this](TLogList list, const std::string& line) {
    EchoToConsole(list, line);
    TAdminSessions* consoles = Admin();
    if (!consoles) return;
    if (list == llError) consoles->BroadcastErrorLogAdd(line);
    else consoles->BroadcastEventLogAdd(line);
  });
}

// Each hook looks the consoles up again on every call, so changes made before MakeAdmin or after
// shutdown are dropped.
void TService::AdminRingHooks(TRingHooks& hooks) {
  hooks.PlayersChanged = [this](const std::string& game, const std::string& players) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastRingPlaying(game, players);
  };
  hooks.WaitingChanged = [this](const std::string& game, const std::string& waiting) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastRingWaiting(game, waiting);
  };
}

void TService::AdminTourneyView(const std::string& name) {
  TAdminSessions* admin = Admin();
  // Broadcasts only when both the consoles and the named live tournament exist; an unknown name
  // does nothing.
  const TTournament* tournament = admin && FLiveTournaments ? FLiveTournaments->Find(name) : nullptr;
  if (tournament) admin->BroadcastTrnyView(*tournament);
}

// The GUI hooks receive (command, key), but the broadcasts take (key, command), so each lambda
// swaps the order. All of them do nothing while Admin() is null.
void TService::AdminGUIHooks(TGUIHooks& hooks) {
  hooks.Accounts = [this](const std::string& command, const std::string& key) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastAccountsUpdate(key, command);
  };
  hooks.AdminSessions = [this](const std::string& command, const std::string& key) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastAdminConnectionsUpdate(key, command);
  };
  hooks.Sessions = [this](const std::string& command, const std::string& key) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastConnectionsUpdate(key, command);
  };
  hooks.RingGames = [this](const std::string& command, const std::string& key) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastRingGamesUpdate(key, command);
  };
  hooks.Tournaments = [this](const std::string& command, const std::string& key) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastTournamentsUpdate(key, command);
  };
  hooks.BroadcastStatus = [this](const TServerStatus& status) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastStatus(status);
  };
  hooks.CheckAdminIdle = [this] {
    if (TAdminSessions* admin = Admin()) admin->CheckAdminIdle();
  };
  hooks.AdminPing = [this] {
    if (TAdminSessions* admin = Admin()) admin->PingQuiet();
  };
}

}  // namespace q7
