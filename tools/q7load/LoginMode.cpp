#include "LoginMode.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LoadFigures.h"
#include "LoginSession.h"
#include "platform/ProcessFigures.h"

namespace q7::load {
namespace {

using namespace std::chrono;

// Names are "ld" + tag + index and at most 12 characters long.
constexpr int kMaxSessions = 999999;
constexpr size_t kTagLength = 4;

struct TLoginOptions {
  TLoginTarget Target;
  int Sessions = 500;
  int Concurrency = 16;
  int Pid = 0;
};

std::string RandomTag() {
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 generator{std::random_device{}()};
  std::string tag;
  for (size_t i = 0; i < kTagLength; ++i) tag += kDigits[generator() % (sizeof kDigits - 1)];
  return tag;
}

bool ValidTag(const std::string& tag) {
  if (tag.empty() || tag.size() > kTagLength) return false;
  return std::all_of(tag.begin(), tag.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

bool SetOption(const std::string& name, const std::string& value, TLoginOptions& options) {
  TLoginTarget& target = options.Target;
  if (name == "--mode") return value == "login";
  if (name == "--host")
    target.Host = value;
  else if (name == "--port")
    target.Port = static_cast<uint16_t>(std::atoi(value.c_str()));
  else if (name == "--pid")
    options.Pid = std::atoi(value.c_str());
  else if (name == "--sessions")
    options.Sessions = std::atoi(value.c_str());
  else if (name == "--concurrency")
    options.Concurrency = std::atoi(value.c_str());
  else if (name == "--site-password")
    target.SitePassword = value;
  else if (name == "--timeout-ms")
    target.TimeoutMs = std::atoi(value.c_str());
  else if (name == "--tag")
    target.RunTag = value;
  else
    return false;
  return true;
}

bool ParseLoginOptions(int argc, char** argv, TLoginOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--tls") {
      options.Target.Tls = true;
      continue;
    }
    if (i + 1 >= argc || !SetOption(name, argv[++i], options)) return false;
  }
  if (options.Target.RunTag.empty()) options.Target.RunTag = RandomTag();
  options.Concurrency = std::min(options.Concurrency, options.Sessions);
  return options.Target.Port != 0 && options.Sessions > 0 && options.Sessions <= kMaxSessions &&
         options.Concurrency > 0 && options.Target.TimeoutMs > 0 && ValidTag(options.Target.RunTag);
}

// Runs every session, `concurrency` at a time; result i belongs to session i.
std::vector<TLoginResult> RunSessions(const TLoginOptions& options) {
  std::vector<TLoginResult> results(static_cast<size_t>(options.Sessions));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < options.Sessions; i = next++)
      results[static_cast<size_t>(i)] = RunLoginSession(options.Target, i);
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < options.Concurrency; ++i) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();
  return results;
}

void PrintLatencies(const char* what, const std::vector<double>& ms) {
  std::printf("%s: min %.2f ms, median %.2f ms, p99 %.2f ms\n", what, Percentile(ms, 0),
              Percentile(ms, 0.5), Percentile(ms, 0.99));
}

// The figures of the sessions; each distinct failure text once, with its count.
void PrintResults(const std::vector<TLoginResult>& results, double seconds, int concurrency) {
  std::vector<double> login;
  std::vector<double> total;
  std::map<std::string, int> failures;
  for (const auto& result : results) {
    if (!result.Ok) {
      ++failures[result.Error];
      continue;
    }
    login.push_back(result.LoginMs);
    total.push_back(result.TotalMs);
  }
  std::printf("sessions: %zu ok, %zu failed of %zu (concurrency %d) in %.2f s\n", login.size(),
              results.size() - login.size(), results.size(), concurrency, seconds);
  std::printf("logins per second: %.1f\n", static_cast<double>(login.size()) / seconds);
  if (!login.empty()) {
    PrintLatencies("login (LoginRequest sent -> Login Ok)", login);
    PrintLatencies("create + login (connect -> Login Ok)", total);
  }
  for (const auto& [text, count] : failures) std::printf("failed %d: %s\n", count, text.c_str());
}

void PrintServerFigures(const TProcessFigures& before, const TProcessFigures& after,
                        double seconds) {
  std::printf("server resident memory: %llu KB before, %llu KB after\n",
              static_cast<unsigned long long>(before.ResidentKB),
              static_cast<unsigned long long>(after.ResidentKB));
  const uint64_t cpuMs = after.CpuTimeMs - before.CpuTimeMs;
  std::printf("server CPU during the run: %llu ms = %.1f %% of one core, %d threads\n",
              static_cast<unsigned long long>(cpuMs),
              100.0 * static_cast<double>(cpuMs) / (seconds * 1000.0), after.Threads);
}

}  // namespace

int RunLoginMode(int argc, char** argv) {
  TLoginOptions options;
  if (!ParseLoginOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: q7load --mode login --port N [--sessions N (at most %d)]\n"
                 "              [--concurrency C] [--pid P] [--host H] [--tls]\n"
                 "              [--site-password PW] [--timeout-ms MS] [--tag ABCD]\n",
                 kMaxSessions);
    return 2;
  }
  uint64_t limit = RaiseFileLimit();
  // The connections stay open until every session is done.
  if (limit < static_cast<uint64_t>(options.Sessions) + 64) {
    std::fprintf(stderr, "q7load: the open-files limit %llu is below %d connections\n",
                 static_cast<unsigned long long>(limit), options.Sessions);
    return 1;
  }
  std::printf("login mode: %d sessions, names ld%s0 ... on %s:%u\n", options.Sessions,
              options.Target.RunTag.c_str(), options.Target.Host.c_str(), options.Target.Port);
  TProcessFigures before = ReadProcessFigures(options.Pid);
  auto started = steady_clock::now();
  std::vector<TLoginResult> results = RunSessions(options);
  double seconds = std::max(duration<double>(steady_clock::now() - started).count(), 1e-9);
  TProcessFigures after = ReadProcessFigures(options.Pid);
  for (auto& result : results)
    if (result.Browser) result.Browser->WaitClosed();
  PrintResults(results, seconds, options.Concurrency);
  if (options.Pid != 0) PrintServerFigures(before, after, seconds);
  bool allOk = std::all_of(results.begin(), results.end(), [](auto& r) { return r.Ok; });
  return allOk ? 0 : 1;
}

}  // namespace q7::load
