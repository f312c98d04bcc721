#pragma once
// The API's front door over the operations fixture: the API switched on
// with the password "secret", its own lockout (three wrong passwords), and
// requests built from "name=value" pairs as the listener would pass them.
#include <initializer_list>
#include <string>
#include <utility>

#include "integration/api/Api.h"
#include "operations/OpsFixture.h"
#include "protection/Blacklist.h"
#include "protection/InvalidLogins.h"
#include "settings/SettingChange.h"

namespace q7::test {

class ApiFixture : public OpsFixture {
 protected:
  void SetUp() override {
    OpsFixture::SetUp();
    Set(vtEnableAPI, "Yes");
    Set(vtAPIHash, SaltedPasswordHash("secret"));
    TApiServices services;
    services.Ops = FOps;
    services.Settings = FSettings.get();
    services.DataFolder = FDataFolder;
    FBlacklist = std::make_unique<TBlacklist>(FDataFolder);
    ASSERT_EQ(FBlacklist->Load(), "");
    services.Blacklist = FBlacklist.get();
    FApi = std::make_unique<TApi>(std::move(services), &FLockout);
  }

  using TParams = std::initializer_list<std::pair<std::string, std::string>>;
  static TPacket Params(TParams params) {
    TPacket p;
    for (const auto& [name, value] : params) p.Add(name, value);
    return p;
  }
  // A request from `ip` with the right password unless the params give one.
  TApiReply Call(TParams params, const std::string& ip = "10.1.1.1") {
    TPacket p = Params(params);
    if (!p.Has("Password")) p.Add("Password", "secret");
    return FApi->ProcessAPI(p, ip, "");
  }
  std::string Text(TParams params, const std::string& ip = "10.1.1.1") {
    return Call(params, ip).Text;
  }

  TInvalidLogins FLockout{[] { return 3; }};
  std::unique_ptr<TBlacklist> FBlacklist;
  std::unique_ptr<TApi> FApi;
};

}  // namespace q7::test
