// AdminData.db: each administrator's console settings (a JSON object; the
// grid layouts under "AcctFields", "RingFields" and "TrnyFields"). The file
// is opened for each operation.
#include "accounts/AcctSettings.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "ring/RingSettings.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

// Indexed by TAdminGrid, so the order must follow agAccounts, agRingGames, agTournaments; these
// names are the keys of the settings JSON object.
constexpr const char* kLayoutKeys[agCount] = {"AcctFields", "RingFields", "TrnyFields"};

// Keeps the GridList order; each column takes the entry's display name, its property's admin
// rights key and whether that property is numeric.
template <class TList>
std::vector<TGridColumn> ColumnsOf(const TList& list) {
  std::vector<TGridColumn> columns;
  for (const auto& entry : list)
    columns.push_back({std::string(entry.Name), entry.Prop->AdminKey, entry.Prop->isNum()});
  return columns;
}

}  // namespace

// Each list is built once, on first use, from a default-constructed settings object
// (function-local statics initialize once even across threads) and returned as a copy. Every value
// other than agAccounts and agRingGames, agTournaments included, gets the tournament columns.
std::vector<TGridColumn> TAdminSessions::GridColumns(TAdminGrid grid) {
  switch (grid) {
    case agAccounts: {
      static const std::vector<TGridColumn> columns = ColumnsOf(TAcctSettings().GridList);
      return columns;
    }
    case agRingGames: {
      static const std::vector<TGridColumn> columns = ColumnsOf(TRingSettings().GridList);
      return columns;
    }
    default: {
      static const std::vector<TGridColumn> columns = ColumnsOf(TTrnySettings().GridList);
      return columns;
    }
  }
}

// A failed prepare or bind is logged through FContext.Error, not returned, and the caller still
// gets "{}"; a missing row gives "{}" as well, so callers always parse an object.
std::string TAdminSessions::GetSettings(const std::string& admin) {
  std::string value;
  const TErrorText error = FAdminData.Use([&](TSQLiteDB& db) -> TErrorText {
    TSQLiteStatement select;
    if (db.Prepare("SELECT Value FROM Settings WHERE Admin = ?", select) != kSQLiteOk ||
        select.BindText(1, admin) != kSQLiteOk)
      return "Error reading AdminData.db: " + db.ErrorMessage();
    // Only the first matching row is read.
    if (select.Step() == kSQLiteRow) value = select.ColumnText(0);
    return {};
  });
  if (!error.empty()) FContext.Error(error);
  return value.empty() ? "{}" : value;
}

// INSERT OR REPLACE overwrites the whole JSON text of this admin, so callers must merge into what
// GetSettings returned, as StoreGridLayout does. The && chain stops at the first step that fails.
TErrorText TAdminSessions::SetSettings(const std::string& admin, const std::string& json) {
  return FAdminData.Update([&](TSQLiteDB& db) {
    TSQLiteStatement replace;
    return db.Prepare("INSERT OR REPLACE INTO Settings (Admin, Value) VALUES (?, ?)", replace) ==
               kSQLiteOk &&
           replace.BindText(1, admin) == kSQLiteOk && replace.BindText(2, json) == kSQLiteOk &&
           replace.Step() == kSQLiteDone;
  });
}

// The two databases this object holds are vacuumed here; any other name is passed to the
// FConfig.Vacuum hook, and without the hook the answer is an error text.
std::string TAdminSessions::VacuumDatabase(const std::string& file) {
  if (file == "AdminData.db") return FAdminData.Vacuum();
  if (file == "EMailLists.db") return FEMailLists.Vacuum();
  if (!FConfig.Vacuum) return file + " vacuum error: not available";
  return FConfig.Vacuum(file);
}

// Called by CompleteLogin and ReconnectSession after the rights are set, since the builder
// receives the session's AdminRead test for the column keys.
void TAdminSessions::LoadLayouts(TAdminSession& session) {
  const TPacket settings = JSONObjectParse(GetSettings(session.UserName()));
  for (int grid = 0; grid < agCount; ++grid) {
    const std::vector<std::string> stored = JSONArrayParse(settings.Value(kLayoutKeys[grid]));
    session.SetLayout(static_cast<TAdminGrid>(grid),
                      BuildGridLayout(stored, GridColumns(static_cast<TAdminGrid>(grid)),
                                      [&](std::string_view key) { return session.AdminRead(key); }));
  }
}

// Stores one grid's layout in the administrator's settings (other keys
// kept) and rebuilds the session's layout from it.
TErrorText StoreGridLayout(TAdminSessions& server, TAdminSession& session, TAdminGrid grid,
                           const std::vector<std::string>& fields) {
  const std::string user = session.UserName();
  // Read, modify, write: the other layout keys and any other settings in the object are written
  // back unchanged.
  TPacket settings = JSONObjectParse(server.GetSettings(user), true);
  settings.Set(kLayoutKeys[grid], JSONArray(fields, true));
  const TErrorText error = server.SetSettings(user, JSONObject(settings));
  // The session gets the new layout even when SetSettings failed; that error is only returned.
  session.SetLayout(grid, BuildGridLayout(fields, TAdminSessions::GridColumns(grid),
                                          [&](std::string_view key) { return session.AdminRead(key); }));
  return error;
}

}  // namespace q7
