#pragma once
// The service: the start routine that brings every subsystem up in its fixed
// order, the shutdown routine that takes them down, and StartServer /
// StopServer, which bring the game server up and down while the process
// keeps running (the listeners, the admin console and the logs stay).
//
// Threads: Start and Shutdown run on the main thread ("QL_Service").
// StartServer and StopServer run on the caller's thread (the service thread or
// an admin session) and never overlap: FServerLock is held around each.
// Lock order: FServerLock before any lock of the subsystems it calls.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/DateTime.h"
#include "core/ErrorText.h"
#include "core/Result.h"
#include "net/HttpExchange.h"
#include "operations/OpsContext.h"
#include "service/CommandLine.h"
#include "service/ManagerSettings.h"
#include "service/ServerTimer.h"
#include "service/TimerThread.h"
#include "settings/RunState.h"
#include "table/HandCache.h"

namespace q7 {

class TAccountsManager;
class TAdminSessions;
struct TListenerConfig;
struct TGUIHooks;
struct TRingHooks;
class TClock;
class TPlayerData;
class TBlacklist;
class TCallbackManager;
class TCallbackThread;
class TControlLink;
class TGUIThread;
class TMaintenance;
class TTrafficMeter;
class TClientMedia;
class TLanguageStrings;
class TListeners;
class TMailer;
class TLobbyLists;
class TPlayerSessions;
class TLogData;
class TRingGames;
class TRingTables;
class TApi;
class TLiveTournaments;
class TTourneyResultsCache;
class TRingGameDirectory;
class TTourneyGameDirectory;
class TJoinedGameDirectory;
class TTourneyTableDirectory;
class TRingTableDirectory;
class TTablePacketBuilders;
class TTournaments;
class TSystemSettings;

class TService {
 public:
  TService();
  ~TService();
  TService(const TService&) = delete;
  TService& operator=(const TService&) = delete;

  // The start routine. An error text aborts the start (the process exits
  // non-zero with it); problems the server can live with are logged instead.
  // Main thread only, once.
  [[nodiscard]] TErrorText Start(const TCommandLine& commandLine);

  // The shutdown routine; later calls do nothing. Main thread only.
  void Shutdown();

  // Brings the game server up: success, success with a warning (what the
  // operator should look at), or an error with the reason it stayed down.
  // Any thread.
  TResult StartServer();
  // Brings the game server down; `force` also closes games with players.
  // Empty on success. Any thread.
  std::string StopServer(bool force);

  // Any thread.
  bool Running() const;
  // What the subsystems receive; filled part by part as the start routine
  // opens them.
  const TServiceContext& Context() const { return FContext; }
  const std::string& DataFolder() const { return FManager.DataFolder; }
  const std::string& ConfigPath() const { return FConfigPath; }
  // The ports really bound, as "HTTP port 8080, WS port 8081" (a port
  // setting of 0 binds any free port); empty when no server is up. The
  // service thread, after Start.
  std::string ListeningText() const;
  // Where to point the browser ("Open http://localhost:8080/ in a browser."),
  // with the demo games and the starting balance when there are any; empty
  // without an HTTP server. The service thread, after Start.
  std::string BrowserText() const;

 private:
  void ApplyDemo(const TCommandLine& commandLine);
  // Steps 1 to 5 of the start: what keeps the game server down.
  [[nodiscard]] TErrorText StartChecks() const;
  TResult StartServerLocked();
  std::string StopServerLocked(bool force);
  void MakePanel();
  void StartPanel();
  void ServeMetrics(const THttpRequest& request, THttpResponse& response);
  void StopPanel();
  TTimerJobs TimerJobs();
  void WriteTrafficLine();
  [[nodiscard]] TErrorText OpenSystemSettings();
  [[nodiscard]] TErrorText OpenLanguageStrings();
  [[nodiscard]] TErrorText OpenRingGames();
  [[nodiscard]] TErrorText OpenTournaments();
  [[nodiscard]] TErrorText OpenBlacklist();
  [[nodiscard]] TErrorText OpenAccounts();
  [[nodiscard]] TErrorText OpenPlayerData();
  [[nodiscard]] TErrorText ApplyCommandLineSettings(const TCommandLine& commandLine);
  void StartListeners();
  // The admin console over the sessions and the tables (ServiceAdmin.cpp):
  // its gateway and HTTP handler go into `config`.
  void MakeAdmin(TListenerConfig& config);
  // The GUI thread's hooks that feed the consoles.
  void AdminGUIHooks(TGUIHooks& hooks);
  // The ring tables' player and waiting list changes to the consoles.
  void AdminRingHooks(TRingHooks& hooks);
  // The consoles viewing a tournament's players follow its changes.
  void AdminTourneyView(const std::string& name);
  // The consoles as the hooks of other threads see them (the log, the
  // settings, the GUI thread): null before MakeAdmin and after the shutdown
  // has taken them down.
  TAdminSessions* Admin() const { return FAdminLive.load(std::memory_order_acquire); }
  void OpenRingTables();
  void OpenApi(THttpHandlers& http);
  // The live tournaments over the packet builders (after the ring tables).
  void OpenLiveTournaments(const TServiceContext& context);
  // A recurring tournament's next start time into its stored settings.
  void StoreStartTime(const std::string& name, const std::string& startTime);
  void CloseRingTables();

  std::mutex FServerLock;
  // Installed as RunState() from step 2 on; the listeners see its running
  // flag and count their traffic into it. Outlives every part below.
  TRunState FRunState;
  std::unique_ptr<TLogData> FLog;
  std::unique_ptr<TSystemSettings> FSettings;    // installed as Settings() from step 4 on
  std::unique_ptr<TLanguageStrings> FLanguages;  // installed as LanguageStrings() from step 7 on
  std::unique_ptr<TRingGames> FRingGames;        // installed as RingGames() from step 7 on
  std::unique_ptr<TTournaments> FTournaments;    // installed as Tournaments() from step 7 on
  std::unique_ptr<TBlacklist> FBlacklist;        // installed as Blacklist() from step 7 on
  std::unique_ptr<TAccountsManager> FAccounts;   // in the context from step 7 on
  std::unique_ptr<TPlayerData> FPlayerData;      // in the context from step 7 on
  // The live ring tables and what joins them to the sessions, from step 10
  // on: the tables talk to the browsers through the builders (over the
  // sessions); the sessions and the builders ask about the games through
  // the directories (over the tables). Made in that order, taken down in
  // the reverse order with the directories first unhooked.
  THandCache FHandCache;  // the last 1000 hands of every table
  // With --table-speed: the tables' clock, and the context they get (the
  // service's own with that clock). Made with the tables.
  int FTableSpeed = 1;
  std::unique_ptr<TClock> FTableClock;
  TServiceContext FTableContext;
  std::unique_ptr<TTablePacketBuilders> FBuilders;
  std::unique_ptr<TRingTables> FRingTables;  // one live table per ring game
  std::unique_ptr<TTourneyResultsCache> FTourneyResults;  // the last 100 results
  std::unique_ptr<TLiveTournaments> FLiveTournaments;     // one per stored tournament
  std::unique_ptr<TRingTableDirectory> FRingTableDirectory;
  std::unique_ptr<TRingGameDirectory> FRingGameDirectory;
  std::unique_ptr<TTourneyGameDirectory> FTourneyDirectory;
  // The ring directories with the tournament tables' answers added: what
  // the builders and the sessions are given.
  std::unique_ptr<TTourneyTableDirectory> FTableDirectory;
  std::unique_ptr<TJoinedGameDirectory> FGameDirectory;
  // The operations the admin console and the API share, filled in when the
  // tables are made; and the HTTP API over them, gone before the tables.
  TOpsContext FOps;
  std::unique_ptr<TApi> FApi;
  int FDemoGames = 0;                            // made by --demo at this start
  int FDemoTournaments = 0;
  // The client files, images and sounds: filled while the game server runs.
  std::shared_ptr<TClientMedia> FMedia;
  // The player sessions: the listeners' player gateway, emptied by each start.
  std::shared_ptr<TPlayerSessions> FPlayers;
  // The lobby-list and logins threads: they run while the game server is up.
  std::unique_ptr<TLobbyLists> FLobbyLists;
  // Sends the players' mails on its own thread; stopped before the sessions go.
  std::unique_ptr<TMailer> FMailer;
  // The event callbacks: records are taken while the game server is up,
  // when the sender posts them and the timer adds the Timer event.
  std::unique_ptr<TCallbackManager> FCallbacks;
  std::unique_ptr<TCallbackThread> FCallbackThread;
  // The timer thread runs while the game server is up; the daily
  // maintenance it runs also runs at each start of the game server.
  std::unique_ptr<TTimerThread> FTimer;
  std::unique_ptr<TMaintenance> FMaintenance;
  std::unique_ptr<TTrafficMeter> FTraffic;  // the listeners' bytes, for the traffic line
  // From the end of the start routine to the shutdown: the GUI thread (the
  // status refresh), the admin timer that asks it for a refresh every 10 s,
  // and the control link that the refresh broadcasts on.
  std::unique_ptr<TControlLink> FControlLink;
  std::unique_ptr<TGUIThread> FGUI;
  TServerTimer FAdminTimer;
  std::unique_ptr<TListeners> FListeners;   // from step 10 to the shutdown
  // The admin consoles: the listeners' admin gateway, from step 10 to the
  // shutdown (after the listeners have stopped).
  std::shared_ptr<TAdminSessions> FAdmin;
  std::atomic<TAdminSessions*> FAdminLive{nullptr};
  TGenerator FGenerator;
  TServiceContext FContext;
  TManagerSettings FManager;
  std::string FConfigPath;
  TDateTime FServerStartTime;  // UTC, for the up-time
  TDateTime FMaintenanceDate;  // local date of the last daily maintenance (the timer's while it runs)
  bool FStarted = false;
  bool FShutDown = false;
};

}  // namespace q7
