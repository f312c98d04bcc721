// quillon7ctl: the control panel in a terminal. It connects to the control
// link of a running server (the socket "Quillon7Pipe" in its data folder,
// owner-only: run it as the user the server runs as) and
//   status   prints the server's state once,
//   watch    prints every status record as the server pushes it (every 10 s),
//   debug    asks for the diagnostic report and prints it.
// The data folder is found as the server finds it: --data DIR, else the
// config file's DataFolder (--config FILE, $QUILLON7_CONFIG, the default
// path), else the default folder; --socket PATH names the socket itself.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/DateTime.h"
#include "core/Json.h"
#include "panel/ControlLink.h"
#include "platform/ConfigFile.h"
#include "platform/LocalSocket.h"
#include "platform/Paths.h"

namespace {

constexpr int kStatusWaitMs = 15000;  // a refresh comes every 10 s
constexpr int kDebugWaitMs = 15000;

int Usage() {
  std::fprintf(stderr,
               "Usage: quillon7ctl [--data DIR | --config FILE | --socket PATH] status|watch|debug\n"
               "  status   the server's state\n"
               "  watch    the state at every refresh, until interrupted\n"
               "  debug    the server's diagnostic report\n");
  return 2;
}

std::string SocketPath(const std::string& socket, const std::string& data,
                       const std::string& configPath) {
  if (!socket.empty()) return socket;
  if (!data.empty()) return q7::ControlSocketPath(data);
  q7::TConfigFile config;
  const std::string path = configPath.empty() ? q7::DefaultConfigPath() : configPath;
  std::string folder;
  if (config.Load(path).empty()) folder = config.GetOr("DataFolder", "");
  if (folder.empty()) folder = q7::DefaultDataFolder();
  return q7::ControlSocketPath(folder);
}

// Reads one line (without its end) within `waitMs`; false at the end of the
// stream, on an error or when the time ran out (waitMs < 0: no limit).
bool ReadLine(int fd, std::string& buffer, std::string& line, int waitMs) {
  for (;;) {
    const size_t end = buffer.find('\n');
    if (end != std::string::npos) {
      line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      return true;
    }
    pollfd in{fd, POLLIN, 0};
    if (::poll(&in, 1, waitMs) <= 0) return false;
    char chunk[65536];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

void PrintStatus(const q7::TPacket& status) {
  const std::string upTime = status.Value("UpTime");
  std::printf("Running: %s\nUp time: %s\nMemory: %s kb\nThreads: %s\nCPU: %s%%\n",
              status.Value("Running").c_str(), upTime.empty() ? "-" : upTime.c_str(),
              status.Value("Memory").c_str(), status.Value("Threads").c_str(),
              status.Value("CPU").c_str());
}

void PrintStatusLine(const q7::TPacket& status) {
  const std::string upTime = status.Value("UpTime");
  std::printf("%s  Running: %s  Up: %s  Memory: %s kb  Threads: %s  CPU: %s%%\n",
              q7::DateTimeToText(19, q7::LocalNow()).c_str(), status.Value("Running").c_str(),
              upTime.empty() ? "-" : upTime.c_str(), status.Value("Memory").c_str(),
              status.Value("Threads").c_str(), status.Value("CPU").c_str());
  std::fflush(stdout);
}

// The report's lines end in CR LF; a terminal wants LF.
void PrintReport(const std::string& report) {
  std::string text;
  text.reserve(report.size());
  for (char c : report)
    if (c != '\r') text += c;
  std::fputs(text.c_str(), stdout);
  if (!text.empty() && text.back() != '\n') std::fputc('\n', stdout);
}

int Run(int fd, const std::string& command) {
  std::string buffer, line;
  if (command == "debug") {
    const std::string request = "{\"Command\":\"Debug\"}\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
      std::fprintf(stderr, "quillon7ctl: the server closed the link\n");
      return 1;
    }
    while (ReadLine(fd, buffer, line, kDebugWaitMs)) {
      const q7::TPacket answer = q7::JSONObjectParse(line);
      if (answer.Value("Command") != "Debug") continue;
      PrintReport(answer.Value("Report"));
      return 0;
    }
    std::fprintf(stderr, "quillon7ctl: no diagnostic report came\n");
    return 1;
  }
  const bool watch = command == "watch";
  while (ReadLine(fd, buffer, line, watch ? -1 : kStatusWaitMs)) {
    const q7::TPacket status = q7::JSONObjectParse(line);
    if (status.Value("Command") != "Status") continue;
    if (!watch) {
      PrintStatus(status);
      return 0;
    }
    PrintStatusLine(status);
  }
  if (watch) {
    std::fprintf(stderr, "quillon7ctl: the server closed the link\n");
    return 1;
  }
  std::fprintf(stderr, "quillon7ctl: no status came from the server\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string socket, data, config, command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--socket" || arg == "--data" || arg == "--config") && i + 1 < argc) {
      (arg == "--socket" ? socket : arg == "--data" ? data : config) = argv[++i];
    } else if (arg == "status" || arg == "watch" || arg == "debug") {
      if (!command.empty()) return Usage();
      command = arg;
    } else {
      return Usage();
    }
  }
  if (command.empty()) return Usage();
  const std::string path = SocketPath(socket, data, config);
  std::string error;
  q7::TFileHandle link = q7::ConnectLocal(path, error);
  if (!link.Valid()) {
    std::fprintf(stderr, "quillon7ctl: cannot reach the server: %s\n", error.c_str());
    return 1;
  }
  return Run(link.Get(), command);
}
