#include "service/Service.h"

#include <cstdio>
#include <exception>

#include "core/EventLog.h"
#include "core/Log.h"
#include "core/Version.h"
#include "platform/ConfigFile.h"
#include "platform/Paths.h"
#include "platform/ProcessFigures.h"
#include "platform/StackTrace.h"
#include "platform/ThreadName.h"

namespace q7 {
namespace {

// The console shows every error line the log keeps (repeats are suppressed
// there too), so an operator running in the foreground sees problems at once.
void EchoToConsole(TLogList list, const std::string& line) {
  if (list != llError) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

TService::TService() = default;

TService::~TService() { Shutdown(); }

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
  FRunning = false;
  FMaintenanceDate = LocalNow();

  // 3. The log; from here on every failure goes to the error log.
  FLog = std::make_unique<TLogData>(FManager.DataFolder + "Logs");
  FLog->SetNotifier(EchoToConsole);
  SetLog(FLog.get());
  FStarted = true;
  for (const auto& warning : config.Warnings()) {
    AddError("Config file " + FConfigPath + ", " + warning);
  }
  // The server runs without the write-back (ProgramPath, DataFolder).
  if (!configError.empty()) AddError(configError);

  // 13. Up.
  AddEvent("System", std::string("Quillon 7 version ") + kVersionText + " started, data folder " +
                         FManager.DataFolder);
  return {};
}

void TService::Shutdown() {
  if (!FStarted || FShutDown) return;
  FShutDown = true;
  // 1. The game server goes down with every game closed.
  if (Running()) {
    std::string message = StopServer(true);
    if (!message.empty()) AddError("Shutdown: " + message);
  }
  AddEvent("System", "Quillon 7 stopped");
  // 6. The log goes last; it flushes and closes its files.
  SetLog(nullptr);
  FLog.reset();
}

std::string TService::StartServer() {
  std::lock_guard<std::mutex> guard(FServerLock);
  return StartServerLocked();
}

std::string TService::StopServer(bool force) {
  std::lock_guard<std::mutex> guard(FServerLock);
  return StopServerLocked(force);
}

std::string TService::StartServerLocked() {
  if (Running()) return "Server already running";
  std::string message;

  // 8. Online.
  FServerStartTime = UTCNow();
  FRunning = true;

  // 9. Old files go.
  ExpireFiles();

  // 10.
  AddEvent("System", "Game server started");
  return message;
}

std::string TService::StopServerLocked(bool force) {
  (void)force;  // games with seated players refuse a stop without it
  if (!Running()) return "Server not running";
  std::string message;
  try {
    // 5.
    FRunning = false;
    // 9.
    AddEvent("System", "Game server stopped");
  } catch (const std::exception& e) {
    AddError(std::string("Stop Server error: ") + e.what());
    AddError(std::string("StopServer stack trace ") + kVersionText + ": " +
             JoinLines(StackTraceText()));
    message = "Error stopping server. See Error Log.";
  }
  // 11.
  if (FLog) FLog->CloseLogFiles();
  return message;
}

void TService::ExpireFiles() {
  if (!FLog) return;
  FLog->DeleteExpiredLogs();
  FLog->DeleteExpiredCallbacks();
  FLog->DeleteExpiredChat();
}

}  // namespace q7
