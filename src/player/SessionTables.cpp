// Requests that act at a ring table. The session never changes a table
// itself: it checks what it can see (the game exists, its state, the
// permissions and passwords) and queues an internal command on the game's
// own queue; the table thread does the rest and answers with table packets.
// Everything but opening a table needs a logged-in player; a request for a
// game that is not there does nothing. Registration, unregistration and the
// start code of a tournament are in SessionTourney.cpp; tournament tables
// ("T") take the same clicks through the game directory
// (SessionTourneyTables.cpp has their own requests).
#include "accounts/AccountsManager.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "player/PlayerSessions.h"

namespace q7 {
namespace {

// Upper bound of the seat numbers ProcessRequestSeat accepts; seats count from 1, so a request for
// seat 0 or 11 is dropped without any answer.
constexpr int64_t kMaxSeats = 10;

// The internal command a table's queue takes for a player's request.
TPacket CommandPacket(std::string_view command, const std::string& player,
                      std::initializer_list<std::pair<const char*, std::string>> fields) {
  // Command and Player always lead the packet, then the extra fields in the order the caller lists
  // them; values go in as the browser sent them and are judged by the table thread.
  TPacket packet;
  packet.Add("Command", command).Add("Player", player);
  for (const auto& [name, value] : fields) packet.Add(name, value);
  return packet;
}

std::string Lang(const TPlayerSession& s) {
  return std::to_string(s.Language());
}

}  // namespace

// Queues nothing and returns false when the directory is missing or the player name is empty;
// otherwise the result is the directory's own.
bool TPlayerSessions::QueueRing(std::string_view game, std::string_view command,
                                const std::string& player,
                                std::initializer_list<std::pair<const char*, std::string>> fields) {
  TGameDirectory* games = Games();
  return games && !player.empty() &&
         games->QueueRing(game, CommandPacket(command, player, fields));
}

bool TPlayerSessions::QueueTourneyTable(
    std::string_view table, std::string_view command, const std::string& player,
    std::initializer_list<std::pair<const char*, std::string>> fields) {
  TGameDirectory* games = Games();
  return games && !player.empty() &&
         games->QueueTourneyTable(table, CommandPacket(command, player, fields));
}

bool TPlayerSessions::QueueTable(const TPacket& p, std::string_view command,
                                 const std::string& player,
                                 std::initializer_list<std::pair<const char*, std::string>> fields) {
  // Type "R" goes to the ring queue; any other Type, a missing one included, is taken as a
  // tournament table.
  if (p.Value("Type") == "R") return QueueRing(p.Value("Table"), command, player, fields);
  return QueueTourneyTable(p.Value("Table"), command, player, fields);
}

void TPlayerSessions::ProcessAddChips(TPlayerSession& s, const TPacket& p,
                                      const TWsConnectionPtr&) {
  // Any Type but "R" is handed whole to the tournament chip rules; at a ring table Amount and
  // AutoRebuy pass on unchecked.
  if (p.Value("Type") != "R") return TourneyAddChips(s, p);
  QueueRing(p.Value("Table"), "AddChips", s.Player(),
            {{"Amount", p.Value("Amount")}, {"AutoRebuy", p.Value("AutoRebuy")}});
}

// Requests that a ring table and a tournament table both take.
void TPlayerSessions::ProcessButton(TPlayerSession& s, const TPacket& p,
                                    const TWsConnectionPtr&) {
  QueueTable(p, "ButtonClick", s.Player(),
             {{"Button", p.Value("Button")}, {"Amount", p.Value("Amount")}});
}

void TPlayerSessions::ProcessSitOut(TPlayerSession& s, const TPacket& p,
                                    const TWsConnectionPtr&) {
  QueueTable(p, "SitOut", s.Player(), {{"Box", p.Value("Box")}, {"Checked", p.Value("Checked")}});
}

// The simple requests: a logged-in player, a ring table, one command.
#define Q7_RING_REQUEST(Request, Command, ...)                                               \
  void TPlayerSessions::Process##Request(TPlayerSession& s, const TPacket& p,                \
                                         const TWsConnectionPtr&) {                          \
    if (p.Value("Type") != "R") return;                                                      \
    QueueRing(p.Value("Table"), Command, s.Player(), {__VA_ARGS__});                         \
  }

// Each expansion ignores a Type other than "R"; LeaveSeat queues UnseatPlayer, the command
// CloseTable and UnseatEverywhere also use, and RSVP queues SeatPlayer with buy-in, auto-rebuy and
// language.
Q7_RING_REQUEST(RunItTwice, "RunItTwice", {"Checked", p.Value("Checked")})
Q7_RING_REQUEST(LeaveSeat, "UnseatPlayer")
Q7_RING_REQUEST(RSVP, "SeatPlayer", {"BuyIn", p.Value("BuyIn")},
                {"AutoRebuy", p.Value("AutoRebuy")}, {"Lang", Lang(s)})
#undef Q7_RING_REQUEST

void TPlayerSessions::ProcessUnregister(TPlayerSession& s, const TPacket& p,
                                        const TWsConnectionPtr&) {
  if (p.Value("Type") != "R") return UnregisterTourney(s, p);
  QueueRing(p.Value("Table"), "Unregister", s.Player(), {{"Lang", Lang(s)}});
}

void TPlayerSessions::ProcessMixedChoice(TPlayerSession& s, const TPacket& p,
                                         const TWsConnectionPtr&) {
  // The Type is not looked at here, so the Table value is always read as a ring game name.
  QueueRing(p.Value("Table"), "MixedChoice", s.Player(), {{"Choice", p.Value("Choice")}});
}

void TPlayerSessions::ProcessStraddle(TPlayerSession& s, const TPacket& p,
                                      const TWsConnectionPtr&) {
  const TGameDirectory* games = Games();
  if (!games || p.Value("Type") != "R") return;
  const auto game = games->RingGame(p.Value("Table"));
  // StraddleOk is checked in the session, so a table that forbids straddles never receives the
  // command; the queue name is the directory's game name, not the packet text.
  if (!game || !game->StraddleOk) return;
  QueueRing(game->Name, "Straddle", s.Player(), {{"Checked", p.Value("Checked")}});
}

void TPlayerSessions::ProcessRequestSeat(TPlayerSession& s, const TPacket& p,
                                         const TWsConnectionPtr&) {
  // A missing Seat reads as 0 and fails the range check below.
  const int64_t seat = p.Integer("Seat", 0);
  const TGameDirectory* games = Games();
  if (seat < 1 || seat > kMaxSeats || !games || p.Value("Type") != "R") return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const auto game = games->RingGame(p.Value("Table"));
  if (!game) return;
  const int lang = s.Language();
  // States ordered before gsPaused count as closed for seating and get a dialog; Register drops
  // its own closed case silently.
  if (game->State < gsPaused) return SendDialog(s, p, FContext.Text("MessageTableClosed", lang));
  // A play permission takes the place of the password: when set, the password is never compared;
  // when not, the sent Password must equal the table's. Only this path marks the bad-password
  // reply as Local.
  if (!game->PermPlay.empty()) {
    if (!account->HasPermission(game->PermPlay))
      return SendDialog(s, p, FContext.Text("MessagePlayPerm", lang));
  } else if (p.Value("Password") != game->Password) {
    return SendBadPassword(s, p, true);
  }
  // The duplicate-IP test runs only when the table forbids shared addresses; the name is
  // HTML-escaped because it goes into dialog text.
  if (!game->AllowDupeIPs && games->RingIsDupeIP(game->Name, s.IP()))
    return SendDialog(s, p, FContext.Format("MessageDupeIP", lang, {HTMLEscape(game->Name)}));
  QueueRing(game->Name, "SeatRequest", account->GetPlayer(),
            {{"Seat", std::to_string(seat)}, {"IP", s.IP()}});
}

void TPlayerSessions::ProcessRegister(TPlayerSession& s, const TPacket& p,
                                      const TWsConnectionPtr&) {
  if (p.Value("Type") != "R") return RegisterTourney(s, p);
  const TGameDirectory* games = Games();
  if (!games) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const auto game = games->RingGame(p.Value("Table"));
  // A missing table or one in a state up to gsClosing ends the request without any answer.
  if (!game || game->State <= gsClosing) return;
  if (!game->PermPlay.empty()) {
    if (!account->HasPermission(game->PermPlay))
      return SendDialog(s, p, FContext.Text("MessagePlayPerm", s.Language()));
  } else if (p.Value("Password") != game->Password) {
    return SendBadPassword(s, p, false);
  }
  QueueRing(game->Name, "Register", account->GetPlayer(), {{"IP", s.IP()}, {"Lang", Lang(s)}});
}

void TPlayerSessions::ProcessOpenTable(TPlayerSession& s, const TPacket& p,
                                       const TWsConnectionPtr&) {
  const std::string table = p.Value("Table");
  const std::string type = p.Value("Type");
  TGameDirectory* games = Games();
  // The directory is required before the Type is read, so a tournament table also opens only when
  // it exists.
  if (!games) return;
  if (type != "R") return OpenTourneyTable(s, p);
  const auto game = games->RingGame(table);
  // An unknown ring table is logged with the session ID and the browser gets no reply.
  if (!game) {
    FContext.Error("OpenTable error: \"" + table + "\" (R) not found, session ID: " + s.ID());
    return;
  }
  const std::string player = s.Player();
  // With a play permission set, an account holding it, or holding a set observe permission, may
  // watch; without an account the observe dialog is sent.
  if (!game->PermPlay.empty()) {
    auto account = PlayerAccount(s);
    // An observe permission that is not set lets nobody in by itself.
    const bool allowed = account && (account->HasPermission(game->PermPlay) ||
                                     (!game->PermObserve.empty() &&
                                      account->HasPermission(game->PermObserve)));
    if (!allowed) return SendDialog(s, p, FContext.Text("MessageObservePerm", s.Language()));
  } else if (game->Private && games->RingPlayer(game->Name, player).Seat == 0 &&
             p.Value("Password") != game->Password) {
    return SendBadPassword(s, p, false);
  }
  // Nothing is queued when the directory refuses to open the table; an empty player name makes the
  // Reconnect a no-op through QueueRing.
  if (!games->OpenRingTable(s, game->Name)) return;
  QueueRing(game->Name, "Reconnect", player, {});
}

void TPlayerSessions::ProcessCloseTable(TPlayerSession& s, const TPacket& p,
                                        const TWsConnectionPtr&) {
  const std::string table = p.Value("Table");
  const std::string type = p.Value("Type");
  // The table leaves the session's open list whatever its type; only a ring table also unseats the
  // player, so closing a ring table's window gives up the seat.
  s.RemoveOpen(table, type);
  if (type == "R") QueueRing(table, "UnseatPlayer", s.Player(), {});
}

void TPlayerSessions::ProcessStartCode(TPlayerSession& s, const TPacket& p,
                                       const TWsConnectionPtr&) {
  if (p.Value("Type") != "R") return StartCodeTourney(s, p);
  TGameDirectory* games = Games();
  const std::string player = s.Player();
  if (!games || player.empty()) return;
  const auto game = games->RingGame(p.Value("Table"));
  if (!game) return;
  const int lang = s.Language();
  // A start code of 0 means the feature is off; the game must be in gsWaiting, and a missing Code
  // reads as -1.
  if (game->StartCode == 0)
    return SendDialog(s, p, FContext.Format("StartCodeDisabled", lang, {HTMLEscape(game->Name)}));
  if (game->State != gsWaiting) return SendDialog(s, p, FContext.Text("StartCodeNoWait", lang));
  if (p.Integer("Code", -1) != game->StartCode)
    return SendDialog(s, p, FContext.Text("StartCodeIncorrect", lang));
  // Unlike the other requests this starts the game through the directory directly instead of
  // queuing a command, then logs an event naming the player.
  games->StartRingGame(game->Name);
  FContext.Event("Table", player + " enters ring game start code for " + game->Name);
}

// Both commands may be queued for one game when the player is seated there and also on its waiting
// list; the waiting one carries the language kept when the player joined.
void TPlayerSessions::UnseatEverywhere(const std::string& player) {
  TGameDirectory* games = Games();
  if (!games || player.empty()) return;
  for (const std::string& name : games->RingGameNames()) {
    const TRingPlayer at = games->RingPlayer(name, player);
    if (at.Waiting) QueueRing(name, "Unregister", player, {{"Lang", std::to_string(at.WaitLang)}});
    if (at.Seat > 0) QueueRing(name, "UnseatPlayer", player, {});
  }
}

void TPlayerSessions::SendTablesLists(TPlayerSession& s) {
  TPacket sitting;
  sitting.AddQuoted("Command", "TablesSitting").Add("Tables", s.GetSitting());
  s.SendPacket(sitting);
  TPacket waiting;
  waiting.AddQuoted("Command", "TablesWaiting").Add("Tables", s.GetWaiting());
  s.SendPacket(waiting);
}

void TPlayerSessions::LoadSeated(TPlayerSession& s) {
  TGameDirectory* games = Games();
  const std::string player = s.Player();
  // Entries are the type letter plus the game name, "R" for ring and "T" for tournament; the sets
  // keep each once, in sorted order.
  std::set<std::string> sitting, waiting;
  std::vector<std::string> seated;
  if (games && !player.empty()) {
    for (const std::string& name : games->RingGameNames()) {
      const TRingPlayer at = games->RingPlayer(name, player);
      if (at.Seat > 0) {
        sitting.insert("R" + name);
        seated.push_back(name);
      }
      if (at.Waiting) waiting.insert("R" + name);
    }
  }
  // A tournament counts as sitting when the player has a table number above 0 and as waiting when
  // the wait position is above 0; one game can appear in both lists.
  if (const TTourneyDirectory* tourneys = Tourneys(); tourneys && !player.empty()) {
    for (const std::string& name : tourneys->TourneyNames()) {
      const TTourneyPlace at = tourneys->TourneyPlayer(name, player);
      if (at.Table > 0) sitting.insert("T" + name);
      if (at.WaitPosition > 0) waiting.insert("T" + name);
    }
  }
  // The sets are stored before sending, since SendTablesLists reads them back from the session.
  s.SetSittingWaiting(std::move(sitting), std::move(waiting));
  SendTablesLists(s);
  // Only ring tables where the player sits are reopened and told to Reconnect; games is non-null
  // here because seated stays empty without it.
  for (const std::string& name : seated)
    if (games->OpenRingTable(s, name)) QueueRing(name, "Reconnect", player, {});
}

}  // namespace q7
