// q7bots: bot players against a running server, over real WebSockets.
//
//   q7bots --port N [--host 127.0.0.1] [--tables T] [--bots B] [--seconds S]
//          [--seed X] [--style mix|random|tight|aggressive] [--threads K]
//          [--pid P] [--ramp-ms 5] [--think-ms 0] [--visit-hands 30-90]
//          [--away-ms 2000-8000] [--tag abc] [--site-password PW]
//          [--progress 10] [--warmup 0] [--tourney NAME|*]
//
// Each bot logs in (creating its account "bot" + tag + number the first
// time), looks for a ring table in the lobby (bot i prefers table i / 6 of
// the first T tables in name order), takes a seat, buys in and plays with
// its style; after a visit of some hands it leaves and comes back later.
// At the end (after S seconds, or on SIGINT/SIGTERM) it prints hands
// played, actions per second and the time from a betting click to the
// packet that shows the action (median, p99); with --pid also the server's
// CPU and memory, per table. With --warmup W the click-to-packet times
// and the server's CPU are taken only after the first W seconds (while
// the bots create their accounts and sit down). Exit code 0, or 1 when a bot could not log in,
// 2 on bad arguments. With --tourney the bots register for that
// tournament ("*": every open one) instead, play at the tables it seats
// them at, follow their moves and stay until they are out.
//
//   q7bots make-tables DATA_FOLDER COUNT
//   q7bots make-tourney DATA_FOLDER NAME ENTRANTS [SEATS [LEVEL_MINUTES]] [shootout]
//   q7bots audit DATA_FOLDER
//
// adds COUNT six-seat No Limit Hold'em play-money tables ("Bots 0001"...)
// to the RingGames.db of a server that is not running, for load runs;
// "make-tourney" a play-money tournament that starts when full (10 seats,
// levels of 1 minute unless told; a shootout with "shootout");
// "audit" prints the money of a stopped server's data folder (MoneyAudit.h).
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BotRunner.h"
#include "BotTables.h"
#include "LoadFigures.h"
#include "MoneyAudit.h"
#include "platform/ProcessFigures.h"

namespace {

using namespace q7::bots;

struct TOptions {
  TBotTarget Target;
  int Tables = 0;
  int Bots = 0;
  int Seconds = 60;
  uint32_t Seed = 1;
  std::string Style = "mix";
  int Threads = 1;
  int Pid = 0;
  int ThinkMs = 0;
  int VisitMin = 30, VisitMax = 90;
  int AwayMin = 2000, AwayMax = 8000;
  std::string Tag;
  std::string SitePassword;
  int Progress = 10;
  int Warmup = 0;
  std::string Tourney;
};

bool Range(const std::string& text, int& low, int& high) {
  size_t dash = text.find('-');
  low = std::atoi(text.substr(0, dash).c_str());
  high = dash == std::string::npos ? low : std::atoi(text.substr(dash + 1).c_str());
  return low >= 0 && high >= low;
}

bool Parse(int argc, char** argv, TOptions& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    const int number = std::atoi(value.c_str());
    if (name == "--host") o.Target.Host = value;
    else if (name == "--port") o.Target.Port = static_cast<uint16_t>(number);
    else if (name == "--tables") o.Tables = number;
    else if (name == "--bots") o.Bots = number;
    else if (name == "--seconds") o.Seconds = number;
    else if (name == "--seed") o.Seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    else if (name == "--style") o.Style = value;
    else if (name == "--threads") o.Threads = std::max(1, number);
    else if (name == "--pid") o.Pid = number;
    else if (name == "--ramp-ms") o.Target.RampUs = static_cast<int64_t>(std::atof(value.c_str()) * 1000);
    else if (name == "--think-ms") o.ThinkMs = number;
    else if (name == "--visit-hands") { if (!Range(value, o.VisitMin, o.VisitMax)) return false; }
    else if (name == "--away-ms") { if (!Range(value, o.AwayMin, o.AwayMax)) return false; }
    else if (name == "--tag") o.Tag = value;
    else if (name == "--site-password") o.SitePassword = value;
    else if (name == "--progress") o.Progress = number;
    else if (name == "--warmup") o.Warmup = number;
    else if (name == "--tourney") o.Tourney = value;
    else return false;
  }
  if (argc % 2 == 0) return false;
  if (o.Bots == 0) o.Bots = 6 * std::max(1, o.Tables);
  TBotStyle style;
  const bool styleOk = o.Style == "mix" || ParseBotStyle(o.Style, style);
  // Names are "bot" + tag + number and at most 12 characters.
  const size_t nameLength = 3 + o.Tag.size() + std::to_string(std::max(0, o.Bots - 1)).size();
  o.Target.WarmupUs = int64_t{o.Warmup} * 1000000;
  return o.Target.Port != 0 && o.Bots > 0 && o.Seconds > o.Warmup && o.Warmup >= 0 && styleOk && nameLength <= 12 &&
         o.Tag.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

TBotConfig BotConfig(const TOptions& o, int index) {
  TBotConfig c;
  c.Name = "bot" + o.Tag + std::to_string(index);
  c.Password = "q7bots-" + c.Name;
  c.PC = "q7bots-" + c.Name;
  c.SitePassword = o.SitePassword;
  static const TBotStyle kMix[] = {bsRandom, bsTight, bsAggressive};
  if (o.Style == "mix") c.Style = kMix[index % 3];
  else ParseBotStyle(o.Style, c.Style);
  c.Seed = o.Seed * 2654435761u + static_cast<uint32_t>(index);
  c.PreferredTable = index / 6;
  c.TableLimit = o.Tables;
  c.VisitHandsMin = o.VisitMin;
  c.VisitHandsMax = o.VisitMax;
  c.AwayMsMin = o.AwayMin;
  c.AwayMsMax = o.AwayMax;
  c.ThinkMs = o.ThinkMs;
  c.Tourney = o.Tourney;
  return c;
}

std::atomic<bool> gStop{false};

void OnSignal(int) {
  gStop = true;
}

void PrintFigures(const TOptions& o, const TBotFigures& f, double seconds, int64_t connectFailures) {
  // Everything but the click-to-packet times and the server's CPU counts
  // over the whole run.
  using q7::load::Percentile;
  std::printf("bots %d, tables played at %zu, %.0f s\n", o.Bots, f.Tables.size(), seconds);
  std::printf("logins %lld (accounts created %lld), buy-ins %lld, leaves %lld, reconnects %lld\n",
              static_cast<long long>(f.Logins), static_cast<long long>(f.AccountsCreated),
              static_cast<long long>(f.Seatings), static_cast<long long>(f.Leaves),
              static_cast<long long>(f.Reconnects));
  std::printf("hands played %zu (dealt to bots %lld) = %.1f hands/s\n", f.Hands.size(),
              static_cast<long long>(f.HandsDealt), static_cast<double>(f.Hands.size()) / seconds);
  if (!o.Tourney.empty())
    std::printf("tournament registrations %lld, table moves %lld\n",
                static_cast<long long>(f.Registrations), static_cast<long long>(f.TableMoves));
  std::printf("actions %lld = %.1f actions/s\n", static_cast<long long>(f.Actions),
              static_cast<double>(f.Actions) / seconds);
  if (!f.ClickToPacketMs.empty())
    std::printf("click to packet over %zu actions%s: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                f.ClickToPacketMs.size(),
                o.Warmup > 0 ? (" after " + std::to_string(o.Warmup) + " s").c_str() : "",
                Percentile(f.ClickToPacketMs, 0.5),
                Percentile(f.ClickToPacketMs, 0.99), Percentile(f.ClickToPacketMs, 1.0));
  if (connectFailures > 0)
    std::printf("connections failed %lld\n", static_cast<long long>(connectFailures));
  // The most frequent dialogs the server showed the bots.
  std::vector<std::pair<int64_t, std::string>> messages;
  for (const auto& [text, count] : f.Messages) messages.emplace_back(count, text);
  std::sort(messages.rbegin(), messages.rend());
  for (size_t i = 0; i < messages.size() && i < 8; ++i)
    std::printf("message x%lld: %s\n", static_cast<long long>(messages[i].first),
                messages[i].second.c_str());
}

int RunBots(const TOptions& o) {
  q7::RaiseFileLimit();
  std::vector<std::vector<TBotConfig>> shares(static_cast<size_t>(o.Threads));
  for (int i = 0; i < o.Bots; ++i)
    shares[static_cast<size_t>(i % o.Threads)].push_back(BotConfig(o, i));
  TBotTarget target = o.Target;
  target.RampUs *= o.Threads;  // the ramp is for all threads together
  std::vector<std::unique_ptr<TBotRunner>> runners;
  for (auto& share : shares) runners.push_back(std::make_unique<TBotRunner>(target, std::move(share)));

  q7::TProcessFigures before = q7::ReadProcessFigures(o.Pid);
  const auto started = std::chrono::steady_clock::now();
  const auto measured = started + std::chrono::seconds(o.Warmup);
  bool warm = o.Warmup == 0;
  std::vector<std::thread> threads;
  for (auto& runner : runners) threads.emplace_back([&runner] { runner->Run(gStop); });
  const auto end = started + std::chrono::seconds(o.Seconds);
  auto nextProgress = started + std::chrono::seconds(std::max(1, o.Progress));
  while (!gStop && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!warm && std::chrono::steady_clock::now() >= measured) {
      before = q7::ReadProcessFigures(o.Pid);
      warm = true;
    }
    if (o.Progress > 0 && std::chrono::steady_clock::now() >= nextProgress) {
      nextProgress += std::chrono::seconds(o.Progress);
      const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::printf("progress %.0f s\n", at);
      std::fflush(stdout);
    }
  }
  gStop = true;
  for (auto& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const q7::TProcessFigures after = q7::ReadProcessFigures(o.Pid);

  TBotFigures all;
  int64_t connectFailures = 0;
  std::vector<std::string> failures;
  for (auto& runner : runners) {
    all.Merge(runner->Figures());
    connectFailures += runner->ConnectFailures();
    for (auto& failure : runner->Failures()) failures.push_back(failure);
  }
  PrintFigures(o, all, seconds, connectFailures);
  if (o.Pid > 0) {
    const double cpuSeconds = seconds - o.Warmup;
    const double cpu =
        100.0 * static_cast<double>(after.CpuTimeMs - before.CpuTimeMs) / (cpuSeconds * 1000);
    const double tables = static_cast<double>(std::max<size_t>(1, all.Tables.size()));
    std::printf("server CPU %.1f %% of one core = %.3f %% per table; resident %llu KB = %.0f KB per table\n",
                cpu, cpu / tables, static_cast<unsigned long long>(after.ResidentKB),
                static_cast<double>(after.ResidentKB) / tables);
  }
  for (size_t i = 0; i < failures.size() && i < 10; ++i) std::printf("failed %s\n", failures[i].c_str());
  if (!failures.empty()) std::printf("bots failed %zu\n", failures.size());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "audit") return q7::audit::PrintMoneyAudit(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "make-tables")
    return MakeBotTables(argv[2], std::atoi(argv[3]));
  if (argc >= 5 && argc <= 8 && std::string(argv[1]) == "make-tourney") {
    // A trailing "shootout" makes the tables play down to one player each, round after round.
    const bool shootout = std::string(argv[argc - 1]) == "shootout";
    const int numbers = argc - shootout;
    if (numbers <= 7)
      return MakeBotTourney(argv[2], argv[3], std::atoi(argv[4]),
                            numbers > 5 ? std::atoi(argv[5]) : 10,
                            numbers > 6 ? std::atoi(argv[6]) : 1, shootout);
  }
  TOptions options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: q7bots --port N [--host H] [--tables T] [--bots B] [--seconds S] [--seed X]\n"
                 "              [--style mix|random|tight|aggressive] [--threads K] [--pid P]\n"
                 "              [--ramp-ms MS] [--think-ms MS] [--visit-hands MIN-MAX]\n"
                 "              [--away-ms MIN-MAX] [--tag abcd] [--site-password PW] [--progress S]\n"
                 "              [--warmup S] [--tourney NAME|*]\n"
                 "       q7bots make-tables DATA_FOLDER COUNT\n"
                 "       q7bots make-tourney DATA_FOLDER NAME ENTRANTS [SEATS [LEVEL_MINUTES]] [shootout]\n"
                 "       q7bots audit DATA_FOLDER\n");
    return 2;
  }
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGPIPE, SIG_IGN);
  return RunBots(options);
}
