#pragma once
// The player sessions' test world: the player fixture's folder, settings and
// log, an accounts manager over that folder, a manual clock, connections
// that record what is pushed to them, a lockout that blocks an address
// after three wrong passwords, and a blacklist of names, addresses and PCs.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "accounts/AccountsManager.h"
#include "accounts/PasswordHash.h"
#include "accounts/PlayerData.h"
#include "cards/Generator.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "player/PlayerSessions.h"
#include "support/FakeWsConnection.h"

namespace q7::test {

// The shared fake connection, read back as packets.
class TFakeConnection : public TFakeWsConnection {
 public:
  explicit TFakeConnection(std::string ip = "10.1.1.1") : TFakeWsConnection(std::move(ip)) {}

  // The pushed texts read back as packets, oldest first; taken out.
  std::vector<TPacket> Take() {
    std::vector<TPacket> out;
    for (const auto& text : TakeTexts()) out.push_back(JSONObjectParse(text));
    return out;
  }
};

class SessionFixture : public TPlayerFixture {
 protected:
  void SetUp() override {
    TPlayerFixture::SetUp();
    FClockInstall.emplace(FClock);
    FContext.Clock = &FClock;
    if (!IsGeneratorKeyed()) {
      const uint8_t key[32] = {7};
      SeedGeneratorWithKey(key);
    }
    FAccounts = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    ASSERT_EQ(FAccounts->LoadAccounts(FDataFolder, false), "");
    FContext.Accounts = FAccounts.get();
    FContext.House = &FAccounts->House();
    FPlayerData = std::make_unique<TPlayerData>(std::chrono::milliseconds(5));
    ASSERT_EQ(FPlayerData->OpenDB(FDataFolder), "");
    FContext.PlayerData = FPlayerData.get();
    TSessionConfig config;
    config.Guard.IsBlocked = [this](const std::string& ip) {
      std::lock_guard lock(FGuardLock);
      return FFailures[ip] >= 3;
    };
    config.Guard.AddFailure = [this](const std::string& ip) {
      std::lock_guard lock(FGuardLock);
      ++FFailures[ip];
    };
    config.Guard.IsBlacklisted = [this](const std::string& player, const std::string& ip,
                                        const std::string& pc) {
      std::lock_guard lock(FGuardLock);
      FBlacklistChecks.push_back(player + "|" + ip + "|" + pc);
      return FBanned.count(player) + FBanned.count(ip) + FBanned.count(pc) > 0;
    };
    FContext.SendMail = [this](const std::string& to, const std::string& subject,
                               const std::string& body, const TMailDone& done) {
      std::string error;
      {
        std::lock_guard lock(FGuardLock);
        if (FMailError.empty()) FMails.push_back({to, subject, body});
        error = FMailError;
        if (FDeferMail) return FPendingMail.push_back(done);
      }
      done(error);
    };
    FContext.QueueCallback = [this](const TPacket& record) {
      std::string text;
      for (size_t i = 0; i < record.Count(); ++i)
        text += (i ? "|" : "") + std::string(record.LineAt(i));
      std::lock_guard lock(FGuardLock);
      FCallbacks.push_back(text);
    };
    config.DebugInfo = [this](const std::string& admin, const std::string& info,
                              const std::string& session) {
      std::lock_guard lock(FGuardLock);
      FDebug.push_back(admin + "|" + info + "|" + session);
    };
    FSessions = std::make_unique<TPlayerSessions>(FContext, std::move(config));
  }
  void TearDown() override {
    FSessions.reset();
    if (FPlayerData) FPlayerData->Stop();
    if (FAccounts) FAccounts->Stop();
    FAccounts.reset();
    TPlayerFixture::TearDown();
  }

  // An account whose password is `password`, stored with `salt`.
  void AddAccount(const std::string& name, const std::string& password,
                  const std::string& salt = "0A1B2C3D") {
    TErrorText error;
    auto account = FAccounts->CreateAccount(name, error);
    ASSERT_TRUE(account) << error;
    account->SetPasswordHash(PasswordHashWithSalt(password, salt));
    account->SaveAccount();
  }
  // What the browser sends: SHA-256 of it is the stored hash's second part.
  static std::string Proof(const std::string& password, const std::string& salt) {
    return SHA256Hex(password + salt);
  }

  // A session opened on `conn` through the gateway; its packets so far dropped.
  std::string Open(const std::shared_ptr<TFakeConnection>& conn) {
    std::string id = FSessions->CreateSession(conn);
    EXPECT_NE(id, "");
    conn->SetSessionID(id);
    TPacket p;
    p.Add("Response", "Session").Add("Language", "0").Add("SitePassword", "");
    p.Add("PC", "pc-" + conn->ClientIP()).Add("Version", "7.30").Add("PNum", "1");
    EXPECT_TRUE(FSessions->ProcessPacket(id, p, conn));
    conn->Take();
    FPNum[id] = 1;
    return id;
  }
  // Sends one request with the next packet number.
  void Send(const std::string& id, const std::shared_ptr<TFakeConnection>& conn, TPacket p) {
    p.Add("ID", id).Add("PNum", ++FPNum[id]);
    FSessions->ProcessPacket(id, p, conn);
  }
  // A login with the proof of `password` for the salt the server names,
  // moving to `nextSalt`. Returns the answer packet "Login".
  TPacket Login(const std::string& id, const std::shared_ptr<TFakeConnection>& conn,
                const std::string& player, const std::string& password, const std::string& salt,
                const std::string& nextSalt) {
    TPacket p;
    p.Add("Response", "Login").Add("Player", player).Add("Hash", Proof(password, salt));
    p.Add("NextHash", PasswordHashWithSalt(password, nextSalt));
    Send(id, conn, p);
    for (auto& packet : conn->Take())
      if (packet.Value("Command") == "Login") return packet;
    return {};
  }
  std::string Salt(const std::string& id, const std::shared_ptr<TFakeConnection>& conn,
                   const std::string& player) {
    TPacket p;
    p.Add("Response", "LoginRequest").Add("Player", player);
    Send(id, conn, p);
    auto out = conn->Take();
    if (out.empty() || out[0].Value("Command") != "LoginSalt") return "";
    return out[0].Value("Salt");
  }

  TManualClock FClock;
  std::optional<TScopedClock> FClockInstall;
  std::unique_ptr<TAccountsManager> FAccounts;
  std::unique_ptr<TPlayerData> FPlayerData;
  std::unique_ptr<TPlayerSessions> FSessions;
  std::mutex FGuardLock;
  std::map<std::string, int> FFailures;
  // Players, addresses and PCs the blacklist refuses, and every check made
  // as "player|address|PC"; guarded by FGuardLock.
  std::set<std::string> FBanned;
  std::vector<std::string> FBlacklistChecks;
  std::map<std::string, int64_t> FPNum;
  struct TMail {
    std::string To, Subject, Body;
  };
  std::vector<TMail> FMails;  // guarded by FGuardLock
  // Callback records as "Event=Login|Player=...", guarded by FGuardLock.
  std::vector<std::string> FCallbacks;
  // Diagnostics as "admin|info|session", guarded by FGuardLock.
  std::vector<std::string> FDebug;
  std::string FMailError;   // what the mail hook answers ("" = sent)
  bool FDeferMail = false;  // true: the answers wait in FPendingMail
  // Guarded by FGuardLock.
  std::vector<TMailDone> FPendingMail;
};

}  // namespace q7::test
