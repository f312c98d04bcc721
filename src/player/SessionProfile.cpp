// The player's own records: tickets, permissions, self-suspension, notes
// about other players and the client settings. All need a logged-in player.
#include <chrono>
#include <map>

#include "accounts/AccountsManager.h"
#include "accounts/PlayerData.h"
#include "core/DateTime.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// The largest self-suspension accepted, in minutes. Larger requests are ignored without a reply.
constexpr int64_t kMaxSuspendMinutes = 1000000;
// The note length passed to Utf8Left.
constexpr size_t kMaxNoteLength = 250;

// "A, B (2), C": sorted, case-sensitive, each ticket once with its count.
std::string TicketText(const std::string& tickets) {
  // Items are trimmed, blanks are skipped, and the map sorts them, so "B, A, B" gives "A, B (2)".
  std::map<std::string, int> counts;
  for (const std::string& item : SplitText(tickets, ","))
    if (const std::string_view ticket = Trim(item); !ticket.empty()) ++counts[std::string(ticket)];
  std::string text;
  for (const auto& [ticket, count] : counts) {
    if (!text.empty()) text += ", ";
    text += ticket;
    if (count > 1) text += " (" + std::to_string(count) + ")";
  }
  return text;
}

}  // namespace

void TPlayerSessions::ProcessTickets(TPlayerSession& s, const TPacket&, const TWsConnectionPtr&) {
  // When the menu is off or no account is found, no reply is sent.
  if (!FContext.Settings->bValue(vtTicketsMenu)) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const int lang = s.Language();
  const std::string tickets = TicketText(account->GetTickets());
  s.SendMessage(FContext.Text("MessageYourTickets", lang),
                tickets.empty() ? FContext.Text("MessageNoTickets", lang) : tickets);
}

void TPlayerSessions::ProcessPermissions(TPlayerSession& s, const TPacket&,
                                         const TWsConnectionPtr&) {
  // When the menu is off or no account is found, no reply is sent.
  if (!FContext.Settings->bValue(vtPermissionsMenu)) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const int lang = s.Language();
  const std::string perms = account->GetPermissions();
  s.SendMessage(FContext.Text("MessageYourPerm", lang),
                perms.empty() ? FContext.Text("MessageNoPerm", lang) : perms);
}

void TPlayerSessions::ProcessSuspend(TPlayerSession& s, const TPacket& p,
                                     const TWsConnectionPtr&) {
  if (!FContext.Settings->bValue(vtAllowSuspend)) return;
  // The default of -1 makes a missing Minutes value fail the range check.
  const int64_t minutes = p.Integer("Minutes", -1);
  if (minutes < 0 || minutes > kMaxSuspendMinutes) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  // A request for 60 minutes stores the local time 61 minutes from now. A request for 0 stores the
  // all-zero text, which SuspensionError treats as no suspension.
  const std::string until =
      minutes > 0
          ? DateTimeToText(16, ToLocal(FContext.Now() + std::chrono::minutes(minutes + 1)))
          : "0000-00-00 00:00";
  account->SetSuspend(until);
  account->SaveAccount();
  FContext.Event("Account", account->GetPlayer() + " self-suspends account to " + until);
  SendDialog(s, p, FContext.Text(minutes > 0 ? "SuspendNotice" : "SuspendCleared", s.Language()));
}

void TPlayerSessions::ProcessPlayerNote(TPlayerSession& s, const TPacket& p,
                                        const TWsConnectionPtr&) {
  const std::string player = s.Player();
  if (player.empty() || !FContext.PlayerData) return;
  const std::string subject = p.Value("Subject");
  // The "*labels*" subject skips the account look-up. Any other subject must name an existing
  // account, or nothing is saved.
  if (subject != "*labels*") {
    auto account = FContext.Accounts ? FContext.Accounts->GetAccount(subject) : TObjRef<TAccountData>();
    if (!account) return;
  }
  int64_t color = p.Integer("Color", 0);
  // A color outside 0 to 10 becomes 0, and any Chat value other than "No" becomes "Yes".
  if (color < 0 || color > 10) color = 0;
  const std::string chat = p.Value("Chat") == "No" ? "No" : "Yes";
  const std::string note = Utf8Left(p.Value("Note"), kMaxNoteLength);
  FContext.PlayerData->SaveNote(player, subject, std::to_string(color), chat, note, true);
  FContext.Event("Account", player + " saved a player note");
}

void TPlayerSessions::ProcessPlayerSettings(TPlayerSession& s, const TPacket& p,
                                            const TWsConnectionPtr&) {
  const std::string player = s.Player();
  if (player.empty()) return;
  // The incoming settings are merged into the session's copy, and the merged result is what gets
  // saved.
  const std::string settings = s.MergeClientSettings(p.Value("Settings"));
  if (FContext.PlayerData) FContext.PlayerData->SaveSettings(player, settings);
}

}  // namespace q7
