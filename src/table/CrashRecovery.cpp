/*
 * Pays back at start-up every crash list games left behind. Sources gathers lists from the
 * CrashProtect files and the House held rows, taking a row's text over its file, and RecoverOne
 * pays each line through the accounts manager. Each payment carries a House row entry holding only
 * the lines after it, so a stop mid-list resumes with the unpaid rest. RecoverCrashFiles flushes
 * the accounts writer before deleting any file, then clears leftover temporary files.
 */
#include "table/CrashRecovery.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "accounts/AccountsManager.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/Log.h"
#include "core/Packet.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/TextHelpers.h"
#include "table/CrashList.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;

// One list to pay back: from its row, else from its file.
struct TCrashSource {
  std::string RowName;   // "Ring-P-High%2FLow"
  std::string Text;      // "player=value" lines
  std::string FilePath;  // "" when only the row is left
  std::chrono::system_clock::time_point Time;
};

struct TCrashLine {
  std::string Player;
  Amount Chips;
  Amount Fee;
  std::string Ticket;
  bool Valid = false;
};

// Parses "chips[+fee][|ticket]", splitting off a fee only for lists other than Ring. "100+10|Gold"
// in a tournament list gives chips 100, fee 10 and ticket Gold, while a Ring list passes "100+10"
// whole to StrToAmount. Text that does not parse becomes -1 units, which makes Valid false.
TCrashLine ReadLine(std::string_view kind, std::string_view name, std::string_view value) {
  TCrashLine line;
  line.Player = std::string(name);
  std::string_view amount = value;
  if (const size_t bar = value.find('|'); bar != std::string_view::npos) {
    line.Ticket = Trim(value.substr(bar + 1));
    amount = value.substr(0, bar);
  }
  std::string_view fee = "0";
  if (kind != "Ring") {
    if (const size_t plus = amount.find('+'); plus != std::string_view::npos) {
      fee = Trim(amount.substr(plus + 1));
      amount = amount.substr(0, plus);
    }
  }
  const Amount bad = Amount::FromUnits(-1);
  line.Chips = StrToAmount(Trim(amount), bad);
  line.Fee = StrToAmount(fee, bad);
  line.Valid = !line.Chips.IsNegative() && !line.Fee.IsNegative();
  return line;
}

// Lines from `from` onward, each ended by CR LF: the text the row keeps once the line before is
// paid.
std::string Remaining(const TPacket& lines, size_t from) {
  std::string text;
  for (size_t i = from; i < lines.Count(); ++i) text += std::string(lines.LineAt(i)) + "\r\n";
  return text;
}

// Pays one line back; the House row keeps the lines after it.
bool PayLine(TAccountData& account, const TCrashLine& line, std::string_view kind, TCurrency c,
             const std::string& game, std::vector<std::string> rowEntry) {
  const std::string houseSource = "Crash recovery from " + game;
  if (kind == "Ring") {
    return account.PayFromHouse(c, line.Chips, "Crash Recovery", haRing, houseSource,
                                {std::move(rowEntry)});
  }
  // Buy-in, fee, ticket and the row in one batch: a kill between them
  // would pay a line twice.
  TAccountMove move;
  // Chips come back from the tournament house account and the fee from the fee account, as
  // negative shares. A ticket is handed back only when it reads as a permission token.
  move.Currency = c;
  move.Shares = {{haTourney, -line.Chips, houseSource, {}, {}},
                 {haFee, -line.Fee, houseSource, {}, {}}};
  if (IsPermissionToken(line.Ticket, false)) move.TicketGiven = line.Ticket;
  move.Source = "Crash Recovery";
  move.Extra.push_back(std::move(rowEntry));
  return account.MoveWithHouse(move);
}

int RecoverOne(TAccountsManager& accounts, const TCrashSource& source) {
  // Row name layout: a four-letter kind, a dash, P or S for the currency, a dash, then the
  // percent-encoded game from offset 7; "Ring-P-High%2FLow" gives Ring, primary, "High/Low".
  const std::string kind = source.RowName.substr(0, 4);
  const bool secondary =
      source.RowName.size() > 5 && (source.RowName[5] == 'S' || source.RowName[5] == 's');
  const TCurrency currency = secondary ? curSecondary : curPrimary;
  const std::string game = PercentDecode(source.RowName.size() > 7 ? source.RowName.substr(7) : "");
  const std::string when = DateTimeToText(19, ToLocal(source.Time));
  const TPacket lines = ParseLines(source.Text);
  int refunded = 0;
  for (size_t i = 0; i < lines.Count(); ++i) {
    const std::string name(lines.NameAt(i));
    const TCrashLine line = ReadLine(kind, name, lines.ValueAt(i));
    auto rowEntry = THouseAccounts::HeldEntry(source.RowName, Remaining(lines, i + 1));
    // Invalid lines and unknown players are logged and dropped, and the row moves past them
    // without paying.
    if (!line.Valid) {
      AddError("Invalid crash recovery file entry found for player " + name + " in " + game);
      accounts.QueueAdd(std::move(rowEntry));
      continue;
    }
    TObjRef<TAccountData> account = accounts.GetAccount(name);
    if (!account) {
      AddError("Unknown player " + name + " found in crash recovery file for " + game);
      accounts.QueueAdd(std::move(rowEntry));
      continue;
    }
    // Only successful payments are logged and counted.
    if (!PayLine(*account, line, kind, currency, game, std::move(rowEntry))) continue;
    AddEvent("Account", name + " crash recovery from " + game + " (" + kind + ") " + when);
    ++refunded;
  }
  // Empties the row once every line has been tried.
  accounts.QueueAdd(THouseAccounts::HeldEntry(source.RowName, ""));
  return refunded;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::chrono::system_clock::time_point FileTime(const fs::path& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  // A file whose time cannot be read is stamped with the current time.
  if (ec) return std::chrono::system_clock::now();
  return std::chrono::file_clock::to_sys(written);
}

// Every list to pay: the files in listing order (with their row's text where
// the game left one), then the rows that have no file.
std::vector<TCrashSource> Sources(TAccountsManager& accounts, const std::string& folder) {
  std::map<std::string, std::string> rows;
  for (auto& [name, text] : accounts.House().HeldRows()) rows[name] = text;
  std::vector<TCrashSource> sources;
  std::error_code ec;
  // A listing error ends the scan quietly; a missing folder gives no file sources.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    if (path.extension() != ".dat" || !it->is_regular_file(ec)) continue;
    TCrashSource source{path.stem().string(), {}, path.string(), FileTime(path)};
    // The row wins over the file because the file may be one change behind it; matched rows are
    // erased so they are not paid twice below.
    if (auto row = rows.find(source.RowName); row != rows.end()) {
      source.Text = row->second;
      rows.erase(row);
    } else {
      source.Text = ReadWhole(path.string());
    }
    sources.push_back(std::move(source));
  }
  for (auto& [name, text] : rows) {
    // Rows with empty text have nothing left to pay and are skipped.
    if (!text.empty()) sources.push_back({name, text, "", std::chrono::system_clock::now()});
  }
  return sources;
}

}  // namespace

int RecoverCrashFiles(TAccountsManager& accounts, const std::string& dataFolder) {
  const std::vector<TCrashSource> sources = Sources(accounts, TCrashList::Folder(dataFolder));
  int refunded = 0;
  for (const TCrashSource& source : sources) refunded += RecoverOne(accounts, source);
  // Only what is committed may lose its file.
  accounts.Flush();
  std::error_code ec;
  for (const TCrashSource& source : sources)
    if (!source.FilePath.empty()) fs::remove(source.FilePath, ec);
  // A list killed half-way through its write left only its temporary file;
  // the row or the last whole file counted instead.
  const std::string folder = TCrashList::Folder(dataFolder);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".tmp") fs::remove(it->path(), ec);
  return refunded;
}

}  // namespace q7
