/*
 * Runs the server binary as a child process: the constructor writes the config, and Start or
 * RunToExit fork the binary with its standard streams redirected to files in the temporary folder.
 * The waiting helpers poll either the child's status or its captured stdout. FPid tracks the
 * single long-running server, while RunToExit reaps its own child, so one object can do both. The
 * destructor kills and reaps whatever FPid still names.
 */
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <thread>

namespace q7::test {
namespace {

// Turns a waitpid status into a shell-style code: the exit code after a normal exit, 128 plus the
// signal after a kill (SIGTERM, 15, gives 143), and -1 otherwise.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

TServerProcess::TServerProcess(const std::string& configText) {
  // Without ports of its own a test would bind the well-known 80 and 8080.
  WriteFile(ConfigPath(), configText.empty() ? "HTTPPort=0\nWSPort=0\n" : configText);
}

// Blocking waitpid after SIGKILL leaves no zombie, and the server has stopped writing before the
// FDir member is destroyed after this body.
TServerProcess::~TServerProcess() {
  if (FPid > 0) {
    kill(FPid, SIGKILL);
    int status = 0;
    waitpid(FPid, &status, 0);
  }
}

pid_t TServerProcess::Spawn(const std::vector<std::string>& args, const std::string& input) {
  std::string inputPath = FDir.File("stdin.txt");
  WriteFile(inputPath, input);
  pid_t pid = fork();
  // The parent receives the child's pid, or -1 when fork failed; only the child, with pid 0,
  // continues below.
  if (pid != 0) return pid;
  // Child: output to files, the binary with its arguments.
  int in = open(inputPath.c_str(), O_RDONLY);
  // O_APPEND with no truncation means output from every child of this object builds up in the same
  // stdout.txt and stderr.txt.
  int out = open(FDir.File("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  int err = open(FDir.File("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  std::vector<char*> argv;
  std::string binary = Q7_BINARY;
  argv.push_back(binary.data());
  // Copies give execv the non-const char pointers it needs without touching the caller's strings.
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  // Reached only when execv failed; _exit skips atexit handlers and the flushing of stdio buffers
  // copied from the parent.
  _exit(127);
}

bool TServerProcess::Start(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args;
  size_t first = 0;
  // ManualStart must stay the very first argument, so it is pulled out ahead of --config and
  // --data.
  if (!extraArgs.empty() && extraArgs[0] == "ManualStart") {
    args.push_back("ManualStart");
    first = 1;
  }
  args.insert(args.end(), {"--config", ConfigPath(), "--data", DataFolder()});
  args.insert(args.end(), extraArgs.begin() + static_cast<long>(first), extraArgs.end());
  FPid = Spawn(args, "");
  return FPid > 0;
}

int TServerProcess::RunToExit(const std::vector<std::string>& args, const std::string& input) {
  pid_t pid = Spawn(args, input);
  int status = 0;
  waitpid(pid, &status, 0);
  return DecodeStatus(status);
}

void TServerProcess::Signal(int sig) {
  if (FPid > 0) kill(FPid, sig);
}

int TServerProcess::WaitExit(std::chrono::milliseconds timeout) {
  if (FPid <= 0) return -1;
  int result = -1;
  WaitFor(
      [&] {
        int status = 0;
        // WNOHANG keeps each poll from blocking; once the child is reaped, FPid becomes -1 so
        // Signal and the destructor leave it alone.
        pid_t r = waitpid(FPid, &status, WNOHANG);
        if (r == FPid) {
          result = DecodeStatus(status);
          FPid = -1;
          return true;
        }
        return false;
      },
      timeout);
  return result;
}

bool TServerProcess::WaitFor(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool TServerProcess::WaitRunning(std::chrono::milliseconds timeout) const {
  return WaitFor([this] { return Stdout().find("is running") != std::string::npos; }, timeout);
}

uint16_t TServerProcess::ListeningPort(const std::string& server) const {
  // "Listening on HTTP port 41021, WS port 41022."
  const std::string out = Stdout();
  const size_t start = out.find("Listening on ");
  if (start == std::string::npos) return 0;
  // When there is no newline the length comes out huge, and substr clips it to the end of the
  // text.
  const std::string line = out.substr(start, out.find('\n', start) - start);
  // The first server follows "on " and the later ones follow ", ", so for "WS" the label ", WS
  // port " matches in the sample line and stoi reads 41022, stopping at the comma.
  for (const char* before : {"on ", ", "}) {
    const std::string label = before + server + " port ";
    const size_t at = line.find(label);
    if (at != std::string::npos)
      return static_cast<uint16_t>(std::stoi(line.substr(at + label.size())));
  }
  return 0;
}

std::string TServerProcess::Stdout() const { return ReadFile(FDir.File("stdout.txt")); }
std::string TServerProcess::Stderr() const { return ReadFile(FDir.File("stderr.txt")); }

std::string TServerProcess::TodaysLog(const std::string& kind) const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char date[16];
  // The file name is kind, then the local date as year-month-day, then .txt.
  std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
  return ReadFile(DataFolder() + "Logs/" + kind + date + ".txt");
}

}  // namespace q7::test
