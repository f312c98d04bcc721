// The tournament grid, editor and settings files (GameEditor.h), and the
// detail view of one tournament's players. Creating and editing go through
// the tournament operations the HTTP API calls too (operations/TourneyOps.h).
#include "admin/GameEditor.h"
#include "admin/TourneyAccess.h"
#include "operations/TourneyOps.h"
#include "tournaments/Tournament.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

// Supplies the types, request parameter names, access-right names, reply texts and operation hooks
// that the gameedit templates are instantiated with for tournaments.
struct TTrnyKind {
  using TSettings = TTrnySettings;
  using TGame = TTournament;
  static constexpr std::string_view kPrefix = "Tournaments";
  static constexpr std::string_view kRights = "trny";
  static constexpr std::string_view kNonCreator = "trnyNonCreator";
  static constexpr TAdminGrid kGrid = agTournaments;
  static constexpr TAdminList kList = alTournaments;
  static constexpr std::string_view kOneParam = "Table";
  static constexpr std::string_view kListParam = "Tables";
  static constexpr std::string_view kDefaultName = "Tournament #";
  static constexpr std::string_view kNotFound = "Tournament not found: ";
  static constexpr std::string_view kNoneSpecified = "No tournaments specified";
  static constexpr std::string_view kMustBeOffline = "All selected tournament must be offline before editing";
  static constexpr std::string_view kExists = "Tournament already exists";
  static constexpr std::string_view kFileType = "TournamentSettings";
  static constexpr std::string_view kExported = "Tournaments exported: ";
  static constexpr std::string_view kImported = "Tournaments imported: ";
  static constexpr std::string_view kBadFile = "Invalid tournament import file";

  static const TOpsContext* Ops(const TAdminCall& call) { return TourneyOpsOf(call); }
  static TGame* Find(const TOpsContext& ops, std::string_view name) { return FindTournament(ops, name); }
  // Only tsClosed counts as offline; every other status is treated as online.
  static bool Offline(const TGame& game) { return game.Status() == tsClosed; }
  static TResult Add(const TOpsContext& ops, TSettings& settings, std::string_view source) {
    return AddTournament(ops, settings, source);
  }
  static TResult Edit(const TOpsContext& ops, std::string_view name, std::optional<std::string> newName,
                      const std::function<TErrorText(TSettings&)>& change, std::string_view source) {
    return EditTournament(ops, name, std::move(newName), change, source);
  }
  // Without operations, each name is reported as not found rather than as a server that is down.
  static TGame* Writable(const TAdminCall& call, const std::string& name, std::vector<std::string>& lines) {
    const TOpsContext* ops = TourneyOpsOf(call);
    if (ops) return WritableTourney(call, *ops, name, lines);
    // The name is cut to 64 characters, as in the other not-found replies.
    lines.push_back(std::string(kNotFound) + name.substr(0, 64));
    return nullptr;
  }
  // True only for these two exact operation texts; any other wording is not matched.
  static bool Refused(const std::string& text) {
    return text == "Tournament is online" || text == "Tournament not found";
  }
  static std::string Refusal(const std::string& text, const std::string& name) {
    return TourneyRefusal(text, name);
  }
  static const TTournaments* Stored() { return Tournaments(); }
  static const auto& StatusText(const TAdminCall& call) { return call.Server.Config().TrnyStatusText; }
};

// Any Action other than "Open" clears the session's view. Opening needs read access to the one
// tournament named by "Table".
void TournamentsView(TAdminCall& call) {
  if (!call.NeedRead("trnyViewButton", "You do not have access to the tournament players view")) return;
  if (call.Value("Action") != "Open") return call.Session.SetTrnyView("");
  const TOpsContext* ops = TourneyOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  // A null result ends the command here with no further reply.
  const TTournament* t = gameedit::Readable<TTrnyKind>(call, *ops, call.Value("Table"));
  if (!t) return;
  // The view first: a change from here on reaches this console too.
  call.Session.SetTrnyView(t->ID());
  // The playing list and the waiting list go out as two separate packets, both keyed by the
  // tournament's ID.
  call.Session.SendPacket(TAdminSessions::TrnyPlayingPacket(t->ID(), TAdminSessions::TrnyPlayersText(*t)));
  call.Session.SendPacket(TAdminSessions::TrnyWaitingPacket(t->ID(), TAdminSessions::TrnyWaitingText(*t)));
}

}  // namespace

// Adds the generic editor commands for TTrnyKind, then the player view command.
void AddTourneyEditCommands(TAdminCommandTable& table) {
  gameedit::AddCommands<TTrnyKind>(table);
  table["TournamentsView"] = TournamentsView;
}

}  // namespace q7
