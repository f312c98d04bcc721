#pragma once
// The fixture of end-to-end tests that run one real server: made on free
// HTTP and WebSocket ports, started with its game server up and the given
// settings, and stopped with SIGTERM when the test ends, which it must
// survive with exit code 0.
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
    FWsPort = FreePort();
    FServer = std::make_unique<TServerProcess>("HTTPPort=" + std::to_string(FreePort()) +
                                               "\nWSPort=" + std::to_string(FWsPort) + "\n");
    return *FServer;
  }
  // Starts it (made first when needed) with AutoStart on and `settings`
  // ("Key=Value", applied in order) and waits until it runs.
  void Launch(const std::vector<std::string>& settings) {
    if (!FServer) MakeServer();
    std::vector<std::string> args{"--setting", "AutoStart=Yes"};
    for (const auto& setting : settings) args.insert(args.end(), {"--setting", setting});
    ASSERT_TRUE(FServer->Start(args));
    ASSERT_TRUE(FServer->WaitRunning()) << FServer->Stderr();
  }
  void TearDown() override {
    if (!FServer) return;
    FServer->Signal(SIGTERM);
    EXPECT_EQ(FServer->WaitExit(), 0) << FServer->Stderr();
  }

  std::unique_ptr<TServerProcess> FServer;
  uint16_t FWsPort = 0;
};

}  // namespace q7::test
