/*
 * Keeps the event and error logs in memory, trimmed to LogMaxItems, and appends them, lobby chat
 * and callback records to dated files. One shared mutex, FLock, guards the lists, files, filters
 * and notifier. Settings are read on each call, so a change applies at once. Peer lines pass a
 * rate limit first, and WriteEndedBursts later sums up the bursts it held back. A background
 * thread wakes every second to write those summaries and flush the four files; the destructor
 * stops it before closing them, and each written line reaches the notifier after FLock is
 * released.
 */
#include "core/EventLog.h"

#include "core/Json.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <vector>

#include "core/DateTime.h"
#include "core/PeerLineLimit.h"
#include "core/ThreadGuard.h"
#include "platform/Clock.h"
#include "platform/StackTrace.h"
#include "platform/ThreadName.h"

namespace q7 {
namespace {

// Name of the background thread, also passed to GuardedPass for its passes.
constexpr const char* kThreadName = "QL_Log";
// The settings allow at most this many days; larger texts read as it.
constexpr int32_t kMaxDays = 1000000;
// The repeat window is kept well inside the 32-bit tick's range.
constexpr int32_t kMaxDupeSeconds = 24 * 3600;
// A description longer than this is cut: a line stays readable, and no
// client can make the lists or the files grow by sending long names.
constexpr size_t kMaxLineText = 4096;
// Texts the repeat filter remembers; beyond, the oldest is forgotten.
constexpr size_t kMaxDupes = 1000;

struct TCategory {
  std::string_view Name;
  std::string_view Switch;  // "" = always written
};

// Only these category names are logged; a non-empty switch names a boolean setting that must be
// on.
constexpr std::array<TCategory, 13> kCategories{{
    {"Account", "LogAccount"},
    {"Admin", "LogAdmin"},
    {"API", "LogAPI"},
    {"Audit", ""},
    {"Connect", "LogConnect"},
    {"File", "LogFile"},
    {"Listing", "LogListing"},
    {"Login", "LogLogin"},
    {"Logout", "LogLogout"},
    {"House", "LogHouse"},
    {"Resource", "LogResource"},
    {"System", "LogSystem"},
    {"Table", "LogTable"},
}};

char Lower(char c) {
  // ASCII-only case folding, independent of the locale.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

const TCategory* FindCategory(std::string_view name) {
  for (const auto& category : kCategories) {
    if (EqualsNoCase(category.Name, name)) return &category;
  }
  // Returns nullptr for an unknown name, and AddEvent drops such lines.
  return nullptr;
}



// {"Event":"Login","Player":"bob",...}: every line name=value of the record
// becomes a member, all values strings, in record order.
std::string RecordToJSON(std::string_view record) {
  std::string json = "{";
  bool first = true;
  while (!record.empty()) {
    // Items end at CR, and the LF of a CR LF pair is stripped from the next item:
    // "Event=Login\r\nPlayer=bob" gives {"Event":"Login","Player":"bob"}.
    size_t end = record.find('\r');
    std::string_view item = record.substr(0, end);
    record = end == std::string_view::npos ? std::string_view() : record.substr(end + 1);
    if (!item.empty() && item.front() == '\n') item.remove_prefix(1);
    if (item.empty()) continue;
    // An item without = becomes a member with an empty value, and a repeated name is written as a
    // member each time.
    size_t eq = item.find('=');
    if (!first) json += ',';
    first = false;
    JSONQuoteTo(json, item.substr(0, eq));
    json += ':';
    JSONQuoteTo(json, eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1));
  }
  json += '}';
  return json;
}

bool IsDateText(std::string_view date) {
  // Shape only, with no range check on the digits, so 9999-99-99 passes.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  return true;
}

// prefix + any 4 characters, "-", 2, "-", 2 and ".txt": the names expiry
// considers ('*' in the shape below stands for any one character).
bool IsDatedName(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kShape = "****-**-**.txt";
  // The length test comes first, so rest below is exactly as long as kShape.
  if (name.size() != prefix.size() + kShape.size() || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  std::string_view rest = name.substr(prefix.size());
  for (size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '*' && kShape[i] != rest[i]) return false;
  }
  return true;
}

void TrimTo(std::deque<std::string>& list, int32_t maxItems) {
  while (list.size() > static_cast<size_t>(std::max(maxItems, 0))) list.pop_front();
}

std::string JoinList(const std::deque<std::string>& list) {
  std::string all;
  for (const auto& line : list) {
    if (!all.empty()) all += "\r\n";
    all += line;
  }
  return all;
}

std::string ListItem(const std::deque<std::string>& list, int32_t index) {
  // An out-of-range index gives an empty string rather than an exception.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

}  // namespace

TLogData::TLogData(std::filesystem::path logsFolder, TSettingReader settings)
    : FFolder(std::move(logsFolder)),
      FSettings(std::move(settings)),
      FEventFile(FFolder, "EventLog", false),
      FErrorFile(FFolder, "ErrorLog", false),
      FChatFile(FFolder, "LobbyChat", false),
      FCallbackFile(FFolder, "Callback", true) {
  std::error_code ec;
  std::filesystem::create_directories(FFolder, ec);  // retried with every file opened
  // Started in the body, after the members above are built, because the loop flushes those files.
  FThread = std::thread([this] { ThreadLoop(); });
}

TLogData::~TLogData() {
  {
    // FStopping is set under FStopLock, so the loop cannot miss the signal between its check and
    // its wait.
    std::lock_guard stop(FStopLock);
    FStopping = true;
  }
  FStopSignal.notify_all();
  // Joined before the files are closed, so no flush is running during Close.
  if (FThread.joinable()) FThread.join();
  CloseLogFiles();
  // Lines no file would take are not dropped silently.
  for (const TLogFile* file : {&FEventFile, &FErrorFile, &FChatFile, &FCallbackFile}) {
    if (!file->Pending().empty()) {
      std::fprintf(stderr, "Unsaved lines of %s:\n%s", file->CurrentName().c_str(),
                   file->Pending().c_str());
    }
  }
}

void TLogData::SetNotifier(TLogNotifier notifier) {
  // Held as a shared_ptr to const, so Notify can copy it under a shared lock and call it unlocked.
  // A replaced notifier stays alive for calls already running, and an empty function is stored as
  // null.
  auto shared = notifier ? std::make_shared<const TLogNotifier>(std::move(notifier)) : nullptr;
  std::unique_lock lock(FLock);
  FNotifier = std::move(shared);
}

void TLogData::AddEvent(std::string_view category, std::string_view description) {
  try {
    // Read on every call, so a settings change affects the very next line.
    int32_t maxItems = LogSettingInt(FSettings, "LogMaxItems");
    bool save = LogSettingBool(FSettings, "LogSave");
    // With no list and no file to receive it, the line is not built at all.
    if (maxItems == 0 && !save) return;
    const TCategory* known = FindCategory(category);
    if (!known) return;
    // A category with a switch is written only while that boolean setting is on.
    if (!known->Switch.empty() && !LogSettingBool(FSettings, known->Switch)) return;

    TDateTime now = LocalNow();
    // Line shape is date time|category|text, with the category spelled as the caller passed it.
    std::string line = DateTimeToText(19, now);
    // Line breaks would forge lines: CR LF, CR or LF become " - ".
    line.append("|").append(category).append("|").append(
        JoinLines(ClipForLog(description, kMaxLineText)));
    {
      std::unique_lock lock(FLock);
      FEventList.push_back(line);
      TrimTo(FEventList, maxItems);
      // The file gets lines only with LogSave on, while the list keeps them whenever LogMaxItems
      // allows.
      if (save) (void)FEventFile.Append(DateTimeToText(10, now), line);
    }
    // Called after the lock is released; FLock is not recursive, so a notifier that reads the log
    // would otherwise block.
    Notify(llEvent, line);
  } catch (...) {
    // Logging must never take its caller down.
  }
}

void TLogData::AddError(std::string_view description) {
  try {
    // Line breaks would split the file line: CR LF, CR or LF become " - ".
    AddErrorLine(JoinLines(ClipForLog(description, kMaxLineText)), true);
  } catch (...) {
  }
}

void TLogData::AddPeerEvent(std::string_view category, std::string_view kind,
                            std::string_view description) {
  try {
    // The category also goes to the limiter, so a held-back burst is summed up under the same
    // category.
    if (PeerLineAllowed(kind, category)) AddEvent(category, description);
  } catch (...) {
  }
}

void TLogData::AddPeerError(std::string_view kind, std::string_view description) {
  try {
    if (PeerLineAllowed(kind)) AddError(description);
  } catch (...) {
  }
}

bool TLogData::PeerLineAllowed(std::string_view kind, std::string_view category) {
  // Runs before FLock is taken, because WriteEndedBursts locks FLock itself and then calls
  // AddEvent, which locks it again. It also puts summaries of finished bursts ahead of new lines.
  WriteEndedBursts();
  std::unique_lock lock(FLock);
  return FPeerLines.Allow(kind, GetTickCount32(), category);
}

void TLogData::WriteEndedBursts() {
  std::vector<TPeerSummary> ended;
  {
    std::unique_lock lock(FLock);
    // Collected under the lock and written after it is released, since AddEvent and AddErrorLine
    // take FLock themselves.
    ended = FPeerLines.EndedBursts(GetTickCount32());
  }
  // A held-back burst is summed up where its lines went: a flood of peer
  // events is no error of the server's.
  for (const TPeerSummary& summary : ended) {
    // A burst with no category came through AddPeerError, so its summary goes to the error list
    // without the repeat filter.
    if (summary.Category.empty())
      AddErrorLine(summary.Text, false);
    else
      AddEvent(summary.Category, summary.Text);
  }
}

void TLogData::Debug(std::string_view description) {
  try {
    std::string text = "[debug] ";
    text.append(ClipForLog(description, kMaxLineText));
    // Debug lines bypass the repeat filter.
    AddErrorLine(text, false);
  } catch (...) {
  }
}

void TLogData::AddErrorLine(std::string_view text, bool suppressRepeats) {
  int32_t maxItems = LogSettingInt(FSettings, "LogMaxItems");
  uint32_t windowMs = 0;
  if (suppressRepeats) {
    // The window is capped at one day, so 86,400,000 ms fits both the int32 product and the uint32
    // tick difference.
    windowMs = static_cast<uint32_t>(
        std::min(LogSettingInt(FSettings, "LogErrorDupes"), kMaxDupeSeconds) * 1000);
  }
  TDateTime now = LocalNow();
  std::string line = DateTimeToText(19, now);
  line.append("|").append(text);
  {
    std::unique_lock lock(FLock);
    // The repeat test uses the text without its time stamp, which differs on every call. It runs
    // under FLock together with the push, so two threads cannot both pass it with the same text.
    if (suppressRepeats && IsRepeat(std::string(text), windowMs)) return;
    // Errors reach the file whatever LogSave says.
    FErrorList.push_back(line);
    TrimTo(FErrorList, maxItems);
    (void)FErrorFile.Append(DateTimeToText(10, now), line);
  }
  Notify(llError, line);
}

bool TLogData::IsRepeat(const std::string& text, uint32_t windowMs) {
  // Entries are kept in the order seen, so the expired ones are at the front.
  // Unsigned subtraction keeps the age right across the tick's wrap.
  uint32_t tick = GetTickCount32();
  // With a window of 0 every entry counts as expired, so no text is ever a repeat.
  while (!FErrorDupes.empty() && tick - FErrorDupes.front().Tick >= windowMs) {
    FDupeTexts.erase(FErrorDupes.front().Text);
    FErrorDupes.pop_front();
  }
  // A text enters only when absent, so it sits in FErrorDupes at most once, and erasing it by
  // value keeps FDupeTexts in step.
  if (FDupeTexts.contains(text)) return true;
  // At kMaxDupes the oldest text is forgotten, and a line with that text can log again.
  if (FErrorDupes.size() >= kMaxDupes) {
    FDupeTexts.erase(FErrorDupes.front().Text);
    FErrorDupes.pop_front();
  }
  FErrorDupes.push_back({tick, text});
  FDupeTexts.insert(text);
  return false;
}

void TLogData::AddChat(std::string_view title, std::string_view player, std::string_view chat) {
  try {
    TDateTime now = LocalNow();
    std::string line = DateTimeToText(19, now);
    line += ' ';
    // Chat line shape is date time [title] player: text, with the bracket part only for a
    // non-empty title.
    if (!title.empty()) line.append("[").append(title).append("] ");
    line.append(ClipForLog(player, kMaxLineText))
        .append(": ")
        .append(JoinLines(ClipForLog(chat, kMaxLineText)));
    TErrorText error;
    {
      std::unique_lock lock(FLock);
      error = FChatFile.Append(DateTimeToText(10, now), line);
    }
    // Reported after FLock is released, since AddError takes it.
    if (!error.empty()) AddError("Error saving lobby chat (" + error + ")");
  } catch (...) {
  }
}

int32_t TLogData::AddCallback(std::string_view date, std::string_view record) {
  TErrorText error;
  try {
    // The caller's date, not today's, goes to the file.
    if (!IsDateText(date)) {
      error = "bad date \"" + std::string(date) + "\"";
    } else {
      std::string json = RecordToJSON(record);
      std::unique_lock lock(FLock);
      error = FCallbackFile.Append(date, json);
      if (error.empty()) return FCallbackFile.LineCount() - 1;
    }
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown exception";
  }
  // Every failure path reaches this point after any lock it held is released, and then returns 0.
  AddError("Error saving callback log (" + error + ")");
  return 0;
}

void TLogData::Notify(TLogList list, const std::string& line) {
  std::shared_ptr<const TLogNotifier> notifier;
  {
    std::shared_lock lock(FLock);
    // Only the pointer is copied under the shared lock.
    notifier = FNotifier;
  }
  if (notifier) (*notifier)(list, line);
}

int32_t TLogData::EventCount() const {
  // Readers share FLock, and only writers exclude each other.
  std::shared_lock lock(FLock);
  return static_cast<int32_t>(FEventList.size());
}

int32_t TLogData::ErrorCount() const {
  std::shared_lock lock(FLock);
  return static_cast<int32_t>(FErrorList.size());
}

std::string TLogData::GetEvent(int32_t index) const {
  std::shared_lock lock(FLock);
  return ListItem(FEventList, index);
}

std::string TLogData::GetError(int32_t index) const {
  std::shared_lock lock(FLock);
  return ListItem(FErrorList, index);
}

std::string TLogData::GetAllEvents() const {
  std::shared_lock lock(FLock);
  return JoinList(FEventList);
}

std::string TLogData::GetAllErrors() const {
  std::shared_lock lock(FLock);
  return JoinList(FErrorList);
}

void TLogData::ClearEventLog() {
  std::unique_lock lock(FLock);
  FEventList.clear();
}

void TLogData::ClearErrorLog() {
  std::unique_lock lock(FLock);
  FErrorList.clear();
}

void TLogData::FlushEventLog(bool takeLock) {
  Flush(FEventFile, takeLock);
}
void TLogData::FlushErrorLog(bool takeLock) {
  Flush(FErrorFile, takeLock);
}
void TLogData::FlushChatLog(bool takeLock) {
  Flush(FChatFile, takeLock);
}
void TLogData::FlushCallbackLog(bool takeLock) {
  Flush(FCallbackFile, takeLock);
}

// takeLock false is for a caller that already holds FLock; locking it again would deadlock.
void TLogData::Flush(TLogFile& file, bool takeLock) {
  try {
    std::unique_lock lock(FLock, std::defer_lock);
    if (takeLock) lock.lock();
    // A failed write keeps the lines queued; the next pass tries again.
    (void)file.Flush();
  } catch (...) {
  }
}

void TLogData::CloseLogFiles() {
  try {
    std::unique_lock lock(FLock);
    // Close errors are ignored; the destructor prints any lines still pending afterwards.
    for (TLogFile* file : {&FEventFile, &FErrorFile, &FChatFile, &FCallbackFile}) {
      (void)file->Close();
    }
  } catch (...) {
  }
}

void TLogData::DeleteExpiredLogs() {
  int32_t days = LogSettingInt(FSettings, "LogDays");
  // Event and error files share the LogDays setting.
  DeleteExpired("EventLog", days);
  DeleteExpired("ErrorLog", days);
}

void TLogData::DeleteExpiredChat() {
  DeleteExpired("LobbyChat", LogSettingInt(FSettings, "LobbyChatDays"));
}

void TLogData::DeleteExpiredCallbacks() {
  DeleteExpired("Callback", LogSettingInt(FSettings, "CallbackFileDays"));
}

void TLogData::DeleteExpired(std::string_view prefix, int32_t days) {
  // Zero or a negative count keeps every file.
  if (days <= 0) return;
  try {
    // Held through the scan, so no Append writes a file meanwhile.
    std::unique_lock lock(FLock);
    std::error_code ec;
    if (!std::filesystem::is_directory(FFolder, ec)) return;
    // Dated names sort as their dates do, so one comparison finds the old ones.
    std::string cutoff(prefix);
    // Names dated at or before the cutoff are removed: with 30 days, the file dated exactly 30
    // days back goes and the one dated 29 days back stays. The cap keeps AddDays inside its range.
    cutoff += DateTimeToText(10, AddDays(LocalNow(), -std::min(days, kMaxDays)));
    cutoff += ".txt";
    std::vector<std::filesystem::path> expired;
    for (std::filesystem::directory_iterator it(FFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::string name = it->path().filename().string();
      // Only names with the exact prefix-plus-date shape are candidates, so no other file in the
      // folder is ever removed.
      if (IsDatedName(name, prefix) && name <= cutoff) expired.push_back(it->path());
    }
    // Removal waits until the scan ends, so the directory does not change under the iterator.
    // Failures are ignored, and such a file is tried again on the next call.
    for (const auto& path : expired) std::filesystem::remove(path, ec);
  } catch (...) {
  }
}

void TLogData::ThreadLoop() {
  SetThreadName(kThreadName);
  std::unique_lock stop(FStopLock);
  while (!FStopping) {
    // Woken at once by the destructor, so shutting down never waits a second.
    FStopSignal.wait_for(stop, std::chrono::seconds(1), [this] { return FStopping; });
    if (FStopping) break;
    // FStopLock is released during the pass, so the destructor can set FStopping without waiting
    // and then waits for the pass in join.
    stop.unlock();
    GuardedPass(kThreadName, [this] {
      // Ended bursts are written first, so their summaries land in the files flushed right after.
      WriteEndedBursts();
      FlushEventLog(true);
      FlushErrorLog(true);
      FlushChatLog(true);
      FlushCallbackLog(true);
    });
    stop.lock();
  }
}

}  // namespace q7
