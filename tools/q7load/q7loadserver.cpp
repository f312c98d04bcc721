// The network layer alone for load runs: the real listeners with their
// defaults, and a minimal session layer (numbered sessions; a packet whose
// Response is "Echo" is answered with {"Command":"Echo"} through the
// connection's queue). Prints its ports and pid, runs until SIGINT/SIGTERM.
//
//   q7loadserver [--ws-port N] [--http-port N] [--threads N]
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "net/Listeners.h"
#include "net/NetSettings.h"
#include "platform/ProcessFigures.h"

namespace {

using namespace q7;

// Maps hex session IDs to connections under one mutex; every override takes FLock, so the
// listeners' I/O threads may call them at the same time.
class TEchoSessions : public TPlayerGateway {
 public:
  std::string CreateSession(const TWsConnectionPtr& conn) override {
    std::lock_guard<std::mutex> guard(FLock);
    char id[16];
    // IDs count from "00000001"; the pre-increment means no session gets zero.
    std::snprintf(id, sizeof(id), "%08X", ++FNext);
    FSessions[id] = conn;
    return id;
  }
  bool RecordReconnection(const std::string& id, const TWsConnectionPtr&) override {
    std::lock_guard<std::mutex> guard(FLock);
    // A reconnection is accepted only while the ID is still in the map; the stored connection is
    // not replaced.
    return FSessions.count(id) > 0;
  }
  bool ProcessPacket(const std::string& id, const TPacket& packet,
                     const TWsConnectionPtr& conn) override {
    {
      std::lock_guard<std::mutex> guard(FLock);
      // An unknown ID returns false; the lock is released before Push so pushing never holds
      // FLock.
      if (!FSessions.count(id)) return false;
    }
    // Any other Response is accepted and left unanswered.
    if (packet.Value("Response") == "Echo") conn->Push(R"({"Command":"Echo"})");
    return true;
  }
  void Disconnected(const std::string& id, const TWsConnectionPtr&) override {
    std::lock_guard<std::mutex> guard(FLock);
    FSessions.erase(id);
  }

 private:
  std::mutex FLock;
  unsigned FNext = 0;
  // Weak pointers, so the map does not keep a closed connection alive.
  std::map<std::string, std::weak_ptr<TWsConnection>> FSessions;
};

}  // namespace

int main(int argc, char** argv) {
  std::string wsPort = "8080";
  std::string httpPort = "0";
  int threads = 2;
  // Options come as name/value pairs; a trailing name without a value is silently ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    if (name == "--ws-port")
      wsPort = argv[i + 1];
    else if (name == "--http-port")
      httpPort = argv[i + 1];
    else if (name == "--threads")
      threads = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: q7loadserver [--ws-port N] [--http-port N] [--threads N]\n");
      return 2;
    }
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Blocked before the listeners start their threads, which inherit the mask, so sigwait below is
  // what receives SIGINT and SIGTERM.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  RaiseFileLimit();

  TServerRun state;
  state.SetRunning(true);
  TListenerConfig config;
  config.RunState = &state;
  // MaxSessions is raised so that large connection counts are not refused; every other key falls
  // back to the default.
  config.Settings = [wsPort, httpPort](std::string_view key) {
    if (key == "WSPort") return wsPort;
    if (key == "HTTPPort") return httpPort;
    if (key == "MaxSessions") return std::string("1000000");
    return DefaultNetSetting(key);
  };
  config.Players = std::make_shared<TEchoSessions>();
  config.IoThreads = threads;
  TListeners listeners;
  std::string error = listeners.Start(std::move(config));
  if (!error.empty()) {
    std::fprintf(stderr, "q7loadserver: %s\n", error.c_str());
    return 1;
  }
  // Prints the ports the listeners actually report.
  std::printf("WS port %u\nHTTP port %u\npid %d\n", listeners.Port(skWS), listeners.Port(skHTTP),
              static_cast<int>(getpid()));
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  listeners.Stop();
  return 0;
}
