#pragma once
// The real listeners in-process on port 0 with a test configuration: settings
// from a map over the stored defaults, short pauses, a player gateway that
// keeps simple sessions, and a log in a temporary folder whose lines the
// tests read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/EventLog.h"
#include "core/Log.h"
#include "net/ConnectData.h"
#include "net/Listeners.h"
#include "net/NetSettings.h"
#include "platform/Clock.h"
#include "support/TempDir.h"
#include "support/WebSocketClient.h"

namespace q7::test {

using namespace std::chrono_literals;

// Sessions numbered "S1", "S2", ...; packets with Response "Echo" are
// answered with {"Command":"Echo","Size":<packet bytes>} through the
// connection's queue; "Throw" throws; "Reconnect" binds the connection.
class TTestPlayers : public TPlayerGateway {
 public:
  std::string CreateSession(const TWsConnectionPtr& conn) override {
    std::lock_guard<std::mutex> guard(FLock);
    if (static_cast<int>(FSessions.size()) >= MaxSessions) return {};
    std::string id = "S" + std::to_string(++FNext);
    FSessions[id] = conn;
    FChanged.notify_all();
    return id;
  }
  bool RecordReconnection(const std::string& id, const TWsConnectionPtr& conn) override {
    std::lock_guard<std::mutex> guard(FLock);
    auto found = FSessions.find(id);
    if (found == FSessions.end()) return false;
    FPending[id] = conn;
    return true;
  }
  bool ProcessPacket(const std::string& id, const TPacket& packet,
                     const TWsConnectionPtr& conn) override {
    std::string response = packet.Value("Response");
    {
      std::lock_guard<std::mutex> guard(FLock);
      if (!FSessions.count(id)) return false;
      FPackets.push_back(id + ":" + response);
      FPacketSizes.push_back(packet.Value("Text").size());
      FChanged.notify_all();
    }
    if (response == "Throw") throw std::runtime_error("boom");
    if (response == "Echo") {
      conn->Push(R"({"Command":"Echo","Size":)" + std::to_string(packet.Value("Text").size()) +
                 "}");
    }
    if (response == "Reconnect") {
      std::lock_guard<std::mutex> guard(FLock);
      FSessions[id] = conn;
      conn->SetSessionID(id);
    }
    return true;
  }
  void Disconnected(const std::string& id, const TWsConnectionPtr&) override {
    std::lock_guard<std::mutex> guard(FLock);
    FDisconnects.push_back(id);
    FChanged.notify_all();
  }

  // Waits until `condition` (called under the lock) holds.
  template <class F>
  bool WaitUntil(F condition, std::chrono::milliseconds timeout = 5s) {
    std::unique_lock<std::mutex> guard(FLock);
    return FChanged.wait_for(guard, timeout, [&] { return condition(); });
  }
  std::vector<std::string> Packets() {
    std::lock_guard<std::mutex> guard(FLock);
    return FPackets;
  }
  TWsConnectionPtr Connection(const std::string& id) {
    std::lock_guard<std::mutex> guard(FLock);
    auto found = FSessions.find(id);
    return found == FSessions.end() ? nullptr : found->second;
  }
  void Forget(const std::string& id) {
    std::lock_guard<std::mutex> guard(FLock);
    FSessions.erase(id);
  }

  int MaxSessions = 500;
  std::mutex FLock;
  std::condition_variable FChanged;
  int FNext = 0;
  std::map<std::string, TWsConnectionPtr> FSessions;
  std::map<std::string, TWsConnectionPtr> FPending;
  std::vector<std::string> FPackets;
  std::vector<size_t> FPacketSizes;
  std::vector<std::string> FDisconnects;
};

// Installs a manual clock for one scope.
class TClockScope {
 public:
  explicit TClockScope(TClock* clock) { SetClock(clock); }
  ~TClockScope() { SetClock(nullptr); }
};

class NetTest : public ::testing::Test {
 protected:
  NetTest() {
    FLog = std::make_unique<TLogData>(FDir.File("Logs"));
    SetLog(FLog.get());
    for (const char* port : {"HTTPPort", "WSPort", "HTTPSPort", "WSSPort"}) Set(port, "0");
    FState.SetRunning(true);
    FTimings.ClosePause = 10ms;
    FTimings.FirstLineWait = 5s;
    FTimings.HandshakeTimeout = 5s;
    FTimings.PingInterval = 0ms;
    FTimings.SweepInterval = 0ms;
  }
  ~NetTest() override {
    FListeners.reset();
    SetLog(nullptr);
  }

  void Set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(FSettingsLock);
    FSettings[key] = value;
  }
  std::string Setting(std::string_view key) {
    std::lock_guard<std::mutex> guard(FSettingsLock);
    auto found = FSettings.find(std::string(key));
    return found != FSettings.end() ? found->second : DefaultNetSetting(key);
  }

  // Starts the listeners; the start errors come back.
  std::string Start() {
    TListenerConfig config;
    config.Settings = [this](std::string_view key) { return Setting(key); };
    config.Language = Language;
    config.RunState = &FState;
    config.Http = Http;
    config.Players = FPlayers;
    config.Admin = Admin;
    config.Timings = FTimings;
    FListeners = std::make_unique<TListeners>();
    return FListeners->Start(std::move(config));
  }

  uint16_t Port(TServerKind kind) { return FListeners->Port(kind); }

  // An open WebSocket after a good handshake.
  std::unique_ptr<TWebSocketClient> OpenWs(const TWsHandshake& options = {}, bool tls = false) {
    auto client = std::make_unique<TWebSocketClient>();
    EXPECT_TRUE(client->Connect("127.0.0.1", Port(tls ? skWSS : skWS), tls));
    EXPECT_TRUE(client->Handshake(options)) << client->AnswerHead();
    return client;
  }
  // An open WebSocket with a session; its ID comes back.
  std::string OpenSession(TWebSocketClient& client) {
    size_t before = FPlayers->Packets().size();
    EXPECT_TRUE(client.SendText(R"({"Response":"Session","PNum":1})"));
    EXPECT_TRUE(FPlayers->WaitUntil([&] { return FPlayers->FPackets.size() > before; }));
    std::string last = FPlayers->Packets().back();
    return last.substr(0, last.find(':'));
  }

  // For effects that happen on the I/O threads without telling anyone:
  // checks every 5 ms until `condition` holds or `timeout` passes.
  static bool Eventually(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout = 5s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  std::string Events() { return FLog->GetAllEvents(); }
  std::string Errors() { return FLog->GetAllErrors(); }

  TTempDir FDir;
  std::unique_ptr<TLogData> FLog;
  std::mutex FSettingsLock;
  std::map<std::string, std::string> FSettings;
  TServerRun FState;
  TNetTimings FTimings;
  TLanguageLookup Language;
  THttpHandlers Http;
  std::shared_ptr<TTestPlayers> FPlayers = std::make_shared<TTestPlayers>();
  std::shared_ptr<TAdminGateway> Admin;
  std::unique_ptr<TListeners> FListeners;
};

}  // namespace q7::test
