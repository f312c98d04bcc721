#pragma once
// TRunState: the server's changing run-time state that is not a setting:
// the running flag and the traffic counters (TServerRun, which the
// listeners see), the start time, status figures, identifier counters, the
// image and sound identities, and the public address values of the site
// listing. The service owns one and installs it for the lower layers'
// helpers (RunState()); tests install their own with TScopedRunState.
//
// Every accessor may be called from any thread. Numbers are atomics; texts
// and the identifier counters share one reader/writer lock, FLock, a leaf:
// nothing else is called while it is held.
#include <atomic>
#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/Mutex.h"
#include "core/ServerRun.h"
#include "platform/ScopedInstall.h"

namespace q7 {

class TRunState : public TServerRun {
 public:
  TRunState() = default;

  // UTC time the game server last came online.
  TDateTime ServerStartTime() const;
  void SetServerStartTime(const TDateTime& value);

  // The data folder, ending in "/".
  std::string DataFolder() const;
  void SetDataFolder(const std::string& value);

  // Identifiers: each call takes the next counter value. "A-" + 8 upper-case
  // hex digits (A-00000001 first); the others 8 hex digits.
  std::string NextAdminID();
  std::string NextBlackListKey();
  std::string NextSessionID();
  // The next NextSessionID is 00000001 again (whenever the server goes online).
  void ResetSessionID();

  // Status figures, refreshed by the status routine.
  double CPUPercent() const { return FCPUPercent.load(); }
  void SetCPUPercent(double value) { FCPUPercent = value; }
  int32_t FilledSeats() const { return FFilledSeats.load(); }
  void SetFilledSeats(int32_t value) { FFilledSeats = value; }
  int32_t Logins() const { return FLogins.load(); }
  void SetLogins(int32_t value) { FLogins = value; }
  int32_t Threads() const { return FThreads.load(); }
  void SetThreads(int32_t value) { FThreads = value; }
  int32_t RunningRing() const { return FRunningRing.load(); }
  void SetRunningRing(int32_t value) { FRunningRing = value; }
  int32_t RunningTrny() const { return FRunningTrny.load(); }
  void SetRunningTrny(int32_t value) { FRunningTrny = value; }
  // Bytes of memory in use (64-bit: a server may pass 4 GiB).
  uint64_t Memory() const { return FMemory.load(); }
  void SetMemory(uint64_t value) { FMemory = value; }
  int64_t UpSeconds() const { return FUpSeconds.load(); }
  void SetUpSeconds(int64_t value) { FUpSeconds = value; }
  std::string UpTime() const;
  void SetUpTime(const std::string& value);

  // Client media identities (set when the client files load).
  int32_t AvatarCount() const { return FAvatarCount.load(); }
  void SetAvatarCount(int32_t value) { FAvatarCount = value; }
  uint32_t AudioCheckSum() const { return FAudioCheckSum.load(); }
  void SetAudioCheckSum(uint32_t value) { FAudioCheckSum = value; }
  uint32_t ImageCheckSum() const { return FImageCheckSum.load(); }
  void SetImageCheckSum(uint32_t value) { FImageCheckSum = value; }
  std::string TableID() const;
  void SetTableID(const std::string& value);
  std::string TableFinalID() const;
  void SetTableFinalID(const std::string& value);

  // Site listing state.
  uint32_t LastRefresh() const { return FLastRefresh.load(); }
  void SetLastRefresh(uint32_t value) { FLastRefresh = value; }
  bool Listed() const { return FListed.load(); }
  void SetListed(bool value) { FListed = value; }

  // The public address values of the listing (PublicAddress.h computes them).
  std::string URLDec() const;
  std::string URLEnc() const;
  std::string URLSalt() const;
  std::string URLCRC() const;
  void SetURLValues(const std::string& dec, const std::string& enc, const std::string& salt,
                    const std::string& crc);

  // FontFamily for language 0, FontFamily1 .. FontFamily5 for 1..5; blank
  // (or another language) falls back to FontFamily.
  std::string FontFamily(int language) const;

 private:
  std::atomic<double> FCPUPercent{0};
  std::atomic<int32_t> FFilledSeats{0};
  std::atomic<int32_t> FLogins{0};
  std::atomic<int32_t> FThreads{0};
  std::atomic<int32_t> FRunningRing{0};
  std::atomic<int32_t> FRunningTrny{0};
  std::atomic<uint64_t> FMemory{0};
  std::atomic<int64_t> FUpSeconds{0};
  std::atomic<int32_t> FAvatarCount{64};
  std::atomic<uint32_t> FAudioCheckSum{0};
  std::atomic<uint32_t> FImageCheckSum{0};
  std::atomic<uint32_t> FLastRefresh{0};
  std::atomic<bool> FListed{false};

  mutable TSharedMutex FLock;
  TDateTime FServerStartTime GUARDED_BY(FLock);
  std::string FDataFolder GUARDED_BY(FLock);
  std::string FUpTime GUARDED_BY(FLock);
  std::string FTableID GUARDED_BY(FLock);
  std::string FTableFinalID GUARDED_BY(FLock);
  std::string FURLDec GUARDED_BY(FLock);
  std::string FURLEnc GUARDED_BY(FLock);
  std::string FURLSalt GUARDED_BY(FLock);
  std::string FURLCRC GUARDED_BY(FLock);
  uint32_t FNextAdminID GUARDED_BY(FLock) = 0;
  uint32_t FNextBlacklistKey GUARDED_BY(FLock) = 0;
  uint32_t FNextSessionID GUARDED_BY(FLock) = 0;
};

// The installed run state, else a default one (tools and tests that
// install none). Any thread.
TRunState& RunState();
// The service installs its own at start; nullptr puts the default back.
void SetRunState(TRunState* state);
using TScopedRunState = TScopedInstall<TRunState, SetRunState>;

}  // namespace q7
