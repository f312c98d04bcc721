// Lobby information: the game lists, the logins list, the selected game's
// player and waiting lists, a game's information, FAQ, news and the player
// search. None of them needs a login unless said.
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "player/LobbyPackets.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {

void TPlayerSessions::SendRingGameLobby(TPlayerSession& s) {
  s.SendString(BuildRingGameLobby(Games(), s.Language(), {}));
}

void TPlayerSessions::SendTournamentLobby(TPlayerSession& s) {
  // The tournament lobby is sent only when a tournament directory exists.
  if (const TTourneyDirectory* tourneys = Tourneys())
    s.SendString(BuildTournamentLobby(tourneys, s.Language(), {}));
}

void TPlayerSessions::SendPermissions(std::string_view player, const std::string& permissions) {
  // Nothing is sent unless the server is running and the player has a session. After the new
  // permissions, both lobby lists are sent to that session again.
  if (!FContext.Run->Running()) return;
  TObjRef<TPlayerSession> session = FindPlayerSession(player);
  if (!session) return;
  TPacket packet;
  packet.AddQuoted("Command", "Permissions").AddQuoted("Perms", permissions);
  session->SendPacket(packet);
  SendRingGameLobby(*session);
  SendTournamentLobby(*session);
}

void TPlayerSessions::SendDialog(TPlayerSession& s, const TPacket& request, std::string_view text) {
  TPacket packet;
  packet.AddQuoted("Command", "Message").AddQuoted("Title", FContext.Text("DialogMessage", s.Language()));
  packet.AddQuoted("Text", text);
  // Table and Type are echoed only when the request named a table, so the reply is tied to the
  // table it came from.
  if (request.Has("Table")) {
    packet.AddQuoted("Table", request.Value("Table")).AddQuoted("Type", request.Value("Type"));
  }
  s.SendPacket(packet);
}

void TPlayerSessions::ProcessRingGameLobby(TPlayerSession& s, const TPacket&,
                                           const TWsConnectionPtr&) {
  SendRingGameLobby(s);
}

void TPlayerSessions::ProcessRefreshLists(TPlayerSession& s, const TPacket&,
                                          const TWsConnectionPtr&) {
  s.SendString(FLogins.GetLoginList());
  s.SetLogStage(2);
  SendRingGameLobby(s);
  SendTournamentLobby(s);
}

void TPlayerSessions::ProcessLogins(TPlayerSession& s, const TPacket&, const TWsConnectionPtr&) {
  FLogins.RefreshLogins(s);
}

void TPlayerSessions::ProcessGameSelected(TPlayerSession& s, const TPacket& p,
                                          const TWsConnectionPtr&) {
  const std::string type = p.Value("Type");
  const std::string table = p.Value("Table");
  // "SnG" matches "Yes" through SameText. The selection is stored on the session, which later
  // pushes from SendTourneyPlayers and SendTourneyWaiting rely on.
  s.SetCurrentGame(type, SameText(p.Value("SnG"), "Yes"), table);
  // "T" covers tournaments and sit & gos alike. Lists are sent only for "T" and, when a game
  // directory exists, "R"; any other type stores the selection and sends nothing.
  if (type == "T") {
    if (const TTourneyDirectory* tourneys = Tourneys()) {
      s.SendPacket(tourneys->TourneyPlayerPacket(table));
      s.SendPacket(tourneys->TourneyWaitPacket(table));
    }
    return;
  }
  const TGameDirectory* games = Games();
  if (type != "R" || !games) return;
  s.SendPacket(games->RingPlayerPacket(table));
  s.SendPacket(games->RingWaitPacket(table));
}

void TPlayerSessions::SendTourneyPlayers(std::string_view tournament) const {
  const TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys) return;
  const std::string json = JSONObject(tourneys->TourneyPlayerPacket(tournament));
  // An empty packet ("{}") is not sent. Otherwise one JSON string is built and shared by every
  // watcher, including those watching the "S" entry of the same name.
  if (json == "{}") return;
  ForEachWatcher("T", tournament, [&](TPlayerSession& s) { s.SendString(json); });
}

void TPlayerSessions::SendTourneyWaiting(std::string_view tournament) const {
  const TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys) return;
  const std::string json = JSONObject(tourneys->TourneyWaitPacket(tournament));
  if (json == "{}") return;
  ForEachWatcher("T", tournament, [&](TPlayerSession& s) { s.SendString(json); });
}

void TPlayerSessions::ProcessTableInfo(TPlayerSession& s, const TPacket& p,
                                       const TWsConnectionPtr&) {
  std::string table = p.Value("Table");
  const std::string type = p.Value("Type");
  TPacket info;
  // Tournament info is addressed to the first table. table is also given the suffix so that the
  // error below names that table.
  if (type == "T") {
    // The tournament's pane, addressed to its first table.
    if (const TTourneyDirectory* tourneys = Tourneys()) {
      info = tourneys->TourneyInfoPacket(table, s.Language());
      if (!info.Empty()) info.Set("Table", JSONQuote(table + " - Table 1"));
    }
    table += " - Table 1";
  } else if (const TGameDirectory* games = Games()) {
    info = games->RingInfoPacket(table, s.Language());
  }
  // An unknown game, or a missing directory, leaves info empty. That case is logged, and the
  // client gets no reply.
  if (info.Empty()) {
    FContext.Error("TableInfo error: \"" + table + "\" (" + type + ") not found, session ID: " +
                   s.ID());
    return;
  }
  info.AddQuoted("Target", "Lobby");
  s.SendPacket(info);
}

namespace {

// "FAQ" or "News" with the site's text, or a message when there is none.
void SendSiteText(const TServiceContext& context, TPlayerSession& s, TVarType setting,
                  const char* command, const char* noneKey) {
  // A session that is not logged in gets nothing unless lurkers are allowed.
  if (!s.IsLoggedIn() && !context.Settings->bValue(vtAllowLurkers)) return;
  const std::string text = context.Settings->sValue(setting);
  TPacket packet;
  if (text.empty()) {
    packet.AddQuoted("Command", "Message").AddQuoted("Text", context.Text(noneKey, s.Language()));
  } else {
    // Newlines in the site text become "<br>" for display.
    packet.AddQuoted("Command", command).AddQuoted("Text", ReplaceAll(text, "\n", "<br>"));
  }
  s.SendPacket(packet);
}

}  // namespace

void TPlayerSessions::ProcessFAQ(TPlayerSession& s, const TPacket&, const TWsConnectionPtr&) {
  SendSiteText(FContext, s, vtSiteFAQ, "FAQ", "FAQNone");
}

void TPlayerSessions::ProcessNews(TPlayerSession& s, const TPacket&, const TWsConnectionPtr&) {
  SendSiteText(FContext, s, vtSiteNews, "News", "NewsNone");
}

std::string TPlayerSessions::GameLines(const std::string& player, int lang) const {
  const TGameDirectory* games = Games();
  // Returns an empty string when there is no directory or no name. The search then shows its
  // "none" text instead.
  if (!games || player.empty()) return {};
  std::string lines;
  for (const std::string& name : games->RingGameNames()) {
    const TRingPlayer at = games->RingPlayer(name, player);
    // A player both waiting for and seated at the same game produces two lines for it.
    if (at.Waiting) lines += FContext.Format("SearchWaiting", lang, {HTMLEscape(name)}) + "<br>";
    if (at.Seat > 0) lines += FContext.Format("SearchSeated", lang, {HTMLEscape(name)}) + "<br>";
  }
  return lines;
}

std::string TPlayerSessions::TourneyLines(const std::string& player, int lang) const {
  const TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys || player.empty()) return {};
  std::string lines;
  for (const std::string& name : tourneys->TourneyNames()) {
    const TTourneyPlace at = tourneys->TourneyPlayer(name, player);
    if (at.WaitPosition > 0)
      lines += FContext.Format("SearchWaiting", lang, {HTMLEscape(name)}) + "<br>";
    if (at.Table > 0) {
      // The seated line names the exact table, "name - Table N", built from the place's table
      // number.
      const std::string table = name + " - Table " + std::to_string(at.Table);
      lines += FContext.Format("SearchSeated", lang, {HTMLEscape(table)}) + "<br>";
    }
  }
  return lines;
}

void TPlayerSessions::ProcessPlayerSearch(TPlayerSession& s, const TPacket& p,
                                          const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string player(Trim(p.Value("Player")));
  std::string text;
  if (player.empty()) {
    text = FContext.Text("SearchNoName", lang);
  } else {
    // "Logged" here means some session was found for the trimmed name as typed.
    const bool logged = static_cast<bool>(FindPlayerSession(player));
    const std::string none = "(" + FContext.Text("SearchNone", lang) + ")<br>";
    const std::string ring = GameLines(player, lang);
    const std::string tourney = TourneyLines(player, lang);
    // The typed name is HTML-escaped before it goes into markup, because it comes straight from
    // the request.
    text = "<b>" +
           FContext.Format(logged ? "SearchLogged" : "SearchNotLogged", lang, {HTMLEscape(player)}) +
           "</b><br><br><b>" + FContext.Text("SearchRing", lang) + "</b><br>" +
           (ring.empty() ? none : ring) + "<br><b>" + FContext.Text("SearchTrny", lang) +
           "</b><br>" + (tourney.empty() ? none : tourney);
  }
  TPacket packet;
  packet.AddQuoted("Command", "Message").AddQuoted("Title", FContext.Text("SearchTitle", lang));
  packet.AddQuoted("Text", text).AddQuoted("Table", p.Value("Table"));
  // Type is echoed from the request's "TT" field, not from "Type".
  packet.AddQuoted("Type", p.Value("TT"));
  s.SendPacket(packet);
}

}  // namespace q7
