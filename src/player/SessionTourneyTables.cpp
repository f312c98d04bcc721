// Requests that only a tournament table takes: the break and chop votes, the
// chop answer, resigning and buying chips. Like the ring requests they check
// what the session can see and queue an internal command on the table's own
// queue; the table thread answers with table packets.
#include "accounts/AccountsManager.h"
#include "player/PlayerSessions.h"

namespace q7 {

void TPlayerSessions::ProcessEndBreakRequest(TPlayerSession& s, const TPacket& p,
                                             const TWsConnectionPtr&) {
  QueueTourneyTable(p.Value("Table"), "EndBreak", s.Player(), {{"Checked", p.Value("Checked")}});
}

void TPlayerSessions::ProcessICMChopRequest(TPlayerSession& s, const TPacket& p,
                                            const TWsConnectionPtr&) {
  QueueTourneyTable(p.Value("Table"), "ICMChop", s.Player(), {{"Checked", p.Value("Checked")}});
}

void TPlayerSessions::ProcessICMChopSelect(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  QueueTourneyTable(p.Value("Table"), "ICMChopSelect", s.Player(),
                    {{"Select", p.Value("Select")}});
}

void TPlayerSessions::ProcessResignTournament(TPlayerSession& s, const TPacket& p,
                                              const TWsConnectionPtr&) {
  const TGameDirectory* games = Games();
  if (!games) return;
  const auto table = games->TourneyTable(p.Value("Table"));
  if (!table || !table->CanResign) return;
  QueueTourneyTable(p.Value("Table"), "Resign", s.Player(), {});
}

// Chips at a tournament table are bought, never brought: an add-on while
// they are on sale, else a rebuy, else the reason why not.
void TPlayerSessions::TourneyAddChips(TPlayerSession& s, const TPacket& p) {
  const TGameDirectory* games = Games();
  if (!games || s.Player().empty()) return;
  const auto table = games->TourneyTable(p.Value("Table"));
  if (!table) return;
  const int lang = s.Language();
  if (!table->HasRebuys) return SendDialog(s, p, FContext.Text("ChipsNoRebuys", lang));
  if (table->AddOnPeriod) {
    QueueTourneyTable(p.Value("Table"), "AddOn", s.Player(), {});
  } else if (table->RebuyPeriod) {
    QueueTourneyTable(p.Value("Table"), "Rebuy", s.Player(), {});
  } else {
    SendDialog(s, p, FContext.Text("ChipsRebuyExpired", lang));
  }
}

// A tournament with a register permission shows its tables to those who
// hold it or the observe permission; a private one without it asks the
// password of everybody but its own players.
bool TPlayerSessions::MayWatchTourney(TPlayerSession& s, const TPacket& p,
                                      const std::string& tournament) {
  TTourneyDirectory* tourneys = Tourneys();
  const auto t = tourneys ? tourneys->Tourney(tournament) : std::nullopt;
  if (!t) return true;
  if (!t->PermRegister.empty()) {
    const auto account = PlayerAccount(s);
    const bool allowed =
        account && (account->HasPermission(t->PermRegister) ||
                    (!t->PermObserve.empty() && account->HasPermission(t->PermObserve)));
    if (!allowed) SendDialog(s, p, FContext.Text("MessageObservePerm", s.Language()));
    return allowed;
  }
  if (!t->Private || p.Value("Password") == t->Password) return true;
  const TTourneyPlace place =
      s.Player().empty() ? TTourneyPlace() : tourneys->TourneyPlayer(t->Name, s.Player());
  if (place.Table != 0 || place.WaitPosition != 0) return true;
  SendBadPassword(s, p, false);
  return false;
}

// "OpenTable" for a tournament table; a tournament's name alone opens its
// first table.
void TPlayerSessions::OpenTourneyTable(TPlayerSession& s, const TPacket& p) {
  TGameDirectory* games = Games();
  if (!games) return;
  std::string table = p.Value("Table");
  if (table.find(" - Table ") == std::string::npos) table += " - Table 1";
  const auto facts = games->TourneyTable(table);
  if (!facts) {
    FContext.Error("OpenTable error: \"" + p.Value("Table") + "\" (T) not found, session ID: " +
                   s.ID());
    return;
  }
  if (!MayWatchTourney(s, p, facts->Tournament)) return;
  if (!games->OpenTourneyTable(s, table)) return;
  QueueTourneyTable(table, "Reconnect", s.Player(), {});
}

}  // namespace q7
