// quillon7: parses the command line and runs the service in the foreground
// until SIGTERM or SIGINT; the shutdown routine runs once and the process
// exits 0. The start routine in service/Service.cpp knows the order of
// everything else.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "core/Version.h"
#include "service/AdminPassword.h"
#include "service/CommandLine.h"
#include "service/Service.h"

namespace {

int Fail(const std::string& text) {
  std::fprintf(stderr, "quillon7: %s\n", text.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  q7::TCommandLine commandLine;
  std::string error = q7::ParseCommandLine(argc, argv, commandLine);
  if (!error.empty()) return Fail(error);
  if (commandLine.ShowHelp) {
    std::fputs(q7::UsageText().c_str(), stdout);
    return 0;
  }
  if (commandLine.ShowVersion) {
    std::printf("Quillon 7 version %s\n", q7::kVersionText);
    return 0;
  }
  if (commandLine.SetAdminPassword) {
    std::string password;
    std::getline(std::cin, password);
    error = q7::StoreAdminPassword(commandLine.ConfigPath, password);
    if (!error.empty()) return Fail(error);
    std::printf("Administrator password stored.\n");
    return 0;
  }

  // Every thread inherits this mask, so the stop signals reach only the
  // sigwait below and the shutdown routine runs on the main thread, once.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  q7::TService service;
  error = service.Start(commandLine);
  if (!error.empty()) return Fail(error);
  // Before the running line, so whoever waits for that one (tests started on
  // port 0) finds the ports bound.
  if (std::string ports = service.ListeningText(); !ports.empty())
    std::printf("Listening on %s.\n", ports.c_str());
  if (std::string browser = service.BrowserText(); !browser.empty())
    std::printf("%s\n", browser.c_str());
  std::printf("Quillon 7 is running (data folder %s). Stop it with Ctrl+C.\n",
              service.DataFolder().c_str());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stopSignals, &signal);
  std::printf("Stopping...\n");
  std::fflush(stdout);
  service.Shutdown();
  return 0;
}
