// The metrics route of the real quillon7: off by default, on at the admin
// path + "/metrics" for this machine.
#include <gtest/gtest.h>

#include <string>

#include "support/ClientSocket.h"
#include "support/ServerProcess.h"

namespace q7::test {
namespace {

THttpReply Get(const TServerProcess& server, const std::string& path) {
  return HttpExchange("127.0.0.1", server.ListeningPort("HTTP"),
                      "GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
}

TEST(Metrics, OffByDefault) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  EXPECT_EQ(Get(server, "/admin/metrics").Status, 404);
}

TEST(Metrics, ServedAtTheAdminPath) {
  TServerProcess server("HTTPPort=0\nWSPort=0\nAdminPath=office\n");
  ASSERT_TRUE(server.Start({"--setting", "AutoStart=Yes", "--setting", "SiteName=Metrics",
                            "--setting", "EnableMetrics=Yes"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  // The figures come from the status record, which the GUI thread
  // refreshes a moment after the game server has started.
  THttpReply reply;
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    reply = Get(server, "/office/metrics");
    return reply.Status != 200 ||
           reply.Body.find("\nquillon7_game_server_running 1\n") != std::string::npos;
  })) << reply.Body;
  ASSERT_EQ(reply.Status, 200) << reply.Body;
  EXPECT_EQ(reply.Header("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
  EXPECT_NE(reply.Body.find("\nquillon7_received_bytes_total "), std::string::npos);
}

}  // namespace
}  // namespace q7::test
