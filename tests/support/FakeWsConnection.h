#pragma once
// A WebSocket connection without a socket, for the session tests and the
// benchmarks: it keeps the texts pushed to it (or, for a benchmark, only
// counts them), records how it was closed, and holds the tasks run after a
// delay until the test moves its clock and calls RunDue (or runs them at
// once). Header-only, so the benchmarks use it without the test library.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/WsConnection.h"
#include "platform/Clock.h"

namespace q7::test {

struct TFakeWsOptions {
  std::string IP = "10.0.0.1";
  std::string Proxy;
  // False: pushed texts are only counted (Bytes, Texts), never kept.
  bool KeepTexts = true;
  // True: RunAfter runs its task at once instead of holding it.
  bool TimersAtOnce = false;

  // A benchmark's connection: counts, keeps nothing.
  static TFakeWsOptions CountingOnly(bool timersAtOnce = false) {
    TFakeWsOptions options;
    options.KeepTexts = false;
    options.TimersAtOnce = timersAtOnce;
    return options;
  }
  static TFakeWsOptions From(std::string ip) {
    TFakeWsOptions options;
    options.IP = std::move(ip);
    return options;
  }
};

class TFakeWsConnection : public TWsConnection {
 public:
  explicit TFakeWsConnection(TFakeWsOptions options = {}) : FOptions(std::move(options)) {}
  explicit TFakeWsConnection(std::string ip)
      : TFakeWsConnection(TFakeWsOptions::From(std::move(ip))) {}

  // Kept texts: refused once closing or when the queue holds its limit.
  bool Push(std::string text) override {
    FBytes += text.size();
    ++FTexts;
    if (!FOptions.KeepTexts) return true;
    std::lock_guard lock(FLock);
    if (FClosing || FKept.size() >= kPlayerQueueLimit) return false;
    FKept.push_back(std::move(text));
    return true;
  }
  void ClearQueue() override {}
  void Finish(uint16_t code) override {
    std::lock_guard lock(FLock);
    FClosing = true;
    FCloseCode = code;
  }
  void Close() override { Finish(0); }
  void RunAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
    if (FOptions.TimersAtOnce) return task();
    std::lock_guard lock(FLock);
    FTimers.push_back({Clock().TickCount() + static_cast<uint32_t>(delay.count()), std::move(task)});
  }
  bool Closing() const override {
    std::lock_guard lock(FLock);
    return FClosing;
  }
  const std::string& ClientIP() const override { return FOptions.IP; }
  const std::string& ProxyIP() const override { return FOptions.Proxy; }
  const std::string& PeerIP() const override { return FOptions.IP; }
  uint16_t LocalPort() const override { return 0; }
  bool Secure() const override { return false; }
  std::string SessionID() const override {
    std::lock_guard lock(FLock);
    return FSessionID;
  }
  void SetSessionID(const std::string& id) override {
    std::lock_guard lock(FLock);
    FSessionID = id;
  }
  uint32_t LastSendTick() const override { return 0; }
  uint64_t FramesOut() const override { return 0; }

  // Runs the held tasks due by the clock's tick, in the order they fall due.
  void RunDue() {
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(FLock);
        const uint32_t now = Clock().TickCount();
        auto due = FTimers.end();
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it) {
          if (static_cast<int32_t>(it->first - now) > 0) continue;
          if (due == FTimers.end() || static_cast<int32_t>(it->first - due->first) < 0) due = it;
        }
        if (due == FTimers.end()) return;
        task = std::move(due->second);
        FTimers.erase(due);
      }
      task();
    }
  }
  size_t TimersPending() const {
    std::lock_guard lock(FLock);
    return FTimers.size();
  }
  // The kept texts, oldest first; taken out.
  std::vector<std::string> TakeTexts() {
    std::lock_guard lock(FLock);
    return std::exchange(FKept, {});
  }
  size_t Pending() const {
    std::lock_guard lock(FLock);
    return FKept.size();
  }
  uint16_t CloseCode() const {
    std::lock_guard lock(FLock);
    return FCloseCode;
  }
  // Everything pushed, kept or not.
  size_t Bytes() const { return FBytes.load(); }
  size_t Texts() const { return FTexts.load(); }

 private:
  const TFakeWsOptions FOptions;
  std::atomic<size_t> FBytes{0};
  std::atomic<size_t> FTexts{0};
  mutable std::mutex FLock;
  std::vector<std::string> FKept;   // guarded by FLock
  bool FClosing = false;            // guarded by FLock
  uint16_t FCloseCode = 0;          // guarded by FLock
  std::string FSessionID;           // guarded by FLock
  std::vector<std::pair<uint32_t, std::function<void()>>> FTimers;  // guarded by FLock
};

}  // namespace q7::test
