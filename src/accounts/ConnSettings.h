#pragma once
// TConnSettings: the columns of the admin console's player connections grid,
// one TConnProp each, filled per player session. The column keys are also
// admin rights keys: a console sees a column only with its read right.
//
// A settings object belongs to the thread that made it (not locked).
#include <array>
#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "settings/PropRecord.h"

namespace q7 {

// One session as the grid shows it. Times are local; an empty time is none.
struct TConnValues {
  std::string SessionID;
  std::string Status;  // the session's status text
  std::string Player;  // "" while not logged in
  int Language = 0;
  std::string PC;
  std::string IP;
  std::string ProxyIP;
  TDateTime Created, LoggedIn, LastAction;
  int64_t PacketsIn = 0, PacketsOut = 0;
};

class TConnSettings {
 public:
  static constexpr int kColumnCount = 12;

  TConnSettings();
  TConnSettings(const TConnSettings&) = delete;
  TConnSettings& operator=(const TConnSettings&) = delete;

  // Fills every column: times as 16-character date-time texts
  // ("0000-00-00 00:00" for none), counts in decimal.
  void LoadFrom(const TConnValues& values);

  // The column's name ("SessionID", "Status", ...) and property, in grid order.
  static const char* ColumnName(int index);
  TConnProp& Column(int index) { return *FColumns[index]; }
  const TConnProp& Column(int index) const { return *FColumns[index]; }

  TConnProp ID{ptStr, "connID"};
  TConnProp Status{ptStr, "connStatus"};
  TConnProp Player{ptStr, "connPlayer"};
  TConnProp Language{ptInt, "connLanguage"};
  TConnProp PC{ptStr, "connPC"};
  TConnProp IP{ptStr, "connIP"};
  TConnProp ProxyIP{ptStr, "connProxyIP"};
  TConnProp Created{ptStr, "connCreated"};
  TConnProp LoggedIn{ptStr, "connLoggedIn"};
  TConnProp LastAction{ptStr, "connLastAction"};
  TConnProp PacketsIn{ptInt, "connPacketsIn"};
  TConnProp PacketsOut{ptInt, "connPacketsOut"};

 private:
  std::array<TConnProp*, kColumnCount> FColumns;
};

}  // namespace q7
