/*
 * Starts a tool binary from the directory that holds Q7_BINARY as a child process, with its output
 * sent to a file, and later reaps it. WaitTool folds the child's wait status into one number.
 */
#include "support/ToolProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace q7::test {

pid_t StartTool(const std::string& tool, const std::vector<std::string>& args,
                const std::string& outFile) {
  std::string path = (std::filesystem::path(Q7_BINARY).parent_path() / tool).string();
  pid_t pid = fork();
  // The parent returns the child's id at once; only the child runs the lines below.
  if (pid != 0) return pid;
  int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 1);
  dup2(fd, 2);
  // execv wants non-const char pointers, so the arguments are copied into strings the child may
  // hand out.
  std::vector<std::string> copy = args;
  std::vector<char*> argv{path.data()};
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  _exit(127);
}

int WaitTool(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace q7::test
