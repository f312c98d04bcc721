// The ring game grid, editor and settings files (GameEditor.h), and the
// detail view of one table's players. Creating and editing go through the
// ring game operations the HTTP API calls too (operations/RingOps.h).
#include "admin/GameEditor.h"
#include "admin/RingAccess.h"
#include "operations/RingOps.h"
#include "ring/RingGame.h"
#include "ring/RingGames.h"
#include "ring/RingSettings.h"

namespace q7 {
namespace {

// Fills in the ring game side of the shared gameedit templates: names, rights keys, messages and
// operation hooks.
struct TRingKind {
  using TSettings = TRingSettings;
  using TGame = TRingGame;
  static constexpr std::string_view kPrefix = "RingGames";
  static constexpr std::string_view kRights = "ring";
  static constexpr std::string_view kNonCreator = "ringNonCreator";
  static constexpr TAdminGrid kGrid = agRingGames;
  static constexpr TAdminList kList = alRingGames;
  static constexpr std::string_view kOneParam = "Table";
  static constexpr std::string_view kListParam = "Tables";
  static constexpr std::string_view kDefaultName = "Ring Game #";
  static constexpr std::string_view kNotFound = "Ring game not found: ";
  static constexpr std::string_view kNoneSpecified = "No ring games specified";
  static constexpr std::string_view kMustBeOffline = "All selected tables must be offline before editing";
  static constexpr std::string_view kExists = "Ring game already exists";
  static constexpr std::string_view kFileType = "RingGameSettings";
  static constexpr std::string_view kExported = "Ring games exported: ";
  static constexpr std::string_view kImported = "Ring Games imported: ";
  static constexpr std::string_view kBadFile = "Invalid ring game import file";

  static const TOpsContext* Ops(const TAdminCall& call) { return RingOpsOf(call); }
  static TGame* Find(const TOpsContext& ops, std::string_view name) { return FindRingGame(ops, name); }
  // A table counts as offline only in status rsClosed; the editor's offline rule goes by this.
  static bool Offline(const TGame& game) { return game.Status() == rsClosed; }
  static TResult Add(const TOpsContext& ops, TSettings& settings, std::string_view source) {
    return AddRingGame(ops, settings, source);
  }
  static TResult Edit(const TOpsContext& ops, std::string_view name, std::optional<std::string> newName,
                      const std::function<TErrorText(TSettings&)>& change, std::string_view source) {
    return EditRingGame(ops, name, std::move(newName), change, source);
  }
  static TGame* Writable(const TAdminCall& call, const std::string& name, std::vector<std::string>& lines) {
    return WritableRing(call, name, lines);
  }
  static bool Refused(const std::string& text) {
    return text == "Ring game is online" || text == "Ring game not found";
  }
  static std::string Refusal(const std::string& text, const std::string& name) { return RingRefusal(text, name); }
  static const TRingGames* Stored() { return RingGames(); }
  static const auto& StatusText(const TAdminCall& call) { return call.Server.Config().RingStatusText; }
};

void RingGamesView(TAdminCall& call) {
  if (!call.NeedRead("ringViewButton", "You do not have access to the ring game players view")) return;
  // Any action other than "Open" closes this console's player view.
  if (call.Value("Action") != "Open") return call.Session.SetRingView("");
  const TOpsContext* ops = RingOpsOf(call);
  if (!ops) return call.Message("Game server is not running");
  const TRingGame* game = gameedit::Readable<TRingKind>(call, *ops, call.Value("Table"));
  // A null result ends the command here.
  if (!game) return;
  // The view first: a change from here on reaches this console too.
  call.Session.SetRingView(game->ID());
  // The current players and waiting list follow as two packets; changes after this arrive through
  // the view set above.
  call.Session.SendPacket(TAdminSessions::RingPlayingPacket(game->ID(), game->GetPlayerInfo()));
  call.Session.SendPacket(TAdminSessions::RingWaitingPacket(game->ID(), RingWaitingText(game->Waiting())));
}

}  // namespace

void AddRingEditCommands(TAdminCommandTable& table) {
  // The shared grid, editor and settings file commands are registered for ring games. The players
  // view is added on its own.
  gameedit::AddCommands<TRingKind>(table);
  table["RingGamesView"] = RingGamesView;
}

}  // namespace q7
