#include "service/Service.h"
#include "service/ConsoleEcho.h"
#include "admin/AdminSessions.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "accounts/AccountsManager.h"
#include "accounts/PlayerData.h"
#include "cards/Generator.h"
#include "cards/HandText.h"
#include "core/AmountText.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "core/Version.h"
#include "integration/CallbackManager.h"
#include "integration/CallbackThread.h"
#include "integration/CallbackTimer.h"
#include "integration/Mailer.h"
#include "language/LanguageStrings.h"
#include "net/Listeners.h"
#include "panel/ControlLink.h"
#include "panel/DiagnosticReport.h"
#include "panel/GUIThread.h"
#include "panel/Metrics.h"
#include "core/GUIUpdate.h"
#include "accounts/HouseAccounts.h"
#include "platform/Clock.h"
#include "platform/ConfigFile.h"
#include "platform/PacedClock.h"
#include "platform/Paths.h"
#include "platform/ProcessFigures.h"
#include "platform/ShellCommand.h"
#include "platform/StackTrace.h"
#include "platform/ThreadName.h"
#include "player/AccountAvatar.h"
#include "player/ClientMedia.h"
#include "player/PlayerEndpoint.h"
#include "player/LobbyLists.h"
#include "player/PlayerSessions.h"
#include "protection/Blacklist.h"
#include "protection/InvalidLogins.h"
#include "integration/api/Api.h"
#include "ring/DemoGames.h"
#include "ring/RingDirectory.h"
#include "ring/RingGames.h"
#include "ring/RingStatus.h"
#include "ring/RingTables.h"
#include "service/Maintenance.h"
#include "service/TrafficMeter.h"
#include "tournaments/DemoTournaments.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/TourneyDirectory.h"
#include "tournaments/TourneyTableDirectory.h"
#include "tournaments/TourneyResults.h"
#include "tournaments/TrnySettings.h"
#include "table/CrashRecovery.h"
#include "ring/RingRightsKeys.h"
#include "settings/RunState.h"
#include "settings/PublicAddress.h"
#include "settings/SettingChange.h"
#include "settings/SettingTable.h"
#include "settings/SettingValidation.h"
#include "settings/SystemSettings.h"
#include "table/TablePacketBuilders.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnyRightsKeys.h"

namespace q7 {

// The console shows every error line the log keeps (repeats are suppressed
// there too), so an operator running in the foreground sees problems at once.
void EchoToConsole(TLogList list, const std::string& line) {
  if (list != llError) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

namespace {

// Loads every stored game of a games file (ring games, tournaments). A file
// that cannot be created or opened at all stops the start with "Error opening
// " + file + ": " + the reason; one of another version or format is logged
// and left alone, and the server runs without those games.
template <class TGames>
TErrorText OpenGamesFile(std::unique_ptr<TGames>& games, const std::string& folder,
                         const std::string& fileName, void (*install)(TGames*)) {
  games = std::make_unique<TGames>(folder);
  TResult loaded;
  try {
    loaded = games->Load();
  } catch (const std::exception& e) {
    loaded = TResult::Error(e.what());
  }
  if (loaded.Failed()) {
    games.reset();
    TErrorText error = "Error opening " + fileName + ": " + loaded.Text();
    AddError(error);
    return error;
  }
  if (loaded.IsWarning()) AddError(loaded.Text());
  install(games.get());
  return {};
}

}  // namespace

TService::TService() = default;

TService::~TService() {
  Shutdown();
  if (&RunState() == &FRunState) SetRunState(nullptr);
}

TErrorText TService::Start(const TCommandLine& commandLine) {
  SetThreadName("QL_Service");
  RaiseFileLimit();

  // 1. Manager settings and the data folder.
  FConfigPath = commandLine.ConfigPath.empty() ? DefaultConfigPath() : commandLine.ConfigPath;
  TConfigFile config;
  Q7_TRY(config.Load(FConfigPath));
  std::string configError = ReadManagerSettings(config, commandLine.DataFolder, FManager);
  Q7_TRY(PrepareDataFolder(FManager.DataFolder));

  // 2. Run state.
  // The service's own run state, installed for the lower layers' helpers.
  SetRunState(&FRunState);
  FRunState.SetDataFolder(FManager.DataFolder);
  FMaintenanceDate = LocalNow();
  FContext.Clock = &Clock();
  FContext.Run = &FRunState;
  FContext.Generator = &FGenerator;
  FContext.Settings = &Settings();          // the defaults until System.db is open
  FContext.Languages = &LanguageStrings();  // the defaults until Language.db is open

  // 3. The log; from here on every failure goes to the error log. It reads
  // whatever settings are installed at each line: the defaults until
  // System.db is open, then the stored ones.
  FLog = std::make_unique<TLogData>(FManager.DataFolder + "Logs", SettingReader());
  FLog->SetNotifier(EchoToConsole);
  SetLog(FLog.get());
  FContext.Log = FLog.get();
  FStarted = true;
  for (const auto& warning : config.Warnings()) {
    AddError("Config file " + FConfigPath + ", " + warning);
  }
  // The server runs without the write-back (ProgramPath, DataFolder).
  if (!configError.empty()) AddError(configError);
  if (!IsGeneratorKeyed()) SeedGenerator();

  // 4. System.db.
  Q7_TRY(OpenSystemSettings());

  // 5. The manager settings win over their stored twins, then the command
  // line's --setting pairs over everything.
  FSettings->DB().PauseUpdates();
  for (size_t i = 0; i < kManagerSettings.size(); ++i) {
    Settings().Var(*VarTypeOfKey(kManagerSettings[i].Key)).SetsValue(FManager.Values[i]);
  }
  FSettings->DB().ResumeUpdates();
  Q7_TRY(ApplyCommandLineSettings(commandLine));
  RecomputePublicAddress(Settings(), FRunState);

  // 7. The database files, in their order.
  Q7_TRY(OpenLanguageStrings());
  Q7_TRY(OpenRingGames());
  Q7_TRY(OpenTournaments());
  Q7_TRY(OpenBlacklist());
  Q7_TRY(OpenAccounts());
  Q7_TRY(OpenPlayerData());
  if (commandLine.Demo) ApplyDemo(commandLine);
  FTableSpeed = commandLine.TableSpeed;

  // 9. Chips left on tables by a process that died go back to their
  // players, before any game starts.
  if (Settings().bValue(vtCrashRecovery) && FAccounts && FAccounts->Ready()) {
    if (RecoverCrashFiles(*FAccounts, FManager.DataFolder) > 0)
      AddEvent("System", "Crash recovery implemented, details in Event Log");
  }
  // What the house ring and tourney accounts still hold now has no owner.
  if (FAccounts) FAccounts->House().ReportStartupBalances();

  // 10. The player sessions, one live table per ring game joined to them,
  // then the listeners.
  MakePanel();
  StartListeners();

  FMaintenance = std::make_unique<TMaintenance>(FContext, FManager.DataFolder);
  FTimer = std::make_unique<TTimerThread>(FContext, FMaintenanceDate);

  // 11. The game server, unless started with ManualStart.
  if (!commandLine.ManualStart && Settings().bValue(vtAutoStart)) {
    const TResult started = StartServer();
    if (started.IsWarning()) AddError("Autostart warning: " + started.Text());
    if (started.Failed()) AddError("Autostart error: " + started.Text());
  }

  // 12. The GUI thread with its admin timer, and the control link.
  StartPanel();

  // 13. Up.
  AddEvent("System", std::string("Quillon 7 version ") + kVersionText + " started, data folder " +
                         FManager.DataFolder);
  return {};
}

void TService::Shutdown() {
  if (!FStarted || FShutDown) return;
  FShutDown = true;
  StopPanel();
  // 1. The game server goes down with every game closed.
  if (Running()) {
    std::string message = StopServer(true);
    if (!message.empty()) AddError("Shutdown: " + message);
  }
  // 2. The player accounts: what is still modified is queued and written.
  if (FAccounts) {
    FAccounts->SaveAccounts(false);
    FAccounts->Flush();
  }
  // 3. The listeners close with every connection before what they read goes.
  if (FListeners) {
    FListeners->Stop();
    FListeners.reset();
  }
  // No console is connected any more: the log and the settings stop
  // telling them, and they go.
  FLog->SetNotifier(EchoToConsole);
  FAdminLive.store(nullptr, std::memory_order_release);
  FAdmin.reset();
  // No connection asks about a game any more: the tables can go.
  CloseRingTables();
  // Mails still queued fail (their codes can be sent again) while the
  // sessions they answer to are still there.
  if (FMailer) FMailer->Stop();
  FLobbyLists.reset();
  if (FPlayers) {
    FPlayers->Clear();
    FPlayers.reset();
  }
  AddEvent("System", "Quillon 7 stopped");
  // The accounts writer drains what came in since and closes the file; the
  // player data's writer then takes the last transactions the accounts made.
  if (FAccounts) {
    FContext.Accounts = nullptr;
    FContext.House = nullptr;
    FAccounts->Stop();
    FAccounts.reset();
  }
  if (FPlayerData) {
    FContext.PlayerData = nullptr;
    FPlayerData->Stop();
    FPlayerData.reset();
  }
  SetSettingHooks({});
  SetRingGames(nullptr);
  FRingGames.reset();
  SetTournaments(nullptr);
  FTournaments.reset();
  SetBlacklist(nullptr);
  FBlacklist.reset();
  SetHandTextLookup({});
  SetLanguageStrings(nullptr);
  FContext.Languages = &LanguageStrings();
  FLanguages.reset();
  // 6. The log goes last; it flushes and closes its files. Its thread reads
  // the settings, so they go after it.
  SetLog(nullptr);
  FContext.Log = nullptr;
  FLog.reset();
  SetSettings(nullptr);
  FContext.Settings = &Settings();
  FSettings.reset();
}

bool TService::Running() const {
  return FRunState.Running();
}

TErrorText TService::OpenSystemSettings() {
  FSettings = std::make_unique<TSystemSettings>();
  const TResult loaded = FSettings->Load(FManager.DataFolder);
  if (loaded.Failed()) {
    TErrorText error = "Error opening System.db: " + loaded.Text();
    AddError(error);
    return error;
  }
  // The server can run on the defaults; changes then stay in memory.
  if (loaded.IsWarning()) AddError(loaded.Text());
  SetSettings(FSettings.get());
  FContext.Settings = FSettings.get();
  return {};
}

TErrorText TService::OpenLanguageStrings() {
  FLanguages = std::make_unique<TLanguageStrings>();
  const TResult opened = FLanguages->Open(FManager.DataFolder);
  if (opened.Failed()) {
    TErrorText error = "Error opening Language.db: " + opened.Text();
    AddError(error);
    return error;
  }
  // A file of another format leaves every text at its default for the run.
  if (opened.IsWarning()) AddError(opened.Text());
  SetLanguageStrings(FLanguages.get());
  FContext.Languages = FLanguages.get();
  SetHandTextLookup([](std::string_view key, int language) { return LangText(key, language); });
  return {};
}

TErrorText TService::OpenRingGames() {
  return OpenGamesFile(FRingGames, FManager.DataFolder, "RingGames.db", SetRingGames);
}

TErrorText TService::OpenTournaments() {
  return OpenGamesFile(FTournaments, FManager.DataFolder, "Tournaments.db", SetTournaments);
}

// A blacklist that cannot be read would let banned players in: any failure,
// a file of another version included, stops the start.
TErrorText TService::OpenBlacklist() {
  FBlacklist = std::make_unique<TBlacklist>(FManager.DataFolder);
  TErrorText error = FBlacklist->Load();
  if (!error.empty()) {
    FBlacklist.reset();
    error = "Error opening Blacklist.db: " + error;
    AddError(error);
    return error;
  }
  SetBlacklist(FBlacklist.get());
  return {};
}

// A server that cannot keep its accounts must not take play: any failure,
// a file of another version included, stops the start.
TErrorText TService::OpenAccounts() {
  FAccounts = std::make_unique<TAccountsManager>();
  TErrorText error = FAccounts->LoadAccounts(FManager.DataFolder);
  if (!error.empty()) {
    FAccounts.reset();
    error = "Error opening Accounts.db: " + error;
    AddError(error);
    return error;
  }
  // The admin rights keys.
  FAccounts->Rights().InitKeys(RingRightsKeys(), TrnyRightsKeys());
  FContext.Accounts = FAccounts.get();
  FContext.House = &FAccounts->House();
  return {};
}

// The notes, client settings and transaction history. The accounts report
// their balance changes and deletions to it from now on.
TErrorText TService::OpenPlayerData() {
  FPlayerData = std::make_unique<TPlayerData>();
  TErrorText error = FPlayerData->OpenDB(FManager.DataFolder);
  if (!error.empty()) {
    FPlayerData.reset();
    error = "Error opening PlayerData.db: " + error;
    AddError(error);
    return error;
  }
  FContext.PlayerData = FPlayerData.get();
  TAccountHooks hooks = FAccounts->Hooks();
  hooks.AddTransaction = [data = FPlayerData.get()](const TAccountTransaction& t) {
    data->AddTransaction(t.Player, t.Currency, t.Change, t.Balance, t.Source);
  };
  hooks.DeletePlayerData = [data = FPlayerData.get()](const std::string& player) {
    data->DeleteNotes(player, true);
    data->DeleteSettings(player);
    data->DeleteTransactions(player);
  };
  // The balance events go to the callbacks, which come up with the game server.
  FCallbacks = std::make_unique<TCallbackManager>(SettingReader());
  hooks.QueueCallback = [callbacks = FCallbacks.get()](const std::string& record) {
    callbacks->QueueEvent(ParseEvent(record));
  };
  FContext.QueueCallback = [callbacks = FCallbacks.get()](const TPacket& record) {
    callbacks->QueueEvent(record);
  };
  // Switching CallbackEnable on renews the sender's HTTP client.
  TSettingHooks settingHooks;
  settingHooks.CallbackReset = [callbacks = FCallbacks.get()] { callbacks->SetReset(true); };
  settingHooks.Announce = [this](TVarType varType) {
    if (TAdminSessions* admin = Admin()) admin->BroadcastSystemUpdate(Settings().Var(varType).Key());
  };
  settingHooks.LanguagesChanged = [this] {
    if (TAdminSessions* admin = Admin()) admin->BroadcastLanguageStatus();
  };
  SetSettingHooks(std::move(settingHooks));
  FAccounts->SetHooks(std::move(hooks));
  return {};
}

// One server that cannot be bound is logged ("Error starting game server: "
// + the reason) by the listeners, and the process runs on without it.
void TService::StartListeners() {
  FMedia = std::make_shared<TClientMedia>();
  FListeners = std::make_unique<TListeners>();
  TListenerConfig config;
  config.Settings = SettingReader();
  config.Language = [](std::string_view key, int language) { return LangText(key, language); };
  config.RunState = &FRunState;
  // The timer thread sweeps idle connections once a minute.
  config.Timings.SweepInterval = std::chrono::milliseconds(0);
  FTraffic = std::make_unique<TTrafficMeter>([state = &FRunState] {
    return TTraffic{state->TakeBytesIn(), state->TakeBytesOut()};
  });
  TSessionConfig sessions;
  sessions.Media = FMedia;
  sessions.DebugInfo = [this](const std::string& adminID, const std::string& info,
                              const std::string& sessionID) {
    if (TAdminSessions* admin = Admin()) admin->SendConnectionsDebug(adminID, sessionID, info);
  };
  sessions.Guard.IsBlocked = [](const std::string& ip) { return InvalidLogins().IsBlocked(ip); };
  sessions.Guard.AddFailure = [](const std::string& ip) { InvalidLogins().AddIP(ip); };
  sessions.Guard.IsBlacklisted = [](const std::string& player, const std::string& ip,
                                    const std::string& pc) {
    const TBlacklist* blacklist = Blacklist();
    return blacklist && blacklist->Match(player, ip, pc);
  };
  FMailer = std::make_unique<TMailer>();
  FContext.SendMail = [mailer = FMailer.get()](const std::string& to, const std::string& subject,
                                               const std::string& body, TMailDone done) {
    TMailMessage message;
    message.To.push_back(to);
    message.Subject = subject;
    message.Body = body;
    mailer->Send(std::move(message), std::move(done));
  };
  if (TCallbackManager* callbacks = FCallbacks.get())
    sessions.LobbyChatMatch = [callbacks](std::string_view chat) {
      return callbacks->LobbyChatMatch(chat);
    };
  FPlayers = std::make_shared<TPlayerSessions>(FContext, std::move(sessions));
  FLobbyLists = std::make_unique<TLobbyLists>(*FPlayers);
  OpenRingTables();
  OpenApi(config.Http);
  config.Players = FPlayers;
  TPlayerEndpointConfig player;
  player.Media = FMedia;
  // The page advertises the port really bound (a setting of 0 binds any).
  player.ListeningPort = [listeners = FListeners.get()](bool secure) {
    return static_cast<int>(listeners->Port(secure ? skWSS : skWS));
  };
  player.Avatar = AccountAvatarLookup(FContext);
  SetPlayerHandlers(config.Http, std::move(player));
  MakeAdmin(config);
  config.Http.Metrics = [this](const THttpRequest& request, THttpResponse& response) {
    ServeMetrics(request, response);
  };
  FListeners->Start(std::move(config));
}

// The builders deliver over the sessions; the tables send through the
// builders and tell the lobby list of their changes; the directories answer
// the sessions' requests and the builders' questions from the tables.
void TService::OpenRingTables() {
  FBuilders = std::make_unique<TTablePacketBuilders>(FContext, *FPlayers);
  TRingHooks hooks;
  hooks.LobbyChanged = [players = FPlayers.get()](const std::string& game) {
    // The admin consoles' ring game grid follows every lobby change.
    GUIRingGames().QueueAdd("Ref", game);
    players->GameList().UpdateRingGame(game);
  };
  hooks.LobbyRefresh = [players = FPlayers.get()] {
    players->GameList().SetRefreshRingGameList(true);
  };
  hooks.Hands = &FHandCache;
  AdminRingHooks(hooks);
  const TServiceContext* tables = &FContext;
  if (FTableSpeed > 1) {
    FTableClock = std::make_unique<TPacedClock>(*FContext.Clock, FTableSpeed);
    FTableContext = FContext;
    FTableContext.Clock = FTableClock.get();
    tables = &FTableContext;
  }
  FRingTables = std::make_unique<TRingTables>(*tables, FBuilders.get(), std::move(hooks));
  if (FRingGames) FRingTables->CreateTables(*FRingGames);
  FRingTableDirectory = std::make_unique<TRingTableDirectory>(*FRingTables);
  FRingGameDirectory = std::make_unique<TRingGameDirectory>(*FRingTables, *FBuilders);
  FBuilders->SetDirectory(FRingTableDirectory.get());
  FPlayers->SetGames(FRingGameDirectory.get());
  OpenLiveTournaments(*tables);
  FTableDirectory = std::make_unique<TTourneyTableDirectory>(*FLiveTournaments,
                                                             *FRingTableDirectory);
  FGameDirectory =
      std::make_unique<TJoinedGameDirectory>(*FRingGameDirectory, *FLiveTournaments, *FBuilders);
  FBuilders->SetDirectory(FTableDirectory.get());
  FPlayers->SetGames(FGameDirectory.get());
}

// The API and the admin console reach the same operations; the API's
// answer to a wrong password is held back by the connection's timer.
void TService::OpenApi(THttpHandlers& http) {
  TApiServices services;
  TOpsContext& ops = FOps;
  ops = TOpsContext();
  ops.Context = &FContext;
  ops.Accounts = FAccounts.get();
  ops.RingGames = FRingGames.get();
  ops.RingTables = FRingTables.get();
  ops.Tournaments = FTournaments.get();
  ops.LiveTournaments = FLiveTournaments.get();
  ops.PlayerLoggedIn = [players = FPlayers.get()](std::string_view player) {
    return static_cast<bool>(players->FindPlayerSession(player));
  };
  ops.PlayerSeated = [this](std::string_view player) {
    if (FRingTableDirectory && FRingTableDirectory->IsPlayerSeated(player)) return true;
    if (!FLiveTournaments) return false;
    for (const TTournament* t : FLiveTournaments->All())
      if (t->AlreadyPlaying(player)) return true;
    return false;
  };
  ops.RingLobbyChanged = [players = FPlayers.get()] {
    players->GameList().SetRefreshRingGameList(true);
  };
  services.Ops = FOps;
  services.Settings = FSettings.get();
  services.Sessions = FPlayers.get();
  services.Blacklist = FBlacklist.get();
  services.Hands = &FHandCache;
  services.Results = FTourneyResults.get();
  services.DataFolder = FManager.DataFolder;
  if (!FManager.RestartCommand.empty()) {
    services.Reboot = [command = FManager.RestartCommand] {
      AddEvent("System", "Restart requested through the API: " + command);
      const std::string error = StartShellCommand(command);
      return error.empty() ? error : "Restart command could not be started (" + error + ")";
    };
  }
  FApi = std::make_unique<TApi>(std::move(services));
  http.Api = [api = FApi.get()](const TPacket& params, const std::string& clientIP,
                                const std::string& proxyIP) {
    TApiReply reply = api->ProcessAPI(params, clientIP, proxyIP);
    return THttpApiAnswer(std::move(reply.Text), reply.HoldBack);
  };
}

void TService::OpenLiveTournaments(const TServiceContext& context) {
  FTourneyResults = std::make_unique<TTourneyResultsCache>();
  TTourneyHooks hooks;
  hooks.Results = FTourneyResults.get();
  hooks.StartTimeChanged = [this](const std::string& name, const std::string& startTime) {
    StoreStartTime(name, startTime);
  };
  TPlayerSessions* players = FPlayers.get();
  hooks.LobbyChanged = [players](const std::string& name) {
    // The admin consoles' tournament grid follows every lobby change.
    GUITournaments().QueueAdd("Ref", name);
    players->GameList().UpdateTournament(name);
  };
  hooks.PlayersChanged = [this, players](const std::string& name) {
    players->GameList().UpdateTournamentPlayers(name);
    AdminTourneyView(name);
  };
  hooks.WaitersChanged = [this, players](const std::string& name) {
    players->GameList().UpdateTournamentWaiters(name);
    AdminTourneyView(name);
  };
  hooks.LobbyRefresh = [players] { players->GameList().SetRefreshTournamentList(true); };
  FLiveTournaments = std::make_unique<TLiveTournaments>(context, FBuilders.get(), std::move(hooks));
  if (FTournaments) FLiveTournaments->CreateAll(*FTournaments);
  FTourneyDirectory = std::make_unique<TTourneyGameDirectory>(FContext, *FLiveTournaments);
  FPlayers->SetTourneys(FTourneyDirectory.get());
}

void TService::StoreStartTime(const std::string& name, const std::string& startTime) {
  if (!FTournaments) return;
  auto entry = FTournaments->List().GetKeyObject(name);
  if (!entry) return;
  TTournamentConfig config = entry->Config();
  config.StartTime = startTime;
  entry->SetConfig(config);
  TTrnySettings settings;
  settings.LoadFrom(config);
  if (!FTournaments->SaveToDB(settings))
    AddError("Tournament " + name + ": its next start time was not stored");
}

// After the game server has stopped (every table closed, its players paid)
// and the listeners are down: the sessions and the builders forget the
// directories first, then the tables go (a table still open closes here,
// talking through the builders), then the builders.
void TService::CloseRingTables() {
  if (FPlayers) FPlayers->SetTourneys(nullptr);
  FTourneyDirectory.reset();
  // The joined directories read the tournaments: they go before them.
  if (FPlayers) FPlayers->SetGames(FRingGameDirectory.get());
  if (FBuilders) FBuilders->SetDirectory(FRingTableDirectory.get());
  FGameDirectory.reset();
  FTableDirectory.reset();
  FApi.reset();
  FOps = TOpsContext();
  FLiveTournaments.reset();
  if (FPlayers) FPlayers->SetGames(nullptr);
  if (FBuilders) FBuilders->SetDirectory(nullptr);
  FRingGameDirectory.reset();
  FRingTableDirectory.reset();
  FRingTables.reset();
  FBuilders.reset();
}

std::string TService::ListeningText() const {
  if (!FListeners) return {};
  static constexpr std::pair<TServerKind, const char*> kServers[] = {
      {skHTTP, "HTTP"}, {skWS, "WS"}, {skHTTPS, "HTTPS"}, {skWSS, "WSS"}};
  std::string text;
  for (const auto& [kind, label] : kServers) {
    const uint16_t port = FListeners->Port(kind);
    if (port == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(label) + " port " + std::to_string(port);
  }
  return text;
}

std::string TService::BrowserText() const {
  if (!FListeners || FListeners->Port(skHTTP) == 0) return {};
  std::string text =
      "Open http://localhost:" + std::to_string(FListeners->Port(skHTTP)) + "/ in a browser.";
  if (FDemoGames > 0) text += " " + std::to_string(FDemoGames) + " demo ring games are open.";
  if (FDemoTournaments > 0)
    text += " " + std::to_string(FDemoTournaments) + " demo tournaments take registrations.";
  const Amount starting = Settings().cValue(vtBalanceStarting);
  if (starting > Amount())
    text += " New accounts start with " + AmountToStr(starting) + " play chips.";
  return text;
}

// A new site started with --demo: demo ring games and play money (a
// balance to start with, and resets allowed) so that a newcomer can sit
// down at once. A site that has games already is left as it is, and a
// setting the operator gave with --setting keeps his value.
void TService::ApplyDemo(const TCommandLine& commandLine) {
  auto demoSetting = [&](TVarType var, const std::string& value) {
    const std::string key = Settings().Var(var).Key();
    for (const auto& given : commandLine.Settings)
      if (SameText(given.first, key)) return;
    (void)ChangeSetting(Settings(), var, value, csCommandLine);
  };
  if (FTournaments) FDemoTournaments = AddDemoTournaments(*FTournaments, Clock().Now());
  // The demo sit & go is shown on a lobby tab of its own.
  if (FDemoTournaments > 0) demoSetting(vtSitAndGoTab, "Yes");
  if (!FRingGames || FRingGames->Count() > 0) return;
  FDemoGames = AddDemoRingGames(*FRingGames);
  if (Settings().cValue(vtBalanceStarting).IsZero()) demoSetting(vtBalanceStarting, "10000");
  demoSetting(vtAllowBalanceResets, "Yes");
}

// Validated as an admin edit; an unknown key or a refused value stops the
// start, since the operator asked for something the server cannot do.
TErrorText TService::ApplyCommandLineSettings(const TCommandLine& commandLine) {
  for (const auto& [key, value] : commandLine.Settings) {
    TSysVar* var = Settings().Find(key);
    TErrorText error = var ? ChangeSetting(Settings(), var->VarType(), value, csCommandLine)
                           : "System setting not found";
    if (!error.empty()) {
      error = "--setting " + key + ": " + error;
      AddError(error);
      return error;
    }
  }
  return {};
}

TResult TService::StartServer() {
  std::lock_guard<std::mutex> guard(FServerLock);
  return StartServerLocked();
}

std::string TService::StopServer(bool force) {
  std::lock_guard<std::mutex> guard(FServerLock);
  return StopServerLocked(force);
}

TErrorText TService::StartChecks() const {
  // 1. Custom languages without gaps.
  Q7_TRY(LanguageChainError(Settings()));
  // 2. (The public address look-up of AutoLookup waits for the directory
  // service client; InternetURL keeps its stored value.)
  // 3. Every setting at its stored value, in display order.
  Q7_TRY(ValidateAllSettings(Settings()));
  // 4. Every ring game that starts automatically, validated strictly.
  if (FRingGames) Q7_TRY(FRingGames->ValidateAutoStart());
  // 5. The same for every tournament.
  if (FTournaments) Q7_TRY(FTournaments->ValidateAutoStart());
  return {};
}

TResult TService::StartServerLocked() {
  if (Running()) return TResult::Error("Server already running");
  if (TErrorText error = StartChecks(); !error.empty()) return TResult::Error(std::move(error));
  TResult result;
  // 6. A start time already past is only a warning.
  if (FTournaments && FTournaments->HasExpiredStartTime(LocalNow())) {
    result = TResult::Warning("you have an expired Start Time set in one or more tournaments.");
  }

  // 7. The client files, images and sounds.
  if (FMedia) FMedia->Load(MediaOptionsFromSettings());

  // 8. Online.
  FServerStartTime = UTCNow();
  FRunState.SetServerStartTime(FServerStartTime);
  if (FPlayers) FPlayers->Clear();
  FRunState.ResetSessionID();
  FRunState.SetRunning(true);
  if (FRingTables) FRingTables->StartAutomatic("Server start");
  if (FLiveTournaments) FLiveTournaments->StartAutomatic("Server start");

  // 9. Old files go.
  if (FMaintenance) FMaintenance->Run();
  // The lobby lists run before any game comes online.
  if (FLobbyLists) FLobbyLists->Start();
  if (FCallbacks) {
    FCallbacks->Open();
    FCallbackThread = std::make_unique<TCallbackThread>(*FCallbacks);
  }
  // The timer comes last.
  if (FTimer) FTimer->Start(TimerJobs());

  // 10.
  AddEvent("System", "Game server started");
  if (FGUI) FGUI->RequestStatus();
  return result;
}

std::string TService::StopServerLocked(bool force) {
  (void)force;  // games with seated players refuse a stop without it
  if (!Running()) return "Server not running";
  std::string message;
  try {
    // 4.
    if (FTimer) FTimer->Stop();
    FRunState.ResetTraffic();
    if (FTraffic) FTraffic->ResetLine();
    // Every player is logged out; connected browsers get the farewell.
    if (FPlayers) FPlayers->LogoutAllSessions();
    if (FLobbyLists) FLobbyLists->Stop();
    // The sender posts those logouts (for a few seconds at most), then goes
    // with whatever is still queued.
    FCallbackThread.reset();
    if (FCallbacks) FCallbacks->Close();
    // Every table closes now; its players get their chips back.
    if (FRingTables) FRingTables->CloseAll("Server stop");
    // Registered players are refunded, a run in progress is paid out.
    if (FLiveTournaments) FLiveTournaments->CloseAll("Server stop");
    // 5.
    FRunState.SetRunning(false);
    // 8.
    if (FMedia) FMedia->Free();
    // 9.
    AddEvent("System", "Game server stopped");
    if (FGUI) FGUI->RequestStatus();
  } catch (const std::exception& e) {
    LogErrorLines("Stop Server", "StopServer", e.what());
    message = "Error stopping server. See Error Log.";
  }
  // 11.
  if (FLog) FLog->CloseLogFiles();
  return message;
}

// The periodic work of the game server, as the timer thread calls it.
TTimerJobs TService::TimerJobs() {
  TTimerJobs jobs;
  if (FCallbacks) {
    jobs.CallbackTimer = [timer = std::make_shared<TCallbackTimer>(*FCallbacks)](uint32_t tick) {
      timer->Check(tick);
    };
  }
  jobs.Traffic = [this] { WriteTrafficLine(); };
  jobs.DailyMaintenance = [maintenance = FMaintenance.get()] { maintenance->Run(); };
  jobs.Sweeps = [players = FPlayers, listeners = FListeners.get()] {
    if (players) players->KillInactiveSessions();
    if (listeners) listeners->SweepIdleConnections();
  };
  jobs.TournamentMinute = [tournaments = FLiveTournaments.get()] {
    if (tournaments) tournaments->MinuteCheck();
  };
  // The directory listing joins here when its client comes.
  return jobs;
}

// Threads, CPU and memory are the status refresh's latest figures.
void TService::WriteTrafficLine() {
  const TTraffic traffic = FTraffic ? FTraffic->TakeLine() : TTraffic{};
  AddEvent("System", TrafficLineText(Settings().sValue(vtTrafficInterval), traffic,
                                     RunState().Threads(), RunState().CPUPercent(),
                                     RunState().Memory() / 1024));
}

// The GUI thread counts the logged-in players and the games' seats at each
// status refresh; the control link answers the control panel. Both are made
// before the listeners (the metrics read them) and started at the end of
// the start routine; the hooks read the sessions and tables, made by then.
void TService::MakePanel() {
  FControlLink = std::make_unique<TControlLink>();
  TGUIHooks hooks;
  hooks.Logins = [this] { return FPlayers ? FPlayers->LoggedInCount() : 0; };
  hooks.Games = [this] {
    TGameFigures figures;
    if (FRingTables) {
      for (const TRingGame* table : FRingTables->Tables()) {
        figures.FilledSeats += table->Players();
        const TRingStatus status = table->Status();
        if (status == rsRunning || status == rsCloseHand) ++figures.RunningRing;
      }
    }
    if (FLiveTournaments) {
      for (const TTournament* tournament : FLiveTournaments->All()) {
        figures.FilledSeats += tournament->PlayersRemaining();
        const TTrnyStatus status = tournament->Status();
        if (status == tsStarting || status == tsSync || status == tsBreak || status == tsPlaying)
          ++figures.RunningTrny;
      }
    }
    return figures;
  };
  hooks.HandNumber = [this] { return FContext.House ? FContext.House->LastHandNumber() : 0; };
  AdminGUIHooks(hooks);
  FGUI = std::make_unique<TGUIThread>(FContext, std::move(hooks), FControlLink.get());
}

void TService::StartPanel() {
  TErrorText linkError =
      FControlLink->Start(FManager.DataFolder, [listeners = FListeners.get()] {
        return DiagnosticReportText(listeners ? listeners->ActivityNames()
                                              : std::vector<std::string>());
      });
  if (!linkError.empty()) AddError("Named Pipe server could not be started (" + linkError + ")");
  FGUI->RequestStatus();
  FGUI->Start();
  FAdminTimer.Start("QL_AdminTimer", "AdminTimerThread", [gui = FGUI.get()] { gui->RequestStatus(); },
                    std::chrono::seconds(10));
}

// "/" + AdminPath + "/metrics": off unless EnableMetrics, and only for this
// machine and the admin whitelist. The status figures are those of the
// latest refresh (at most 10 s old); the rest is read now.
void TService::ServeMetrics(const THttpRequest& request, THttpResponse& response) {
  if (!Settings().bValue(vtEnableMetrics)) {
    response.Status = 404;
    response.Body = "Invalid command: " + request.Document;
    return;
  }
  if (!MetricsAllowed(request.ClientIP, Settings().sValue(vtAdminWhitelist))) {
    FContext.PeerError("Metrics refused", "Metrics request from " + request.ClientIP +
                                              " refused (not in whitelist)");
    response.Status = 403;
    response.Body = "Your IP (" + request.ClientIP + ") is not whitelisted for metrics";
    return;
  }
  TMetricsFigures figures;
  figures.Status = FGUI->LastStatus();
  figures.Sessions = FPlayers ? FPlayers->List().Count() : 0;
  figures.Connections = FListeners ? static_cast<int>(FListeners->ConnectionCount()) : 0;
  if (THouseAccounts* house = FContext.House) {
    figures.HandNumber = house->LastHandNumber();
    figures.Rake = house->GetRakeBalance();
    figures.Rake2 = house->GetRakeBalance2();
  }
  const TTraffic traffic = FTraffic ? FTraffic->Totals() : TTraffic{};
  figures.BytesIn = traffic.In;
  figures.BytesOut = traffic.Out;
  figures.Queues.emplace_back("callbacks", FCallbacks ? FCallbacks->QueueCount() : 0);
  if (FAccounts && FAccounts->Writer())
    figures.Queues.emplace_back("accounts_writer", FAccounts->Writer()->QueueCount());
  figures.Queues.emplace_back("admin_notices", GUIAccounts().QueueCount() +
                                                   GUIAdminSessions().QueueCount() +
                                                   GUISessions().QueueCount() +
                                                   GUIRingGames().QueueCount() +
                                                   GUITournaments().QueueCount());
  response.ContentType = kMetricsContentType;
  response.Charset = "utf-8";
  response.Headers.emplace_back("Cache-Control", "no-store");
  response.Body = MetricsText(figures);
}

// The objects stay until the service goes: the listeners may still ask
// the GUI thread for its latest figures.
void TService::StopPanel() {
  FAdminTimer.Stop();
  if (FGUI) FGUI->Stop();
  if (FControlLink) FControlLink->Stop();
}

}  // namespace q7
