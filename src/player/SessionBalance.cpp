// Balances, balance resets, transfers and the transaction list. All need a
// logged-in player; money moves through the account operations, which lock
// and book every change.
#include <algorithm>
#include <chrono>

#include "accounts/AccountsManager.h"
#include "accounts/HouseAccounts.h"
#include "accounts/PlayerData.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// The settings of one currency.
struct TCurrencySettings {
  // Each field names the setting that controls one currency's feature: whether resets are allowed,
  // the minutes between resets, the starting balance, whether transfers are allowed, and the
  // amount format.
  TVarType AllowResets, ResetMinutes, Starting, AllowTransfers, Format;
};
// Row 0 holds the primary currency's settings and row 1 the secondary's. Lookups index the table
// directly with a TCurrency value.
constexpr TCurrencySettings kCurrency[kCurrencyCount] = {
    {vtAllowBalanceResets, vtBalanceReset, vtBalanceStarting, vtAllowTransfers, vtFormatPrimary},
    {vtAllowBalanceResets2, vtBalanceReset2, vtBalanceStarting2, vtAllowTransfers2,
     vtFormatSecondary}};

TCurrency RequestCurrency(const TPacket& p) {
  // A request without "Primary" gets the primary currency; only an explicit false selects the
  // secondary one.
  return p.Bool("Primary", true) ? curPrimary : curSecondary;
}

}  // namespace

// Returns an empty reference when the session has no player name (not logged in) or when there is
// no accounts manager. Every caller treats that as "send nothing".
TObjRef<TAccountData> TPlayerSessions::PlayerAccount(const TPlayerSession& s) const {
  const std::string player = s.Player();
  if (player.empty() || !FContext.Accounts) return {};
  return FContext.Accounts->GetAccount(player);
}

void TPlayerSessions::ProcessBalance(TPlayerSession& s, const TPacket&, const TWsConnectionPtr&) {
  auto account = PlayerAccount(s);
  if (!account) return;
  // The account and the tables are read together: chips on their way to or
  // from a table count once.
  Amount available[kCurrencyCount];
  // The lambda is handed to RingChipsInPlay so the balances are read at the point that call
  // chooses. Without a game directory it runs directly and nothing counts as in play.
  const auto readAccount = [&] {
    available[0] = account->GetBalance();
    available[1] = account->GetBalance2();
  };
  // Value-initialised to zero, so the in-play amounts stay zero when there is no game directory.
  std::array<Amount, kCurrencyCount> inPlay{};
  if (const TGameDirectory* games = Games())
    inPlay = games->RingChipsInPlay(account->GetPlayer(), readAccount);
  else
    readAccount();
  TPacket packet;
  packet.AddQuoted("Command", "Balance");
  packet.Add("Available", available[0]).Add("Available2", available[1]);
  packet.Add("InPlay", inPlay[0]).Add("InPlay2", inPlay[1]);
  // CheckedAdd yields nothing on overflow. In that case value_or falls back to the available
  // amount alone, so the total is never a wrapped number.
  for (int c = 0; c < kCurrencyCount; ++c)
    packet.Add(c == 0 ? "Total" : "Total2",
               available[c].CheckedAdd(inPlay[c]).value_or(available[c]));
  s.SendPacket(packet);
}

void TPlayerSessions::ProcessBalanceReset(TPlayerSession& s, const TPacket& p,
                                          const TWsConnectionPtr&) {
  auto account = PlayerAccount(s);
  if (!account) return;
  const int lang = s.Language();
  const TSystemSettings& set = *FContext.Settings;
  const TCurrency c = RequestCurrency(p);
  const TCurrencySettings& cs = kCurrency[c];
  const std::string player = account->GetPlayer();
  auto refuse = [&](std::string_view text) { SendDialog(s, p, text); };
  // refuse only sends a dialog; returning its void result ends the handler in the same statement.
  if (!set.bValue(cs.AllowResets)) return refuse(FContext.Text("BalanceResetsDisabled", lang));
  // Only a seat at a ring game of the same currency blocks a reset (Seat > 0). Waiting for a seat,
  // or sitting at a game of the other currency, does not.
  if (const TGameDirectory* games = Games()) {
    for (const std::string& name : games->RingGameNames()) {
      const auto game = games->RingGame(name);
      if (game && (game->Primary == (c == curPrimary)) &&
          games->RingPlayer(name, player).Seat > 0)
        return refuse(FContext.Text("BalanceResetsExitRing", lang));
    }
  }
  const int minutes = set.iValue(cs.ResetMinutes);
  std::chrono::system_clock::time_point last;
  // If the stored last-reset text cannot be parsed (for example, no reset yet), the waiting-period
  // check is skipped. Otherwise a reset within the configured minutes is refused.
  if (LocalToInstant(TextToDateTime(account->GetLastReset(c)), last) &&
      last + std::chrono::minutes(minutes) > FContext.Now()) {
    // The message shows the whole configured period, not the time left. For example, 1500 minutes
    // gives 1500/1440 = 1 day, 1500/60 % 24 = 1 hour and 1500 % 60 = 0 minutes.
    return refuse(FContext.Format("BalanceResetsRequests", lang,
                                  {std::to_string(minutes / 1440),
                                   std::to_string(minutes / 60 % 24),
                                   std::to_string(minutes % 60)}));
  }
  const Amount starting = set.cValue(cs.Starting);
  const std::string format = set.sValue(cs.Format);
  // A reset only raises a balance. At or above the starting amount it is refused, so it can never
  // take chips away.
  if (account->GetBalanceOf(c) >= starting)
    return refuse(
        FContext.Format("BalanceResetsStarting", lang, {AmountToCurrency(starting, format)}));
  // Sets the balance to the starting amount, with the change booked against the haMaster house
  // account under "Reset".
  account->SetBalanceFromHouse(c, starting, "Reset", haMaster, "Reset " + player);
  // Stored as 16-character local text, the same form that TextToDateTime reads back for the next
  // waiting-period check.
  account->SetLastReset(c, DateTimeToText(16, ToLocal(FContext.Now())));
  account->SaveAccount();
  // The event records the raw starting setting text, not the formatted currency amount.
  FContext.Event("Account", std::string(c == curPrimary ? "Balance" : "Balance2") + " for " +
                                player + " reset to " + set.sValue(cs.Starting));
  // Success is also reported through refuse, which simply shows the dialog.
  refuse(FContext.Format("BalanceResetsComplete", lang, {AmountToCurrency(starting, format)}));
}

void TPlayerSessions::ProcessTransfer(TPlayerSession& s, const TPacket& p,
                                      const TWsConnectionPtr&) {
  // Transfers take two steps: "Confirm" only returns a prompt, and "Finish" moves the chips. Both
  // steps run every check below, because balances and settings can change between them.
  const std::string action = p.Value("Action");
  if (action != "Confirm" && action != "Finish") return;
  if (!s.IsLoggedIn()) return;
  const int lang = s.Language();
  const TSystemSettings& set = *FContext.Settings;
  const TCurrency c = RequestCurrency(p);
  const std::string player = s.Player();
  const std::string recipient(Trim(p.Value("Recipient")));
  const Amount chips = p.AmountValue("Amount");
  auto refuse = [&](std::string_view text) { SendDialog(s, p, text); };
  if (!set.bValue(kCurrency[c].AllowTransfers))
    return refuse(FContext.Text("TransferDisabled", lang));
  // Sending to oneself is refused before any account is looked up.
  if (SameTextUnicode(recipient, player)) return refuse(FContext.Text("TransferYourself", lang));
  // Zero and negative amounts are refused here, so TransferBalance only ever sees positive
  // amounts.
  if (chips <= Amount()) return refuse(FContext.Text("TransferInvalid", lang));
  auto from = PlayerAccount(s);
  if (!from) return refuse(FContext.Format("TransferNoAccount", lang, {player}));
  if (!from->GetChipsTransfer(c)) return refuse(FContext.Text("TransferDisabledAcct", lang));
  // An early refusal for a short balance. TransferBalance enforces the same rule again when it
  // moves the chips.
  if (from->GetBalanceOf(c) < chips) return refuse(FContext.Text("TransferExceeds", lang));
  auto to = FContext.Accounts->GetAccount(recipient);
  if (!to) return refuse(FContext.Format("TransferNoAccount", lang, {recipient}));
  // The recipient's name is taken from the account, so later messages use the stored spelling
  // rather than what was typed.
  const std::string toName = to->GetPlayer();
  if (!to->GetChipsAccept(c)) return refuse(FContext.Format("TransferDisabledRecip", lang, {toName}));
  const std::string format = set.sValue(kCurrency[c].Format);
  if (action == "Confirm") {
    const bool realNames = set.bValue(vtClientRealNames);
    TPacket packet;
    packet.AddQuoted("Command", "Transfer").Add("Amount", chips);
    packet.AddQuoted("Primary", c == curPrimary ? "Yes" : "No").AddQuoted("Recipient", toName);
    // A format of exactly "%1%" selects the prompt key without currency wording. The real name is
    // passed as empty unless the real-names setting is on.
    packet.AddQuoted("Message",
                     FContext.Format(format == "%1%" ? "TransferPrompt" : "TransferPromptCur", lang,
                                     {AmountToCurrency(chips, format), toName,
                                      realNames ? to->GetRealName() : std::string(),
                                      to->GetLocation()}));
    s.SendPacket(packet);
    return;
  }
  // All or nothing: the sender's balance never goes below zero and both
  // rows are written together.
  const TErrorText error = TAccountData::TransferBalance(*from, *to, c, chips,
                                                         "Transfer to " + toName,
                                                         "Transfer from " + player);
  // Any error from TransferBalance is reported to the sender as "TransferExceeds", whatever its
  // cause.
  if (!error.empty()) return refuse(FContext.Text("TransferExceeds", lang));
  // The currency is named in the event only when a secondary currency is enabled.
  FContext.Event("Account", player + " transfers " + AmountToStr(chips) + " to " + toName +
                                (set.bValue(vtSecondaryCurrency)
                                     ? (c == curPrimary ? " (Primary)" : " (Secondary)")
                                     : ""));
  refuse(FContext.Text("TransferComplete", lang));
  // The recipient is told only if they have a session. The empty packet means the dialog carries
  // no Table or Type.
  if (auto other = FindPlayerSession(toName)) {
    const int otherLang = other->Language();
    TPacket none;
    SendDialog(*other, none,
               FContext.Format(format == "%1%" ? "TransferReceived" : "TransferReceivedCur",
                               otherLang, {player, AmountToCurrency(chips, format)}));
  }
}

void TPlayerSessions::ProcessTransactions(TPlayerSession& s, const TPacket& p,
                                          const TWsConnectionPtr&) {
  if (!s.IsLoggedIn() || !FContext.PlayerData) return;
  // A missing "Days" gives 1, and the value is clamped to 1..10000. For example, 0 becomes 1 and
  // 20000 becomes 10000.
  const int64_t days = std::clamp<int64_t>(p.Integer("Days", 1), 1, 10000);
  const auto now = FContext.Now();
  // The window runs from days × 24 hours ago up to now, with both ends as 19-character local text.
  const std::string from = DateTimeToText(19, ToLocal(now - std::chrono::hours(24 * days)));
  const std::string to = DateTimeToText(19, ToLocal(now));
  const TTransactionsJSON list = FContext.PlayerData->GetTransactions(from, to, s.Player(), false);
  TPacket packet;
  packet.AddQuoted("Command", "Transactions").Add("Count", list.Count);
  packet.Add("Date", list.Date).Add("Currency", list.Currency).Add("Change", list.Change);
  packet.Add("Balance", list.Balance).Add("Source", list.Source);
  s.SendPacket(packet);
}

}  // namespace q7
