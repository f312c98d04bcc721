/*
 * Builds the plain-text diagnostic report: the local time, the process figures, one line per
 * thread read from /proc/self/task, then the caller's activity lines, each ending in CR LF.
 * Threads are collected as id/text pairs and sorted before printing, so the list comes out in
 * ascending numeric thread id rather than in directory order.
 */
#include "panel/DiagnosticReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/DateTime.h"
#include "platform/ProcessFigures.h"

namespace q7 {
namespace {

std::string FirstLine(const std::filesystem::path& file) {
  // A file that cannot be opened, or is empty, yields an empty string.
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// "State:\tS (sleeping)" -> "S (sleeping)".
std::string ThreadState(const std::filesystem::path& task) {
  std::ifstream in(task / "status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("State:", 0) == 0) {
      // Skips the tab or blanks after the six-character "State:" prefix; a line with nothing after
      // it gives an empty state.
      const size_t value = line.find_first_not_of(" \t", 6);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "";
}

}  // namespace

std::string DiagnosticReportText(const std::vector<std::string>& activities) {
  const TProcessFigures figures = ReadProcessFigures();
  std::string text = "Time: " + DateTimeToText(19, LocalNow()) + "\r\n";
  text += "Process ID: " + std::to_string(::getpid()) + "\r\n";
  text += "Memory: " + std::to_string(figures.ResidentKB) + " kb\r\n";
  text += "CPU time: " + std::to_string(figures.CpuTimeMs) + " ms\r\n";
  text += "Threads: " + std::to_string(figures.Threads) + "\r\n";
  std::vector<std::pair<long, std::string>> threads;
  std::error_code ec;
  // The error-code overload ends the loop on the first failure instead of throwing, keeping the
  // threads found so far.
  for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string id = it->path().filename().string();
    threads.emplace_back(std::atol(id.c_str()),
                         FirstLine(it->path() / "comm") + " - " + ThreadState(it->path()));
  }
  // Pairs compare by id first, so thread 1203 is listed before 1210 whatever order the folder
  // returns them in.
  std::sort(threads.begin(), threads.end());
  for (const auto& [id, line] : threads) text += "  " + std::to_string(id) + " " + line + "\r\n";
  text += "Activities: " + std::to_string(activities.size()) + "\r\n";
  for (const std::string& activity : activities) text += "  " + activity + "\r\n";
  return text;
}

}  // namespace q7
