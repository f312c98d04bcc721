#include "platform/ShellCommand.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace q7 {

std::string StartShellCommand(const std::string& command) {
  if (command.empty()) return "no command";
  std::string shell = "/bin/sh", flag = "-c", text = command;
  char* argv[] = {shell.data(), flag.data(), text.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ);
  if (error != 0) return std::strerror(error);
  // A restart may end this process before the child does; until then the
  // waiter keeps the child from lingering as a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace q7
