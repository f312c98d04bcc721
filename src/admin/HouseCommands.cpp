// The house accounts from the console: their balances, changes by hand and
// the audit lines. A house change moves no player's money; the operator
// uses it to correct or fund the books.
#include "accounts/HouseAccounts.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/AmountText.h"
#include "core/TextHelpers.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Pairs each house account with the stem of its action names: HouseAction looks for "Dec", "Inc"
// or "Set" + Name + "Balance", so "IncRakeBalance" changes haRake and "SetFeeBalance" sets haFee.
struct THouseName {
  const char* Name;
  THouseAccount Account;
};
constexpr THouseName kHouses[] = {{"Master", haMaster}, {"Ring", haRing}, {"Rake", haRake},
                                  {"Tourney", haTourney}, {"Fee", haFee}};

// Reads every total for one currency in a single GetAll call. Each amount is turned into a number
// and formatted with that currency's format setting, so the console sees the same figures the
// settings describe.
void SendBalances(TAdminCall& call, THouseAccounts& house, TCurrency currency) {
  const THouseTotals totals = house.GetAll(currency);
  const std::string format =
      call.Server.Context().Settings->sValue(currency == curPrimary ? vtFormatPrimary : vtFormatSecondary);
  const auto text = [&](Amount amount) { return TextToCurrency(AmountToNumber(amount), format); };
  TPacket packet;
  packet.AddQuoted("Command", "HouseAction");
  // Which currency the figures are in: a console showing both tells the
  // answers apart by it.
  packet.AddQuoted("Primary", YesNo(currency == curPrimary));
  packet.AddQuoted("Master", text(totals.Master));
  packet.AddQuoted("Ring", text(totals.Ring));
  packet.AddQuoted("Rake", text(totals.Rake));
  packet.AddQuoted("Tourney", text(totals.Tourney));
  packet.AddQuoted("Fee", text(totals.Fee));
  packet.AddQuoted("House", text(totals.House()));
  packet.AddQuoted("Players", text(totals.Players));
  call.Session.SendPacket(packet);
}

void HouseAction(TAdminCall& call) {
  if (!call.NeedRead("acctHouseButton", "You do not have access to the House feature")) return;
  THouseAccounts* house = call.Server.Context().House;
  if (!house) return call.Message("Accounts are not loaded");
  const std::string action = call.Value("Action");
  // Only an exact "No" picks the secondary currency; a missing or any other value means primary.
  const TCurrency currency = call.Value("Primary") == "No" ? curSecondary : curPrimary;
  // Tags audit labels for the secondary currency, e.g. "Rake2 Account balance is ..." and "Total
  // House2 balance is ...".
  const std::string suffix = currency == curPrimary ? "" : "2";
  const std::string amountText = call.Value("Amount");
  // The amount is parsed twice with different fallbacks, raw 0 and raw 1. If both results agree,
  // the text parsed on its own: "12.50" gives the same amount twice, while "abc" gives 0 and 1.
  // Empty text counts as readable here, but the change actions refuse it themselves.
  const Amount low = StrToAmount(amountText, Amount::FromRaw(0));
  const bool readable = low == StrToAmount(amountText, Amount::FromRaw(1)) || amountText.empty();
  // Logging balances needs only the read right checked above; nothing changes, so no write right
  // is asked.
  if (action == "LogBalances") {
    const THouseTotals t = house->GetAll(currency);
    const TServiceContext& context = call.Server.Context();
    for (const auto& [label, amount] : {std::pair{"Master", t.Master}, std::pair{"Ring", t.Ring},
                                        std::pair{"Rake", t.Rake}, std::pair{"Tourney", t.Tourney},
                                        std::pair{"Entry Fee", t.Fee}})
      context.Event("Audit", std::string(label) + suffix + " Account balance is " + AmountToStr(amount));
    context.Event("Audit", "Total House" + suffix + " balance is " + AmountToStr(t.House()));
    context.Event("Audit", "Total Player" + suffix + " balance is " + AmountToStr(t.Players));
    return call.Message(std::string(currency == curPrimary ? "Primary" : "Secondary") +
                        " house balances recorded to event log");
  }
  if (action == "UpdateBalances") return SendBalances(call, *house, currency);
  // The write right is checked only once an action matches an account. An unknown action therefore
  // gets its own message even without write access.
  for (const THouseName& name : kHouses) {
    const std::string account = std::string(name.Name) + "Balance";
    const bool dec = action == "Dec" + account, inc = action == "Inc" + account, set = action == "Set" + account;
    if (!dec && !inc && !set) continue;
    if (!call.NeedWrite("acctHouseButton", "You do not have write to the House feature")) return;
    if (!readable || amountText.empty()) return call.Message("Amount is invalid: " + amountText.substr(0, 40));
    // Set replaces the balance with the amount. Inc adds it and Dec adds its negation, so "Dec"
    // with -5 raises the balance by 5.
    if (set) house->SetBalance(name.Account, currency, low, call.Source());
    else house->IncBalance(name.Account, currency, dec ? -low : low, call.Source());
    // The fresh balances go back after every change, so the console never shows stale figures.
    return SendBalances(call, *house, currency);
  }
  // Echoed text is cut to 40 characters so a long value cannot flood the message.
  call.Message("Unknown House Action: " + action.substr(0, 40));
}

}  // namespace

void AddHouseCommands(TAdminCommandTable& table) {
  table["HouseAction"] = HouseAction;
}

}  // namespace q7
