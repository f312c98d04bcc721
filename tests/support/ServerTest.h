#pragma once
// The fixture of end-to-end tests that run one real server: it binds HTTP and
// WebSocket ports of its own choosing (port 0, read back once it runs), is
// started with its game server up and the given settings, and stopped with
// SIGTERM when the test ends, which it must survive with exit code 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ServerProcess.h"
#include "support/TestBrowser.h"

namespace q7::test {

class TServerTest : public ::testing::Test {
 protected:
  // The server, not started yet, so that its data folder may be filled first.
  TServerProcess& MakeServer() {
    FServer = std::make_unique<TServerProcess>("HTTPPort=0\nWSPort=0\n");
    return *FServer;
  }
  // Starts it (made first when needed) with AutoStart on and `settings`
  // ("Key=Value", applied in order), then `extraArgs` (such as "--demo"),
  // and waits until it runs.
  void Launch(const std::vector<std::string>& settings,
              const std::vector<std::string>& extraArgs = {}) {
    if (!FServer) MakeServer();
    std::vector<std::string> args{"--setting", "AutoStart=Yes"};
    for (const auto& setting : settings) args.insert(args.end(), {"--setting", setting});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    ASSERT_TRUE(FServer->Start(args));
    ASSERT_TRUE(FServer->WaitRunning()) << FServer->Stderr();
    FWsPort = FServer->ListeningPort("WS");
    ASSERT_NE(FWsPort, 0) << FServer->Stdout();
  }
  void TearDown() override {
    if (!FServer) return;
    FServer->Signal(SIGTERM);
    EXPECT_EQ(FServer->WaitExit(), 0) << FServer->Stderr();
  }

  std::unique_ptr<TServerProcess> FServer;
  uint16_t FWsPort = 0;  // known once Launch returns
};

}  // namespace q7::test
