/*
 * Formats a finished tournament run as key=value text and stores it. ResultsText writes header
 * lines from the config and run figures, then one PlayerLine per finished entry in the given
 * order, then a Stop line and a blank line. AppendResultsFile appends such text to a file per date
 * and name under TourneyResults. TTourneyResultsCache keeps the most recent texts by run number,
 * under its own lock.
 */
#include "tournaments/TourneyResults.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/AmountText.h"
#include "core/Log.h"
#include "core/TextEscape.h"

namespace q7 {

namespace {

const char* YesNo(bool b) {
  return b ? "Yes" : "No";
}

// Bounties, ticket won, ticket paid, rebuys and add-on appear only when the config or entry has
// them, e.g. "Place2=X (50) Paid:11 Rebuys:1 KO:Y".
std::string PlayerLine(const TTournamentConfig& c, const TTourneyPlayer& p) {
  std::string line = "Place" + std::to_string(p.Place) + "=" + p.Player + " (" +
                     AmountToStr(p.Winnings);
  if (c.Bounty > Amount()) line += "+" + AmountToStr(p.Bounties);
  line += ")";
  if (!p.TicketWon.empty()) line += "(" + p.TicketWon + ")";
  line += " Paid:" + AmountToStr(p.PaidChips);
  if (p.PaidTicket) line += "+" + c.Ticket;
  if (c.MaxRebuys != 0) line += " Rebuys:" + std::to_string(p.RebuyCount);
  // The add-on shows as Yes or No, not as a count.
  if (c.AddOnChips > 0) line += std::string(" AddOn:") + YesNo(p.AddOnCount > 0);
  line += " KO:" + p.KO;
  return line;
}

}  // namespace

std::string ResultsText(const TTournamentConfig& c, const TRunFigures& run,
                        const std::vector<TTourneyPlayer>& finished) {
  std::string bounty = AmountToStr(c.Bounty);
  // PKO is marked only when there is a bounty.
  if (c.PKOBounty && c.Bounty > Amount()) bounty += " (PKO)";
  const std::pair<const char*, std::string> header[] = {
      {"Tournament", c.GameID},
      {"Number", std::to_string(run.Number)},
      {"Currency", c.PrimaryCurrency ? "Primary" : "Secondary"},
      {"BuyIn", AmountToStr(c.BuyIn) + "+" + AmountToStr(c.EntryFee)},
      {"Bounty", bounty},
      {"PrizeBonus", AmountToStr(c.PrizeBonus)},
      {"MultiplyBonus", c.MultiplyBonus},
      {"Entrants", std::to_string(run.Entrants)},
      {"Uniques", std::to_string(run.Uniques)},
      {"Late", std::to_string(run.LateEntrants)},
      {"Tickets", std::to_string(run.Tickets)},
      {"Removed", std::to_string(run.Removed)},
      {"Rebuys", std::to_string(run.Rebuys)},
      {"AddOns", std::to_string(run.AddOns)},
      {"RebuyCost", AmountToStr(c.RebuyCost) + "+" + AmountToStr(c.RebuyFee)},
      {"NetBonus", AmountToStr(run.NetBonus)},
      {"AutoChop", c.AutoChop},
      {"PlayerChop", YesNo(run.PlayerChop)},
      {"Start", run.Start},
  };
  std::string text;
  // Every line ends with CRLF, and the header keeps the order of this array.
  for (const auto& [key, value] : header) text += std::string(key) + "=" + value + "\r\n";
  for (const TTourneyPlayer& p : finished) text += PlayerLine(c, p) + "\r\n";
  text += "Stop=" + run.Stop + "\r\n\r\n";
  return text;
}

bool AppendResultsFile(const std::string& dataFolder, const std::string& date,
                       const std::string& name, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(dataFolder) / "TourneyResults";
  // The name is encoded for use in a file name; the date goes in as given.
  const fs::path path = folder / ("TR" + date + " " + FileNameEncode(name) + ".txt");
  std::error_code ec;
  // Errors from creating the folder or checking for the file are not acted on; a failed write
  // shows up in the stream state below.
  fs::create_directories(folder, ec);
  const bool fresh = !fs::exists(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // Only a new file starts with the UTF-8 byte order mark, so appends add none.
  if (fresh) out << "\xEF\xBB\xBF";
  out << text;
  out.flush();
  if (!out) {
    AddError("Error writing tournament results: " + path.string());
    return false;
  }
  return true;
}

void TTourneyResultsCache::Add(int64_t number, std::string text) {
  TLock lock(FLock);
  // At most kSize texts are kept, dropping the oldest first.
  if (FItems.size() >= kSize) FItems.pop_front();
  FItems.emplace_back(number, std::move(text));
}

std::string TTourneyResultsCache::Find(int64_t number) const {
  TLock lock(FLock);
  // The search runs from the oldest, so with a repeated number the older text wins; an unknown
  // number gives an empty string.
  for (const auto& [n, text] : FItems)
    if (n == number) return text;
  return {};
}

}  // namespace q7
