#pragma once
// A real SMTP server for tests: Debian's aiosmtpd run by /usr/bin/python3
// (smtp_sink.py beside this file) on a free loopback port, each mail it
// takes stored in a temporary folder. Header-only, so the end-to-end tests
// use it as well.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace q7::test {

class TSmtpSink {
 public:
  // True when Debian's Python can import aiosmtpd (package python3-aiosmtpd).
  static bool Available() {
    return std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") == 0;
  }

  // Starts the server; with a user it requires AUTH with that password.
  // `tls`: a certificate and key made for 127.0.0.1 (CertFile() trusts it)
  // are offered with STARTTLS, or spoken from the first byte when `implicit`.
  explicit TSmtpSink(const std::string& user = "", const std::string& password = "",
                     bool tls = false, bool implicit = false) {
    std::vector<std::string> args{
        "/usr/bin/python3", Q7_SOURCE_DIR "/tests/integration/smtp_sink.py", FDir.Path().string()};
    if (!user.empty()) args.insert(args.end(), {"--user", user, "--password", password});
    if (tls) {
      const std::string command =
          "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
          "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
          FDir.File("key.pem") + "' -out '" + CertFile() + "' >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) return;
      args.insert(args.end(), {"--cert", CertFile(), "--key", FDir.File("key.pem")});
      if (implicit) args.push_back("--implicit");
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const std::string log = FDir.File("sink.log");
    FPid = fork();
    if (FPid == 0) {
      dup2(fds[0], 0);
      int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      dup2(out, 1);
      dup2(out, 2);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[0]);
    FInput = fds[1];
    TServerProcess::WaitFor([&] { return std::filesystem::exists(FDir.File("port")); });
    const std::string port = ReadFile(FDir.File("port"));
    FPort = port.empty() ? 0 : static_cast<uint16_t>(std::stoi(port));
  }
  ~TSmtpSink() {
    if (FInput >= 0) close(FInput);
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      int status = 0;
      waitpid(FPid, &status, 0);
    }
  }
  TSmtpSink(const TSmtpSink&) = delete;
  TSmtpSink& operator=(const TSmtpSink&) = delete;

  // 0 when the server did not come up.
  uint16_t Port() const { return FPort; }
  // The n-th mail taken (from 1) as received, waiting for it; empty on time-out.
  std::string Mail(int n) const {
    const std::string path = FDir.File(std::to_string(n) + ".eml");
    TServerProcess::WaitFor([&] { return std::filesystem::exists(path); });
    return ReadFile(path);
  }
  // Its envelope: the sender, then each recipient, one a line.
  std::string Envelope(int n) const {
    Mail(n);
    return ReadFile(FDir.File(std::to_string(n) + ".env"));
  }
  bool HasMail(int n) const {
    return std::filesystem::exists(FDir.File(std::to_string(n) + ".eml"));
  }
  std::string CertFile() const { return FDir.File("cert.pem"); }
  std::string Log() const { return ReadFile(FDir.File("sink.log")); }

 private:
  TTempDir FDir;
  pid_t FPid = -1;
  int FInput = -1;
  uint16_t FPort = 0;
};

}  // namespace q7::test
