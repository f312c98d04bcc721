/*
 * Fills the connection grid's properties from one session's values, writing numbers as decimal
 * text and times as date-time text. Unset times get the empty date instead. FColumns lists the
 * properties in the same order as kColumnNames, so column index i pairs a property with its name.
 */
#include "accounts/ConnSettings.h"

namespace q7 {
namespace {

constexpr const char* kColumnNames[TConnSettings::kColumnCount] = {
    "SessionID", "Status",  "Player", "Lang",    "PC",        "IP",
    "Proxy",     "Connect", "Login",  "LastAct", "PacketsIn", "PacketsOut"};

// Empty date-times are written as the empty date, never as a year 0 time.
std::string TimeText(const TDateTime& t) {
  return t.IsEmpty() ? std::string("0000-00-00 00:00") : DateTimeToText(16, t);
}

}  // namespace

TConnSettings::TConnSettings()
    : FColumns{&ID,      &Status,  &Player,   &Language,   &PC,        &IP,
               &ProxyIP, &Created, &LoggedIn, &LastAction, &PacketsIn, &PacketsOut} {}

const char* TConnSettings::ColumnName(int index) {
  // An index outside 0..kColumnCount-1 gives "" instead of reading past the table.
  return index >= 0 && index < kColumnCount ? kColumnNames[index] : "";
}

void TConnSettings::LoadFrom(const TConnValues& values) {
  ID.Value = values.SessionID;
  Status.Value = values.Status;
  Player.Value = values.Player;
  // Language is held as a number and shown as its decimal text.
  Language.Value = std::to_string(values.Language);
  PC.Value = values.PC;
  IP.Value = values.IP;
  ProxyIP.Value = values.ProxyIP;
  Created.Value = TimeText(values.Created);
  LoggedIn.Value = TimeText(values.LoggedIn);
  LastAction.Value = TimeText(values.LastAction);
  PacketsIn.Value = std::to_string(values.PacketsIn);
  PacketsOut.Value = std::to_string(values.PacketsOut);
}

}  // namespace q7
