#pragma once
// The part of the run state every layer may see, down to the listeners:
// whether the game server is up, and the bytes every listener received and
// sent. The service's run state (settings/RunState.h) is one; the
// listeners keep a reference to it. Any thread: every value is an atomic,
// so the listeners count every block without waiting on a lock.
#include <atomic>
#include <cstdint>

namespace q7 {

class TServerRun {
 public:
  TServerRun() = default;
  TServerRun(const TServerRun&) = delete;
  TServerRun& operator=(const TServerRun&) = delete;

  // The game server is online: logins and games are served, and so are
  // player HTTP requests and player WebSocket handshakes.
  bool Running() const { return FRunning.load(); }
  void SetRunning(bool value) { FRunning = value; }

  // Traffic: every received or sent block adds its size; Take* returns the
  // total since the last take and starts again from 0.
  void AddBytesIn(uint64_t bytes) { FBytesIn += bytes; }
  void AddBytesOut(uint64_t bytes) { FBytesOut += bytes; }
  uint64_t BytesIn() const { return FBytesIn.load(); }
  uint64_t BytesOut() const { return FBytesOut.load(); }
  uint64_t TakeBytesIn() { return FBytesIn.exchange(0); }
  uint64_t TakeBytesOut() { return FBytesOut.exchange(0); }
  void ResetTraffic() {
    FBytesIn = 0;
    FBytesOut = 0;
  }

 private:
  std::atomic<bool> FRunning{false};
  std::atomic<uint64_t> FBytesIn{0};
  std::atomic<uint64_t> FBytesOut{0};
};

}  // namespace q7
