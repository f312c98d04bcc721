#include "service/Maintenance.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "accounts/PlayerData.h"
#include "context/ServiceContext.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// A century is far enough back for any file, and the clock's time points
// (nanoseconds, about 292 years either way) cannot go much further.
constexpr int64_t kMaxDays = 36500;

// "HH????-??-?? *.txt" for the prefix "HH": the prefix, a date-shaped run of
// ten characters, a blank, anything, ".txt".
bool IsDatedFileName(std::string_view name, std::string_view prefix) {
  const size_t dateEnd = prefix.size() + 10;
  if (name.size() < dateEnd + 1 + 4 || !name.starts_with(prefix) || !name.ends_with(".txt"))
    return false;
  return name[prefix.size() + 4] == '-' && name[prefix.size() + 7] == '-' && name[dateEnd] == ' ';
}

void DeleteGuarded(const TServiceContext& context, std::string_view errorName,
                   const std::filesystem::path& folder, std::string_view prefix, int64_t days) {
  try {
    DeleteExpiredDatedFiles(folder, prefix, days, context.Now());
  } catch (const std::exception& e) {
    context.Error(std::string(errorName) + " error: " + e.what());
  }
}

}  // namespace

int DeleteExpiredDatedFiles(const std::filesystem::path& folder, std::string_view prefix,
                            int64_t days, std::chrono::system_clock::time_point now) {
  if (days <= 0) return 0;
  std::error_code missing;
  if (!std::filesystem::is_directory(folder, missing)) return 0;
  const auto cutOffTime = now - std::chrono::hours(24) * std::min(days, kMaxDays);
  // Every name continues after its date, so one ordinal comparison with the
  // bare cut-off name takes the older dates and keeps the cut-off date.
  const std::string cutOff = std::string(prefix) + DateTimeToText(10, ToLocal(cutOffTime));
  std::vector<std::filesystem::path> expired;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (IsDatedFileName(name, prefix) && name <= cutOff)
      expired.push_back(entry.path());
  }
  for (const auto& path : expired) std::filesystem::remove(path);
  return static_cast<int>(expired.size());
}

TMaintenance::TMaintenance(const TServiceContext& context, std::string dataFolder)
    : FContext(context), FDataFolder(std::move(dataFolder)) {}

void TMaintenance::ExpireFiles() {
  const TSystemSettings& settings = *FContext.Settings;
  DeleteGuarded(FContext, "DeleteExpiredHistory", FDataFolder + "HandHistory", "HH",
                settings.iValue(vtHistoryDays));
  DeleteGuarded(FContext, "DeleteExpiredTourneyResults", FDataFolder + "TourneyResults", "TR",
                settings.iValue(vtTourneyDays));
}

void TMaintenance::Run() {
  ExpireFiles();
  if (FContext.Log) {
    FContext.Log->DeleteExpiredLogs();
    FContext.Log->DeleteExpiredCallbacks();
    FContext.Log->DeleteExpiredChat();
  }
  if (FContext.PlayerData) FContext.PlayerData->ExpireTransactions();
}

}  // namespace q7
